// The exporter's life: the library's handle, its messages, the records handed to it, the OZ, and the notes on close.
#include "drivers/onormxml/onormxml_exporter.h"

#include <algorithm>
#include <optional>

#include "base/messages.h"
#include "drivers/onormxml/driver_texts.h"
#include "drivers/onormxml/onormxml_values.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"
#include "scanline/oz.h"

using onormxml_export::kOzTextLength;
using onormxml_export::Wide;

namespace {

// Limit that SetOz puts on the compact OZ: characters after the twelfth are cut.
constexpr std::size_t kOzColumns = 12;

}  // namespace

// A failed initialization is shown at once but does not stop the construction. Open and Close
// therefore test m_handle and return false while it is null.
CVunLvOnrmXmlExpDriver::CVunLvOnrmXmlExpDriver(std::string_view name, std::uint16_t edition)
    : CVunLvExpDriver(name), m_edition(edition) {
    VunOnrmXmlError error;
    if (!VunOnrmXmlExpInit(&m_handle, &error)) {
        const TextScope scope(ThisModuleTexts());
        VunMsgError(Msg::Verbatim, "Fehler bei der Initialisierung des Exporttreibers " + std::string(name) + ":\n" +
                                       Utf16ToAnsi(error.szText));
    }
}

CVunLvOnrmXmlExpDriver::~CVunLvOnrmXmlExpDriver() {
    VunOnrmXmlExpDeinit(m_handle);
}

// Starts each export with empty lists and counters at zero, before the handle is tested, so that
// the notes on close do not name positions from an earlier export through the same object.
bool CVunLvOnrmXmlExpDriver::Open(const std::filesystem::path& path, LvExportType /*type*/) {
    m_groupPending = m_lastWasGroup = false;
    m_positionNumber = m_groupNumber = 0;
    m_elementNumbers.clear();
    m_units.clear();
    m_spellings.clear();
    m_alternativeGroups = m_notApplicable = m_lumpSumsLost = m_lumpSumsGained = m_references = m_quantitiesMissing =
        m_quantitiesRounded = m_unitPricesRounded = m_changeOrders = m_leadDescriptions = m_toBeSurcharged =
            m_freeQuantities = m_surcharges = m_catalogAssigns = m_partialQuantities = m_bidderComments = m_discounts =
                m_changeOrderStatus = m_noteChangeOrders = m_blankNotes = m_sharesLost = {};
    m_detailLosses.Clear();
    m_formatLosses.Clear();
    m_assignsNamedAt = m_noteChangeOrdersNamedAt = m_blankNotesNamedAt = 0;
    m_basicTextOz.Clear();
    m_basicText.Empty();
    if (!m_handle) {
        return false;
    }
    if (!VunOnrmXmlExpOpen(m_handle, path, m_edition)) {
        // The library's reasons for the failure have to be fetched here, because this path returns
        // before anything else would collect them.
        DrainMessages();
        return false;
    }
    return true;
}

