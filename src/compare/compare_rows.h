// The member-by-member comparison of two objects of one kind: which members differ and what each protocol line shows.
#pragma once

#include <functional>
#include <string>

#include "base/chain.h"
#include "base/number_text.h"
#include "compare/file_compare.h"
#include "lvmodel/objects/objects.h"
#include "printing/value_texts.h"

namespace compare {

using Flags = CScanFileCompareItem::CompareFlags;
using Kind = LvObjectType;

// The values of one member on both sides, and their difference where the member is a number.
struct Values {
    // The value from the left object, which is the project file's in this comparison; `newValue`
    // comes from the right one, the comparison file's.
    chain oldValue;
    chain newValue;
    // New minus old, so a rise from 10 to 12.5 gives 2.5 and a fall gives a negative number. Only
    // `Number` fills it; the other helpers leave it empty.
    chain difference;
};

// Every member of a kind in the order of its lines: whether the two differ, and what the line shows.
class Rows {
public:
    using Sink = std::function<void(Flags flag, unsigned description, bool differs, const std::function<Values()>&)>;

    // The whole comparison runs inside this constructor: it calls the sink once for each compared
    // member, in the order in which the protocol later prints the lines, and nothing is left to
    // ask afterwards. Both objects must be of the same kind, because only the left one's type is
    // read and the right one is cast to match. CScanFileCompareItem checks this before it comes
    // here.
    Rows(const CVunLvObject& left, const CVunLvObject& right, Sink sink) : m_sink(std::move(sink)) {
        switch (left.GetType()) {
            case Kind::Header:
                Header(static_cast<const CVunLvHeader&>(left), static_cast<const CVunLvHeader&>(right));
                break;
            case Kind::Gruppe:
                Gruppe(static_cast<const CVunLvGruppe&>(left), static_cast<const CVunLvGruppe&>(right));
                break;
            case Kind::Hinweistext:
                Hinweistext(static_cast<const CVunLvHinweistext&>(left), static_cast<const CVunLvHinweistext&>(right));
                break;
            case Kind::AusfBeschreibung:
                AusfBeschreibung(static_cast<const CVunLvAusfBeschreibung&>(left),
                                 static_cast<const CVunLvAusfBeschreibung&>(right));
                break;
            case Kind::Position:
                Position(static_cast<const CVunLvPosition&>(left), static_cast<const CVunLvPosition&>(right));
                break;
            case Kind::ZuschlagsPosition:
                // PositionStart and OzColumn rely on a surcharge position also being a
                // CVunLvPosition, but it needs a case of its own because it compares fewer common
                // members and adds surcharge values.
                Zuschlag(static_cast<const CVunLvZuschlagsPosition&>(left),
                         static_cast<const CVunLvZuschlagsPosition&>(right));
                break;
            case Kind::UB: UB(static_cast<const CVunLvUB&>(left), static_cast<const CVunLvUB&>(right)); break;
        }
    }

private:
    using Format = chain (*)(const LvNumber&);

    static chain Int(int value) { return chain(std::to_string(value)); }
    static chain Number2(const LvNumber& number) { return NumberToText(number, 2); }
    // An empty date becomes an empty text and is never formatted.
    static chain DateTimeText(const LvDateTime& date) { return date.IsEmpty() ? chain() : date.FormatDisplay(); }
    static chain ShortText(const LvText& text) { return text.GetAsciiWithFields(LvTextPart::Short); }
    static chain LongText(const LvText& text) { return text.GetAsciiWithFields(LvTextPart::Long); }

    // Compares the lists place by place, so the same texts in another order count as a difference.
    static bool ListsDiffer(const std::vector<LvText>& a, const std::vector<LvText>& b) {
        // Lists of unequal length differ without a look at the texts. The check also keeps `b[i]`
        // below within its range.
        if (a.size() != b.size()) {
            return true;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (ShortText(a[i]) != ShortText(b[i]) || LongText(a[i]) != LongText(b[i])) {
                return true;
            }
        }
        return false;
    }

