// The body of a loaded file: the walk from stop to stop and its groups and positions, into the records.
#include "onorm/a2063/read/import_context.h"

#include <algorithm>
#include <utility>

#include "lvmodel/values/oz_value.h"
#include "onorm/a2063/read/import_dom.h"
#include "platform/os/code_page.h"

using namespace std::string_view_literals;

using onorm_xml::Cut;
using onorm_xml::FirstChildElement;
using onorm_xml::LocalName;
using onorm_xml::NextSiblingElement;
using onorm_xml::TrimXmlSpace;
using onorm_xml::U16;

namespace {

// A stop is an element at which the walk halts. Pos makes a record of each one except
// "grundtextnr", which only sets columns of the number. A name added here needs its length in
// IsStopName and its own branch in Pos, whose last branch takes whatever is left for "position".
constexpr std::u16string_view kStops[] = {
    u"hg", u"og", u"lg", u"ulg", u"grundtextnr", u"grundtext", u"ungeteilteposition", u"folgeposition", u"position"};

// Each bit of kLengths stands for the length of a name in kStops. "einheit" has 7 characters, bit
// 7 is clear, and no text is compared; "langtext" has 8 like "position", passes the bit test and
// is turned down by the comparison.
bool IsStopName(std::u16string_view name) {
    // Most elements are told apart by their length alone.
    constexpr std::size_t kLengths = 1U << 2 | 1U << 3 | 1U << 8 | 1U << 9 | 1U << 11 | 1U << 13 | 1U << 18;
    // The size test has to come first, because shifting a 32-bit value by 32 or more is undefined.
    return name.size() < 32 && (kLengths >> name.size() & 1) != 0 && std::ranges::count(kStops, name) > 0;
}

// What the reader takes from a position's properties.
constexpr std::u16string_view kPositionProperties[] = {u"stichwort-kurz",
                                                       u"stichwort-luecke",
                                                       u"stichwort",
                                                       u"langtext",
                                                       u"grafiklinks",
                                                       u"kommentar",
                                                       u"notiz",
                                                       u"herkunftskennzeichen",
                                                       u"einheit",
                                                       u"pzzv",
                                                       u"wesentlicheposition",
                                                       u"garantierteangebotssumme",
                                                       u"teilangebotskennzeichen",
                                                       u"leistungsteil",
                                                       u"teilsummenkennzeichen",
                                                       u"lvmenge",
                                                       u"nichtangeboten",
                                                       u"preis",
                                                       u"pospreis",
                                                       u"ustkennzeichen"};

// Elements of the format that the reader passes over: the pictures are looked up only for the links that the
// elements read hold, and the table of service parts and the standard-description blocks give nothing to the LV.
constexpr std::u16string_view kPassedOver[] = {u"grafiktabelle", u"leistungsteiltabelle", u"lb"};

// The walk does not look inside the properties of groups and positions.
bool IsOpaqueName(std::u16string_view name) {
    // What lies inside these elements is fetched by name when their owner is read, so NextStop can
    // skip the whole subtree. NameClasses keeps the answer, and the comparison runs once for each
    // name text.
    return name == u"pos-eigenschaften"sv || name == u"lg-eigenschaften"sv || name == u"ulg-eigenschaften"sv;
}

}  // namespace

