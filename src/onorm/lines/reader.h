// Reads an ÖNORM B file: tells the norm, rebuilds the OZ mask, fills the header, and hands out one element at a time.
//
// The file is read once, when it is opened: a group gathers its lines from all over the file, and each faulty line
// is reported only once however often it is looked at.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/texts/text_table.h"
#include "onorm/lines/line.h"
#include "onorm/lines/onorm_b.h"
#include "platform/os/mapped_memory.h"

namespace onorm {

class COnrmImp {
public:
    explicit COnrmImp(ImportErrors* errors) : m_errors(errors) {}

    // A silent reader shows no message when the file cannot be read.
    bool Open(const std::filesystem::path& path, Norm norm, bool silent = false);
    Norm Test() const;
    // What Test tells after a silent Open, and Auto where that fails. Reports nothing, and reads no line past the
    // record that decides, though it reads the file to its end.
    Norm TestFile(const std::filesystem::path& path);
    std::uint32_t SetOption(std::uint32_t bits);
    bool Header(onorm::Header& header);
    bool NextOfferPrice(OfferPrice& price, bool restart);
    bool Pos(Position& position);
    int GetText(TextKind kind, int n, chain& line) const;
    bool NextSupplement(unsigned mask, TextSupplement& supplement, bool restart);

private:
    struct Line {
        std::string_view text;  // control characters blanked; in the block of the lines kept
        int number = 0;         // among the non-empty lines
        std::uint32_t code = 0;
    };

    // With `test`, for TestFile, it keeps no record past the first that tells the kind and reports nothing.
    bool ReadLines(const std::filesystem::path& path, bool silent, bool test);
    // Appends a line's text to the block of the lines kept.
    std::string_view Keep(std::string_view line);
    bool IsB2063() const { return m_norm == Norm::B2063; }
    void Report(const Line& line, TextId id, int first, int last, std::string_view field);
    void Report(const Line& line, const chain& text, int first, int last, std::string_view field);
    chain Text(const Line& line, Columns columns = kTextColumns) const;
    char Flag(const Line& line, int column, std::string_view allowed);
    double Number(const Line& line, Columns columns, int decimals);
    // The line as the file has it, where it held control characters; else empty.
    std::string_view Unblanked(const Line& line) const;
    // Truncated, and held within the range of an int.
    int Integer(const Line& line, Columns columns);
    chain Date(const Line& line, Columns columns);
    std::string OzOf(const Line& line) const;

    // False when the file's last record broke off inside, which its line end and the count of "Z" do not tell.
    bool LastRecordWhole();
    void RebuildMask(onorm::Header& header);
    void ParseHeaderRecord(const Line& line, onorm::Header& header);
    void ParseElementLine(const Line& line, Position& position);
    bool Belongs(const Line& line, ElementKind kind, const std::string& oz) const;
    const std::vector<std::size_t>& GroupLines(const std::string& oz);
    // A record of the element like one taken before: the same kind, and for a text line the same number.
    bool Repeats(const Line& line);
    // Text lines go by their numbers, not by the order in which a damaged file has them.
    void OrderTextLines();

    ImportErrors* m_errors;
    Norm m_norm = Norm::Auto;
    std::uint32_t m_options = 0;
    // The records, without those of an unknown kind, and their texts one after the other. Apart from the heap, their
    // room goes back whole with the reader, where the heap would keep it resident under the export.
    std::vector<Line, os::MappedAllocator<Line>> m_lines;
    std::basic_string<char, std::char_traits<char>, os::MappedAllocator<char>> m_text;
    int m_fileLines = 0;    // all lines, for the progress
    int m_recordLines = 0;  // those that are not empty, which the count of "Z" counts
    int m_prefix = 0;
    std::set<std::pair<int, int>> m_reported;  // line and first column
    bool m_countMissingReported = false;
    bool m_lastLineEnded = true;
    int m_controlLines = 0;      // that held control characters, read as blanks
    int m_firstControlLine = 0;  // the number of the first of them, among the non-empty lines
    // Those lines as the file has them, by their numbers: few files have any, so the lines themselves keep no room.
    std::unordered_map<int, std::string> m_unblanked;
    std::vector<bool> m_used;  // the records that an element has taken
    // By OZ, the records that a main, upper or service group may take from anywhere below it: its own kinds and the
    // supplements. Made at the first element, once the header has set the OZ's place.
    std::unordered_map<std::string, std::vector<std::size_t>> m_groupLines;
    bool m_groupLinesMade = false;

    std::size_t m_bookmark = 0;  // where the search for the next element goes on
    std::string m_currentOz = "Dummy";
    std::map<TextKind, std::vector<chain>> m_stores;
    std::map<TextKind, std::vector<int>> m_textNumbers;  // of the element's lines in m_stores, as the file gives them
    // Kind and number of the element's records: an element has a few, so a search through them is quicker than a set.
    std::vector<std::pair<std::uint32_t, int>> m_taken;
    std::unordered_set<std::string> m_positionOzs;
    std::vector<OfferPrice> m_offerPrices;
    std::size_t m_offerPriceAt = 0;
    std::vector<TextSupplement> m_supplements;
    std::size_t m_supplementAt = 0;
};

}  // namespace onorm
