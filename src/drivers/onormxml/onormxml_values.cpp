// The values of the LV objects as the library's records take them.
#include "drivers/onormxml/onormxml_values.h"

#include <algorithm>
#include <optional>

#include "base/number_text.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"

namespace onormxml_export {

// Each byte of Windows-1252 is one UTF-16 character: only the bytes that are kept are converted.
std::u16string Wide(std::string_view ansi, std::size_t limit) {
    return AnsiToUtf16(ansi.substr(0, limit));
}

std::u16string WideOr(std::string_view ansi, std::u16string_view empty, std::size_t limit) {
    // A text of blanks counts as empty and is replaced. Any other text keeps its outer blanks, and
    // the replacement is not cut to the limit.
    return Trimmed(ansi).empty() ? std::u16string(empty) : Wide(ansi, limit);
}

VunOnrmXmlBetrag Amount(const LvNumber& number) {
    // A number set to 0 still gives an amount marked as given; an unset one gives the default
    // amount.
    return number.IsSet() ? VunOnrmXmlBetrag{number.GetValue(), true} : VunOnrmXmlBetrag{};
}

VunOnrmXmlBetrag Amount(double value) {
    return {value, true};
}

VunOnrmXmlPreis Price(const VunOnrmXmlBetrag& total) {
    // The price counts as given exactly when its total does.
    return {.bGesetzt = total.bGesetzt, .Gesamt = total};
}

// A short or long text and the preliminary remark made of them.
chain JoinedText(const LvText& text) {
    const chain shortText = text.GetAsciiWithFields(LvTextPart::Short);
    const chain longText = text.GetAsciiWithFields(LvTextPart::Long);
    chain joined = shortText;
    // The line break goes in only between two texts, so a lone short or long text gets no empty
    // line.
    if (!shortText.IsEmpty() && !longText.IsEmpty()) {
        joined += "\n";
    }
    joined += longText;
    return joined;
}

// The standard's sums of a group or of the LV. A discount is a negative percentage and a negative result.
VunOnrmXmlSumme Sums(const LvSums& sums) {
    VunOnrmXmlSumme result;
    // Without a sum the record stays at its defaults, even if a discount is there.
    if (sums.summe.IsNull()) {
        return result;
    }
    const double sum = sums.summe.GetValue();
    result.bGesetzt = true;
    result.Summe = Price(Amount(sum));
    // Kept as a positive value for the subtraction below; the sign changes when it is written.
    std::optional<double> discount;
    if (sums.nachlass_proz.IsSet()) {
        const double percent = sums.nachlass_proz.GetValue();
        result.SummeProzent = Amount(-percent);
        // A stored amount takes precedence over the calculated one. For a sum of 1000 and 3
        // percent without an amount, the discount is 30, written as -3 percent and -30, and 970
        // remain.
        discount = sums.nachlass_abs.IsSet() ? sums.nachlass_abs.GetValue() : VunRound(sum * percent / 100, 2);
    } else if (sums.nachlass_abs.IsSet()) {
        discount = sums.nachlass_abs.GetValue();
        // Works the percentage back from the amount: 50 off 200 gives -25. It is not rounded, and
        // a sum of 0 gives 0 instead of a division by zero.
        result.SummeProzent = Amount(sum == 0 ? 0 : -(*discount / sum * 100));
    }
    if (discount) {
        result.Ergebnis = Price(Amount(-*discount));
    }
    // The stored sum after discount wins over the calculated one. Without any discount the result
    // is the sum itself, so SummeInklNa is filled even where Ergebnis is not.
    const double after =
        sums.summe_nach_nachlass.IsSet() ? sums.summe_nach_nachlass.GetValue() : sum - discount.value_or(0);
    result.SummeInklNa = Price(Amount(after));
    return result;
}

// Converts the whole text first, because its length decides whether the field is listed as cut. A
// text of exactly `limit` characters passes unchanged.
std::u16string HeadCuts::Cut(std::string_view field, std::string_view ansi, std::size_t limit) {
    std::u16string wide = AnsiToUtf16(ansi);
    if (wide.size() > limit) {
        wide.resize(limit);
        chain name = chain(field) << " (" << static_cast<int>(limit) << " Zeichen)";
        // The name includes the limit, as in "Ort (60 Zeichen)", and is listed once. Firm relies
        // on this: both parts of a contact's name are cut as "Kontakt".
        if (std::ranges::find(m_fields, name) == m_fields.end()) {
            m_fields.push_back(std::move(name));
        }
    }
    return wide;
}

std::u16string HeadCuts::CutOr(std::string_view field, std::string_view ansi, std::u16string_view empty,
                               std::size_t limit) {
    return Trimmed(ansi).empty() ? std::u16string(empty) : Cut(field, ansi, limit);
}

chain HeadCuts::Text() const {
    chain text;
    for (const chain& field : m_fields) {
        text << (text.IsEmpty() ? "" : ", ") << field;
    }
    return text;
}

// A mandatory party without a name is written as "k.A.".
VunOnrmXmlFirma Firm(const LvAddress& address, HeadCuts& cuts, std::string_view party) {
    VunOnrmXmlFirma firm{.bGesetzt = true, .bFirma = true};
    if (Trimmed(address.Name1).empty()) {
        firm.szName = u"k.A.";
        // Returns before address and contact are read, so a party without a name goes out without
        // them.
        return firm;
    }
    // Puts the party in front of the field, so that the list of cuts tells the parties apart.
    const auto cut = [&](std::string_view field, std::string_view text, std::size_t limit) {
        return cuts.Cut(chain(party) << ' ' << field, text, limit);
    };
    firm.szName = cut("Name", address.Name1, 60);
    firm.szVorname = cut("Vorname", address.Name2, 60);
    VunOnrmXmlKommunikation& data = firm.Kommunikation;
    // One filled field is enough to mark the address as given; with none, the flags keep their
    // defaults.
    if (!address.Strasse.IsEmpty() || !address.PLZ.IsEmpty() || !address.Ort.IsEmpty() ||
        !address.LandBezeichnung.IsEmpty()) {
        data.bGesetzt = data.bAdresse = true;
        data.szStrasse = cut("Straße"_ansi, address.Strasse, 60);
        data.szPlz = cut("PLZ", address.PLZ, 10);
        data.szOrt = cut("Ort", address.Ort, 60);
        data.szLand = cut("Land", address.LandBezeichnung, 3);
    }
    if (!address.Telefon.IsEmpty() || !address.Fax.IsEmpty() || !address.Email.IsEmpty()) {
        data.bGesetzt = true;
        data.szTelefon = cut("Telefon", address.Telefon, 30);
        data.szFax = cut("Fax", address.Fax, 30);
        data.szEmail = cut("E-Mail", address.Email, 80);
    }
    // The import joins the contact's names as "surname, first name"; the standard has a field for each.
    const std::string_view contact = Trimmed(address.Ansprechpartner);
    const std::size_t comma = contact.find(", ");
    // Without ", " the position is npos, and the whole contact becomes the surname. In "Surname,
    // First" the comma is at 7, and the first name starts two characters on, at 9. A second comma
    // stays in the first name.
    firm.szKontaktNachname = cut("Kontakt", Trimmed(contact.substr(0, comma)), 60);
    if (comma != contact.npos) {
        firm.szKontaktVorname = cut("Kontakt", Trimmed(contact.substr(comma + 2)), 60);
    }
    return firm;
}

}  // namespace onormxml_export
