// The export context's life: opening the document, the totals, the pictures, writing ahead and putting the file in
// place on close.
#include "onorm/a2063/export_context.h"

#include <algorithm>
#include <array>

#include <cerrno>
#include "base/base64.h"
#include "onorm/a2063/export_values.h"
#include "platform/os/code_page.h"
#include "platform/os/guid.h"

using onorm_xml::Ansi16;
using onorm_xml::Cut;
using onorm_xml::Number;
using onorm_xml::U16;
using DOMElement = CXmlStreamDocument::Node;

namespace {

// Text elements whose content the writer must not indent.
const std::vector<std::u16string> kTextElements = {u"langtext", u"vorbemerkung", u"notiz", u"kommentar"};

}  // namespace

COnrmXmlExp::COnrmXmlExp() = default;

// The text's target is a node of the document, and the document's sink writes through a bare
// pointer to m_output. So the text lets go first, then the document, then the output. Nothing is
// committed here; that happens in Close alone.
COnrmXmlExp::~COnrmXmlExp() {
    text.Reset();
    m_document.reset();
    m_output.reset();
}

std::u16string_view COnrmXmlExp::Namespace() const {
    return m_edition == kOnrmXmlEdition2009 ? onorm_xml::kNamespace2009 : onorm_xml::kNamespace2015;
}

DOMElement* COnrmXmlExp::Child(DOMElement& parent, std::u16string_view name) {
    return &m_document->AppendElement(parent, name);
}

// Passes the document the nodes that later calls may still add to or change, so that it does not
// write them out yet. Cursors that are not set go in as null. The text's target is among them
// because text can still be pending for it, which Close flushes.
void COnrmXmlExp::WriteAhead() {
    if (!m_document) {
        return;
    }
    const std::array<DOMElement*, 14> held = {m_kindElement,
                                              m_structure,
                                              m_hgList,
                                              m_ogList,
                                              m_lgList,
                                              m_ulgList,
                                              m_positions,
                                              m_basicText,
                                              m_ungroupedPositions,
                                              m_pictureLinks,
                                              m_pendingPriceMethod,
                                              m_lvSum,
                                              m_totals,
                                              text.Target()};
    m_document->WriteAhead(held);
}

void COnrmXmlExp::AddMessage(std::uint16_t code, std::u16string message, const DOMElement* element, int line,
                             int column) {
    // The OZ is copied now, because the caller may take the message long after the export has
    // moved on to another position.
    onorm_xml::ErrorList::Item item{
        .code = code, .text = std::move(message), .oz = m_oz, .line = line, .column = column};
    if (element) {
        item.element = Utf8ToUtf16(CXmlStreamDocument::Name(*element));
    }
    errors.Add(std::move(item));
}

// The cursors are bare pointers into the document's tree, so none may outlive it. Null also has a
// meaning of its own: Totals and Picture refuse their work when m_totals or m_pictureLinks is
// null.
void COnrmXmlExp::ClearCursors() {
    m_kindElement = m_structure = m_hgList = m_ogList = m_lgList = m_ulgList = nullptr;
    m_positions = m_basicText = m_ungroupedPositions = m_pictureTable = m_pictureLinks = nullptr;
    m_pendingPriceMethod = m_lvSum = m_totals = nullptr;
    m_basicTextNumber.clear();
}

// ---- Open ----

bool COnrmXmlExp::Open(const std::filesystem::path& file, std::uint16_t edition) {
    // A context builds one document at a time; Close must end it before the next Open. The refusal
    // leaves the open document untouched.
    if (m_document) {
        return Warning(U16("Es ist bereits eine ÖNORM-Datei eröffnet."));
    }
    // Any value other than the 2009 edition becomes 2015, so Namespace needs to tell only two
    // cases apart.
    m_edition = edition == kOnrmXmlEdition2009 ? kOnrmXmlEdition2009 : kOnrmXmlEdition2015;
    m_file = file;
    m_output = std::make_unique<CXmlStreamFile>(file);
    // The sink keeps a bare pointer to the output, which is why the output is made first and must
    // live as long as the document.
    m_document = std::make_unique<CXmlStreamDocument>(
        Namespace(), u"onlv", kTextElements,
        [output = m_output.get()](std::string_view bytes) { output->Write(bytes); }, file);
    ClearCursors();
    text.Reset();
    m_vatTable.clear();
    m_oz.clear();
    m_lastKind = 0;
    m_pictureIds.clear();
    return true;
}

// ---- Totals ----