// The library reports element by element. What it says of several elements becomes one message that names them,
// and what it says alike of elements without an OZ (the addresses of two parties) is said once.
void CVunLvOnrmXmlExpDriver::DrainMessages() {
    // One message in the making. `message` keeps the severity, line and column of the first
    // element reported, and its text is replaced once all elements are known.
    struct Kind {
        LvMessage message;
        std::u16string text;  // up to the OZ
        PositionList elements;
    };
    std::vector<Kind> kinds;
    // Holds indexes into `kinds`, not pointers, because the vector may move its entries as it
    // grows.
    std::map<std::u16string, std::size_t> kindOfText;
    // Marks the texts without an OZ. They have no entry in `kinds`, so the map just remembers that
    // they were already said.
    static constexpr std::size_t kNoKind = std::size_t(-1);
    static constexpr std::u16string_view kAtOz = u"(Bei OZ ";
    VunOnrmXmlError error;
    while (VunOnrmXmlExpGetError(m_handle, &error)) {
        const LvMessage message{
            .severity = error.nCode == kCodeNotice ? LvMessage::Severity::Note : LvMessage::Severity::Error,
            .line = error.nZeile,
            .column = error.nSpalte,
            .text = chain(Utf16ToAnsi(error.szText))};
        // Searches from the end, so an earlier "(Bei OZ " inside the message stays part of its
        // text. Without the closing parenthesis at the very end, the message counts as one without
        // an OZ.
        const std::size_t at = error.szText.rfind(kAtOz);
        if (at == std::u16string::npos || !error.szText.ends_with(u')')) {
            // The code goes in front of the text as one character, so equal texts under different
            // codes stay separate messages. The second member of the result is true just for the
            // first occurrence.
            if (kindOfText.try_emplace(static_cast<char16_t>(error.nCode) + error.szText, kNoKind).second) {
                AddMessage(message);
            }
            continue;
        }
        const std::u16string text = error.szText.substr(0, at);
        // The final 1 drops the closing parenthesis. In "Menge fehlt (Bei OZ 01.02)" the marker
        // starts at 12 and is 8 long, so 26 - 12 - 8 - 1 = 5 characters remain: "01.02".
        const std::u16string oz = error.szText.substr(at + kAtOz.size(), error.szText.size() - at - kAtOz.size() - 1);
        // The index offered is the one that the push_back below will fill, so a new text must be
        // pushed before `kinds` is read through it.
        const auto [found, added] = kindOfText.try_emplace(static_cast<char16_t>(error.nCode) + text, kinds.size());
        if (added) {
            kinds.push_back({.message = message, .text = text});
        }
        // An OZ missing from m_elementNumbers is still named, under the number 0.
        const auto number = m_elementNumbers.find(oz);
        kinds[found->second].elements.Add(number == m_elementNumbers.end() ? 0 : number->second, Utf16ToAnsi(oz));
    }
    // Runs after the library's queue is empty, because the lists are complete only then. The
    // grouped messages thus follow those without an OZ, in the order in which their texts first
    // came up.
    for (Kind& kind : kinds) {
        kind.message.text = chain(Utf16ToAnsi(kind.text + std::u16string(kAtOz))) << kind.elements.Text() << ')';
        AddMessage(kind.message);
    }
}

bool CVunLvOnrmXmlExpDriver::Put(const VunOnrmXmlPosition& element) {
    return VunOnrmXmlExpPos(m_handle, &element);
}

void CVunLvOnrmXmlExpDriver::PutText(std::string_view text) {
    VunOnrmXmlExpPutPlainText(m_handle, text);
}

// ---- OZ ----

std::optional<LvOzValue> CVunLvOnrmXmlExpDriver::RebuildOz(const LvOzValue& oz) {
    // Brings the OZ level by level into the standard's form and reads the joined text back with
    // the LV's mask. Messages quote the LV's own formatted text, so that the user can find the
    // position. Only an empty level down to the position stops the work; the other findings are
    // notes, and the OZ still goes out.
    const chain& text = oz.formatted;
    const auto quoted = [&] { return " \"" + std::string(text) + "\""; };
    const int positionLevel = m_mask.GetPositionLevel();
    std::string joined;
    for (int level = 1; level <= oz.levels; ++level) {
        // Upper case comes before the character check, so the letters a to z draw no note.
        std::string part = AnsiUpper(Trimmed(oz.GetLevelText(level)));
        // A level that the LV skips has no number, and the standard has no group without one.
        if (level <= positionLevel && (part.empty() || IsOmittedOzPart(part))) {
            AddError(std::string("Unzulässige leere Hierarchiestufe in Ordnungszahl"_ansi) + quoted());
            return std::nullopt;
        }
        // Underscores turn into blanks ahead of the check below, which accepts blanks.
        std::ranges::replace(part, '_', ' ');
        for (const char c : part) {
            if (!IsDigit(c) && !(c >= 'A' && c <= 'Z') && c != ' ') {
                AddNote(std::string("Unzulässiges Zeichen \""_ansi) + c + "\" in Odnungszahl" + quoted());
            }
        }
        // Levels below the position are its index. One of two characters has to be a letter and a
        // digit, as in "A1"; a single character passes here and is not padded. A longer one is
        // noted but not cut.
        if (level > positionLevel) {
            if (part.size() == 2 && !((part[0] >= 'A' && part[0] <= 'Z') && IsDigit(part[1]))) {
                AddNote(std::string("Unzulässiger Index in der Ordnungszahl"_ansi) + quoted());
            } else if (part.size() > 2) {
                AddNote("Zuviele Stellen (mehr als 2) in einer Hierarchiestufe der Ordnungszahl" + quoted());
            }
        } else if (part.size() == 1) {
            // Fills group and position levels to two characters: "1" becomes "01", while "A"
            // becomes "A0". With the position on level 2, "1.2.A" is joined as "01.02.A".
            part = IsDigit(part[0]) ? "0" + part : part + "0";
        } else if (part.size() > 2) {
            AddNote("Zuviele Stellen (mehr als 2) in einer Hierarchiestufe der Ordnungszahl" + quoted());
        }
        joined.append(level > 1 ? "." : "").append(part);
    }
    LvOzValue rebuilt = LvOzValue::FromTextAndMask(joined, m_mask);
    // `raw` stays that of the OZ passed in, not the normalized text.
    rebuilt.raw = oz.raw;
    return rebuilt;
}

