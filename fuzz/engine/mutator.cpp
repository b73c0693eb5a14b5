// Most changes to single bytes break the syntax of an exchange file. These keep it, and so reach the code behind it.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

// Makes one edit, drawn from the seed, to a copy of the input: some lines or a tagged element are
// copied or removed, or one value is replaced. Both entry points for libFuzzer build a Mutator for
// the single call, let it edit its own text and copy the result out, cut to the size allowed. When
// mutating, about half of the text inputs, and those with four zero bytes in a row, go to
// libFuzzer's own byte mutation instead.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

constexpr std::string_view kValues[] = {"",      "0",   "1",     "-1",         "2",           "9",         "15",
                                        "255",   "Yes", "J",     "65536",      "2147483647",  "0.0005",    "1e308",
                                        "-1e19", "nan", "1,5.0", "9999-99-99", "-2147483648", "&#x10FFFF;"};

class Mutator {
public:
    Mutator(std::string_view text, unsigned seed) : m_text(text), m_random(seed) {}

    std::size_t Below(std::size_t limit) { return m_random() % limit; }

    // A few whole lines, or what lies between a tag and its end tag.
    std::string_view Piece(std::string_view text) {
        const std::size_t start = LineStart(text);
        if (const std::size_t open = text.find('<', start); open != text.npos && Below(2) == 0) {
            // The name ends at the first blank or closing bracket, so attributes do not matter,
            // and the piece includes both tags. The first end tag of that name ends it, so an
            // element that holds another of its own name is cut at the inner one's end.
            const std::string_view name = text.substr(open + 1, text.find_first_of(" >", open) - open - 1);
            const std::string endTag = "</" + std::string(name) + ">";
            if (const std::size_t close = text.find(endTag, open); close != text.npos) {
                return text.substr(open, close + endTag.size() - open);
            }
        }
        std::size_t end = start;
        for (std::size_t lines = Below(2) == 0 ? 1 : 1 + Below(12); lines > 0 && end < text.size(); --lines) {
            // A last line without a newline ends where the text ends: in "ab\ncd" from 3 on, find
            // gives npos, and min(npos, 4) + 1 is 5.
            end = std::min(text.find('\n', end), text.size() - 1) + 1;
        }
        return text.substr(start, end - start);
    }

    // The piece is copied before the insertion, since CopyPiece passes the very text that insert
    // moves.
    void InsertPieceOf(std::string_view source) { m_text.insert(LineStart(m_text), std::string(Piece(source))); }
    void CopyPiece() { InsertPieceOf(m_text); }

    void RemovePiece() {
        const std::string_view piece = Piece(m_text);
        m_text.erase(piece.data() - m_text.data(), piece.size());
    }

    // A value stands between ">" and "<", or between "]" and "[".
    void ReplaceValue() {
        // Where no bracket follows the drawn place, this is npos, the next search finds nothing
        // either, and the text stays as it is.
        const std::size_t before = m_text.find_first_of(">]", Below(m_text.size() + 1));
        if (const std::size_t behind = m_text.find_first_of("<[", before); behind != m_text.npos) {
            const std::string value = Below(8) == 0 ? std::string(Below(400), "9x"[Below(2)])
                                                    : std::string(kValues[Below(std::size(kValues))]);
            m_text.replace(before + 1, behind - before - 1, value);
        }
    }

    std::size_t CopyTo(std::uint8_t* data, std::size_t maxSize) const {
        return m_text.copy(reinterpret_cast<char*>(data), maxSize);
    }

private:
    // Without a newline up to the drawn place, rfind gives npos, and npos + 1 wraps to 0, the
    // first line. The + 1 in the draw keeps Below from dividing by zero on an empty text.
    std::size_t LineStart(std::string_view text) { return text.rfind('\n', Below(text.size() + 1)) + 1; }

    std::string m_text;
    std::minstd_rand m_random;
};

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    Mutator mutator(AsText(data, size), seed);
    // Binary records depend on their offsets.
    switch (AsText(data, size).find(std::string_view("\0\0\0\0", 4)) == std::string_view::npos ? mutator.Below(6) : 5) {
        case 0: mutator.CopyPiece(); break;
        case 1: mutator.RemovePiece(); break;
        case 2: mutator.ReplaceValue(); break;
        default: return LLVMFuzzerMutate(data, size, maxSize);
    }
    return mutator.CopyTo(data, maxSize);
}

extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* data, std::size_t size, const std::uint8_t* other,
                                                 std::size_t otherSize, std::uint8_t* result, std::size_t maxSize,
                                                 unsigned seed) {
    Mutator mutator(AsText(data, size), seed);
    mutator.InsertPieceOf(AsText(other, otherSize));
    return mutator.CopyTo(result, maxSize);
}