bool COnrmXmlExp::Totals(const VunOnrmXmlGesamtsumme& totals) {
    if (!m_totals) {
        return Failure(u"Kopfinformatonen sind nicht (erfolgreich) ausgegeben worden.");
    }
    AmountElement(*m_totals, u"summe-des-lv", true, totals.SummeDesLv);
    AmountElement(*m_totals, u"summe-nachlaesse", true, totals.SummeNachlaesse);
    AmountElement(*m_totals, u"gesamtpreis", true, totals.Gesamtpreis);
    m_vatTable.clear();
    // Separate VAT shares replace the single "ust" element. Each share is marked with its index
    // from 0, so nUstAnteile = 2 gives ustkennzeichen 0 and 1, and m_vatTable gets the pairs of
    // index and rate. The count is capped at kOnrmXmlVatShares; in the other branch m_vatTable
    // stays empty.
    if (totals.nUstAnteile > 0) {
        DOMElement& shares = *Child(*m_totals, u"ustanteile");
        for (int i = 0; i < std::min(totals.nUstAnteile, kOnrmXmlVatShares); ++i) {
            DOMElement& share = *Child(shares, u"ustanteil");
            Attribute(share, u"ustkennzeichen", true, Number(i));
            AmountElement(share, u"netto", true, totals.Netto[i]);
            AmountElement(share, u"ustsatz", true, totals.UstSatzAnteil[i]);
            AmountElement(share, u"ustbetrag", true, totals.UstBetragAnteil[i]);
            AmountElement(share, u"brutto", true, totals.Brutto[i]);
            m_vatTable.emplace_back(i, totals.UstSatzAnteil[i].dWert);
        }
    } else {
        DOMElement& vat = *Child(*m_totals, u"ust");
        AmountElement(vat, u"ustsatz", true, totals.UstSatz);
        AmountElement(vat, u"ustbetrag", true, totals.UstBetrag);
    }
    AmountElement(*m_totals, u"angebotspreis", true, totals.Angebotspreis);
    return true;
}

// ---- Pictures ----

bool COnrmXmlExp::Picture(VunOnrmXmlGrafikInfo& info, const unsigned char* data) {
    if (!m_pictureLinks) {
        return Warning(u"An dieser Stelle ist keine Grafik vorgesehen.");
    }
    // Missing data is no error yet: a picture that is already in the table needs only its id. The
    // size matters only when there are bytes to encode.
    if (data && info.nSizeInBytes <= 0) {
        return Warning(U16("Die Größenangabe für die Grafik fehlt (VunOnrmXmlGrafikInfo::nSizeInBytes)."));
    }
    static constexpr std::u16string_view kFormats[] = {u"image/jpeg", u"image/gif", u"image/png"};
    // This check has to come before kFormats is indexed with wFormat - 1 below.
    if (info.wFormat < kGrafikJpeg || info.wFormat > kGrafikPng) {
        return Warning(u"Unbekanter Wert für VunOnrmXmlGrafikInfo::wFormat.");
    }
    // The id goes back to the caller through info, so that a later call can link the same picture
    // by its id without sending the data again.
    if (info.szId.empty()) {
        info.szId = U16(os::RandomGuidText(os::GuidStyle::Canonical));
    }
    // A canonical GUID has 32 digits and 4 hyphens, so a generated id fits exactly. The cut comes
    // before the lookup: longer ids that agree in their first 36 characters count as the same
    // picture.
    info.szId = Cut(info.szId, 36);
    // The picture's data enters the table once per id; repeated use adds only a link. The id is
    // recorded after its element is complete, so a call that fails on the data leaves it unknown
    // and can be repeated.
    if (!m_pictureIds.contains(info.szId)) {
        if (!data) {
            return Warning(u"Die Grafik fehlt.");
        }
        const chain encoded = VunStrBase64Encode(
            std::string_view(reinterpret_cast<const char*>(data), static_cast<std::size_t>(info.nSizeInBytes)));
        if (encoded.IsEmpty()) {
            return Warning(u"Fehler bei der Codierung der Grafik ins base64Binary-Format");
        }
        DOMElement& picture = *Child(*m_pictureTable, u"grafikelement");
        Attribute(picture, u"id", true, info.szId);
        TextElement(picture, u"bezeichnung", true, info.szBezeichnung, 60);
        TextElement(picture, u"format", true, kFormats[info.wFormat - 1]);
        TextElement(picture, u"daten", true, Ansi16(encoded));
        m_pictureIds.insert(info.szId);
    }
    Attribute(*Child(*m_pictureLinks, u"grafiklink"), u"linkid", true, info.szId);
    return true;
}

// ---- Close ----

bool COnrmXmlExp::Close(bool write) {
    if (!m_document) {
        // With nothing open, Close(false) succeeds, as there is nothing to discard, while
        // Close(true) reports false without a message.
        return !write;
    }
    // Pending text has to reach its target before the document is finished, and before m_oz is
    // cleared, since messages made on the way take their OZ from there.
    text.Flush();
    text.Reset();
    m_pictureIds.clear();
    // Sum elements that no record filled are taken out before the document is finished. The cursor
    // to a removed node is not used again and becomes null in ClearCursors below.
    for (DOMElement* empty : {m_lvSum, m_totals}) {
        if (empty && !CXmlStreamDocument::HasChildNodes(*empty)) {
            m_document->Remove(*empty);
        }
    }
    // Cleared ahead of writing, so that a failure message about the file does not name the last
    // position.
    m_oz.clear();
    bool written = !write;
    if (write) {
        // Commit runs only after Finish has succeeded, so an incomplete document is not put in
        // place.
        written = m_document->Finish() && m_output->Commit();
        if (!written) {
            // Saved at once, because building the message calls functions that may change errno.
            const int error = errno;
            Failure(u"Die Datei " + Ansi16(PathForDisplay(m_file)) + u" kann nicht geschrieben werden: " +
                    Ansi16(os::ErrorText(error)));
        }
    }
    ClearCursors();
    m_document.reset();
    m_output.reset();
    return written;
}
