/*
 * Imports GAEB 90 files, and the two related kinds that Probe can tell apart, by wrapping the
 * VunLvGaebImp reader. Open starts the reader and reads the head, and NextElement then pulls one
 * record after another into `m_element` until one can be handed out. NextElement uses the reader
 * unchecked, so Open must have succeeded first. The reader reports faults through OnReaderMessage,
 * whose answer decides whether reading goes on.
 */
#include "import/lv/gaeb90/driver.h"

#include "base/strings.h"
#include "lvmodel/driver/import_slots.h"

namespace {

// A bid has no record 21 to mark a surcharge, so there its values tell.
bool IsSurcharge(const VunLvGaebPos& position) {
    // The values count only when no position record was read. A position that has its record but
    // no 'Z' stays a normal one, even with a surcharge of 10 percent.
    return position.surchargeMark == 'Z' || (!position.read.Has(VunLvGaebRead::Position) &&
                                             (position.surchargePercent != 0 || position.surchargedSum != 0));
}

}  // namespace

std::unique_ptr<CVunLvImpDriver> CreateGAEB90ImpDriver(std::string_view name) {
    return std::make_unique<CVunLvGAEB90ImpDriver>(name);
}

int CVunLvGAEB90ImpDriver::Probe(const std::filesystem::path& path) {
    switch (VunLvGaebImpTestFileEx(path)) {
        case VunLvGaebFileKind::Gaeb90: return LvImportSlot::kGaeb90;
        case VunLvGaebFileKind::Wyx: return LvImportSlot::kWyx;
        case VunLvGaebFileKind::Ostrel: return LvImportSlot::kOstrelSoftware;
        default: return LvImportSlot::kNone;
    }
}

bool CVunLvGAEB90ImpDriver::Open(const std::filesystem::path& path, int slot, LvCodePageMode mode) {
    SetIndex(slot);
    m_element = {};
    // The callback holds `this`, so the driver must stay where it is while the reader is open.
    // Messages can arrive from here on, before the head is read.
    m_reader = VunLvGaebImpOpen(
        path, {.conversion = mode,
               .longOz = true,
               .dialects = slot == LvImportSlot::kWyx || slot == LvImportSlot::kOstrelSoftware,
               .onMessage = [this](const VunLvGaebMessage& message) { return OnReaderMessage(message); }});
    if (m_reader && VunLvGaebImpHeader(*m_reader, m_head) == VunLvGaebResult::Ok) {
        return true;
    }
    // Gives up a reader whose header could not be read, so a failed Open leaves nothing open. It
    // also runs when no reader came about.
    Close(false);
    return false;
}

void CVunLvGAEB90ImpDriver::Close(bool /*ok*/) {
    VunLvGaebImpClose(m_reader);
}

VunLvGaebAnswer CVunLvGAEB90ImpDriver::OnReaderMessage(const VunLvGaebMessage& message) {
    const LvMessage error{.severity = LvMessage::Severity::Error,
                          .line = message.lineNumber,
                          .column = message.firstColumn,
                          .text = message.text,
                          .code = static_cast<int>(message.fault)};
    switch (message.fault) {
        // Without its mask the reader cannot tell groups from positions, and of a file that breaks off a position may
        // be lost unseen: neither can be read whole, whatever the receiver would allow.
        case VunLvGaebFault::BadMask:
        case VunLvGaebFault::NoMask:
        case VunLvGaebFault::NoOpeningRecord:
        case VunLvGaebFault::NoEndRecord: ReportMessage(error); return VunLvGaebAnswer::Stop;
        // Other faults are noted and do not stop the reading.
        default: AddMessage(error); return VunLvGaebAnswer::GoOn;
    }
}

LvElement CVunLvGAEB90ImpDriver::NextElement() {
    bool skipped = false;  // then the sub-descriptions go too, or they would join the position before
    VunLvGaebResult result;
    while ((result = VunLvGaebImpPos(*m_reader, m_element)) == VunLvGaebResult::Ok) {
        // Lots and groups keep this default; only positions change it below.
        LvElement candidate = LvElement::Gruppe;
        switch (m_element.kind) {
            case VunLvGaebKind::SubDescription:
                if (skipped) {
                    // Goes on with the next record of the loop, so all sub-descriptions that
                    // directly follow a rejected element are dropped with it.
                    continue;
                }
                return LvElement::UB;
            // Hints and execution texts return at once, so they are not checked and `m_oz` keeps
            // its earlier value.
            case VunLvGaebKind::Hint: return LvElement::Hinweistext;
            case VunLvGaebKind::Execution:
            case VunLvGaebKind::ExecutionText: return LvElement::AusfBeschreibung;
            // Must be stored before MakeOz runs below, which puts the lot number in front of the
            // OZ of this record and of those after it.
            case VunLvGaebKind::Los: m_losNumber = m_element.losNumber; break;
            case VunLvGaebKind::Position:
                candidate = IsSurcharge(m_element) ? LvElement::ZuschlagsPosition : LvElement::Position;
                break;
            default: break;
        }
        m_oz = WithoutZeroFilling(MakeOz(m_element.oz), candidate);
        // An inferred group is handed out without asking CheckOz. Any other candidate that fails
        // the check is skipped, and the loop looks for the next.
        if (m_element.kind == VunLvGaebKind::InferredGroup || CheckOz(m_oz, candidate)) {
            return candidate;
        }
        skipped = true;
    }
    // The loop ends on any result but Ok; only a regular end counts as End, the rest as Error.
    return result == VunLvGaebResult::End ? LvElement::End : LvElement::Error;
}

LvOzValue CVunLvGAEB90ImpDriver::MakeOz(std::string_view text) const {
    // With lots, the number is aligned right to a fixed width, so that the OZ after it starts at
    // the same place of the mask for short and long lot numbers.
    return m_head.hasLose ? LvOzValue::FromTextAndMask(VunStrAdjustRight(m_losNumber, kLosWidth) + text, m_mask)
                          : LvOzValue::FromTextAndMask(text, m_mask);
}