// A tree keeps the text of each name once: what a name is, is found once for each text, until the file is closed or
// the elements between the stops are known.
// Two texts that fall on one place both stay known: the next free place after it takes the later one.
std::uint8_t COnrmXmlImp::NameClasses(const Element* element) const {
    // The key is the address of the name's text, not its characters. The same name at two
    // addresses merely takes two entries with equal classes. An address says nothing once its tree
    // is gone, so the entries must not outlive the tree.
    const std::u16string_view name = LocalName(element);
    const auto at = reinterpret_cast<std::uintptr_t>(name.data());
    constexpr std::size_t kLast = std::tuple_size_v<decltype(m_knownNames)> - 1;
    // The product wraps at 64 bits and its top kKnownNameBits bits choose the place, which spreads
    // addresses that lie close together. The probing below wraps with a mask, so the table size
    // has to be a power of two.
    const auto home = static_cast<std::size_t>((at * 0x9E3779B97F4A7C15U) >> (64 - kKnownNameBits));
    std::size_t slot = home;
    // A place with a null name is free and ends the search. The loop comes to an end only because
    // the fill limit below keeps some places free.
    for (; m_knownNames[slot].name; slot = (slot + 1) & kLast) {
        const KnownName& known = m_knownNames[slot];
        if (known.name == name.data() && known.size == name.size()) {
            return known.classes;
        }
    }
    // A null name cannot be stored, since null marks a free place; it belongs to no class.
    if (!name.data()) {
        return 0;
    }
    // Three quarters full is the limit: with 256 places kLast is 255, and 255 / 4 * 3 gives 189
    // entries. Beyond it the table is emptied rather than enlarged, at the cost of classifying
    // names again. The slot found before is then void, and the home place is free.
    if (m_knownCount >= kLast / 4 * 3) {
        ForgetNames();
        slot = home;
    }
    std::uint8_t classes = 0;
    classes |= IsStopName(name) ? kStopName : 0;
    classes |= IsOpaqueName(name) ? kOpaqueName : 0;
    classes |= name == u"pos-eigenschaften"sv ? kPositionPropertiesName : 0;
    classes |= std::ranges::count(kPassedOver, name) > 0 ? kPassedOverName : 0;
    classes |= std::ranges::count(kPositionProperties, name) > 0 ? kPropertyName : 0;
    // While Containers is still filling its list, the flag is false and no name counts as a
    // container. That keeps a half-built list from being consulted, but it also means that entries
    // made by then lack this bit.
    classes |= m_containersKnown && std::ranges::count(m_containers, name) > 0 ? kContainerName : 0;
    m_knownNames[slot] = {.name = name.data(), .size = name.size(), .classes = classes};
    ++m_knownCount;
    return classes;
}

// Drops only the remembered classes; the list of containers stays. It is const because
// NameClasses, itself const, calls it when the table is full.
void COnrmXmlImp::ForgetNames() const {
    m_knownNames.fill({});
    m_knownCount = 0;
}

// ---- Walk ----

// The next stop in document order after `from`, below `start`; null at the end.
const CVunXmlElement* COnrmXmlImp::NextStop(const Element* from, const Element* start) const {
    // Walks depth first without recursion: children before siblings, and upwards when both run
    // out. The children of `from` come first, so a group is delivered before the groups and
    // positions inside it. The climb ends only on meeting `start`, so `from` has to be null or lie
    // below it.
    const CVunXmlElement* node = from ? from : start;
    for (;;) {
        // An opaque element is treated as if it had no children, and the walk goes on with its
        // next sibling.
        const CVunXmlElement* next = Is(node, kOpaqueName) ? nullptr : FirstChildElement(node);
        while (!next) {
            if (node == start) {
                return nullptr;
            }
            next = NextSiblingElement(node);
            if (!next) {
                node = static_cast<const CVunXmlElement*>(node->getParentNode());
            }
        }
        node = next;
        if (Is(node, kStopName)) {
            return node;
        }
    }
}

// Counts what Pos delivers: the sum of the LV as a record of its own, then each stop except
// "grundtextnr". With a sum, one "lg", one "ulg" and a "grundtextnr" holding a "grundtext" and two
// "folgeposition", the count is 1 + 1 + 1 + 0 + 1 + 2 = 6.
int COnrmXmlImp::CountElements() {
    int count = ChildElement(m_kindElement, u"lv-summe", false) ? 1 : 0;
    for (const CVunXmlElement* stop = NextStop(nullptr, m_root); stop; stop = NextStop(stop, m_root)) {
        count += LocalName(stop) != u"grundtextnr"sv ? 1 : 0;
    }
    return count;
}

// ---- Elements ----

