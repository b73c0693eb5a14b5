/*
 * Receives the LV objects that a driver reads, turns them into records and passes these to the
 * bridge, which writes them as scanned lines. Before writing, a handler offers its object to the
 * bridge through AddObject; when that returns false the object was only collected, and the handler
 * returns true so that reading goes on without any lines. Otherwise the handler returns whether
 * the writing succeeded. What an LV object has no place for arrives in two shared side records,
 * one for the file and one for the objects.
 */
#include "import/scan/generic/generic_import.h"

#include <algorithm>

#include "base/texts/texts.h"
#include "import/scan/generic/generic_import_driver.h"
#include "import/scan/generic/to_records.h"
#include "import/scan/scan_import_texts.h"
#include "platform/os/code_page.h"

CGenericImport::CGenericImport(CGenericImportDriver& bridge, const LvImportSetup& setup)
    : CVunLvImport(setup, false), m_bridge(bridge), m_profile(setup.profile) {
    acceptOrderData = true;
    acceptQtyDeterm = true;
    acceptInvoiceData = true;
    // The document shows the file as it is; the export checks and repairs it.
    keepAsRead = true;

    // The inherited objects point to members of this receiver. Header, group, position and
    // surcharge position share one m_objectInfo, so a handler has to use its text while its own
    // object is being delivered.
    m_header.source.userObject = &m_fileInfo;
    m_header.userObject = &m_objectInfo;
    m_gruppe.userObject = &m_objectInfo;
    m_position.userObject = &m_objectInfo;
    m_zuschlagsPosition.userObject = &m_objectInfo;
}

bool CGenericImport::OnBegin() {
    m_fileInfo.profilePath = m_profile;
    // An LB StB-By import keeps no LV objects: the export builds its positions from the lines alone.
    if (m_bridge.GetImportType() == DocTypeCode::LbStbBy) {
        // This has to come before the first object, because AddObject looks at the flag for each
        // one. The next Import of the bridge sets it again.
        m_bridge.KeepNoObjects();
    }
    return true;
}

bool CGenericImport::OnHeader(CVunLvHeader& header) {
    const bool namesOrigin = m_fileInfo.docType != LvSourceDocType::Unknown;
    // The type is reported before AddObject, so it is set even when the objects are only
    // collected. A type that the driver left in the file info takes precedence over the type of
    // the current slot.
    m_bridge.SetFoundType(namesOrigin ? static_cast<DocTypeCode>(m_fileInfo.docType) : m_bridge.GetImportType());
    if (!m_bridge.AddObject(header)) {
        return true;
    }
    // The order of the terms is the order of the lines: header, form, order data, preliminary
    // remarks, order text. The first write that fails ends the chain, and nothing after it is
    // written.
    return m_bridge.WriteHeader(HeaderRecord(header)) &&
           m_bridge.WriteElement({ScanLvCode::OenormLvForm, chain() + m_fileInfo.lvForm}) &&
           (!header.order || WriteOrderInfo(*header.order)) &&
           std::ranges::all_of(header.preliminaryRemarks, [this](const LvText& text) { return WriteRemark(text); }) &&
           (!header.order || WriteRemark(header.order->text));
}

bool CGenericImport::OnGruppe(CVunLvGruppe& group) {
    // An inferred group is passed over before AddObject, so it is neither written nor attached nor
    // collected.
    return group.inferred || !m_bridge.AddObject(group) || m_bridge.WriteGroup(GroupRecord(group, m_objectInfo.text));
}

bool CGenericImport::OnHinweistext(CVunLvHinweistext& note) {
    return !m_bridge.AddObject(note) || m_bridge.WriteHint(FillTextBlock(note.description));
}

bool CGenericImport::OnAusfBeschreibung(CVunLvAusfBeschreibung& description) {
    return !m_bridge.AddObject(description) || m_bridge.WriteAusfBeschreibung(AusfBeschreibungRecord(description));
}

bool CGenericImport::OnPosition(CVunLvPosition& position) {
    if (!m_bridge.AddObject(position)) {
        return true;
    }
    CheckKind(position);
    return m_bridge.WritePosition(PositionRecord(position, m_objectInfo.text));
}

