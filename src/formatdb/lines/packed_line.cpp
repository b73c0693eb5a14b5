#include "formatdb/lines/packed_line.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "formatdb/lines/line_blocks.h"
#include "scanline/composed_line.h"
#include "scanline/line_record.h"

// The bytes: a head, the text up to its last character that is no blank (where it begins with blanks, their number
// and the text behind them), the runs of marks (code and length - 1), and then each field of kFields that the head
// names.

namespace {

using Byte = std::uint8_t;
using Word = std::uint64_t;

static_assert(std::is_trivially_copyable_v<ScanLineRecord>);
static_assert(std::endian::native == std::endian::little);

enum class Keep : Byte {
    Whole,        // all bytes, when any is not zero
    UpToLastByte  // a count, and the bytes up to the last that is not zero
};

struct Field {
    std::uint16_t offset;
    Byte size;
    Keep keep;
};

#define LINE_FIELD(member, keep)                                               \
    Field {                                                                    \
        offsetof(ScanLineRecord, member), sizeof(ScanLineRecord::member), keep \
    }

constexpr Field kFields[] = {
    LINE_FIELD(quantity, Keep::Whole),  LINE_FIELD(cacheState, Keep::Whole),  LINE_FIELD(lineFlags, Keep::Whole),
    LINE_FIELD(oz, Keep::UpToLastByte), LINE_FIELD(unit, Keep::UpToLastByte), LINE_FIELD(reserved1, Keep::Whole),
    LINE_FIELD(unitPrice, Keep::Whole), LINE_FIELD(totalPrice, Keep::Whole),  LINE_FIELD(oldOz, Keep::UpToLastByte),
    LINE_FIELD(reserved2, Keep::Whole), LINE_FIELD(lvObject, Keep::Whole),
};

#undef LINE_FIELD

// Whatever the record holds.
constexpr std::size_t kMaxFieldBytes = [] {
    std::size_t bytes = 0;
    for (const Field& field : kFields) {
        bytes += field.size + (field.keep == Keep::UpToLastByte ? 1 : 0);
    }
    return bytes;
}();

// In Head::fields: the text's length is not where its last character that is no blank stands, and follows the runs.
constexpr std::uint16_t kOwnTextLength = 0x8000;
// In Head::fields: the text begins with blanks, whose number follows the head.
constexpr std::uint16_t kLeadingBlanks = 0x4000;

struct Head {
    std::uint16_t fields;   // bit i: kFields[i] follows; and kOwnTextLength, kLeadingBlanks
    std::uint16_t textEnd;  // 0 to kScanLineColumns
    Byte lastRun;           // the number of runs - 1
    Byte leadingBlanks;     // not kept in the text's bytes

    std::size_t TextBytes() const { return textEnd - leadingBlanks; }
};

constexpr std::size_t kHeadBytes = 5;
constexpr std::size_t kRunBytes = 3;
constexpr std::size_t kMaxBytes =
    kHeadBytes + 1 + kScanLineColumns * (1 + kRunBytes) + sizeof(ScanLineRecord::textLength) + kMaxFieldBytes;
// Fewer blanks than this are kept in the text, where their number would take as many bytes.
constexpr std::size_t kFewestLeadingBlanks = 2;

static_assert(std::size(kFields) < 14 && kScanLineColumns <= 256);

Word LoadWord(const Byte* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

#if !defined(__SSE2__)
// Whether the four words from `bytes` on are all `word`.
bool AreFourWords(const Byte* bytes, Word word) {
    return ((LoadWord(bytes) ^ word) | (LoadWord(bytes + 8) ^ word) | (LoadWord(bytes + 16) ^ word) |
            (LoadWord(bytes + 24) ^ word)) == 0;
}
#endif

// The length of the bytes without the `filler` bytes at their end.
std::size_t LengthWithout(const Byte* bytes, std::size_t size, Byte filler) {
    const Word fillerWord = filler * (~Word{0} / 0xFF);
#if defined(__SSE2__)
    // From the end, 32 bytes at a time over the many fillers behind a text, then sixteen: the highest of those that
    // differ is the last to keep.
    const __m128i fillers = _mm_set1_epi8(static_cast<char>(filler));
    const auto fillersAt = [bytes, fillers](std::size_t offset) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + offset)), fillers);
    };
    while (size >= 32 && _mm_movemask_epi8(_mm_and_si128(fillersAt(size - 32), fillersAt(size - 16))) == 0xFFFF) {
        size -= 32;
    }
    for (; size >= 16; size -= 16) {
        const auto differs = ~static_cast<unsigned>(_mm_movemask_epi8(fillersAt(size - 16))) & 0xFFFFU;
        if (differs != 0) {
            return size - 16 + std::bit_width(differs);
        }
    }
