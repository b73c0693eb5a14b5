// The element names of RSX that differ between a bestek ("raw.bestek") and a framework agreement
// ("raw.raamovereenkomst").
#pragma once

#include <string_view>

// The number, unit and quantity elements of one kind of position.
struct RsxPositionNames {
    // The element of the position itself. ReadPosition looks up the other three names among its
    // children.
    std::u16string_view element;
    // Becomes the OZ through the mask, and is written out again in the "#OZ: " mark.
    std::u16string_view number;
    // The unit's text also decides about the quantity: with "EUR", a quantity of 0 is turned into
    // 1.
    std::u16string_view unit;
    // This element serves twice: its value is the quantity, and its attribute "kenmerk" gives the
    // mark that AppendMarks adds to the short text.
    std::u16string_view quantity;
};

// The driver holds a pointer to one of the two sets, so ReadHeader and ReadPosition need no branch
// for the kind of file. A name used for both kinds, such as dl1.compleet, stands as a literal in
// the reader instead.
struct RsxNameSet {
    std::u16string_view root;
    // Looked up below the root, and the container below this element in turn, so both names must
    // come from the same set.
    std::u16string_view part2;
    std::u16string_view container;
    std::u16string_view groupG3;
    std::u16string_view numberG3;
    RsxPositionNames a, c, g, h, i, m, n;
};

// Here c, g, h, i, m and n share their unit and quantity names, so only the element and number
// names tell them apart. Designated initialisers must keep the order in which the struct declares
// its members.
inline constexpr RsxNameSet kRsxBestek{
    .root = u"raw.bestek",
    .part2 = u"dl2.compleet",
    .container = u"dl22.compleet",
    .groupG3 = u"dl22.staart.2cijfer.ek",
    .numberG3 = u"dl22.staart.nr2.ek",
    .a = {u"dl22.bpost.6cijfer.0", u"dl22.bpost.nr6.0", u"dl22.eenheid.res.verpl", u"dl22.hoev.res.verpl"},
    .c = {u"dl22.staart.6cijfer.krt", u"dl22.staart.nr6.krt", u"dl22.staart.eenheid", u"dl22.staart.hoev.res.verpl"},
    .g = {u"dl22.staart.6cijfer.uk", u"dl22.staart.nr6.uk", u"dl22.staart.eenheid", u"dl22.staart.hoev.res.verpl"},
    .h = {u"dl22.staart.6cijfer.ak", u"dl22.staart.nr6.ak", u"dl22.staart.eenheid", u"dl22.staart.hoev.res.verpl"},
    .i = {u"dl22.staart.6cijfer.wr", u"dl22.staart.nr6.wr", u"dl22.staart.eenheid", u"dl22.staart.hoev.res.verpl"},
    .m = {u"dl22.staart.6cijfer.0.bijdrage", u"dl22.staart.nr6.0.bijdrage", u"dl22.staart.eenheid",
          u"dl22.staart.hoev.res.verpl"},
    .n = {u"dl22.staart.6cijfer.0.overig", u"dl22.staart.nr6.0.overig", u"dl22.staart.eenheid",
          u"dl22.staart.hoev.res.verpl"},
};

// The numbers of positions keep the names of a bestek.
inline constexpr RsxNameSet kRsxFrameworkAgreement{
    .root = u"raw.raamovereenkomst",
    .part2 = u"dl2.compleet.ro",
    .container = u"dl22.compleet.ro",
    .groupG3 = u"dl22.staart.2cijfer.krt.ro",
    .numberG3 = u"dl22.staart.nr2.krt.ro",
    .a = {u"dl22.bpost.6cijfer.0.ro", u"dl22.bpost.nr6.0", u"dl22.eenheid.res.verpl.ro", u"dl22.hoev.res.verpl.ro"},
    .c = {u"dl22.staart.6cijfer.krt.ro", u"dl22.staart.nr6.krt", u"dl22.staart.eenheid.ro",
          u"dl22.staart.hoev.res.verpl.ro"},
    .g = {u"dl22.staart.6cijfer.uk.ro", u"dl22.staart.nr6.uk", u"dl22.staart.eenheid.ro",
          u"dl22.staart.hoev.res.verpl.ro"},
    .h = {u"dl22.staart.6cijfer.ak.ro", u"dl22.staart.nr6.ak", u"dl22.staart.eenheid.ro",
          u"dl22.staart.hoev.res.verpl.ro"},
    .i = {u"dl22.staart.6cijfer.wr.ro", u"dl22.staart.nr6.wr", u"dl22.staart.eenheid.ro",
          u"dl22.staart.hoev.res.verpl.ro"},
    .m = {u"dl22.staart.6cijfer.0.bijdrage.ro", u"dl22.staart.nr6.0.bijdrage", u"dl22.staart.eenheid.ro",
          u"dl22.staart.hoev.res.verpl.ro"},
    .n = {u"dl22.staart.6cijfer.0.overig.ro", u"dl22.staart.nr6.0.overig", u"dl22.staart.eenheid.ro",
          u"dl22.staart.hoev.res.verpl.ro"},
};
