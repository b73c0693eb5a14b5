// The constructors that turn typed values into the value text of an element. Numbers are written as 1.234,50.
#pragma once

#include <span>
#include <string_view>

#include "lvmodel/elements/element.h"
#include "lvmodel/values/date_time.h"
#include "lvmodel/values/number.h"

// A false flag is an empty element.
struct CScanLvElementBool : CScanLvElement {
    CScanLvElementBool(ScanLvCode code, bool flag);
};

struct CScanLvElementDouble : CScanLvElement {
    CScanLvElementDouble(ScanLvCode code, double value, int decimals);
};

struct CScanLvElementInt : CScanLvElement {
    CScanLvElementInt(ScanLvCode code, int value);
};

// The date, with its time unless that is 00:00.
struct CScanLvElementDateTime : CScanLvElement {
    CScanLvElementDateTime(ScanLvCode code, const LvDateTime& date);
};

struct CScanLvElementWaehrung : CScanLvElement {
    CScanLvElementWaehrung(ScanLvCode code, std::string_view currency, std::string_view label);
};

// The count, the text and one name per share. `names` has one on each line.
struct CScanLvElementEPAnteile : CScanLvElement {
    CScanLvElementEPAnteile(ScanLvCode code, int count, std::string_view names, std::string_view text);
};

struct CScanLvElementKurzLang : CScanLvElement {
    CScanLvElementKurzLang(ScanLvCode code, ScanTextVersion version);
};

// Empty without a group.
struct CScanLvElementZuordnungsZahl : CScanLvElement {
    CScanLvElementZuordnungsZahl(ScanLvCode code, std::string_view group, std::string_view number);
    CScanLvElementZuordnungsZahl(ScanLvCode code, int group, int number);
};

// The unit price and its shares up to the last one that is set. Empty when nothing is set.
struct CScanLvElementEPAufgliederung : CScanLvElement {
    CScanLvElementEPAufgliederung(ScanLvCode code, LvNumber unitPrice, std::span<const LvNumber> shares);
};

struct CScanLvElementZuschlagsPos : CScanLvElement {
    CScanLvElementZuschlagsPos(ScanLvCode code, LvNumber amount, LvNumber percent);
};

struct CScanLvElementTeilMenge : CScanLvElement {
    CScanLvElementTeilMenge(ScanLvCode code, LvNumber quantity, std::string_view firstText, std::string_view secondText,
                            const LvDateTime& date);
};

// A text completion, by the bidder (TB) or by the client (TA).
struct CScanLvElementTextErg : CScanLvElement {
    CScanLvElementTextErg(ScanLvCode code, bool byBidder, std::string_view text, std::string_view extraText);

    bool IsByBidder() const { return GetKind() == ScanLvKind::TB; }
};

struct CScanLvElementTB : CScanLvElementTextErg {
    CScanLvElementTB(ScanLvCode code, std::string_view text, std::string_view extraText)
        : CScanLvElementTextErg(code, true, text, extraText) {}
};

struct CScanLvElementTA : CScanLvElementTextErg {
    CScanLvElementTA(ScanLvCode code, std::string_view text, std::string_view extraText)
        : CScanLvElementTextErg(code, false, text, extraText) {}
};

// The OZ that a position has in another system.
struct CScanLvElementFremdOz : CScanLvElement {
    CScanLvElementFremdOz(ScanLvCode code, std::string_view oz);
};
