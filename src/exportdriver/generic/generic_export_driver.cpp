// The course of an export. The OZ checks and the building of the objects have files of their own.
#include "exportdriver/generic/generic_export_driver.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "base/messages.h"
#include "exportdriver/export_texts.h"
#include "exportdriver/generic/export_paths.h"
#include "exportdriver/generic/filtered_export.h"
#include "exportdriver/generic/text_merge.h"
#include "exportdriver/protocol/protocol.h"
#include "log/log.h"
#include "platform/os/paths.h"

// Start clears the state of the last run, OpenExport checks the paths and begins the registry, and
// PosOut examines a record before the base driver takes it. The header and an execution
// description wait in m_headerPending and m_pendingAusf until FlushPending sends them, the header
// first. Problems found on the way gather as messages in m_registry. End closes the registry first
// and then hands these messages to the protocol and, in batch mode, to the log.
CGenericExportDriver::CGenericExportDriver(std::string_view driverKey) : CScanExportDriver(driverKey) {
    // Only a default: OpenExport copies it into the registry, so a change made before that call
    // still counts.
    m_omittedLevelsAllowed = true;
}

// The exporter may still point at the header and the user objects.
CGenericExportDriver::~CGenericExportDriver() {
    // Members are destroyed in reverse order of their declaration, so m_userObject, m_fileInfo and
    // m_header would be gone before m_registry. Ending it in the body happens while they still
    // exist.
    m_registry.End(false);
}

bool CGenericExportDriver::Init(const ScanExpInitRec& init) {
    m_registry.SetProfile(init.iniPath);
    return CScanExportDriver::Init(init);
}

bool CGenericExportDriver::Start(const ScanExpStartRec& start) {
    if (!CScanExportDriver::Start(start)) {
        return false;
    }
    // The derived driver must have registered its exporter by now, or the export is refused here.
    if (!m_registry.HasExporter(GetExportType())) {
        VunMsgError(ExportMsg::DriverUnavailable);
        return false;
    }
    m_registry.withPrices = start.hasPriceColumn;
    m_hasLots = FindElement(ScanLvCode::LVStufenBez).GetPart(1) == LvOzMask::kLotName;
    // Nothing of an earlier run may carry over. An OZ left in m_positionOzs, for example, would
    // make PosOut refuse the same OZ in the next export as a duplicate.
    m_fileInfo.Reset();
    m_userObject.Reset();
    m_protocol.reset();
    m_positionOzs.clear();
    m_lumpSumZeros = {};
    m_textHolders = 0;
    m_groupHolder = {};
    m_positionHolder = {};
    m_bidTextsLeftOut = {};
    // The holder before the first group has the number 0, so "none named yet" needs a value of its
    // own. With 0 here, NoteBidTextLeftOut would pass over a text left out ahead of the first
    // group.
    m_bidTextsNamedAt = kNoneNamed;
    return true;
}

bool CGenericExportDriver::OpenExport() {
    const std::filesystem::path protocolPath = GetProtocolPath();
    if (const std::optional<TextId> clash =
            FindPathClash({m_lvPath, m_sourcePath, m_companionPath}, m_exportPath, protocolPath)) {
        VunMsgOk(*clash);
        return false;
    }
    // The protocol replaces its file whole, and would take the lines logged so far with it.
    const std::filesystem::path log = VunLogFilePath();
    if (os::IsSameStoredFile(log, protocolPath)) {
        VunMsgError(ExportMsg::ProtocolIsLog, log);
        return false;
    }
    m_registry.omittedLevelsAllowed = m_omittedLevelsAllowed;
    if (m_registry.Begin(m_exportPath, GetExportType())) {
        return true;
    }
    // Begin can also fail without a failure of the exporter, and then no message comes from here.
    if (m_registry.HasExporterFailed()) {
        ReportExporterFailure();
    }
    return false;
}