void COnrmXmlImp::SetOzColumns(const Element* element, std::size_t first, std::size_t width, bool withMfv) {
    // m_oz holds the number in 12 columns and is built up level by level: a level writes from its
    // own column and blanks all behind it, while the levels above stay. With "01", "02", "03",
    // "04", "05" for hg, og, lg, ulg and grundtextnr, then ftnr "A" and mfv "1", it reads
    // "0102030405A1"; a following "lg" numbered "04" turns it into "010204" and six blanks.
    std::u16string value;
    if (width > 0) {
        // One column means the letter of a "folgeposition", any other width the "nr" of its level.
        // A number of the wrong length is reported and still entered.
        value = AttributeText(element, width == 1 ? u"ftnr" : u"nr", true);
        if (value.size() != width) {
            AddError(element, U16("Die Positionsnummer (Ordnungszahl) ist unzulässig."));
        }
    }
    // With width 0, as for "ungeteilteposition", this attribute is the whole value, and the number
    // itself is the one left by the "grundtextnr" above.
    if (withMfv) {
        value += AttributeText(element, u"mfv", false);
    }
    // The columns from `first` on are blank but for the value.
    m_oz.resize(first);
    // Refilling to 12 keeps the length fixed for the next level. The copy below takes at most 12 -
    // first characters, so an overlong attribute cannot write past the end.
    m_oz.append(12 - first, u' ');
    std::copy_n(value.begin(), std::min(value.size(), 12 - first), m_oz.begin() + static_cast<std::ptrdiff_t>(first));
}

// The set of named elements is shared with NameUnread. An element name is therefore reported once,
// at the first place where it turns up, however many positions contain it.
void COnrmXmlImp::NameUnreadProperties(const Element* properties) {
    for (const CVunXmlElement* child = FirstChildElement(properties); child; child = NextSiblingElement(child)) {
        const std::u16string_view name = LocalName(child);
        if (!Is(child, kPropertyName) && m_unreadNamed.emplace(name).second) {
            AddWarning(U16("Das Element <") + std::u16string(name) +
                       U16("> in den Eigenschaften einer Position wird nicht gelesen."));
        }
    }
}

// The two marks feed NameUnreadBelow: children of a parent that was looked into are reported
// unless they were taken. A reader that fetches a child without marking it would have it named as
// unread.
void COnrmXmlImp::Take(const Element* parent, const Element* child) {
    parent->SetMark(onorm_xml::kLookedInto);
    child->SetMark(onorm_xml::kTaken);
}

// The elements between the stops, such as the lists of groups and of positions, are walked through rather than
// looked into: those that hold a stop anywhere in the file are known by their names, so that an empty list is too.
const std::vector<std::u16string_view>& COnrmXmlImp::Containers() {
    if (m_containersKnown) {
        return m_containers;
    }
    std::vector<std::u16string_view>& containers = m_containers;
    containers.clear();
    // The list stays short, one entry for each name, so a linear search is enough.
    const auto isContainer = [&](std::u16string_view name) { return std::ranges::count(containers, name) > 0; };
    for (const CVunXmlElement* stop = NextStop(nullptr, m_structureElement); stop;
         stop = NextStop(stop, m_structureElement)) {
        // Climbs from the stop towards the structure element and ends early at a name already in
        // the list. Stops that hold other stops, such as an "hg" around an "og", are entered too.
        // The names are views into the tree and are valid only as long as it is.
        for (const auto* above = static_cast<const CVunXmlElement*>(stop->getParentNode());
             above && above != m_structureElement && !isContainer(LocalName(above));
             above = static_cast<const CVunXmlElement*>(above->getParentNode())) {
            containers.push_back(LocalName(above));
        }
    }
    // The climb ends below the structure element, so its own name is added here; without it the
    // walk for unread elements would not enter it by name.
    containers.push_back(LocalName(m_structureElement));
    m_containersKnown = true;
    // What is known of the names from now on includes whether they hold stops.
    ForgetNames();
    return containers;
}

// Runs from Pos once the walk has reached its end, because the marks it relies on are set while
// the elements are read. Blanking m_oz keeps these warnings from carrying the number of the last
// position, and the old value is put back afterwards.
void COnrmXmlImp::NameUnreadElements() {
    // The element that names it is the place, not the position read last.
    const std::u16string oz = std::exchange(m_oz, std::u16string(12, u' '));
    NameUnreadBelow(m_root);
    m_oz = oz;
}

// The first parent met is the one in the message; the same name below another parent stays silent.
void COnrmXmlImp::NameUnread(std::u16string_view name, std::u16string_view parent) {
    if (m_unreadNamed.emplace(name).second) {
        AddWarning(U16("Das Element <") + std::u16string(name) + u"> in <" + std::u16string(parent) +
                   U16("> wird nicht gelesen."));
    }
}