#else
    while (size >= 4 * sizeof(Word) && AreFourWords(bytes + size - 4 * sizeof(Word), fillerWord)) {
        size -= 4 * sizeof(Word);
    }
#endif
    while (size >= sizeof(Word) && LoadWord(bytes + size - sizeof(Word)) == fillerWord) {
        size -= sizeof(Word);
    }
    while (size > 0 && bytes[size - 1] == filler) {
        --size;
    }
    return size;
}

// Whether any of the bytes is not zero.
bool HasAnyByte(const Byte* bytes, std::size_t size) {
    if (size < sizeof(Word)) {
        // One load of a constant size, where a loop would test byte by byte.
        Word any = 0;
        std::memcpy(&any, bytes, size);
        return any != 0;
    }
#if defined(__SSE2__)
    if (size >= 16) {
        // The last load may overlap the one before.
        const auto load = [bytes](std::size_t offset) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + offset));
        };
        __m128i any = load(size - 16);
#pragma GCC unroll 10
        for (std::size_t offset = 0; offset + 16 < size; offset += 16) {
            any = _mm_or_si128(any, load(offset));
        }
        return _mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) != 0xFFFF;
    }
#endif
    Word any = LoadWord(bytes + size - sizeof(Word));
#pragma GCC unroll 8
    for (std::size_t offset = 0; offset + sizeof(Word) < size; offset += sizeof(Word)) {
        any |= LoadWord(bytes + offset);
    }
    return any != 0;
}

#if defined(__SSE2__)
// The bytes, all set to one value by stores of sixteen bytes, the last of which may overlap the one before. Written
// out, as the compiler would make a fixed size a string instruction that goes eight bytes at a time.
template <std::size_t Size>
void FillBytes(Byte* bytes, __m128i value) {
    static_assert(Size >= 16);
    [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        (_mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + Index * 16), value), ...);
    }
    (std::make_index_sequence<Size / 16>());
    if constexpr (Size % 16 != 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + Size - 16), value);
    }
}
#endif

class Writer {
public:
    explicit Writer(Byte* bytes) : m_bytes(bytes) {}
    void Put(const void* data, std::size_t size) {
        std::memcpy(m_bytes + m_size, data, size);
        m_size += size;
    }
    void PutByte(Byte value) { m_bytes[m_size++] = value; }
    std::size_t Size() const { return m_size; }

private:
    Byte* m_bytes;
    std::size_t m_size = 0;
};

class Reader {
public:
    explicit Reader(const Byte* bytes) : m_bytes(bytes) {}
    void Take(void* data, std::size_t size) {
        std::memcpy(data, m_bytes, size);
        m_bytes += size;
    }
    Byte TakeByte() { return *m_bytes++; }
    void Skip(std::size_t size) { m_bytes += size; }
    const Byte* Position() const { return m_bytes; }

private:
    const Byte* m_bytes;
};

