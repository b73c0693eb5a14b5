// The recently used lines of a store, unpacked.
#pragma once

#include <vector>

#include "scanline/line_record.h"

class ScanDbLvtxtAccess;

// Line n has the slot n modulo kCapacity, so a record stays where it is until a line that far away is fetched.
class LineCache {
public:
    static constexpr int kCapacity = 256;

    // Null unless the line is in the store or the blank one behind it. A line that is read is flagged for recognition.
    ScanLineRecord* Fetch(ScanDbLvtxtAccess& access, int line);
    // Null when the line is not held.
    ScanLineRecord* Find(int line);

    void FlagAll();
    bool WriteBack(ScanDbLvtxtAccess& access);
    // Forgets all lines, changed ones too.
    void Clear();

private:
    ScanLineRecord& BlankLine(ScanDbLvtxtAccess& access, int line);

    std::vector<ScanLineRecord> m_slots;  // empty until a line is fetched; a free slot has the line number 0
    ScanLineRecord m_blank;
};