// Works in two ways: without a list it warns at once, and with one it only gathers names for
// later. ReadPositionProperties uses the list for content that is not part of the main tree, and
// the final walk from the root turns the stored entries into warnings.
void COnrmXmlImp::NameUnreadBelow(const Element* parent, std::vector<Unread>* collected) {
    if (!collected) {
        // For such a held element the children were examined when the position was read, and their
        // marks were on that separate content. The stored list replaces a walk here.
        if (const auto part = m_unreadInParts.find(parent); part != m_unreadInParts.end()) {
            for (const Unread& unread : part->second) {
                NameUnread(unread.name, unread.parent);
            }
            return;
        }
    }
    // The list must exist before the first question about kContainerName, or containers would be
    // taken for unread elements and not be entered.
    Containers();
    const std::u16string_view parentName = LocalName(parent);
    // A position's properties are named as the position is read.
    const bool named = Is(parent, kPositionPropertiesName);
    // Stops and containers count as looked into without a mark, since the walk passes through
    // them. Below any other unmarked parent nothing is reported: nobody has tried to read there.
    const bool looked = parent->HasMark(onorm_xml::kLookedInto) || Is(parent, kStopName | kContainerName);
    for (const CVunXmlElement* child = FirstChildElement(parent); child; child = NextSiblingElement(child)) {
        const std::u16string_view name = LocalName(child);
        // What was read is searched further down, because a taken element can still hold children
        // that nobody asked for.
        if (child->HasMark(onorm_xml::kTaken) || Is(child, kStopName | kContainerName)) {
            NameUnreadBelow(child, collected);
        } else if (Is(child, kPassedOverName)) {
            continue;
        } else if (looked && !named) {
            if (!collected) {
                // Repeats within one part are dropped here, so the first parent of a name is the
                // one kept.
                NameUnread(name, parentName);
            } else if (std::ranges::find(*collected, name, &Unread::name) == collected->end()) {
                collected->push_back({std::u16string(name), std::u16string(parentName)});
            }
        }
    }
}

bool COnrmXmlImp::ReadPositionProperties(const Element* position, VunOnrmXmlPosition& record) {
    // `held` is the element in the tree, `properties` the one with its content; WithContent may
    // answer with the same element or another. Absent properties leave the rest of the record as
    // it was and still count as success, while properties without obtainable content make the
    // answer false.
    const Element* held = ChildElement(position, u"pos-eigenschaften", true);
    // Where the elements of the kinds and of the price lie between the stops, what is not read below them is
    // named even where they are not read: the tree tells it.
    const std::vector<std::u16string_view>& containers = Containers();
    const bool shaped =
        std::ranges::count(containers, u"pzzv"sv) == 0 && std::ranges::count(containers, u"preis"sv) == 0;
    const Element* properties = WithContent(held, shaped ? &m_shape : nullptr);
    if (!properties) {
        // Properties that are there but cannot be read again leave the position unread.
        return !held;
    }
    // The plain shape is used only if it was asked for and filled. Otherwise the tree is read
    // element by element, with the same fields of the record as the result.
    if (shaped && m_shape.read) {
        ReadProperties(m_shape, properties, record);
    } else {
        ReadProperties(properties, record);
    }
    // The marks lie on the separate content, which the final walk from the root does not reach.
    // What is unread is therefore gathered now and stored under `held`, the element which that
    // walk does meet.
    if (properties != held) {
        std::vector<Unread> unread;
        NameUnreadBelow(properties, &unread);
        if (!unread.empty()) {
            m_unreadInParts.emplace(held, std::move(unread));
        }
    }
    return true;
}

// Looks up the rate for a position's code in m_vat. With an entry (2, 20.0), code 2 gives dUstSatz
// 20 and sets the flag; a code without an entry leaves rate and flag as they were and gives a
// warning, so the position itself is still delivered.
void COnrmXmlImp::SetVat(int code, VunOnrmXmlPosition& record) {
    const auto entry = std::ranges::find(m_vat, code, &std::pair<int, double>::first);
    if (entry == m_vat.end()) {
        AddWarning(U16("Definition für UST-Kennzeichen ") + U16(std::to_string(code)) + u" nicht gefunden.");
        return;
    }
    record.dUstSatz = entry->second;
    record.bUstKennzeichen = true;
}