    // Whether the values differ is settled at once, but their texts are only built if the sink
    // calls the function it gets. That function captures by reference, here and in the helpers
    // below, so the sink must call it before returning and must not keep it.
    void Text(Flags flag, unsigned description, const chain& a, const chain& b) {
        m_sink(flag, description, a != b, [&] { return Values{a, b, {}}; });
    }
    // Enumerations arrive cast to int, so their lines show the bare numeric value.
    void Integer(Flags flag, unsigned description, int a, int b) {
        m_sink(flag, description, a != b, [&] { return Values{Int(a), Int(b), {}}; });
    }
    // For members too long or too complex for a line: the protocol says that they differ but
    // leaves all three value columns empty. The caller has to work out `differs` beforehand.
    void Without(Flags flag, unsigned description, bool differs) {
        m_sink(flag, description, differs, [] { return Values{}; });
    }
    // `roundTo` rounds the difference first, for unit prices and their shares.
    void Number(Flags flag, unsigned description, const LvNumber& a, const LvNumber& b, Format format,
                int roundTo = -1) {
        // The flag depends on the equality of the two numbers and not on the rounded difference,
        // so a line can appear although its difference rounds to 0.
        m_sink(flag, description, !(a == b), [&] {
            LvNumber difference;
            // A difference needs both numbers. If either is not set, `difference` stays unset and
            // is passed to `format` that way.
            if (a.IsSet() && b.IsSet()) {
                const double value = b.GetValue() - a.GetValue();
                // Subtracting doubles leaves a residue: 0.3 - 0.1 gives 0.19999999999999998, which
                // rounding to 5 places turns into 0.2. The default of -1 leaves the value as it
                // is.
                difference = LvNumber(roundTo >= 0 ? VunRound(value, roundTo) : value);
            }
            return Values{format(a), format(b), format(difference)};
        });
    }
    void Ep(Flags flag, unsigned description, const LvNumber& a, const LvNumber& b) {
        Number(flag, description, a, b, EpToText, 5);
    }
    void Oz(const LvOzValue& a, const LvOzValue& b) {
        // Equality is decided by Compare on the values themselves; the texts of OzToText only
        // serve for display.
        m_sink(0x1, 21131, a.Compare(b) != 0, [&] { return Values{OzToText(a), OzToText(b), {}}; });
    }
    void Alternative(const LvAusfArt& a, const LvAusfArt& b) {
        m_sink(0x2, 21132, !(a == b), [&] { return Values{a.GetText(true), b.GetText(true), {}}; });
    }
    void Sums(const LvSums& a, const LvSums& b) {
        // These four flags take the top bits of the 32-bit mask, up to 0x80000000, so they are
        // free in both kinds that have sums, the header and the group.
        Number(0x10000000, 21159, a.summe, b.summe, BetragToText);
        Number(0x20000000, 21160, a.summe_nach_nachlass, b.summe_nach_nachlass, BetragToText);
        Number(0x40000000, 21161, a.summe_pauschal, b.summe_pauschal, BetragToText);
        Number(0x80000000, 21162, a.summe_brutto, b.summe_brutto, BetragToText);
    }
    void Shares(const LvUnitPriceShares& a, const LvUnitPriceShares& b) {
        // Flag and description move on together: share 0 has 0x4000 and 21145, share 5 has 0x80000
        // and 21150. The next values, 0x100000 and 21151, belong to the short text of a
        // description, so a seventh share would collide with it.
        for (unsigned i = 0; i < 6; ++i) {
            Ep(Flags{0x4000} << i, 21145 + i, a[i], b[i]);
        }
    }

