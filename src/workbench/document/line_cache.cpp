#include "workbench/document/line_cache.h"

#include <algorithm>

#include "formatdb/lvtxt_store.h"

namespace {

bool WriteIfChanged(ScanDbLvtxtAccess& access, ScanLineRecord& record) {
    if ((record.cacheState & ScanLineRecord::kMustWriteBack) == 0) {
        return true;
    }
    const LvtxtTransaction transaction(access, LvtxtMode::ReadRewrite);
    // The record goes to the store with state 0. After a failure the old bits return and the
    // change stays pending; after success only a due recognition remains.
    const std::uint32_t state = std::exchange(record.cacheState, 0);
    const bool written = transaction && access.Rewrite(record);
    record.cacheState = written ? state & ScanLineRecord::kMustRecognize : state;
    return written;
}

bool ReadLine(ScanDbLvtxtAccess& access, int line, ScanLineRecord& record) {
    const LvtxtTransaction transaction(access, LvtxtMode::Read);
    return transaction && access.Read(line, record);
}

}  // namespace

ScanLineRecord* LineCache::Fetch(ScanDbLvtxtAccess& access, int line) {
    const int lineCount = access.Store().LineCount();
    if (line < 1 || line > lineCount + 1) {
        return nullptr;
    }
    if (line > lineCount) {
        return &BlankLine(access, line);
    }
    m_slots.resize(kCapacity);
    ScanLineRecord& slot = m_slots[line % kCapacity];
    if (slot.lineNo != line) {
        if (!WriteIfChanged(access, slot) || !ReadLine(access, line, slot)) {
            return nullptr;
        }
        slot.cacheState = ScanLineRecord::kMustRecognize;
    }
    return &slot;
}

ScanLineRecord& LineCache::BlankLine(ScanDbLvtxtAccess& access, int line) {
    if (m_blank.lineNo != line) {
        ScanLineRecord last;
        ReadLine(access, line - 1, last);
        InitScanLine(m_blank);
        m_blank.lineNo = line;
        m_blank.page = last.page;
        m_blank.pageLine = last.pageLine + 1;
        m_blank.pageLines = last.pageLines;
    }
    return m_blank;
}

ScanLineRecord* LineCache::Find(int line) {
    if (m_slots.empty() || line < 1 || m_slots[line % kCapacity].lineNo != line) {
        return nullptr;
    }
    return &m_slots[line % kCapacity];
}

void LineCache::FlagAll() {
    for (ScanLineRecord& slot : m_slots) {
        slot.cacheState |= ScanLineRecord::kMustRecognize;
    }
}

bool LineCache::WriteBack(ScanDbLvtxtAccess& access) {
    // Stops at the first failure; the slots behind it keep their flags for a later attempt.
    return std::ranges::all_of(m_slots, [&](ScanLineRecord& slot) { return WriteIfChanged(access, slot); });
}

void LineCache::Clear() {
    for (ScanLineRecord& slot : m_slots) {
        slot.lineNo = 0;
        slot.cacheState = 0;
    }
    m_blank.lineNo = 0;
}