// Expects a freshly cleared record: fields of absent elements are partly left alone, and
// wPositionsart has to be 0 for the check on a second kind to work.
void COnrmXmlImp::ReadProperties(const Element* properties, VunOnrmXmlPosition& record) {
    NameUnreadProperties(properties);
    NameRepeated(properties, kPositionProperties);
    // There are two forms of the short text. "stichwort-kurz" comes with a gap, which is then
    // mandatory; without it the plain "stichwort" is mandatory.
    if (ReadText(properties, u"stichwort-kurz", false, record.szStichwort, 60)) {
        ReadText(properties, u"stichwort-luecke", true, record.szStichwortLuecke, 10);
    } else {
        ReadText(properties, u"stichwort", true, record.szStichwort, 60);
    }
    // Only the elements are noted here, and their text is not turned into a string for the record.
    // The slots hold until the next Pos, which resets them.
    slot1.element = ChildElement(properties, u"langtext", false);
    CollectLinks(properties);
    slot2.element = ChildElement(properties, IsLb() ? u"kommentar" : u"notiz", false);
    ReadOriginMark(properties, record.szHerkunftskennzeichen);
    ReadText(properties, u"einheit", false, record.szEinheit, 3);
    // A standard service description ends here, so its positions keep the defaults for kind,
    // quantity, price and VAT.
    if (IsLb()) {
        return;
    }
    // The unit decides whether the position is priced. With one, "pzzv", "leistungsteil",
    // "lvmenge", "preis" and "pospreis" are mandatory; without one they are read if they are
    // there, but not missed.
    const bool priced = ChildElement(properties, u"einheit", false) != nullptr;
    if (const Element* kind = ChildElement(properties, u"pzzv", priced)) {
        for (const CVunXmlElement* child = FirstChildElement(kind); child; child = NextSiblingElement(child)) {
            Take(kind, child);
            // The first known kind wins. A second child gives an error and is passed over, while
            // an unknown child leaves the value at 0, so a known one after it is still taken.
            if (record.wPositionsart != 0) {
                AddError(kind, u"Es ist nur ein Element zugelassen.");
                continue;
            }
            const std::u16string name(LocalName(child));
            constexpr std::u16string_view kKindValues[] = {u"zz", u"variantennummer"};
            NameRepeated(child, kKindValues);
            if (name == u"normalposition"sv || name == u"eventualposition"sv) {
                record.wPositionsart = name == u"normalposition"sv ? 1 : 4;
                ReadText(child, u"zz", false, record.szZz, 2);
            } else if (name == u"normalposition_einer_variante"sv || name == u"wahlposition"sv) {
                // A variant and a choice need both "zz" and the variant number, whereas for the
                // normal and the contingency position "zz" is optional.
                record.wPositionsart = name == u"wahlposition"sv ? 3 : 2;
                ReadText(child, u"zz", true, record.szZz, 2);
                ReadIntElement(child, u"variantennummer", true, record.nVariantennummer, 0, 9);
            } else {
                AddError(kind, u"Element " + name + u" unbekannt.");
            }
        }
    }
    // The result is the index of the matching choice, so 0 means that the one permitted letter was
    // found.
    record.bWesentlichePosition = ReadChoice(properties, u"wesentlicheposition", false, {u"W"}) == 0;
    record.bGarantierteAngebotssumme = ReadChoice(properties, u"garantierteangebotssumme", false, {u"G"}) == 0;
    ReadIntElement(properties, u"teilangebotskennzeichen", false, record.nTeilangebotskennzeichen, 1, 99);
    ReadIntElement(properties, u"leistungsteil", priced, record.nLeistungsteil, 1, 99);
    ReadIntElement(properties, u"teilsummenkennzeichen", false, record.nTeilsummenkennzeichen, 1, 9999);
    ReadNumber(properties, u"lvmenge", priced, record.Lvmenge);
    // A position that was not offered has no prices to read. Leaving here also avoids messages
    // about a missing "preis" or "pospreis", which a unit would otherwise make mandatory.
    if (ChildElement(properties, u"nichtangeboten", false)) {
        record.bNichtAngeboten = true;
        return;
    }
    ReadPrice(properties, u"preis", priced, record.Preis);
    ReadNumber(properties, u"pospreis", priced, record.Pospreis);
    int code = 0;
    if (ReadIntElement(properties, u"ustkennzeichen", false, code, 0, 9)) {
        SetVat(code, record);
    }
}