// Each field by itself, so that its size is a constant.
template <std::size_t Index>
void PackField(const Byte* source, Writer& out, std::uint16_t& present) {
    constexpr Field kField = kFields[Index];
    const Byte* const bytes = source + kField.offset;
    if (!HasAnyByte(bytes, kField.size)) {
        return;
    }
    present |= 1U << Index;
    if constexpr (kField.keep == Keep::Whole) {
        out.Put(bytes, kField.size);
    } else {
        const std::size_t length = LengthWithout(bytes, kField.size, 0);
        out.PutByte(static_cast<Byte>(length));
        out.Put(bytes, length);
    }
}

template <std::size_t Index>
void UnpackField(Reader& in, Byte* target, std::uint16_t present) {
    constexpr Field kField = kFields[Index];
    if ((present & (1U << Index)) != 0) {
        const std::size_t length = kField.keep == Keep::Whole ? kField.size : in.TakeByte();
        in.Take(target + kField.offset, length);
    }
}

template <std::size_t Index>
void SkipField(Reader& in, std::uint16_t present) {
    constexpr Field kField = kFields[Index];
    if ((present & (1U << Index)) != 0) {
        in.Skip(kField.keep == Keep::Whole ? kField.size : in.TakeByte());
    }
}

// A field before the marks, which is kept whole, into a value of its size.
template <std::size_t Index, typename Value>
void TakeHeadField(Reader& in, std::uint16_t present, Value& value) {
    constexpr Field kField = kFields[Index];
    static_assert(kField.keep == Keep::Whole && kField.size == sizeof(Value) &&
                  kField.offset < offsetof(ScanLineRecord, marks));
    if ((present & (1U << Index)) != 0) {
        in.Take(&value, sizeof value);
    }
}

template <std::size_t... Indexes>
void PackFields(const Byte* source, Writer& out, std::uint16_t& present, std::index_sequence<Indexes...>) {
    (PackField<Indexes>(source, out, present), ...);
}

template <std::size_t... Indexes>
void UnpackFields(Reader& in, Byte* target, std::uint16_t present, std::index_sequence<Indexes...>) {
    (UnpackField<Indexes>(in, target, present), ...);
}

template <std::size_t... Indexes>
void SkipFields(Reader& in, std::uint16_t present, std::index_sequence<Indexes...>) {
    (SkipField<Indexes>(in, present), ...);
}

// The fields before the marks, and those behind the text, which most lines leave empty.
constexpr std::size_t kTailAt = offsetof(ScanLineRecord, oz);
constexpr std::size_t kTailBytes = sizeof(ScanLineRecord) - kTailAt;
constexpr std::size_t kFirstTailField = 3;
constexpr auto kHeadFieldIndexes = std::make_index_sequence<kFirstTailField>();
template <std::size_t First, std::size_t... Indexes>
constexpr auto IndexesFrom(std::index_sequence<Indexes...> /*count*/) {
    return std::index_sequence<First + Indexes...>();
}

constexpr auto kTailFieldIndexes =
    IndexesFrom<kFirstTailField>(std::make_index_sequence<std::size(kFields) - kFirstTailField>());
constexpr auto kFieldIndexes = std::make_index_sequence<std::size(kFields)>();

// The fields that the head reads, of which a rewrite of the marks changes cacheState.
constexpr std::size_t kCacheStateField = 1;
constexpr auto kFieldIndexesBehindCacheState =
    IndexesFrom<kCacheStateField + 1>(std::make_index_sequence<std::size(kFields) - kCacheStateField - 1>());
static_assert(kFields[0].offset == offsetof(ScanLineRecord, quantity) &&
              kFields[kCacheStateField].offset == offsetof(ScanLineRecord, cacheState) &&
              kFields[2].offset == offsetof(ScanLineRecord, lineFlags));

static_assert(kFields[kFirstTailField - 1].offset < offsetof(ScanLineRecord, marks) &&
              kFields[kFirstTailField].offset == kTailAt);

