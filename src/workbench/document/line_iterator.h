// Passes over the stored lines of a document, inside one transaction.
#pragma once

#include "formatdb/lvtxt_store.h"
#include "scanline/line_record.h"

// for (CScanDbLvIter lines(document.SequentialAccess()); !lines.End(); lines.Next()) Use(lines.Line());
class CScanDbLvIter {
public:
    explicit CScanDbLvIter(ScanDbLvtxtAccess& access, LvtxtMode mode = LvtxtMode::Read, int firstLine = 1)
        : m_access(access), m_transaction(access, mode), m_ok(m_transaction && access.Read(firstLine, m_line)) {}

    bool End() const { return !m_ok; }
    bool Next() { return m_ok = m_access.Read(m_line.lineNo + 1, m_line); }

    ScanLineRecord& Line() { return m_line; }
    const ScanLineRecord& Line() const { return m_line; }
    // Stores the changed line; the mode must be ReadRewrite.
    bool Rewrite() { return m_access.Rewrite(m_line); }

private:
    ScanDbLvtxtAccess& m_access;
    LvtxtTransaction m_transaction;
    ScanLineRecord m_line;
    bool m_ok;
};

// Ends with the page of its first line.
class CScanDbLvIterOnePage : private CScanDbLvIter {
public:
    using CScanDbLvIter::CScanDbLvIter;
    using CScanDbLvIter::Line;
    using CScanDbLvIter::Next;
    using CScanDbLvIter::Rewrite;

    bool End() const { return CScanDbLvIter::End() || Line().page != m_page; }

private:
    int m_page = Line().page;
};
