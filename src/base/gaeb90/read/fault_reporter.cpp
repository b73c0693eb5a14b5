#include "base/gaeb90/read/fault_reporter.h"

#include "base/gaeb90/texts.h"
#include "base/messages.h"

namespace gaeb90 {
namespace {

using enum VunLvGaebFault;

constexpr std::size_t kMaxSuppressed = 20;

bool EndsReading(VunLvGaebFault fault) {
    return fault == BadMask || fault == NoMask || fault == NoOpeningRecord || fault == NoEndRecord;
}

chain FaultText(VunLvGaebFault fault, std::string_view offendingText, int lineNumber) {
    chain text = Gaeb90Msg::Of(fault);
    if (fault == NoLosEnd || fault == NoGroupEnd) {
        text << offendingText << " fehlt.";
    } else if (fault == EndRecordMissing) {
        text << offendingText << ", Zeile " << lineNumber << '.';
    } else if (fault == EndRecordCut) {
        text << ", Zeile " << lineNumber << '.';
    }
    return text;
}

// A file that lacks only its end record, or part of it, is read on, so its fault is a warning of one line that says it
// all.
bool NamesItsPlace(VunLvGaebFault fault) {
    return fault == EndRecordMissing || fault == EndRecordCut;
}

}  // namespace

void FaultReporter::Reset() {
    m_messages.clear();
    m_stopped = false;
}

bool FaultReporter::Report(VunLvGaebFault fault, const Record& record, Columns at, std::string_view offendingText) {
    if (m_stopped) {
        return false;
    }
    VunLvGaebMessage message{.fault = fault,
                             .lineNumber = record.lineNumber,
                             .recordType = static_cast<int>(record.type),
                             .firstColumn = at.first,
                             .lastColumn = at.last,
                             .offendingText = offendingText,
                             .line = record.line};
    const chain faultText = FaultText(fault, offendingText, message.lineNumber);
    const chain place = VunResChainArgGet(Gaeb90Msg::Place, message.lineNumber, message.recordType, at.first, at.last,
                                          message.offendingText);
    message.text = NamesItsPlace(fault) ? faultText : faultText + '\n' + place;
    m_messages.push_back(message);
    m_stopped = !GoesOn(message, faultText, place);
    return !m_stopped;
}

void FaultReporter::NoteFileError(const chain& text, int lineNumber) {
    m_messages.push_back({.fault = FileError, .text = text, .lineNumber = lineNumber});
}

bool FaultReporter::GoesOn(const VunLvGaebMessage& message, const chain& faultText, const chain& place) {
    if (m_silent) {
        return !EndsReading(message.fault);
    }
    const VunLvGaebAnswer answer = m_onMessage ? m_onMessage(message) : VunLvGaebAnswer::ShowBox;
    return answer == VunLvGaebAnswer::GoOn || (answer != VunLvGaebAnswer::Stop && AskUser(message, faultText, place));
}

bool FaultReporter::AskUser(const VunLvGaebMessage& message, const chain& faultText, const chain& place) {
    const chain title = Gaeb90Msg::ReadTitle;
    switch (message.fault) {
        case BadRecordType:
            return VunMsgYesNo(Gaeb90Msg::ReadBoxGoOnAt, title, faultText, message.lineNumber, message.firstColumn,
                               message.lastColumn, message.offendingText);
        case RepeatedRecord:
        case BadMask:
        case NoMask: VunMsgOk(Gaeb90Msg::ReadBoxNotice, title, faultText, place); return !EndsReading(message.fault);
        case NotGaeb90:
        case NoLosEnd:
        case NoGroupEnd: return VunMsgYesNo(Gaeb90Msg::ReadBoxGoOn, title, faultText);
        case NoOpeningRecord:
        case NoEndRecord: VunMsgError(Gaeb90Msg::ReadBoxStop, title, faultText); return false;
        default: return AskUnlessSuppressed(message, faultText, place);
    }
}

bool FaultReporter::AskUnlessSuppressed(const VunLvGaebMessage& message, const chain& faultText, const chain& place) {
    const std::pair field(message.recordType, message.firstColumn);
    if (std::ranges::find(m_suppressed, field) != m_suppressed.end()) {
        return true;
    }
    const YesNoCancel answer = VunMsgYesNoCancel(Gaeb90Msg::ReadBoxSuppress, Gaeb90Msg::ReadTitle, faultText, place);
    if (answer == YesNoCancel::Yes && m_suppressed.size() < kMaxSuppressed) {
        m_suppressed.push_back(field);
    }
    return answer != YesNoCancel::Cancel;
}

}  // namespace gaeb90