namespace {

// Each kind is one bit, and the names stand in the order of the bits: the value 4 has its bit at
// index 2 and gets the third name. No kind, several kinds at once or a bit beyond the list give an
// empty text.
chain KindName(ScanExpPosType type) {
    const std::vector<chain> names = VunResStringListGet(ExportMsg::KindNames);
    const auto code = static_cast<unsigned>(type);
    const auto index = static_cast<std::size_t>(std::countr_zero(code));
    return std::has_single_bit(code) && index < names.size() ? names[index] : chain();
}

}  // namespace

bool CGenericExportDriver::PosOut(const ScanExpPosRec& record) {
    // Only the length of its OZ tells a group from a position, and a group has no place for these.
    if (record.kind == ScanExpRecKind::Group && (record.hasQuantity || record.hasUnitPrice)) {
        // The error is only recorded; the record still goes on to the base driver below.
        m_registry.AddError(VunResChainArgGet(ExportMsg::PositionAsGroup, record.oz));
    }
    if (!record.pricesAmidText.IsEmpty()) {
        // A sub-description goes out under the OZ of its position.
        chain where = record.oz;
        if (record.kind == ScanExpRecKind::Unterbeschreibung) {
            const auto number =
                std::ranges::find(record.elements, ScanLvCode::Unterbeschreibung, &CScanLvElement::GetCode);
            where << ", Unterbeschreibung " << (number != record.elements.end() ? number->GetValue().View() : "");
        }
        m_registry.AddNote(VunResChainArgGet(ExportMsg::PricesAmidText, where, record.pricesAmidText));
    }
    if (record.otherType != ScanExpPosType::None && record.type != ScanExpPosType::None) {
        const chain kind = KindName(record.type);
        m_registry.AddNote(VunResChainArgGet(ExportMsg::KindClash, record.oz, kind, KindName(record.otherType), kind));
    }
    // Where the OZs need not ascend, the first pass has compared only neighbours.
    if (record.kind == ScanExpRecKind::Position && !m_options.checkAscending &&
        !m_positionOzs.insert(FormatOz(record.parts, kAllLevels, '.', '0').Str()).second) {
        VunMsgError(ExportMsg::OzNotUnique, record.oz);
        return false;
    }
    return CScanExportDriver::PosOut(record);
}

bool CGenericExportDriver::FlushPending() {
    // The flag is cleared before the header is sent, so a header that was skipped or refused is
    // not sent a second time. A skipped header counts as success, and the description below still
    // goes out.
    if (std::exchange(m_headerPending, false) &&
        !ExportFiltered(FilterHeader(m_header), [&] { return m_registry.ExportHeader(m_header); })) {
        return false;
    }
    if (!m_pendingAusf) {
        return true;
    }
    // The description is taken out and m_pendingAusf emptied before the filter is asked, so
    // whatever the answer, the next flush does not meet it again.
    CVunLvAusfBeschreibung description = std::move(m_pendingAusf->object);
    MergeAusfDescriptions(std::move(m_pendingAusf->scanned), description.descriptions);
    m_pendingAusf.reset();
    return ExportFiltered(FilterAusfBeschreibung(description),
                          [&] { return m_registry.ExportAusfBeschreibung(std::move(description)); });
}

bool CGenericExportDriver::OutLvEnd(const ScanExpPosRec& /*record*/) {
    // If no further object followed the header or the last execution description, they are still
    // waiting, and this is their last chance to go out.
    if (!FlushPending()) {
        return false;
    }
    if (m_protocol) {
        m_protocol->WriteTotals(GetSums(0).SharedUnitQuantity(), GetSums(0).total, m_positionCount);
    }
    return true;
}