    // The header gives the low flags a meaning of their own: 0x1 is `dp` here but the OZ in groups
    // and positions. A flag must be unique only within one kind, so a mask can only be read
    // together with the type of its object.
    void Header(const CVunLvHeader& a, const CVunLvHeader& b) {
        Integer(0x1, 21101, a.dp, b.dp);
        const chain maskA = a.ozMask.ToMaskText();
        const chain maskB = b.ozMask.ToMaskText();
        m_sink(0x2, 21102, maskA != maskB, [&] {
            // The full masks decide whether there is a difference, but the shorter form is shown
            // where it is enough to tell them apart. Where both simple texts are equal, the full
            // ones are shown, as the line would otherwise print the same value twice.
            const chain simpleA = a.ozMask.ToSimpleMaskText();
            const chain simpleB = b.ozMask.ToSimpleMaskText();
            return simpleA != simpleB ? Values{simpleA, simpleB, {}} : Values{maskA, maskB, {}};
        });
        Text(0x4, 21103, a.projectName, b.projectName);
        Text(0x8, 21104, a.projectLabel, b.projectLabel);
        Text(0x10, 21105, a.lvName, b.lvName);
        Text(0x20, 21106, a.lvLabel, b.lvLabel);
        Text(0x40, 21107, a.currency, b.currency);
        m_sink(0x80, 21108, a.openingDate != b.openingDate, [&] {
            return Values{DateTimeText(a.openingDate), DateTimeText(b.openingDate), {}};
        });
        m_sink(0x100, 21109, a.awardPeriodEnd != b.awardPeriodEnd, [&] {
            return Values{DateTimeText(a.awardPeriodEnd), DateTimeText(b.awardPeriodEnd), {}};
        });
        m_sink(0x200, 21110, a.constructionStart != b.constructionStart, [&] {
            return Values{DateToText(a.constructionStart), DateToText(b.constructionStart), {}};
        });
        m_sink(0x400, 21111, a.constructionEnd != b.constructionEnd, [&] {
            return Values{DateToText(a.constructionEnd), DateToText(b.constructionEnd), {}};
        });
        Text(0x800, 21112, a.changeOrderNo, b.changeOrderNo);
        Integer(0x1000, 21113, static_cast<int>(a.changeOrderStatus), static_cast<int>(b.changeOrderStatus));
        Integer(0x2000, 21114, a.upShareCount, b.upShareCount);
        Text(0x4000, 21115, a.timeUnit, b.timeUnit);
        Text(0x8000, 21116, a.upShareNames, b.upShareNames);
        // All remarks share one flag and one line, however many of them differ.
        Without(0x10000, 21117, ListsDiffer(a.preliminaryRemarks, b.preliminaryRemarks));
        Sums(a.sums, b.sums);
    }

    void Gruppe(const CVunLvGruppe& a, const CVunLvGruppe& b) {
        Oz(a.oz, b.oz);
        Alternative(a.ausfArt, b.ausfArt);
        Integer(0x8, 21134, a.notApplicable, b.notApplicable);
        Text(0x10, 21135, a.changeOrderNo, b.changeOrderNo);
        Integer(0x20, 21136, static_cast<int>(a.changeOrderStatus), static_cast<int>(b.changeOrderStatus));
        // One flag covers the short and the long text of the title, and the line carries no
        // values.
        Without(0x400000, 21153, ShortText(a.title) != ShortText(b.title) || LongText(a.title) != LongText(b.title));
        Sums(a.sums, b.sums);
    }

    void Hinweistext(const CVunLvHinweistext& a, const CVunLvHinweistext& b) {
        Text(0x10, 21135, a.changeOrderNo, b.changeOrderNo);
        // Short and long text have separate flags here, so a change in both gives two lines.
        Without(0x100000, 21151, ShortText(a.description.text) != ShortText(b.description.text));
        Without(0x200000, 21152, LongText(a.description.text) != LongText(b.description.text));
    }

    void AusfBeschreibung(const CVunLvAusfBeschreibung& a, const CVunLvAusfBeschreibung& b) {
        Text(0x1000000, 21155, a.number, b.number);
        Text(0x400000, 21153, a.title, b.title);
        Text(0x10, 21135, a.changeOrderNo, b.changeOrderNo);
        // The texts are copied out of the descriptions because ListsDiffer takes plain lists of
        // LvText.
        std::vector<LvText> textsA;
        std::vector<LvText> textsB;
        for (const LvDescription& description : a.descriptions) {
            textsA.push_back(description.text);
        }
        for (const LvDescription& description : b.descriptions) {
            textsB.push_back(description.text);
        }
        Without(0x800000, 21154, ListsDiffer(textsA, textsB));
    }