// A first run shorter than this is taken for a line of many runs.
constexpr int kLongFirstRun = 16;

// Up to the text's bytes.
Head TakeHead(Reader& in) {
    Head head{};
    in.Take(&head.fields, sizeof head.fields);
    in.Take(&head.textEnd, sizeof head.textEnd);
    head.lastRun = in.TakeByte();
    if ((head.fields & kLeadingBlanks) != 0) {
        head.leadingBlanks = in.TakeByte();
    }
    return head;
}

// Each run that `forEachRun` gives as code and length - 1; gives the number of runs - 1.
template <typename ForEachRun>
Byte PutRuns(Writer& out, ForEachRun forEachRun) {
    int runs = 0;
    forEachRun([&out, &runs](int /*index*/, int count, ScanMarkCode code) {
        const std::uint16_t value = ValueOf(code);
        out.Put(&value, sizeof value);
        out.PutByte(static_cast<Byte>(count - 1));
        ++runs;
    });
    return static_cast<Byte>(runs - 1);
}

// Writes the head in front of what `out` wrote behind it and claims the bytes of the line.
Byte* Close(Byte* packed, const Head& head, const Writer& out, LineBlocks& blocks) {
    std::memcpy(packed, &head.fields, sizeof head.fields);
    std::memcpy(packed + 2, &head.textEnd, sizeof head.textEnd);
    packed[4] = head.lastRun;
    blocks.Take(kHeadBytes + out.Size());
    return packed;
}

// The text up to `textEnd`, blank behind it, and the runs that `forEachRun` gives, whatever the marks of the record.
template <typename ForEachRun>
Byte* PackWithRuns(const ScanLineRecord& record, std::size_t textEnd, ForEachRun forEachRun, LineBlocks& blocks) {
    const Byte* const source = reinterpret_cast<const Byte*>(&record);
    Byte* const packed = blocks.Room(kMaxBytes);
    Writer out(packed + kHeadBytes);
    Head head{};

    head.textEnd =
        static_cast<std::uint16_t>(LengthWithout(reinterpret_cast<const Byte*>(record.text.data()), textEnd, ' '));
    const std::size_t blanks =
        std::find_if(record.text.data(), record.text.data() + head.textEnd, [](char c) { return c != ' '; }) -
        record.text.data();
    if (blanks >= kFewestLeadingBlanks) {
        head.fields |= kLeadingBlanks;
        head.leadingBlanks = static_cast<Byte>(blanks);
        out.PutByte(head.leadingBlanks);
    }
    out.Put(record.text.data() + head.leadingBlanks, head.TextBytes());

    head.lastRun = PutRuns(out, forEachRun);

    // Mostly the text ends with its last character.
    if (record.textLength != head.textEnd) {
        head.fields |= kOwnTextLength;
        out.Put(&record.textLength, sizeof record.textLength);
    }
    PackFields(source, out, head.fields, kHeadFieldIndexes);
    if (HasAnyByte(source + kTailAt, kTailBytes)) {
        PackFields(source, out, head.fields, kTailFieldIndexes);
    }

    return Close(packed, head, out, blocks);
}

}  // namespace

PackedLine PackedLine::Pack(const ScanLineRecord& record, LineBlocks& blocks) {
    const auto searchRuns = [&marks = record.marks](auto visit) {
        // Most lines have a few long runs, which are followed fastest; the first one tells.
        const int firstEnd = LineMarkRunEnd(marks, 0);
        if (firstEnd >= kLongFirstRun) {
            for (int first = 0, end = firstEnd; first < kScanLineColumns; first = end) {
                end = first == 0 ? firstEnd : LineMarkRunEnd(marks, first);
                visit(first, end - first, marks[first]);
            }
            return;
        }
        const LineMarkRunStarts starts = FindLineMarkRunStarts(marks);
        int first = 0;
        for (std::size_t word = 0; word < starts.size(); ++word) {
            // The start of column 0 is no end.
            for (std::uint64_t bits = starts[word] & (word == 0 ? ~std::uint64_t{1} : ~std::uint64_t{0}); bits != 0;
                 bits &= bits - 1) {
                const int end = static_cast<int>(word * 64) + std::countr_zero(bits);
                visit(first, end - first, marks[first]);
                first = end;
            }
        }
        visit(first, kScanLineColumns - first, marks[first]);
    };
    return PackedLine(PackWithRuns(record, record.text.size(), searchRuns, blocks));
}