// As the other ReadProperties reads them from the tree, with the same messages in the same order. Of the elements in
// the tree, the readers take the texts; what the other one marks on elements that it takes and looks into, this one
// marks on those texts, for what is named as not read below them.
void COnrmXmlImp::ReadProperties(const onorm_xml::PlainProperties& shape, const Element* properties,
                                 VunOnrmXmlPosition& record) {
    using Shape = onorm_xml::PlainProperties;
    // The messages name the parent element. Here there are no tree elements to ask, so the names
    // are passed along as text, and a change to a name or limit in one reader has to be made in
    // the other as well.
    const std::u16string_view own = LocalName(properties);
    const auto text = [&](Shape::Value value, std::u16string_view parent, std::u16string_view name, bool mandatory,
                          std::u16string& target, std::size_t limit) {
        target.clear();
        if (shape.Has(value)) {
            target = Cut(shape.Get(value), limit);
            return true;
        }
        if (mandatory) {
            NameMissing(parent, name);
        }
        return false;
    };
    // An absent value gives -1, which matches no index; comparing the result with 0 is thus false
    // for a missing element.
    const auto choice = [&](Shape::Value value, std::u16string_view name,
                            std::initializer_list<std::u16string_view> choices) {
        return shape.Has(value) ? TakeChoice(own, name, shape.Get(value), choices) : -1;
    };
    // Tells whether the element is there, as the caller needs to know for "ustkennzeichen". The
    // range is handed to TakeInt, whose result is not looked at.
    const auto integer = [&](Shape::Value value, std::u16string_view parent, std::u16string_view name, bool mandatory,
                             int& target, int minimum, int maximum) {
        if (shape.Has(value)) {
            TakeInt(parent, name, shape.Get(value), target, minimum, maximum);
            return true;
        }
        if (mandatory) {
            NameMissing(parent, name);
        }
        return false;
    };
    const auto number = [&](Shape::Value value, std::u16string_view parent, std::u16string_view name, bool mandatory,
                            VunOnrmXmlBetrag& target) {
        target = {};
        if (shape.Has(value)) {
            TakeNumber(parent, name, shape.Get(value), target);
        } else if (mandatory) {
            NameMissing(parent, name);
        }
    };
    // Long text, comment and note are still elements of the tree in this form, so they need the
    // same marks that the other reader sets. An absent one gives null, which empties the slot.
    const auto take = [&](Shape::Text which) {
        if (const Element* element = shape.texts[which]) {
            Take(properties, element);
        }
        return shape.texts[which];
    };

    if (text(Shape::kStichwortKurz, own, u"stichwort-kurz", false, record.szStichwort, 60)) {
        text(Shape::kStichwortLuecke, own, u"stichwort-luecke", true, record.szStichwortLuecke, 10);
    } else {
        text(Shape::kStichwort, own, u"stichwort", true, record.szStichwort, 60);
    }
    slot1.element = take(Shape::kLangtext);
    slot2.element = take(IsLb() ? Shape::kKommentar : Shape::kNotiz);
    const int mark = choice(Shape::kHerkunftskennzeichen, u"herkunftskennzeichen", {u"+", u"Z"});
    // The index from the list of choices decides: 0 is "+", 1 is "Z", and -1 for an absent mark
    // leaves the field empty.
    record.szHerkunftskennzeichen = mark == 0 ? u"+" : mark == 1 ? u"Z" : u"";
    text(Shape::kEinheit, own, u"einheit", false, record.szEinheit, 3);
    if (IsLb()) {
        return;
    }
    const bool priced = shape.Has(Shape::kEinheit);
    // hasKinds tells that "pzzv" is there at all, kind what was found in it. An existing "pzzv"
    // without a usable kind falls through all branches and leaves wPositionsart at 0.
    if (!shape.hasKinds) {
        if (priced) {
            NameMissing(own, u"pzzv");
        }
    } else if (shape.kind == Shape::kNormal || shape.kind == Shape::kEventual) {
        record.wPositionsart = shape.kind == Shape::kNormal ? 1 : 4;
        text(Shape::kZz, shape.kind == Shape::kNormal ? u"normalposition" : u"eventualposition", u"zz", false,
             record.szZz, 2);
    } else if (shape.kind != Shape::kNoKind) {
        const std::u16string_view kind =
            shape.kind == Shape::kChoice ? u"wahlposition" : u"normalposition_einer_variante";
        record.wPositionsart = shape.kind == Shape::kChoice ? 3 : 2;
        text(Shape::kZz, kind, u"zz", true, record.szZz, 2);
        integer(Shape::kVariantennummer, kind, u"variantennummer", true, record.nVariantennummer, 0, 9);
    }
    record.bWesentlichePosition = choice(Shape::kWesentlichePosition, u"wesentlicheposition", {u"W"}) == 0;
    record.bGarantierteAngebotssumme =
        choice(Shape::kGarantierteAngebotssumme, u"garantierteangebotssumme", {u"G"}) == 0;
    integer(Shape::kTeilangebotskennzeichen, own, u"teilangebotskennzeichen", false, record.nTeilangebotskennzeichen, 1,
            99);
    integer(Shape::kLeistungsteil, own, u"leistungsteil", priced, record.nLeistungsteil, 1, 99);
    integer(Shape::kTeilsummenkennzeichen, own, u"teilsummenkennzeichen", false, record.nTeilsummenkennzeichen, 1,
            9999);
    number(Shape::kLvmenge, own, u"lvmenge", priced, record.Lvmenge);
    if (shape.Has(Shape::kNichtangeboten)) {
        record.bNichtAngeboten = true;
        return;
    }
    // The price counts as set as soon as its element exists, even if it holds no amounts. Its
    // total is then mandatory whether or not the position has a unit, while the two shares are
    // optional.
    record.Preis = {};
    if (shape.hasPrice) {
        record.Preis.bGesetzt = true;
        number(Shape::kPreisanteil1, u"preis", u"preisanteil1", false, record.Preis.Preisanteil1);
        number(Shape::kPreisanteil2, u"preis", u"preisanteil2", false, record.Preis.Preisanteil2);
        number(Shape::kGesamt, u"preis", u"gesamt", true, record.Preis.Gesamt);
    } else if (priced) {
        NameMissing(own, u"preis");
    }
    number(Shape::kPospreis, own, u"pospreis", priced, record.Pospreis);
    int code = 0;
    if (integer(Shape::kUstkennzeichen, own, u"ustkennzeichen", false, code, 0, 9)) {
        SetVat(code, record);
    }
}

