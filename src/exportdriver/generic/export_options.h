// How a driver that exports through LV objects builds them.
#pragma once

#include "base/chain.h"
#include "lvmodel/elements/element.h"
#include "lvmodel/values/oz_mask.h"

// A derived driver fills these from its settings, its option sheet and the LV. A limit or width of 0 is none.
struct ExportOptions {
    int dataKind = 0;
    ScanTextVersion textVersion = ScanTextVersion::KurzLang;

    int maxShortTextLines = 0;  // of a text in which no short text is marked
    int shortTextWidth = 0;
    int longTextWidth = 0;
    bool shortTextInLongText = false;
    int maxTitleLines = 0;
    int titleWidth = 0;
    int maxLinesPerPosition = 0;  // a short text of so many lines leaves no room for a long text
    bool reduceBlanks = false;
    bool wrap = false;
    bool joinShortTextLines = false;
    bool joinLongTextLines = false;  // also those of titles

    bool tolerateLongIndex = false;  // in the check of the OZ mask
    bool tolerateMoreLevels = false;
    bool confirmMask = true;  // ask the user even when nothing is wrong with it
    bool indexAllowed = true;
    int maxIndexLength = 1;  // of an index with letters
    bool checkAscending = true;
    bool scannedOzAsForeignOz = false;
    char ozFiller = ' ';
    chain extraOzCharacters;  // accepted like letters
    bool warnAboutLongIndex = true;
    bool warnAboutAlphanumericOz = true;
    LvOzMask presetMask;  // empty: the mask that was found

    // The first two replace what the LV says, unless they are empty.
    chain projectName;
    chain clientDpNo;
    chain lvName;
    chain lvLabel;
    chain currency;
    chain currencyLabel;

    chain protocolExtension = ".prt";
    bool showProtocol = false;
    bool suppressProtocol = false;  // messages of the exporter force one all the same
};