PackedLine PackedLine::Pack(const ComposedLine& line, LineBlocks& blocks) {
    const auto knownRuns = [&runs = line.runs](auto visit) { runs.ForEach(visit); };
    const auto textEnd = static_cast<std::size_t>(std::clamp(line.record.textLength, 0, kScanLineColumns));
    return PackedLine(PackWithRuns(line.record, textEnd, knownRuns, blocks));
}

PackedLine PackedLine::MovedWithin(LineBlocks& blocks) const {
    return PackedLine(blocks.Move(m_bytes, Size()));
}

void PackedLine::GiveBackTo(LineBlocks& blocks) const {
    blocks.GiveBack(m_bytes, Size());
}

std::size_t PackedLine::Size() const {
    Reader in(m_bytes);
    const Head head = TakeHead(in);
    in.Skip(head.TextBytes() + (head.lastRun + 1) * kRunBytes);
    if ((head.fields & kOwnTextLength) != 0) {
        in.Skip(sizeof ScanLineRecord::textLength);
    }
    SkipFields(in, head.fields, kFieldIndexes);
    return static_cast<std::size_t>(in.Position() - m_bytes);
}

int PackedLine::Unpack(ScanLineRecord& record) const {
    // The marks and fields are cleared and the text blanked before the bytes are read into them.
    Byte* const target = reinterpret_cast<Byte*>(&record);
    constexpr std::size_t kTextAt = offsetof(ScanLineRecord, text);
    static_assert(kTextAt + sizeof record.text == kTailAt);
#if defined(__SSE2__)
    FillBytes<kTextAt>(target, _mm_setzero_si128());
    FillBytes<sizeof record.text>(target + kTextAt, _mm_set1_epi8(' '));
    FillBytes<kTailBytes>(target + kTailAt, _mm_setzero_si128());
#else
    std::memset(target, 0, kTextAt);
    record.text.fill(' ');
    std::memset(target + kTailAt, 0, kTailBytes);
#endif

    Reader in(m_bytes);
    const Head head = TakeHead(in);
    in.Take(record.text.data() + head.leadingBlanks, head.TextBytes());

    int markedColumns = 0;
    for (int first = 0, run = 0; run <= head.lastRun; ++run) {
        std::uint16_t code;
        in.Take(&code, sizeof code);
        const int length = in.TakeByte() + 1;
        if (code != 0) {
            FillLineMarks(record.marks, first, length, static_cast<ScanMarkCode>(code));
            markedColumns = first + length;
        }
        first += length;
    }

    if ((head.fields & kOwnTextLength) != 0) {
        in.Take(&record.textLength, sizeof record.textLength);
    } else {
        record.textLength = head.textEnd;
    }
    UnpackFields(in, target, head.fields, kFieldIndexes);
    return markedColumns;
}