bool CGenericExportDriver::End(bool aborted) {
    const bool wanted = CScanExportDriver::End(aborted);
    m_completed = false;
    // Without a running export there is nothing to close, and m_completed stays false.
    if (!m_registry.IsRunning()) {
        return false;
    }
    // Both lists become one note each, instead of one per position, and must be added before
    // CloseProtokol writes the messages.
    if (!m_lumpSumZeros.IsEmpty()) {
        m_registry.AddNote(VunResChainArgGet(ExportMsg::LumpSumZeroDropped, m_lumpSumZeros.Text()));
    }
    if (!m_bidTextsLeftOut.IsEmpty()) {
        m_registry.AddNote(VunResChainArgGet(ExportMsg::BidTextsLeftOut, m_bidTextsLeftOut.Text()));
    }
    m_completed = m_registry.End(wanted);
    // The exporter may use the header until End has returned, so it is emptied only now. A
    // description still waiting after an abort is dropped unsent.
    m_header = {};
    m_pendingAusf.reset();

    // The protocol comes first, because a message can end a logged run.
    CloseProtokol(m_completed);
    const LvMessages& messages = m_registry.GetMessages();
    const LvMessage* reason = m_registry.HasExporterFailed() ? FailureReason() : nullptr;
    if (m_batch) {
        // The reason of a refusal stands in its error line, not once more before it.
        for (const LvMessage& message : messages) {
            // The reason points into the registry's own list, so it is recognised by its address;
            // another message with the same text is still logged.
            if (&message != reason) {
                VunLogFileMsgOut({}, message.Format());
            }
        }
    }
    if (m_registry.HasExporterFailed()) {
        ReportExporterFailure();
    } else if (!m_batch && !messages.empty()) {
        VunMsgOk(ExportMsg::ProblemsInProtocol);
    }
    return m_completed;
}

bool CGenericExportDriver::InfoGet(ScanExpInfoBuf& buffer, ScanExpInfoType type) {
    switch (type) {
        case ScanExpInfoType::ProtocolPath: buffer.protocolPath = GetProtocolPath(); return true;
        // End settles m_completed, so the protocol is offered only after an export that succeeded.
        case ScanExpInfoType::ShowProtocol: buffer.showProtocol = m_options.showProtocol && m_completed; return true;
        case ScanExpInfoType::ExportPath: buffer.exportPath = m_exportPath; return true;
        case ScanExpInfoType::Quiet: buffer.quiet = m_batch; return true;
    }
    return false;
}

std::filesystem::path CGenericExportDriver::GetProtocolPath() const {
    return ProtocolPathOf(m_exportPath, m_options.protocolExtension);
}

void CGenericExportDriver::CreateProtokol() {
    const std::filesystem::path path = GetProtocolPath();
    m_protocol = std::make_unique<CKavroExportProtokol>(m_options.dataKind);
    // A null m_protocol stands for "no protocol", also when the file cannot be opened. Callers
    // test the pointer, and the export goes on without it.
    if (path.empty() || !m_protocol->Open(path)) {
        m_protocol.reset();
    }
}

void CGenericExportDriver::CloseProtokol(bool exported) {
    const LvMessages& messages = m_registry.GetMessages();
    // A suppressed protocol is still made when there are messages to show. As it is opened only
    // now, it has neither the header nor the totals.
    if (!m_protocol && !messages.empty()) {
        CreateProtokol();
    }
    if (m_protocol) {
        m_protocol->WriteMessages(messages);
        if (!exported) {
            m_protocol->WriteNotWritten();
        }
        m_protocol->Close();
        m_protocol.reset();
    }
}

// What made the exporter give up is the last error that it reported.
const LvMessage* CGenericExportDriver::FailureReason() const {
    const LvMessages& messages = m_registry.GetMessages();
    // The search runs from the end, so notes and warnings added after the error do not hide it.
    // The pointer returned holds only while the list of messages is unchanged.
    const auto error =
        std::ranges::find(messages.rbegin(), messages.rend(), LvMessage::Severity::Error, &LvMessage::severity);
    return error != messages.rend() ? &*error : nullptr;
}

void CGenericExportDriver::ReportExporterFailure() const {
    const LvMessage* reason = FailureReason();
    VunMsgError(ExportMsg::FileNotWritten, m_exportPath, reason ? reason->text : chain());
}