void CVunLvOnrmXmlExpDriver::SetOz(VunOnrmXmlPosition& record, const LvOzValue& oz) const {
    record.szOz = Wide(oz.GetCompactText(), kOzColumns);
    record.szOzText = Wide(oz.formatted, kOzTextLength);
}

// Splits the short text at its gap: the text before it goes to szStichwort, the gap's content to
// szStichwortLuecke. What does not fit this pattern is reported and left out, and the position is
// still written.
void CVunLvOnrmXmlExpDriver::SetShortText(VunOnrmXmlPosition& record, const LvText& text) {
    chain shortText = text.shortAscii;
    // Replaces one character by one, so the field positions taken from `text` still fit the
    // changed copy.
    std::ranges::replace(shortText.Str(), '\n', ' ');
    LvTextSegmentIter segments(shortText, text.Fields(LvTextPart::Short));
    bool hasGap = false;
    bool hasText = false;
    while (segments.Next()) {
        if (segments.IsField()) {
            // On a second gap the loop ends, and the content of the first one stands.
            if (hasGap) {
                AddError("Bei Kurztexten darf nur eine Lücke (Textergänzung) vorhanden sein."_ansi);
                break;
            }
            hasGap = true;
            record.szStichwortLuecke = Wide(segments.GetToken().GetContent(shortText, true), 10);
        } else if (hasGap && !Trimmed(segments.GetText()).empty()) {
            AddError("Der Kurztext hinter einer Lücke (Textergänzung) wird nicht ausgegeben."_ansi);
            break;
        } else if (!hasText) {
            hasText = true;
            record.szStichwort = Wide(segments.GetText(), 60);
        }
    }
    if (hasGap) {
        // With a gap, the text may take 50 characters instead of 60; the gap's 10 make up the
        // difference. The minimum keeps resize from filling a shorter text with null characters:
        // 55 characters become 50, but 30 stay 30.
        record.szStichwort.resize(std::min<std::size_t>(record.szStichwort.size(), 50));
    }
}