void PackedLine::UnpackHead(ScanLineHead& head) const {
    Reader in(m_bytes);
    std::uint16_t fields = 0;
    std::uint16_t textEnd = 0;
    in.Take(&fields, sizeof fields);
    in.Take(&textEnd, sizeof textEnd);
    const Byte lastRun = in.TakeByte();
    in.Skip((fields & kLeadingBlanks) != 0 ? textEnd - in.TakeByte() : textEnd);

    // Every line has a first run, and it begins at column 1.
    std::uint16_t firstCode = 0;
    in.Take(&firstCode, sizeof firstCode);
    head.firstMark = static_cast<ScanMarkCode>(firstCode);
    in.Skip(kRunBytes - sizeof firstCode + lastRun * kRunBytes);
    if ((fields & kOwnTextLength) != 0) {
        in.Skip(sizeof ScanLineRecord::textLength);
    }

    head.quantity = 0;
    head.cacheState = 0;
    head.lineFlags = ScanLineFlags::None;
    TakeHeadField<0>(in, fields, head.quantity);
    TakeHeadField<kCacheStateField>(in, fields, head.cacheState);
    TakeHeadField<2>(in, fields, head.lineFlags);
}

void PackedLine::UnpackMarks(LineMarkRuns& runs) const {
    Reader in(m_bytes);
    const Head head = TakeHead(in);
    in.Skip(head.TextBytes());
    runs.Clear();
    for (int first = 0, run = 0; run <= head.lastRun; ++run) {
        std::uint16_t code;
        in.Take(&code, sizeof code);
        const int length = in.TakeByte() + 1;
        runs.Add(first, length, static_cast<ScanMarkCode>(code));
        first += length;
    }
}

PackedLine PackedLine::WithMarks(const LineMarkRuns& runs, std::uint32_t keptCacheState, LineBlocks& blocks) const {
    Reader in(m_bytes);
    Head head = TakeHead(in);
    // The number of leading blanks and the text, which are copied as they are.
    const std::size_t textBytes = static_cast<std::size_t>(in.Position() - m_bytes) - kHeadBytes + head.TextBytes();
    in.Skip(head.TextBytes() + (head.lastRun + 1) * kRunBytes);
    // Behind the runs: the text's own length and the quantity, cacheState, and the other fields.
    const Byte* const lengthAndQuantity = in.Position();
    if ((head.fields & kOwnTextLength) != 0) {
        in.Skip(sizeof ScanLineRecord::textLength);
    }
    SkipField<0>(in, head.fields);
    Byte* const cacheStateAt = m_bytes + (in.Position() - m_bytes);
    constexpr std::uint16_t kCacheStateBit = 1U << kCacheStateField;
    const bool hasCacheState = (head.fields & kCacheStateBit) != 0;
    std::uint32_t cacheState = 0;
    if (hasCacheState) {
        in.Take(&cacheState, sizeof cacheState);
        cacheState &= keptCacheState;
    }
    const Byte* const otherFields = in.Position();
    SkipFields(in, head.fields, kFieldIndexesBehindCacheState);
    const Byte* const end = in.Position();

    std::array<Byte, kScanLineColumns * kRunBytes> runBytes;
    Writer runsOut(runBytes.data());
    const Byte lastRun = PutRuns(runsOut, [&runs](auto visit) { runs.ForEach(visit); });

    // As many runs, and a cacheState that is kept: the bytes stay where they are.
    if (lastRun == head.lastRun && (cacheState != 0 || !hasCacheState)) {
        std::memcpy(m_bytes + kHeadBytes + textBytes, runBytes.data(), runsOut.Size());
        if (hasCacheState) {
            std::memcpy(cacheStateAt, &cacheState, sizeof cacheState);
        }
        return *this;
    }
    Byte* const packed = blocks.Room(kMaxBytes);
    Writer out(packed + kHeadBytes);
    out.Put(m_bytes + kHeadBytes, textBytes);
    out.Put(runBytes.data(), runsOut.Size());
    out.Put(lengthAndQuantity, static_cast<std::size_t>(cacheStateAt - lengthAndQuantity));
    // A field that is left zero is not kept.
    if (cacheState != 0) {
        out.Put(&cacheState, sizeof cacheState);
    } else {
        head.fields &= ~kCacheStateBit;
    }
    out.Put(otherFields, static_cast<std::size_t>(end - otherFields));
    head.lastRun = lastRun;
    return PackedLine(Close(packed, head, out, blocks));
}