    // The members that a surcharge position shares with a position, up to its supplement status.
    void PositionStart(const CVunLvPosition& a, const CVunLvPosition& b) {
        // The order of calls sets the order of the lines, so the members common to both kinds of
        // position come first in either protocol.
        Oz(a.oz, b.oz);
        Alternative(a.ausfArt, b.ausfArt);
        m_sink(0x4, 21133, !(a.bedarfArt == b.bedarfArt), [&] {
            return Values{a.bedarfArt.GetText(), b.bedarfArt.GetText(), {}};
        });
        Integer(0x8, 21134, a.notApplicable, b.notApplicable);
        Text(0x10, 21135, a.Details().changeOrderNo, b.Details().changeOrderNo);
        Integer(0x20, 21136, static_cast<int>(a.Details().changeOrderStatus),
                static_cast<int>(b.Details().changeOrderStatus));
    }
    void Descriptions(const LvDescription& a, const LvDescription& b) {
        Without(0x100000, 21151, ShortText(a.text) != ShortText(b.text));
        Without(0x200000, 21152, LongText(a.text) != LongText(b.text));
    }

    void Position(const CVunLvPosition& a, const CVunLvPosition& b) {
        // Within this kind the calls follow the flags upwards from 0x1 to 0x200000 without a gap.
        PositionStart(a, b);
        Integer(0x40, 21137, a.freeQuantity, b.freeQuantity);
        Number(0x80, 21138, a.quantity, b.quantity, MengeToText);
        Number(0x100, 21139, a.Details().bidderQuantity, b.Details().bidderQuantity, MengeToText);
        Text(0x200, 21140, a.unit, b.unit);
        Ep(0x400, 21141, a.unitPrice, b.unitPrice);
        Number(0x800, 21142, a.Details().discountPercent, b.Details().discountPercent, Number2);
        Number(0x1000, 21143, a.total, b.total, BetragToText);
        Number(0x2000, 21144, a.Details().timeShare, b.Details().timeShare, Number2);
        Shares(a.Details().upShares, b.Details().upShares);
        Descriptions(a.description, b.description);
    }

    void Zuschlag(const CVunLvZuschlagsPosition& a, const CVunLvZuschlagsPosition& b) {
        // Quantity, unit, unit price and shares are not compared for a surcharge position. What it
        // has of its own uses flags from 0x2000000 on, which a plain position leaves free.
        PositionStart(a, b);
        Number(0x800, 21142, a.Details().discountPercent, b.Details().discountPercent, Number2);
        Number(0x1000, 21143, a.total, b.total, BetragToText);
        Descriptions(a.description, b.description);
        Integer(0x2000000, 21156, static_cast<int>(a.surchargeKind), static_cast<int>(b.surchargeKind));
        Number(0x4000000, 21157, a.surchargePercent, b.surchargePercent, Number2);
        Number(0x8000000, 21158, a.surchargedSum, b.surchargedSum, BetragToText);
    }

    void UB(const CVunLvUB& a, const CVunLvUB& b) {
        // The number comes first although its flag is one of the highest: the sequence of calls
        // counts for the protocol, not the value of the flag. The other members reuse the flags
        // and descriptions of a position.
        Text(0x1000000, 21155, a.number, b.number);
        Integer(0x40, 21137, a.freeQuantity, b.freeQuantity);
        Number(0x80, 21138, a.quantity, b.quantity, MengeToText);
        Text(0x200, 21140, a.unit, b.unit);
        Ep(0x400, 21141, a.unitPrice, b.unitPrice);
        Number(0x1000, 21143, a.total, b.total, BetragToText);
        Number(0x2000, 21144, a.timeShare, b.timeShare, Number2);
        Shares(a.upShares, b.upShares);
        Descriptions(a.description, b.description);
    }

    // Only used while the constructor runs; it has to be set before the switch there makes the
    // first call.
    Sink m_sink;
};

// The OZ column: the OZ of groups and positions, the number of descriptions, nothing for the others.
inline chain OzColumn(const CVunLvObject& object) {
    switch (object.GetType()) {
        case Kind::Gruppe: return OzToText(static_cast<const CVunLvGruppe&>(object).oz);
        case Kind::Position:
        // One cast serves both kinds, as the OZ sits in the common base.
        case Kind::ZuschlagsPosition: return OzToText(static_cast<const CVunLvPosition&>(object).oz);
        case Kind::AusfBeschreibung: return static_cast<const CVunLvAusfBeschreibung&>(object).number;
        case Kind::UB: return static_cast<const CVunLvUB&>(object).number;
        default: return {};
    }
}

}  // namespace compare