bool CGenericImport::OnZuschlagsPosition(CVunLvZuschlagsPosition& position) {
    if (!m_bridge.AddObject(position)) {
        return true;
    }
    CheckKind(position);
    return m_bridge.WritePosition(SurchargeRecord(position, m_objectInfo.text));
}

bool CGenericImport::OnUB(CVunLvUB& subDescription) {
    return !m_bridge.AddObject(subDescription) || m_bridge.WriteUB(UBRecord(subDescription));
}

// A scanned position has one kind, where an LV position has two classifications.
void CGenericImport::CheckKind(const CVunLvPosition& position) {
    // Either optional kind counts, with or without its amount in the total. A position that is
    // optional and also base gets one message with its number and is still written; an optional
    // one that is neither base nor alternative gets none.
    const bool optional = position.bedarfArt.IsOhneGB() || position.bedarfArt.IsMitGB();
    if (optional && position.ausfArt.IsBase()) {
        m_bridge.AddMessage(VunResChainArgGet(ScanImportMsg::BaseAndOptional, position.oz.formatted));
    } else if (optional && position.ausfArt.IsAlternative()) {
        m_bridge.AddMessage(VunResChainArgGet(ScanImportMsg::AlternativeAndOptional, position.oz.formatted));
    }
}

// The export joins heading and text in the same way, to see whether the user has changed them.
bool CGenericImport::WriteRemark(const LvText& remark) {
    // An empty remark counts as written. Without a heading the long text goes out alone, so that
    // it does not start with an empty line.
    return remark.IsEmpty() ||
           m_bridge.WriteLongText(remark.shortAscii.IsEmpty() ? remark.longAscii
                                                              : remark.shortAscii + '\n' + remark.longAscii);
}

bool CGenericImport::WriteOrderInfo(const CVunLvOrderHeader& order) {
    constexpr std::string_view kReturnLabel = "Rückgabe/Preisbindung"_ansi;
    // Week 0 means that none is given and yields an empty text. Week 23 becomes "23" for the
    // delivery and "23. Woche" for the fixed price.
    const auto week = [](int number, std::string_view suffix) {
        return number != 0 ? chain(number) + suffix : chain();
    };

    m_bridge.BeginBlock();
    // The result is kept instead of returned at once, so that the block is closed even after a
    // failed line.
    const bool ok = m_bridge.WriteInfoLines("Angebotsnummer", order.offerNo) &&
                    m_bridge.WriteInfoLines("Liefertermin", ShownDateAndTime(order.deliveryDate)) &&
                    m_bridge.WriteInfoLines("Lieferwoche", week(order.deliveryWeek, "")) &&
                    m_bridge.WriteInfoLines("Preisbindung bis", ShownDate(order.fixedPriceDate)) &&
                    m_bridge.WriteInfoLines(kReturnLabel, ShownDate(order.offerFixedPriceDate)) &&
                    m_bridge.WriteInfoLines(kReturnLabel, week(order.offerFixedPriceWeek, ". Woche"));
    m_bridge.EndBlock();
    return ok && WriteAddress(order.supplier.address, "Lieferant") && WriteAddress(order.customer.address, "Kunde") &&
           WriteAddress(order.deliveryPlace.address, "Lieferort");
}

bool CGenericImport::WriteAddress(const LvAddress& address, std::string_view label) {
    // Name1 decides whether there is an address at all: without it the other fields are not
    // written, even if they are filled.
    if (address.Name1.IsEmpty()) {
        return true;
    }
    m_bridge.BeginBlock();
    bool ok = m_bridge.WriteInfoLines(label, address.Name1);
    // Trimming removes the joining blank when the postcode or the town is missing.
    const chain town = (address.PLZ + ' ' + address.Ort).BlanksTrimm();
    // The label stands only at the first name; the lines after it have an empty one. After a
    // failed write the loop runs on but writes nothing more.
    for (const chain* line : {&address.Name2, &address.Name3, &address.Name4, &address.Strasse, &town}) {
        ok = ok && m_bridge.WriteInfoLines({}, *line);
    }
    return ok && m_bridge.WriteInfoLines("Ansprechpartner", address.Ansprechpartner);
}
