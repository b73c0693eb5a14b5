/*
 * Guards the numbered lines of a text with transactions, so that several cursors can work on one
 * store. The store owns the single PagedLines and a fixed array of accesses; Create or Open hands
 * one out, Begin sets its mode, and each record operation passes Permits before it reaches the
 * shared lines. An operation that succeeds also moves the access's own position, from which
 * ReadNext goes on. End leaves that position alone, while Close resets it with the mode.
 */
#include "formatdb/lvtxt_store.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "formatdb/lines/paged_lines.h"
#include "formatdb/messages.h"
#include "scanline/composed_line.h"
#include "scanline/line_record.h"

bool ScanDbLvtxtAccess::Begin(LvtxtMode mode) {
    if (!m_open) {
        return ShowDbError(DbMsg::NotOpen);
    }
    if (m_mode != LvtxtMode::None) {
        return ShowDbError(DbMsg::TransactionActive);
    }
    // The scan covers closed accesses too, which Close has left without a mode, and this one,
    // which has none yet. With another access in ReadAppend, Begin(Read) still succeeds here and
    // Begin(ReadDelete) is refused.
    if (mode != LvtxtMode::Read && std::ranges::any_of(m_store->m_accesses, &ScanDbLvtxtAccess::IsWriting)) {
        return ShowDbError(DbMsg::TransactionConflict);
    }
    m_mode = mode;
    return true;
}

bool ScanDbLvtxtAccess::End(LvtxtMode mode) {
    // The mode has to be exactly the one begun: ReadAppend cannot be ended with Append. End(None)
    // is refused even when nothing is active.
    if (mode != m_mode || m_mode == LvtxtMode::None) {
        return ShowDbError(DbMsg::WrongModeAtEnd);
    }
    m_mode = LvtxtMode::None;
    return true;
}

bool ScanDbLvtxtAccess::Read(int lineNo, ScanLineRecord& record, int* markedColumns) {
    if (!Permits(LvtxtMode::Read) || !m_store->m_lines->Read(lineNo, record, markedColumns)) {
        return false;
    }
    m_current = lineNo;
    return true;
}

bool ScanDbLvtxtAccess::ReadHead(int lineNo, ScanLineHead& head) {
    if (!Permits(LvtxtMode::Read) || !m_store->m_lines->ReadHead(lineNo, head)) {
        return false;
    }
    m_current = lineNo;
    return true;
}

bool ScanDbLvtxtAccess::ReadMarks(int lineNo, ScanLineHead& head, LineMarkRuns& runs) {
    if (!Permits(LvtxtMode::Read) || !m_store->m_lines->ReadMarks(lineNo, head, runs)) {
        return false;
    }
    m_current = lineNo;
    return true;
}

bool ScanDbLvtxtAccess::RewriteMarks(int lineNo, const LineMarkRuns& runs) {
    if (!Permits(LvtxtMode::ReadRewrite)) {
        return false;
    }
    // The mask keeps all bits but kStoredRecognized, which clears that one in the packed line.
    if (!m_store->m_lines->RewriteMarks(lineNo, runs, ~std::uint32_t{ScanLineRecord::kStoredRecognized})) {
        return ShowDbError(DbMsg::CannotRewrite);
    }
    m_current = lineNo;
    return true;
}

bool ScanDbLvtxtAccess::Rewrite(const ScanLineRecord& record) {
    if (!Permits(LvtxtMode::ReadRewrite)) {
        return false;
    }
    // What its writer knew of the line no longer holds for what is written over it.
    if ((record.cacheState & ScanLineRecord::kStoredRecognized) != 0) {
        // The caller's record is const, so the bit goes in a copy. The inner call finds it clear
        // and writes, which keeps the recursion to one level.
        ScanLineRecord rewritten = record;
        rewritten.cacheState &= ~ScanLineRecord::kStoredRecognized;
        return Rewrite(rewritten);
    }
    if (!m_store->m_lines->Rewrite(record)) {
        return ShowDbError(DbMsg::CannotRewrite);
    }
    m_current = record.lineNo;
    return true;
}

bool ScanDbLvtxtAccess::Append(const ScanLineRecord& record) {
    if (!Permits(LvtxtMode::ReadAppend) || !m_store->m_lines->Insert(record)) {
        return false;
    }
    m_current = record.lineNo;
    return true;
}

bool ScanDbLvtxtAccess::AppendComposed(const ComposedLine& line) {
    if (!Permits(LvtxtMode::ReadAppend) || !m_store->m_lines->Insert(line)) {
        return false;
    }
    m_current = line.record.lineNo;
    return true;
}

bool ScanDbLvtxtAccess::Delete(const ScanLineRecord& record) {
    if (!Permits(LvtxtMode::ReadDelete) || !m_store->m_lines->Delete(record)) {
        return false;
    }
    m_current = record.lineNo;
    return true;
}

bool ScanDbLvtxtAccess::Close() {
    m_mode = LvtxtMode::None;
    m_current = 0;
    return std::exchange(m_open, false);
}

bool ScanDbLvtxtAccess::Permits(LvtxtMode required) const {
    const auto bits = static_cast<unsigned>(required);
    // One shared bit is enough. A mode of Read (1) meets ReadDelete (17), since both have bit 1; a
    // mode of Append (8) does not, and the message then names 17.
    return (static_cast<unsigned>(m_mode) & bits) != 0 || ShowDbError(DbMsg::WrongTransaction, bits);
}

ScanDbLvtxtStore::ScanDbLvtxtStore() {
    for (ScanDbLvtxtAccess& access : m_accesses) {
        // The accesses point back to this very object, so a store must not be copied or moved.
        access.m_store = this;
    }
}

// Defined here because the unique_ptr needs the complete PagedLines to delete it, and the header
// only declares that class.
ScanDbLvtxtStore::~ScanDbLvtxtStore() = default;

ScanDbLvtxtAccess* ScanDbLvtxtStore::Create() {
    if (m_lines) {
        ShowDbError(DbMsg::AlreadyCreated);
        return nullptr;
    }
    // Without lines no access can be open, as Open needs them and Remove refuses while one is in
    // use. This Open therefore finds the first access free.
    m_lines = std::make_unique<PagedLines>();
    return Open();
}

ScanDbLvtxtAccess* ScanDbLvtxtStore::Open() {
    if (!m_lines) {
        ShowDbError(DbMsg::NotCreatedAtOpen);
        return nullptr;
    }
    const auto access = std::ranges::find(m_accesses, false, &ScanDbLvtxtAccess::IsOpen);
    if (access == m_accesses.end()) {
        ShowDbError(DbMsg::TooManyAccesses, kMaxAccesses);
        return nullptr;
    }
    access->m_open = true;
    return &*access;
}

bool ScanDbLvtxtStore::Remove() {
    // Record operations use m_lines without a test. That holds because a mode needs an open
    // access, and an open access keeps the lines from being discarded here.
    if (HasOpenAccess()) {
        return ShowDbError(DbMsg::StillOpenAtRemove);
    }
    if (!m_lines) {
        ShowDbError(DbMsg::NotCreatedAtRemove);
    }
    m_lines.reset();
    return true;
}

bool ScanDbLvtxtStore::HasOpenAccess() const {
    return std::ranges::any_of(m_accesses, &ScanDbLvtxtAccess::IsOpen);
}

int ScanDbLvtxtStore::LineCount() const {
    return m_lines ? m_lines->LineCount() : 0;
}

int ScanDbLvtxtStore::PageCount() const {
    return m_lines ? m_lines->PageCount() : 0;
}
