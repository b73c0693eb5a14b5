#include "lvmodel/values/packed_markup.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/os/code_page.h"

// The packed bytes are the size of the markup, as a count, and a row of steps: a byte below kLiteral is a tag of kTags;
// kLiteral is followed by a count and that many bytes as they stand; kShortRun and kLongRun are followed by the offset
// and the length of the characters in that plain part, which stand in the markup in UTF-8. Counts take seven bits a
// byte, the lowest first.

namespace markup_pack {
namespace {

using Byte = unsigned char;

// The tags of descriptions, labels and remarks as the files and this program write them; "<p><span>" and
// "</span></p>", which stand around most lines, take a step each.
constexpr std::string_view kTags[] = {
    "<p><span>",
    "</span></p>",
    "<p>",
    "</p>",
    "<span>",
    "</span>",
    "<br/>",
    "<p/>",
    "<Text>",
    "</Text>",
    "<Description>",
    "</Description>",
    "<CompleteText>",
    "</CompleteText>",
    "<DetailTxt>",
    "</DetailTxt>",
    "<OutlineText>",
    "</OutlineText>",
    "<OutlTxt>",
    "</OutlTxt>",
    "<TextOutlTxt>",
    "</TextOutlTxt>",
    "<LblTx>",
    "</LblTx>",
    "<AddText>",
    "</AddText>",
    "<OutlineAddText>",
    "</OutlineAddText>",
    "<DetailAddText>",
    "</DetailAddText>",
    "<div>",
    "</div>",
};
constexpr Byte kPSpanOpen = 0;
constexpr Byte kSpanPClose = 1;
constexpr Byte kPOpen = 2;
constexpr Byte kPClose = 3;
constexpr Byte kSpanOpen = 4;
constexpr Byte kSpanClose = 5;

constexpr Byte kDescriptionShape = 0xFC;
constexpr Byte kLiteral = 0xFD;
constexpr Byte kShortRun = 0xFE;
constexpr Byte kLongRun = 0xFF;
static_assert(std::size(kTags) < kDescriptionShape);

// The shape of most descriptions: a paragraph of one span for each line of the long text, then the same for the short
// text. Markup of that shape is packed as one step.
constexpr std::string_view kShapeHead = "<Description><CompleteText><DetailTxt><Text>";
constexpr std::string_view kShapeMiddle = "</Text></DetailTxt><OutlineText><OutlTxt><TextOutlTxt>";
constexpr std::string_view kShapeTail = "</TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description>";
constexpr std::string_view kLineHead = "<p><span>";
constexpr std::string_view kLineTail = "</span></p>";

// Packing pays where it frees at least a block of the heap's smallest size.
constexpr std::size_t kLeastSaving = 32;

constexpr std::size_t kLongestTag = 17;
static_assert(std::ranges::all_of(kTags, [](std::string_view tag) { return tag.size() <= kLongestTag; }));

// Each tag with room behind it, so that it is copied in one piece of constant size.
struct PaddedTag {
    std::array<char, 24> bytes{};
    std::uint8_t size = 0;
};
constexpr std::array<PaddedTag, std::size(kTags)> kPaddedTags = [] {
    std::array<PaddedTag, std::size(kTags)> padded{};
    for (std::size_t tag = 0; tag < std::size(kTags); ++tag) {
        std::ranges::copy(kTags[tag], padded[tag].bytes.begin());
        padded[tag].size = static_cast<std::uint8_t>(kTags[tag].size());
    }
    return padded;
}();
// Slack behind the markup that Unpack writes, for the pieces of constant size.
constexpr std::size_t kSlack = 32;

// The tags by their length and the characters behind the bracket and before the last; open addressing.
constexpr std::size_t kSlots = 128;
constexpr std::size_t SlotOf(std::size_t size, char second, char beforeLast) {
    return (size * 37 + static_cast<Byte>(second) * 5 + static_cast<Byte>(beforeLast)) % kSlots;
}
constexpr std::array<Byte, kSlots> kSlotTags = [] {
    std::array<Byte, kSlots> slots{};
    slots.fill(kLiteral);
    for (std::size_t tag = 0; tag < std::size(kTags); ++tag) {
        const std::string_view name = kTags[tag];
        std::size_t slot = SlotOf(name.size(), name[1], name[name.size() - 2]);
        while (slots[slot] != kLiteral) {
            slot = (slot + 1) % kSlots;
        }
        slots[slot] = static_cast<Byte>(tag);
    }
    return slots;
}();

using Word = std::uint64_t;
constexpr Word kHighBits = 0x8080808080808080;

Word LoadWord(const char* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint32_t LoadHalf(const char* bytes) {
    std::uint32_t half;
    std::memcpy(&half, bytes, sizeof half);
    return half;
}

// Whether the bytes are the same; for the few bytes of a tag, in two loads that may overlap.
bool SameBytes(const char* left, const char* right, std::size_t size) {
    if (size >= sizeof(Word)) {
        const std::size_t last = size - sizeof(Word);
        return size <= 2 * sizeof(Word) && LoadWord(left) == LoadWord(right) &&
               LoadWord(left + last) == LoadWord(right + last);
    }
    if (size >= sizeof(std::uint32_t)) {
        const std::size_t last = size - sizeof(std::uint32_t);
        return LoadHalf(left) == LoadHalf(right) && LoadHalf(left + last) == LoadHalf(right + last);
    }
    return std::memcmp(left, right, size) == 0;
}

// The index in kTags of the tag; kLiteral for another one.
Byte FindTag(std::string_view tag) {
    if (tag.size() < 3 || tag.size() > kLongestTag) {
        return kLiteral;
    }
    for (std::size_t slot = SlotOf(tag.size(), tag[1], tag[tag.size() - 2]);; slot = (slot + 1) % kSlots) {
        const Byte found = kSlotTags[slot];
        if (found == kLiteral || (kPaddedTags[found].size == tag.size() &&
                                  SameBytes(kPaddedTags[found].bytes.data(), tag.data(), tag.size()))) {
            return found;
        }
    }
}

// Whether the text begins with the tag.
bool StartsWith(std::string_view text, Byte tag) {
    return text.size() >= kPaddedTags[tag].size &&
           SameBytes(text.data(), kPaddedTags[tag].bytes.data(), kPaddedTags[tag].size);
}

char* PutCount(char* out, std::size_t count) {
    for (; count >= 0x80; count >>= 7) {
        *out++ = static_cast<char>(count | 0x80);
    }
    *out++ = static_cast<char>(count);
    return out;
}

std::size_t CountSize(std::size_t count) {
    std::size_t size = 1;
    for (; count >= 0x80; count >>= 7) {
        ++size;
    }
    return size;
}

std::size_t TakeCount(const Byte*& at) {
    std::size_t count = 0;
    for (int shift = 0;; shift += 7) {
        const Byte byte = *at++;
        count |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (byte < 0x80) {
            return count;
        }
    }
}

// How long `run` and `plain` begin with the same characters of ASCII, which are the same in both encodings.
std::size_t SameAscii(const char* run, const char* plain, std::size_t size) {
    std::size_t at = 0;
    while (at + sizeof(Word) <= size) {
        const Word plainWord = LoadWord(plain + at);
        if (const Word differs = (LoadWord(run + at) ^ plainWord) | (plainWord & kHighBits); differs != 0) {
            return at + static_cast<std::size_t>(std::countr_zero(differs)) / 8;  // the bytes lie low first
        }
        at += sizeof(Word);
    }
    while (at < size && run[at] == plain[at] && static_cast<Byte>(plain[at]) < 0x80) {
        ++at;
    }
    return at;
}

// How many characters of `plain` from `from` on are `run` in UTF-8; 0 where they are not.
std::size_t MatchingCharacters(std::string_view run, std::string_view plain, std::size_t from) {
    std::size_t at = from;
    std::size_t matched = 0;
    for (;;) {
        const std::size_t same =
            SameAscii(run.data() + matched, plain.data() + at, std::min(run.size() - matched, plain.size() - at));
        matched += same;
        at += same;
        if (matched == run.size()) {
            return at - from;
        }
        if (at == plain.size() || static_cast<Byte>(plain[at]) < 0x80) {
            return 0;
        }
        char utf8[3];
        const auto size = static_cast<std::size_t>(PutAnsiAsUtf8(plain[at++], utf8) - utf8);
        if (run.size() - matched < size || std::memcmp(run.data() + matched, utf8, size) != 0) {
            return 0;
        }
        matched += size;
    }
}

// Writes the plain characters in UTF-8, ASCII a word at a time, and may write up to a word beyond its end.
char* PutPlain(std::string_view plain, char* out) {
    const char* at = plain.data();
    const char* const end = at + plain.size();
    while (end - at >= static_cast<std::ptrdiff_t>(sizeof(Word))) {
        const Word word = LoadWord(at);
        std::memcpy(out, &word, sizeof word);
        if (const Word high = word & kHighBits; high != 0) {
            const auto ascii = static_cast<std::size_t>(std::countr_zero(high)) / 8;
            out = PutAnsiAsUtf8(at[ascii], out + ascii);
            at += ascii + 1;
        } else {
            out += sizeof(Word);
            at += sizeof(Word);
        }
    }
    for (; at < end; ++at) {
        if (static_cast<Byte>(*at) < 0x80) {
            *out++ = *at;
        } else {
            out = PutAnsiAsUtf8(*at, out);
        }
    }
    return out;
}

// Takes the bytes from the start of the markup where it begins with them.
bool TakeBytes(std::string_view& markup, std::string_view bytes) {
    if (markup.size() < bytes.size() ||
        !(bytes.size() <= 2 * sizeof(Word) ? SameBytes(markup.data(), bytes.data(), bytes.size())
                                           : std::memcmp(markup.data(), bytes.data(), bytes.size()) == 0)) {
        return false;
    }
    markup.remove_prefix(bytes.size());
    return true;
}

// Takes the plain characters, in UTF-8, from the start of the markup where it begins with them.
bool TakePlain(std::string_view& markup, std::string_view plain) {
    std::size_t at = 0;
    std::size_t taken = 0;
    for (;;) {
        const std::size_t same =
            SameAscii(markup.data() + at, plain.data() + taken, std::min(markup.size() - at, plain.size() - taken));
        at += same;
        taken += same;
        if (taken == plain.size()) {
            markup.remove_prefix(at);
            return true;
        }
        if (static_cast<Byte>(plain[taken]) < 0x80) {
            return false;
        }
        char utf8[3];
        const auto size = static_cast<std::size_t>(PutAnsiAsUtf8(plain[taken++], utf8) - utf8);
        if (markup.size() - at < size || std::memcmp(markup.data() + at, utf8, size) != 0) {
            return false;
        }
        at += size;
    }
}

// Calls `line` for each line of the plain part, which a line feed ends, as does the part's end.
template <class Line>
bool EachLine(std::string_view plain, Line line) {
    while (!plain.empty()) {
        const std::size_t feed = plain.find('\n');
        if (!line(plain.substr(0, feed))) {
            return false;
        }
        plain.remove_prefix(feed == std::string_view::npos ? plain.size() : feed + 1);
    }
    return true;
}

bool HasDescriptionShape(std::string_view markup, PlainParts plain) {
    const auto takeLines = [&markup](std::string_view part) {
        return EachLine(part, [&markup](std::string_view line) {
            return TakeBytes(markup, kLineHead) && TakePlain(markup, line) && TakeBytes(markup, kLineTail);
        });
    };
    return TakeBytes(markup, kShapeHead) && takeLines(plain.longText) && TakeBytes(markup, kShapeMiddle) &&
           takeLines(plain.shortText) && markup == kShapeTail;
}

char* PutBytes(std::string_view bytes, char* out) {
    std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

char* PutDescriptionShape(PlainParts plain, char* out) {
    const auto putLines = [&out](std::string_view part) {
        EachLine(part, [&out](std::string_view line) {
            out = PutBytes(kLineTail, PutPlain(line, PutBytes(kLineHead, out)));
            return true;
        });
    };
    out = PutBytes(kShapeHead, out);
    putLines(plain.longText);
    out = PutBytes(kShapeMiddle, out);
    putLines(plain.shortText);
    return PutBytes(kShapeTail, out);
}

class Packer {
public:
    Packer(char* out, PlainParts plain) : m_out(out), m_parts{plain.longText, plain.shortText} {}

    char* End() {
        Flush();
        return m_out;
    }

    void Tag(Byte tag) {
        Flush();
        *m_out++ = static_cast<char>(tag);
    }

    // Bytes that follow those of the literal before, if any.
    void Literal(std::string_view bytes) {
        m_literal = m_literal.empty() ? bytes : std::string_view(m_literal.data(), m_literal.size() + bytes.size());
    }

    // A run of characters, taken from a plain part where it stands there next and its step is shorter.
    void Run(std::string_view run) {
        constexpr std::size_t kShortestTaken = 4;
        if (run.size() < kShortestTaken) {
            Literal(run);
            return;
        }
        for (std::size_t part = 0; part < m_parts.size(); ++part) {
            std::size_t& from = m_next[part];
            const std::string_view plain = m_parts[part];
            while (from < plain.size() && plain[from] == '\n') {
                ++from;
            }
            if (const std::size_t length = MatchingCharacters(run, plain, from);
                length > 0 && 1 + CountSize(from) + CountSize(length) < run.size()) {
                Flush();
                *m_out++ = static_cast<char>(part == 0 ? kLongRun : kShortRun);
                m_out = PutCount(PutCount(m_out, from), length);
                from += length;
                return;
            }
        }
        Literal(run);
    }

private:
    void Flush() {
        if (!m_literal.empty()) {
            *m_out++ = static_cast<char>(kLiteral);
            m_out = PutCount(m_out, m_literal.size());
            std::memcpy(m_out, m_literal.data(), m_literal.size());
            m_out += m_literal.size();
            m_literal = {};
        }
    }

    char* m_out;
    std::array<std::string_view, 2> m_parts;  // long, then short
    std::array<std::size_t, 2> m_next{};
    std::string_view m_literal;
};

}  // namespace

std::string Pack(std::string_view markup, PlainParts plain) {
    if (markup.size() < 2 * kLeastSaving && !markup.starts_with(kShapeHead)) {
        return {};
    }
    // A tag takes a byte, a run of the plain form fewer bytes than it has, and a literal a count more than its bytes;
    // each of these follows a tag or a run, so the steps take far less than twice the markup.
    thread_local std::string room;
    if (room.size() < 2 * markup.size() + kLeastSaving) {
        room.resize(2 * markup.size() + kLeastSaving);
    }
    char* const begin = room.data();
    char* const steps = PutCount(begin, markup.size());
    if (markup.starts_with(kShapeHead) && HasDescriptionShape(markup, plain)) {
        *steps = static_cast<char>(kDescriptionShape);
        return {begin, steps + 1};
    }
    if (markup.size() < 2 * kLeastSaving) {
        return {};
    }
    Packer packer(steps, plain);
    const char* const text = markup.data();
    const std::size_t size = markup.size();
    std::size_t at = 0;
    while (at < size) {
        if (text[at] != '<') {
            const void* found = std::memchr(text + at, '<', size - at);
            const std::size_t end = found ? static_cast<const char*>(found) - text : size;
            packer.Run(markup.substr(at, end - at));
            at = end;
            continue;
        }
        std::size_t close = at + 1;
        while (close < size && text[close] != '>') {
            ++close;
        }
        if (close == size) {
            packer.Literal(markup.substr(at));
            break;
        }
        const std::string_view tag = markup.substr(at, close + 1 - at);
        Byte found = FindTag(tag);
        at = close + 1;
        if (found == kPOpen && StartsWith(markup.substr(at), kSpanOpen)) {
            found = kPSpanOpen;
            at += kTags[kSpanOpen].size();
        } else if (found == kSpanClose && StartsWith(markup.substr(at), kPClose)) {
            found = kSpanPClose;
            at += kTags[kPClose].size();
        }
        if (found == kLiteral) {
            packer.Literal(tag);
        } else {
            packer.Tag(found);
        }
    }
    const std::size_t packed = static_cast<std::size_t>(packer.End() - begin);
    if (packed + kLeastSaving > markup.size()) {
        return {};
    }
    return {begin, packed};
}

std::string Unpack(std::string_view packed, PlainParts plain) {
    const std::array<std::string_view, 2> parts{plain.shortText, plain.longText};
    const auto* at = reinterpret_cast<const Byte*>(packed.data());
    const auto* const end = at + packed.size();
    const std::size_t size = TakeCount(at);
    std::string markup(size + kSlack, '\0');
    char* out = markup.data();
    while (at < end) {
        const Byte step = *at++;
        if (step < kDescriptionShape) {
            std::memcpy(out, kPaddedTags[step].bytes.data(), sizeof(PaddedTag::bytes));
            out += kPaddedTags[step].size;
        } else if (step == kDescriptionShape) {
            out = PutDescriptionShape(plain, out);
        } else if (step == kLiteral) {
            const std::size_t count = TakeCount(at);
            std::memcpy(out, at, count);
            out += count;
            at += count;
        } else {
            const std::size_t from = TakeCount(at);
            out = PutPlain(parts[step - kShortRun].substr(from, TakeCount(at)), out);
        }
    }
    markup.resize(size);
    return markup;
}

}  // namespace markup_pack
