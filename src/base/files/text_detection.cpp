#include "base/files/text_detection.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/os/code_page.h"

namespace {

constexpr long kEnoughLineEnds = 21;
constexpr long kEnoughSequences = 10;
constexpr long kClearLead = 11;

// The bytes that give a German text's code page away.
constexpr auto kTelltales = [] {
    std::array<CharSet, 256> sets{};
    for (const char letter : "²ÄÖÜßäö"_ansi) {
        sets[static_cast<unsigned char>(letter)] = CharSet::Ansi;
    }
    // ü é â ä à å ç ê ë è, Ä Å É æ Æ ô ö, Ö Ü, ½ ¼, ß, ²
    for (const int byte : {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8E, 0x8F,
                           0x90, 0x91, 0x92, 0x93, 0x94, 0x99, 0x9A, 0xAB, 0xAC, 0xE1, 0xFD}) {
        sets[byte] = CharSet::Oem;
    }
    return sets;
}();

// Word processors turn the dotted lines for prices into rows of "…", the byte that is "à" in OEM. No word doubles it.
bool IsInDottedLine(std::string_view bytes, std::size_t index) {
    const auto isDots = [&](std::size_t at) { return at < bytes.size() && bytes[at] == U'…'_ansi; };
    return isDots(index) && (isDots(index + 1) || (index > 0 && isDots(index - 1)));
}

// Plain letters tell nothing, and a file full of RTF has nothing else but its line ends.
std::size_t NextTellingByte(std::string_view bytes, std::size_t from) {
    const auto tells = [](unsigned char byte) { return byte <= '\r' || byte >= 0x80; };
    return std::find_if(bytes.begin() + from, bytes.end(), tells) - bytes.begin();
}

}  // namespace

bool TextDetector::Feed(std::string_view bytes) {
    if (!m_started && bytes.starts_with(kUtf8Mark)) {
        m_hasMark = true;
        bytes.remove_prefix(kUtf8Mark.size());
    }
    m_started = true;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        if (m_previous != '\r' && m_expectedBytes == 0) {
            index = NextTellingByte(bytes, index);
        }
        if (index == bytes.size()) {
            break;
        }
        const unsigned char byte = bytes[index];
        CountLetter(byte);
        m_oemLetters -= IsInDottedLine(bytes, index);
        CountLineEnd(byte);
        if (IsSettled()) {
            return false;
        }
    }
    return true;
}

void TextDetector::CountLetter(unsigned char byte) {
    m_ansiLetters += kTelltales[byte] == CharSet::Ansi;
    m_oemLetters += kTelltales[byte] == CharSet::Oem;

    const bool continues = (byte & 0xC0) == 0x80;
    if (continues != (m_expectedBytes > 0) || byte == 0xC0 || byte == 0xC1 || byte > 0xF4) {
        m_validUtf8 = false;
    }
    if (!continues) {
        m_expectedBytes = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    } else if (m_expectedBytes > 0 && --m_expectedBytes == 0) {
        ++m_sequences;
    }
}

void TextDetector::CountLineEnd(unsigned char byte) {
    if (byte == '\n') {
        ++(m_previous == '\r' ? m_crLfs : m_lfs);
    } else if (m_previous == '\r') {
        ++m_crs;
    }
    m_previous = byte;
}

bool TextDetector::IsSettled() const {
    return m_crLfs + m_crs + m_lfs >= kEnoughLineEnds &&
           (m_hasMark || m_sequences >= kEnoughSequences || std::abs(m_ansiLetters - m_oemLetters) >= kClearLead);
}

CharSet TextDetector::GetCharSet() const {
    // In a short text the bytes of "²" or "Ä" look like as many ANSI or OEM letters as there are sequences.
    const bool wellFormed = m_validUtf8 && m_sequences > 0 && (m_expectedBytes == 0 || IsSettled());
    if (m_hasMark || wellFormed || m_sequences >= kEnoughSequences ||
        (m_sequences > m_ansiLetters && m_sequences > m_oemLetters)) {
        return CharSet::Utf8;
    }
    if (m_ansiLetters == m_oemLetters) {
        return CharSet::Undecided;
    }
    return m_ansiLetters > m_oemLetters ? CharSet::Ansi : CharSet::Oem;
}

LineEnd TextDetector::GetLineEnd() const {
    if (m_crLfs > 0) {
        return LineEnd::CrLf;
    }
    return m_crs + (m_previous == '\r' ? 1 : 0) > m_lfs ? LineEnd::Cr : LineEnd::Lf;
}
