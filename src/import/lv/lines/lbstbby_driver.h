// Reads a catalogue of standard descriptions in LB StB-By records: one position for each path through its blocks.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "import/scan/lines/line_file.h"
#include "lvmodel/driver/import_driver.h"

// The text blocks of one packet, by the key position (0 to 10) at which they begin. Each path from position 0 down
// through blocks whose keys join up makes one position, counted like an odometer whose deepest wheel turns first.
class CLbStBByPacket {
public:
    static constexpr int kKeyPositions = 11;

    struct Block {
        chain key;
        chain unit;
        chain longText;
        chain shortText;
        chain extra;  // the two-character field
    };

    void Clear();
    bool IsEmpty() const { return m_current < 0; }
    // A record line with its key at columns 4 to 14.
    void Take(std::string_view line);

    // The key of the next path, and its texts into the position when one is given; nothing when all are used up.
    std::optional<chain> Produce(CVunLvPosition* position);
    bool HasNext() const;

private:
    // -1: a leaf below the key position, 1: that position is used up, 0: a path was produced.
    int Produce(int position, chain& key, CVunLvPosition* target);

    std::array<std::vector<Block>, kKeyPositions> m_blocks;
    std::array<std::size_t, kKeyPositions> m_indexes{};
    int m_current = -1;
};

class CVunLvLBSTBBYImpDriver final : public CVunLvImpDriver {
public:
    using CVunLvImpDriver::CVunLvImpDriver;

    int Probe(const std::filesystem::path& path) override;
    bool Open(const std::filesystem::path& path, int slot, LvCodePageMode mode) override;
    void Close(bool ok) override;
    LvElement NextElement() override;
    int GetProgress() override { return m_file.GetProgress(); }

    bool ReadHeader(CVunLvHeader& header) override;
    bool ReadGruppe(CVunLvGruppe& group) override;
    bool ReadHinweistext(CVunLvHinweistext& note) override;
    bool ReadPosition(CVunLvPosition& position) override;

private:
    // Passes over blank lines. False also after a record that was cut, which ends the import.
    bool NextLine();
    // Names a record that is cut, out of its order or holds control characters.
    void CheckRecord();
    // False when the file has no packet left. A packet that does not begin at key position 0 holds no path: it is
    // named, and the next one is read.
    bool ReadPacket();
    chain OzOf(std::string_view key) const;

    ImportLineFile m_file;
    std::string m_line;
    bool m_atEnd = false;
    bool m_ended = false;  // the end record was read, or its lack named
    bool m_cut = false;
    int m_nextNumber = 0;  // the running number that the next record should have
    chain m_lastKey;
    std::set<std::string, std::less<>> m_keys;  // of the positions delivered
    int m_elements = 0;
    int m_delivered = 0;
    chain m_lbNumber;
    chain m_lvLabel;
    chain m_editionYear = "07";
    bool m_dummyPosition = false;
    bool m_remarksAsNote = false;
    LvText m_remark;
    LvOzMask m_ozMask;
    CLbStBByPacket m_packet;
};

std::unique_ptr<CVunLvImpDriver> CreateLbStBByImpDriver(std::string_view name);