// Turns what the Out methods collected into notes. An empty list gives none, so an export without
// changes stays silent. The order of the statements is the order of the notes.
void CVunLvOnrmXmlExpDriver::ReportRepairs() {
    for (const auto& [unit, change] : m_spellings) {
        AddNote(VunResChainArgGet(OnrmXmlDriverMsg::UnitSpelled, unit, change.written, change.positions.Text()));
    }
    if (!m_alternativeGroups.IsEmpty()) {
        AddNote(VunResChainArgGet(OnrmXmlDriverMsg::AlternativeGroupsLost, m_alternativeGroups.Text()));
    }
    if (!m_notApplicable.IsEmpty()) {
        AddNote(VunResChainArgGet(OnrmXmlDriverMsg::NotApplicableLost, m_notApplicable.Text()));
    }
    if (!m_lumpSumsLost.IsEmpty()) {
        AddNote(VunResChainArgGet(OnrmXmlDriverMsg::LumpSumLost, m_lumpSumsLost.Text()));
    }
    if (!m_lumpSumsGained.IsEmpty()) {
        AddNote(VunResChainArgGet(OnrmXmlDriverMsg::LumpSumGained, m_lumpSumsGained.Text()));
    }
    if (!m_references.IsEmpty()) {
        AddNote(VunResChainArgGet(OnrmXmlDriverMsg::ReferencesLost, m_references.Text()));
    }
    // The pairs hold pointers, so the lists are read in place and not copied. A further list of
    // this kind needs just one more pair here, and its reset in Open.
    for (const auto& [list, text] : {std::pair{&m_changeOrders, OnrmXmlDriverMsg::ChangeOrdersLost},
                                     std::pair{&m_changeOrderStatus, OnrmXmlDriverMsg::ChangeOrderStatusLost},
                                     std::pair{&m_noteChangeOrders, OnrmXmlDriverMsg::NoteChangeOrdersLost},
                                     std::pair{&m_blankNotes, OnrmXmlDriverMsg::BlankNotesDropped},
                                     std::pair{&m_leadDescriptions, OnrmXmlDriverMsg::LeadDescriptionsLost},
                                     std::pair{&m_toBeSurcharged, OnrmXmlDriverMsg::ToBeSurchargedLost},
                                     std::pair{&m_freeQuantities, OnrmXmlDriverMsg::FreeQuantitiesLost},
                                     std::pair{&m_surcharges, OnrmXmlDriverMsg::SurchargesWritten},
                                     std::pair{&m_catalogAssigns, OnrmXmlDriverMsg::CatalogAssignsLost},
                                     std::pair{&m_partialQuantities, OnrmXmlDriverMsg::PartialQuantitiesLost},
                                     std::pair{&m_bidderComments, OnrmXmlDriverMsg::BidderCommentsLost},
                                     std::pair{&m_discounts, OnrmXmlDriverMsg::DiscountsLost},
                                     std::pair{&m_sharesLost, OnrmXmlDriverMsg::SharesLost}}) {
        if (!list->IsEmpty()) {
            AddNote(VunResChainArgGet(text, list->Text()));
        }
    }
    for (const chain& text : m_detailLosses.Texts(OnrmXmlDriverMsg::DetailsLost)) {
        AddNote(text);
    }
    for (const chain& text : m_formatLosses.Texts(OnrmXmlDriverMsg::FormattingLost)) {
        AddNote(text);
    }
    if (m_headCatalogs) {
        AddNote(VunResText(OnrmXmlDriverMsg::HeadCatalogsLost));
    }
    for (const auto& [unit, change] : m_units) {
        // For the 2009 edition the note says that the unit is unknown, for the other that it was
        // cut.
        AddNote(VunResChainArgGet(
            m_edition == kOnrmXmlEdition2009 ? OnrmXmlDriverMsg::UnitUnknown : OnrmXmlDriverMsg::UnitCut, unit,
            change.written, change.positions.Text()));
    }
    if (!m_quantitiesRounded.IsEmpty()) {
        AddNote(VunResChainArgGet(OnrmXmlDriverMsg::QuantityRounded, chain(m_quantitiesRounded.Count()),
                                  m_quantitiesRounded.Text()));
    }
    if (!m_unitPricesRounded.IsEmpty()) {
        AddNote(VunResChainArgGet(OnrmXmlDriverMsg::UnitPriceRounded, chain(m_unitPricesRounded.Count()),
                                  m_unitPricesRounded.Text()));
    }
}

// Finishes the file and gives the final verdict. True needs three things: the caller's `ok`, no
// missing quantity and a successful close in the library.
bool CVunLvOnrmXmlExpDriver::Close(bool ok) {
    if (!m_handle) {
        return false;
    }
    ReportRepairs();
    // The standard has no group without content.
    if (std::exchange(m_groupPending, false)) {
        AddNote(VunResChainArgGet(OnrmXmlDriverMsg::EmptyGroupDropped, Utf16ToAnsi(m_group.szOzText)));
    }
    // Every position with a unit or a price needs its quantity, and none is made up: the file is not written. The
    // refusal comes last, so that it is the reason that the export names.
    const bool refused = !m_quantitiesMissing.IsEmpty();
    // The library is closed after a failed or refused export too, and then gets false.
    const bool written = VunOnrmXmlExpClose(m_handle, ok && !refused);
    // Has to follow the library's close, so that messages from closing are fetched as well.
    DrainMessages();
    if (refused) {
        AddError(VunResChainArgGet(OnrmXmlDriverMsg::QuantitiesMissing, m_quantitiesMissing.Text()));
        return false;
    }
    return ok && written;
}
