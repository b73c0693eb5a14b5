// Shared steps of the tests of the ÖNORM A2063 library.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "onorm/a2063/onorm_xml.h"

namespace onorm_test {

// Keeps its own copy of a message, so that checks can go on after the error structure has been
// filled anew.
struct Message {
    int code;
    std::u16string text;
    int line = 0;  // of the parser's messages
    int column = 0;
};

// Serves the export and the import side alike, which differ only in the function that takes a
// message. The loop relies on each call moving on to the next message and returning false after
// the last. Both handles and functions must belong together.
template <class Handle, class Take>
std::vector<Message> Drain(Handle* handle, Take take) {
    std::vector<Message> messages;
    VunOnrmXmlError error;
    while (take(handle, &error)) {
        messages.push_back({error.nCode, error.szText, error.nZeile, error.nSpalte});
    }
    return messages;
}

inline std::vector<Message> ExpMessages(COnrmXmlExp* handle) {
    return Drain(handle, VunOnrmXmlExpGetError);
}
inline std::vector<Message> ImpMessages(COnrmXmlImp* handle) {
    return Drain(handle, VunOnrmXmlImpGetError);
}

// Code and text have to match in the same message; the part may stand anywhere in its text.
inline bool Has(const std::vector<Message>& messages, int code, std::u16string_view part) {
    for (const Message& message : messages) {
        if (message.code == code && message.text.find(part) != std::u16string::npos) {
            return true;
        }
    }
    return false;
}

// An export context that is closed and released with the test.
struct Exporter {
    // A failed EXPECT is recorded but does not stop the test, so the later calls then run on
    // whatever handle was left.
    Exporter() { EXPECT_TRUE(VunOnrmXmlExpInit(&handle, nullptr)); }
    ~Exporter() { VunOnrmXmlExpDeinit(handle); }
    // The destructor releases the handle, so a copy would release it a second time.
    Exporter(const Exporter&) = delete;
    Exporter& operator=(const Exporter&) = delete;

    COnrmXmlExp* handle = nullptr;
};

struct Importer {
    Importer() { EXPECT_TRUE(VunOnrmXmlImpInit(&handle, nullptr)); }
    ~Importer() { VunOnrmXmlImpDeinit(handle); }
    Importer(const Importer&) = delete;
    Importer& operator=(const Importer&) = delete;

    // Asks for the length first, with no buffer, and then fetches the text. A failure (-1) and no
    // text (0) both come back as an empty string; a test that has to tell them apart calls
    // VunOnrmXmlImpGetText itself.
    std::u16string Text(bool plain = true) const {
        const std::uint16_t type = plain ? kTextPlain : kTextMarkup;
        const int length = VunOnrmXmlImpGetText(handle, type, nullptr, 0, false);
        if (length <= 0) {
            return {};
        }
        // The length does not count the closing zero: for "abcdef" and its line feed it is 7, and
        // the buffer needs 8. The resize below cuts the zero off again.
        std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
        text.resize(static_cast<std::size_t>(VunOnrmXmlImpGetText(handle, type, text.data(), length + 1, false)));
        return text;
    }

    COnrmXmlImp* handle = nullptr;
};

// A header of an LV with service groups, with all that is mandatory.
inline VunOnrmXmlHeader ServiceGroupHeader(std::uint16_t kind = kLvAusschreibung) {
    // Some tests need just one value to differ, so the header is returned by value and can be
    // changed freely.
    VunOnrmXmlHeader header;
    header.wLvArt = kind;
    header.wLvGliederung = kGliederungLg;
    header.szErstelltAm = u"2026-12-28 10:11:12";
    header.szDateiname = u"d.onlv";
    header.szProgrammsystem = u"VUN-Kavro";
    header.szProgrammversion = u"7.5";
    header.bAufSummen = true;
    header.szLvCode = u"LV-1";
    header.szVorhaben = u"Doppelgarage";
    header.szLvBezeichnung = u"Baumeisterarbeiten";
    header.Auftraggeber = {.bGesetzt = true, .bFirma = true, .szName = u"Gemeinde"};
    header.BieterAuftragnehmer = {.bGesetzt = true, .bFirma = true, .szName = u"k.A."};
    header.szWkz = u"EUR";
    header.szPreisbasis = u"2026-12-28";
    header.szAuftragcode = u"k.A.";
    return header;
}

inline VunOnrmXmlPosition Element(std::uint16_t type, std::u16string oz, std::u16string text = {}) {
    VunOnrmXmlPosition element;
    element.wTyp = type;
    element.szOzText = std::move(oz);
    element.szStichwort = std::move(text);
    // Set for groups as well as positions, so that a caller changes only what its test is about.
    element.wPreisverfahren = 1;
    element.nLeistungsteil = 1;
    return element;
}

inline VunOnrmXmlPosition Priced(std::u16string oz, std::u16string text, double quantity, double price,
                                 std::uint16_t type = kTypUngeteiltePosition) {
    VunOnrmXmlPosition position = Element(type, std::move(oz), std::move(text));
    position.szEinheit = u"m²";
    position.wPositionsart = 1;
    position.Lvmenge = {quantity, true};
    // Only the total of the unit price is set; its two shares stay unset.
    position.Preis = {.bGesetzt = true, .Gesamt = {price, true}};
    // The position's price is computed from the arguments, so the two agree: a quantity of 2 at
    // 3.5 gives 7.
    position.Pospreis = {quantity * price, true};
    return position;
}

}  // namespace onorm_test