// Delivers one record for each call and keeps its place in m_walker. The slots and picture links
// of the element before are dropped first, so the text and picture calls for an element have to
// come before the next Pos.
bool COnrmXmlImp::Pos(VunOnrmXmlPosition& record) {
    record = {};
    slot1.Reset();
    slot2.Reset();
    m_links.clear();
    m_linkIndex = 0;
    // Without its structure the head tells no place where the elements begin.
    if (!m_kindElement || !m_structureElement) {
        return AddFailure(u"Die Kopfinformationen sind nicht erfolgreich eingelesen worden.");
    }
    // The sum of the LV comes before the walk and is tried once. Its record carries neither number
    // nor price method, because it returns ahead of the code that fills them in.
    if (m_firstPending) {
        m_firstPending = false;
        if (ChildElement(m_kindElement, u"lv-summe", false)) {
            ReadSums(m_kindElement, u"lv-summe", record.Summe);
            record.wTyp = kTypLvSumme;
            return true;
        }
    }
    for (;;) {
        // After the last stop m_walker is null, and NextStop would take that as a new start at the
        // first element. The flag prevents this and also keeps the warnings about unread elements
        // from being given again.
        if (m_walkEnded) {
            return false;
        }
        m_walker = NextStop(m_walker, m_structureElement);
        if (!m_walker) {
            m_walkEnded = true;
            NameUnreadElements();
            return false;
        }
        const std::u16string_view name = LocalName(m_walker);
        const Element* element = m_walker;
        // Shared by "lg" and "ulg", whose properties have the same layout. In a standard service
        // description the second slot takes "kommentar", otherwise "notiz".
        const auto groupProperties = [&](std::u16string_view properties) {
            const Element* own = ChildElement(element, properties, true);
            if (own) {
                ReadText(own, u"ueberschrift", true, record.szStichwort, 60);
                slot1.element = ChildElement(own, u"vorbemerkung", false);
                ReadOriginMark(own, record.szHerkunftskennzeichen);
                CollectLinks(own);
                slot2.element = ChildElement(own, IsLb() ? u"kommentar" : u"notiz", false);
            }
        };
        if (name == u"hg"sv) {
            record.wTyp = kTypHg;
            SetOzColumns(element, 0, 2, false);
            const Element* own = ChildElement(element, u"hg-eigenschaften", true);
            ReadText(own, u"ueberschrift", true, record.szStichwort, 60);
            ReadSums(element, u"hg-summe", record.Summe);
            // The price method belongs to an upper group. A new main group clears it, so that the
            // method of an "og" in the group before is not carried into this one.
            m_priceMethod = 0;
        } else if (name == u"og"sv) {
            record.wTyp = kTypOg;
            SetOzColumns(element, 2, 2, false);
            if (const Element* own = ChildElement(element, u"og-eigenschaften", true)) {
                ReadText(own, u"ueberschrift", true, record.szStichwort, 60);
            }
            // The method is kept in m_priceMethod beyond this call; the records of the groups and
            // positions that follow receive it further down.
            ReadPriceMethod(element);
            if (const Element* svb = ChildElement(element, u"svb", true)) {
                slot1.element = ChildElement(svb, u"vorbemerkung", false);
                slot2.element = ChildElement(svb, u"notiz", false);
                CollectLinks(svb);
            }
            ReadSums(element, u"og-summe", record.Summe);
        } else if (name == u"lg"sv) {
            record.wTyp = kTypLg;
            SetOzColumns(element, 4, 2, false);
            groupProperties(u"lg-eigenschaften");
            ReadSums(element, u"lg-summe", record.Summe);
        } else if (name == u"ulg"sv) {
            record.wTyp = kTypUlg;
            SetOzColumns(element, 6, 2, false);
            groupProperties(u"ulg-eigenschaften");
            ReadSums(element, u"ulg-summe", record.Summe);
        } else if (name == u"grundtextnr"sv) {
            // Sets columns 8 and 9 for the basic text and the positions below it and goes on to
            // the next stop without a record, which is why CountElements leaves it out.
            SetOzColumns(element, 8, 2, false);
            continue;
        } else if (name == u"grundtext"sv) {
            // Has no number of its own: m_oz still holds the columns that the "grundtextnr" before
            // it has set.
            record.wTyp = kTypGrundtext;
            slot1.element = ChildElement(element, u"langtext", false);
            if (IsLb()) {
                slot2.element = ChildElement(element, u"kommentar", false);
            }
        } else if (name == u"ungeteilteposition"sv) {
            record.wTyp = kTypUngeteiltePosition;
            SetOzColumns(element, 10, 0, true);
            // False here means unreadable content, not the end of the LV. m_walkEnded stays unset
            // and m_walker already stands on this position, so another call would go on with the
            // stop after it.
            if (!ReadPositionProperties(element, record)) {
                return false;
            }
        } else if (name == u"folgeposition"sv) {
            record.wTyp = kTypFolgeposition;
            // The letter goes into column 10 and "mfv" into column 11, the last of the twelve.
            SetOzColumns(element, 10, 1, true);
            if (!ReadPositionProperties(element, record)) {
                return false;
            }
        } else {
            record.wTyp = kTypPosition;
            // A position of an LV without groups brings its whole number in one attribute, so m_oz
            // is replaced rather than extended. Ten characters are padded with two blanks; an
            // empty or overlong number is reported, and the overlong one is cut to 12.
            const std::u16string number = AttributeText(element, u"nr", true);
            if (number.empty() || number.size() > 12) {
                AddError(element, U16("Die Positionsnummer (Ordnungszahl) ist unzulässig."));
            }
            m_oz = Cut(number, 12);
            m_oz.resize(12, u' ');
            if (!ReadPositionProperties(element, record)) {
                return false;
            }
        }
        record.szOz = Cut(TrimXmlSpace(m_oz), 12);
        // The mask splits the number into its levels for the readable form. LvOzValue works on
        // ANSI text, hence the conversion there and back.
        const LvOzValue oz = LvOzValue::FromTextAndMask(Utf16ToAnsi(record.szOz), m_mask);
        record.szOzText = Cut(AnsiToUtf16(oz.formatted), 19);
        record.wPreisverfahren = m_priceMethod;
        return true;
    }
}
