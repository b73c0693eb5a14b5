// Turns the records of an export into lines, keeps them ordered by their keys, and writes the file when it is closed.
// The lines wait in bounded memory and, beyond it, in a file without a name beside the target.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/texts/text_table.h"
#include "onorm/lines/line.h"
#include "onorm/lines/onorm_b.h"
#include "onorm/lines/sorted_lines.h"
#include "platform/os/safe_file.h"

namespace onorm {

class COnrmExp {
public:
    COnrmExp(ExportErrors* errors, Norm norm) : m_errors(errors), m_norm(norm) {}

    bool Open(const std::filesystem::path& target) {
        m_lines.emplace(target);
        return m_target.Open(target);
    }
    std::uint32_t SetOption(std::uint32_t bits);
    bool Header(const onorm::Header& header);
    bool Pos(Position& position);
    bool PutText(TextKind kind, std::string_view line);
    void PutSupplement(const TextSupplement& supplement) { m_supplements.push_back(supplement); }
    void PutOfferPrice(const OfferPrice& price) { m_offerPrices.push_back(price); }
    unsigned Losses() const { return m_losses; }
    bool Close();

private:
    // What the check of the OZ mask found.
    struct MaskLayout {
        int prefix = -1;  // blank columns in front of the OZ; -1 while undecided
        int groupDigits = 0;
        int ulg1Digits = 0;
        int ulg2Digits = 0;
        int positionDigits = 0;
    };

    bool IsB2063() const { return m_norm == Norm::B2063; }
    bool MaskMode() const { return (m_options & kOptionOzMask) != 0; }
    void Report(TextId id, const auto&... arguments);

    bool CheckMask();
    bool CheckMaskB2062(const chain& mask);
    bool CheckMaskB2063(const chain& mask);
    ElementKind DecideKind(const Position& position);
    std::optional<std::string> OzColumns(const Position& position, ElementKind kind);
    bool CheckOzUnique(const std::string& ozColumns, ElementKind kind);

    bool WriteLine(const LineBuilder& line);
    bool WriteLine(const KeyedLine& line);
    static KeyedLine KeyedLineOf(const LineBuilder& line);
    // A text line for the record to come, as the format holds it (see TextLine), without a string of its own.
    struct StoredLine {
        std::array<char, kTextWidth> text;
        std::size_t size;
        std::string_view View() const { return {text.data(), size}; }
    };
    static StoredLine StoredLineOf(std::string_view text);
    std::vector<StoredLine>& Store(TextKind kind);
    bool WriteText(LineBuilder first, TextKind kind);
    bool WriteTextRecord(const std::string& oz, char letter, TextKind kind);
    bool PutAmount(LineBuilder& line, Columns columns, double value, const chain& oz);

    bool WriteHeaderText(char letter, TextKind kind);
    bool WriteOfferPrices();
    bool WriteElement(const Position& position, ElementKind kind, const std::string& oz);
    bool WriteGroupTitle(const Position& position, char letter, const std::string& oz);
    bool WritePositionLine(const Position& position, const std::string& oz);
    bool WritePrices(const Position& position, const std::string& oz);
    bool WriteSums(const Position& position, const std::string& oz, char letter);
    bool WriteShares(const Position& position, const std::string& oz, char letter);
    bool WriteSupplements(const std::string& oz);
    bool ZeroShare(int share) const;

    ExportErrors* m_errors;
    Norm m_norm;
    std::uint32_t m_options = 0;
    onorm::Header m_header;
    bool m_hasPriceShares = false;
    bool m_maskValid = false;
    MaskLayout m_mask;
    bool m_elementWritten = false;
    std::optional<KeyedLine> m_lastBasicN;  // the "N" line of the last position of kind ' '
    std::map<TextKind, std::vector<StoredLine>> m_stores;
    std::vector<TextSupplement> m_supplements;
    std::vector<OfferPrice> m_offerPrices;
    std::optional<SortedLines> m_lines;  // in the OEM code page
    // The OZ columns of every element written, in their order: elements come nearly in it, so most are appended.
    struct WrittenOz {
        std::array<char, kOzWidth> oz;  // filled with zero bytes
        ElementKind kind;
    };
    std::vector<WrittenOz> m_ozWritten;
    unsigned m_losses = 0;
    os::SafeFile m_target;
};

}  // namespace onorm
