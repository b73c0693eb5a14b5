#include "formatdb/lines/packed_line.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "scanline/line_record.h"

namespace {

using Word = std::uint64_t;

constexpr std::size_t kWords = sizeof(ScanLineRecord) / sizeof(Word);
constexpr std::size_t kWordBits = 64;
constexpr std::size_t kMapWords = (kWords + kWordBits - 1) / kWordBits;

static_assert(std::is_trivially_copyable_v<ScanLineRecord> && sizeof(ScanLineRecord) % sizeof(Word) == 0);

constexpr std::size_t WordsOfBlock(std::size_t block) {
    return std::min(kWordBits, kWords - block * kWordBits);
}

}  // namespace

// Neither loop branches on the data: where the runs end cannot be predicted. Unrolled, they take half the time.

PackedLine::PackedLine(const ScanLineRecord& record) {
    Word packed[kMapWords + kWords];
    std::size_t size = kMapWords;
    const char* source = reinterpret_cast<const char*>(&record);
    Word previous;
    std::memcpy(&previous, source, sizeof(Word));
    previous = ~previous;  // the first word is always kept
#pragma GCC unroll kMapWords
    for (std::size_t block = 0; block < kMapWords; ++block) {
        Word map = 0;
        const std::size_t count = WordsOfBlock(block);
#pragma GCC unroll kWordBits
        for (std::size_t bit = 0; bit < count; ++bit, source += sizeof(Word)) {
            Word word;
            std::memcpy(&word, source, sizeof(Word));
            const Word differs = word != previous;
            packed[size] = word;
            size += differs;
            map |= differs << bit;
            previous = word;
        }
        packed[block] = map;
    }
    m_words = std::make_unique_for_overwrite<Word[]>(size);
    std::memcpy(m_words.get(), packed, size * sizeof(Word));
}

void PackedLine::Unpack(ScanLineRecord& record) const {
    const Word* const packed = m_words.get();
    const Word* current = packed + kMapWords - 1;
    char* target = reinterpret_cast<char*>(&record);
#pragma GCC unroll kMapWords
    for (std::size_t block = 0; block < kMapWords; ++block) {
        Word map = packed[block];
        const std::size_t count = WordsOfBlock(block);
#pragma GCC unroll kWordBits
        for (std::size_t bit = 0; bit < count; ++bit, target += sizeof(Word), map >>= 1) {
            current += map & 1;
            std::memcpy(target, current, sizeof(Word));
        }
    }
}
