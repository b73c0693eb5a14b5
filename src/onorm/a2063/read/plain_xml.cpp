#include "onorm/a2063/read/plain_xml.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/xml/stream/xml_declaration.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace std::string_view_literals;

namespace onorm_xml {
namespace {

// Below Xerces' own limit of nesting, which it reports in its way.
constexpr std::size_t kMaxDepth = 900;
constexpr std::size_t kChunk = 256 * 1024;
constexpr std::u16string_view kXmlnsUri = u"http://www.w3.org/2000/xmlns/";
constexpr std::u16string_view kXmlUri = u"http://www.w3.org/XML/1998/namespace";
constexpr std::u16string_view kInstanceUri = u"http://www.w3.org/2001/XMLSchema-instance";
constexpr std::size_t kNoColon = std::string_view::npos;

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

constexpr bool IsNameStart(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

constexpr std::array<bool, 256> kNameChar = [] {
    std::array<bool, 256> name{};
    for (int c = 0; c < 256; ++c) {
        name[c] = IsNameStart(static_cast<unsigned char>(c)) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }
    return name;
}();

bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

void AppendChar(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

// The bytes of plain ASCII text: no markup or reference sign, no closing bracket, no quote of a value, no line end
// or other control character but the line feed and the tab, and no byte of a longer character.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) {
        plain[c] = c != '<' && c != '&' && c != ']' && c != '"' && c != '\'';
    }
    plain['\n'] = plain['\t'] = true;
    return plain;
}();

#if defined(__SSE2__)
// The bytes of sixteen that are not plain ASCII, as bits. Below the blank as signed bytes are the controls and every
// byte of a longer character, but the line feed and the tab; the ampersand and the apostrophe differ in their lowest
// bit alone.
unsigned PlainStops(__m128i bytes) {
    const __m128i layout =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')));
    const __m128i stops = _mm_or_si128(
        _mm_or_si128(_mm_andnot_si128(layout, _mm_cmplt_epi8(bytes, _mm_set1_epi8(' '))),
                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8('<'))),
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(']')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'))),
                     _mm_cmpeq_epi8(_mm_or_si128(bytes, _mm_set1_epi8(1)), _mm_set1_epi8('\''))));
    return static_cast<unsigned>(_mm_movemask_epi8(stops));
}
#endif

// The end of the run of plain ASCII at `p`: the first byte that needs a closer look. Sixteen bytes are tested at
// once where they can be.
const char* PlainRunEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    while (end - p >= 16) {
        if (const unsigned found = PlainStops(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)))) {
            return p + std::countr_zero(found);
        }
        p += 16;
    }
#endif
    while (p < end && kPlain[static_cast<unsigned char>(*p)]) {
        ++p;
    }
    return p;
}

// Widens the plain ASCII at `p` and the characters of two bytes among it, such as the umlauts, into `to`; both move
// past them, up to `stop` or the first byte that needs a closer look. Sixteen bytes go at once where they can, and
// sixteen characters may be written where fewer are taken: `to` has room for a character of each byte up to `stop`.
void WidenPlainText(const char*& p, const char* stop, char16_t*& to) {
    for (;;) {
#if defined(__SSE2__)
        while (stop - p >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpackhi_epi8(bytes, _mm_setzero_si128()));
            if (const unsigned found = PlainStops(bytes)) {
                const int plain = std::countr_zero(found);
                p += plain;
                to += plain;
                break;
            }
            p += 16;
            to += 16;
        }
#endif
        while (p < stop && kPlain[static_cast<unsigned char>(*p)]) {
            *to++ = static_cast<char16_t>(*p++);
        }
        const auto c = static_cast<unsigned char>(p < stop ? *p : 0);
        if (c < 0xC2 || c > 0xDF || stop - p < 2 || (static_cast<unsigned char>(p[1]) & 0xC0) != 0x80) {
            return;
        }
        *to++ = static_cast<char16_t>((c & 0x1F) << 6 | (static_cast<unsigned char>(p[1]) & 0x3F));
        p += 2;
    }
}

// The bytes that a text whose content is only checked passes over as they come: those of plain ASCII text, either
// quote, and the line ends.
constexpr std::array<bool, 256> kPassed = [] {
    std::array<bool, 256> passed = kPlain;
    passed['"'] = passed['\''] = passed['\r'] = true;
    return passed;
}();

// The end of the run of such bytes at `p`, sixteen at a time where they can be.
const char* PassedRunEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i layout = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'))),
            _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
        const __m128i stops = _mm_or_si128(
            _mm_or_si128(_mm_andnot_si128(layout, _mm_cmplt_epi8(bytes, _mm_set1_epi8(' '))),
                         _mm_cmpeq_epi8(bytes, _mm_set1_epi8('<'))),
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(']'))));
        if (const auto found = static_cast<unsigned>(_mm_movemask_epi8(stops))) {
            return p + std::countr_zero(found);
        }
        p += 16;
    }
#endif
    while (p < end && kPassed[static_cast<unsigned char>(*p)]) {
        ++p;
    }
    return p;
}

// The end of the run of blanks, tabs and line ends at `p`: the indentation between elements, sixteen bytes at a time.
const char* SpaceRunEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i spaces = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'))));
        const auto others = ~static_cast<unsigned>(_mm_movemask_epi8(spaces)) & 0xFFFF;
        if (others != 0) {
            return p + std::countr_zero(others);
        }
        p += 16;
    }
#endif
    while (p < end && IsSpace(*p)) {
        ++p;
    }
    return p;
}

// Passes over the run of plain ASCII at `p`, or appends it. Inside a value a tab or a line feed is a blank.
void SkipPlainRun(const char*& p, const char* end) {
    p = PlainRunEnd(p, end);
}

void AppendPlainRun(const char*& p, const char* end, std::u16string& out, bool inValue) {
    const char* from = p;
    p = PlainRunEnd(p, end);
    const std::size_t had = out.size();
    out.resize(had + static_cast<std::size_t>(p - from));
    char16_t* to = out.data() + had;
    if (inValue) {
        for (; from < p; ++from) {
            *to++ = *from == '\n' || *from == '\t' ? u' ' : static_cast<char16_t>(*from);
        }
        return;
    }
    WidenAscii(from, p, to);
}

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

// What a step found: it took `taken` bytes, it needs more of the file, or the file is not one for this reader.
enum class Step { kTaken, kMore, kLeave };

// An element of the common shape of a position's properties.
struct ShapeName;

}  // namespace

// The names and namespaces that it meets stay with it from file to file, and from part to part.
class PlainXmlReader::Reader {
public:
    bool ReadFile(const std::filesystem::path& file, CVunXmlTreeBuilder& tree, const PlainXmlParts& onPart) {
        Start(tree, 0);
        m_rootBindings.clear();
        m_file = os::Descriptor::Open(file, O_RDONLY);
        m_hasSource = static_cast<bool>(m_file);
        m_onPart = onPart ? &onPart : nullptr;
        const bool read = Run();
        m_file = {};
        // The parts read again take their bytes elsewhere: the room of the file goes back.
        std::string().swap(m_buffer);
        return read;
    }

    // An element alone, under one whose namespace it inherits.
    bool ReadPart(std::string& bytes, const CVunXmlElement* under, const char16_t* uri, CVunXmlTreeBuilder& tree,
                  PlainProperties* shape) {
        tree.NewTree(under);
        Start(tree, 1);
        m_atEnd = m_hasSource = true;
        const char16_t* within = InternedPartUri(uri);
        if (shape) {
            if (ReadPlainProperties(bytes, within, *shape)) {
                shape->read = true;
                return true;
            }
            shape->Clear();
            tree.NewTree(under);
            Start(tree, 1);
            m_atEnd = m_hasSource = true;
        }
        if (BuildPlainPart(bytes, within)) {
            return true;
        }
        // What it leaves the steps read into a tree of their own.
        tree.NewTree(under);
        Start(tree, 1);
        m_buffer.swap(bytes);
        m_end = m_buffer.size();
        m_atEnd = m_hasSource = true;
        m_open.push_back({{}, {}, within, 0});
        m_bindings = m_rootBindings;
        const bool read = Run();
        m_buffer.swap(bytes);
        return read;
    }

private:
    void Start(CVunXmlTreeBuilder& tree, std::size_t floor) {
        m_tree = &tree;
        m_onPart = nullptr;
        m_end = 0;
        m_base = 0;
        m_at = 0;
        m_atEnd = false;
        m_floor = floor;
        m_skip = 0;
        m_part = nullptr;
        m_open.clear();
        m_bindings.clear();
        m_rootDone = false;
    }
    bool Run();

    // ---- Bytes ----
    std::string_view Rest() const { return std::string_view(m_buffer.data() + m_at, m_end - m_at); }
    bool Fill();

    // ---- Characters, into `out`: one character at `p`, which moves past it ----
    Step Character(const char*& p, const char* end, std::u16string& out, bool inValue);
    Step Reference(const char*& p, const char* end, std::u16string& out);

    // ---- Steps ----
    Step Declaration();
    Step Text();
    Step StartTag();
    Step EndTag();
    Step Comment();
    Step CharacterData();
    // A name with at most one colon, which parts its prefix from its local name; `colon` comes as kNoColon and
    // stays so where it has none.
    Step Name(const char*& p, const char* end, std::string_view& name, std::size_t& colon);
    Step LocalPart(const char*& p, const char* end, std::size_t at, std::size_t& colon);
    // The namespaces of the element's name and attributes, as far as this reader is sure of them as Xerces is.
    bool Resolve(std::string_view name, std::size_t colon, std::size_t count, const char16_t*& uri,
                 const char16_t*& within);
    const char16_t* Bound(std::string_view prefix) const;
    const char16_t* Interned(std::u16string_view uri);
    // A name as the file has it and as the tree takes it, with the name that the tree's elements last took of it.
    struct WideName {
        std::u16string text;
        mutable const char16_t* uri = nullptr;
        mutable const CVunXmlName* tree = nullptr;
        mutable std::int8_t layoutUnread = -1;  // not yet known
    };
    using NameEntry = std::pair<const std::string, WideName>;
    const NameEntry& Wide(std::string_view name);
    // The name in the tree of an element or attribute: the qualified name, its local part, and its namespace.
    const CVunXmlName& TreeName(const NameEntry& name, std::size_t colon, const char16_t* uri);
    void Emit(const NameEntry& name, std::size_t colon, const char16_t* uri, std::size_t count, bool isQualified,
              bool isEmpty);

    os::Descriptor m_file;
    CVunXmlTreeBuilder* m_tree = nullptr;
    const PlainXmlParts* m_onPart = nullptr;
    // The bytes read, up to m_end: the rest of it is room for the next read, which is not cleared first.
    std::string m_buffer;
    std::size_t m_end = 0;
    std::int64_t m_base = 0;  // where the buffer begins in the file
    std::size_t m_at = 0;
    bool m_atEnd = false;
    bool m_hasSource = false;
    std::size_t m_floor = 0;  // the elements open around what is read
    // Inside the content of a part: the depth of its element, its start and the element in the tree.
    std::size_t m_skip = 0;
    std::int64_t m_partBegin = 0;
    const CVunXmlElement* m_part = nullptr;
    std::size_t m_taken = 0;  // of the step last run

    struct Open {
        std::string_view name;      // in m_names' keys
        std::string_view local;     // of the name
        const char16_t* uri;        // of unprefixed names within
        std::size_t bindings;       // of prefixes in scope around the element
        bool layoutUnread = false;  // see LayoutUnread
    };
    std::vector<Open> m_open;
    // The prefixes in scope, the innermost last, and those that the document element declares: a part is read
    // again in these.
    struct Binding {
        std::string prefix;
        const char16_t* uri;
    };
    std::vector<Binding> m_bindings;
    std::vector<Binding> m_rootBindings;
    bool m_rootDone = false;
    std::unordered_map<std::string, WideName, NameHash, std::equal_to<>> m_names;
    const NameEntry* m_recentNames[128] = {};
    // The names of start tags last met, by the four bytes after the '<': a start tag that begins with a known name
    // and ends it there is read without passing over the name and looking it up again.
    struct StartName {
        std::uint32_t head = 0;
        const NameEntry* name = nullptr;
    };
    std::array<StartName, 64> m_startNames{};
    const NameEntry* KnownStartName(const char* p, const char* end, std::uint32_t& head);
    // The content of the part just begun and its end tag, checked in one pass where it holds nothing that needs a
    // closer look: elements without attributes or prefixes, texts, and references. The end of its end tag, or null
    // where the content holds anything else or runs past the bytes at hand; the steps then check it as before.
    const char* SkipPlainPart(const char* p, const char* end);
    // After the end tag of a part, which took `taken` bytes of the step.
    void EndPart(std::size_t taken);
    // A part read again whose start tag and content hold only what SkipPlainPart passes: built into the tree in one
    // pass, with the calls that the steps make of it, in the namespace `uri`. False where it holds anything else,
    // before or after the tree took some of it: the steps then read it into a new tree.
    bool BuildPlainPart(std::string_view bytes, const char16_t* uri);
    // One element of such a part at `p`, which moves past its end tag; with `built`, the element in the tree.
    bool BuildPlainElement(const char*& p, const char* end, const char16_t* uri, const CVunXmlElement** built);
    // The text at `p` up to `stop`, where a '<' lies, into m_text, as Text() takes it; false where it holds what
    // SkipPlainPart does not pass.
    bool TakeText(const char*& p, const char* stop, const char* end);
    // A start tag without attributes or prefix at `p`, and the end tag of `name`: `p` moves past them.
    // With `expected`, the name that it mostly is.
    static bool PlainStartTag(const char*& p, const char* end, std::string_view& name, bool& isEmpty,
                              std::string_view expected = {});
    static bool PlainEndTag(const char*& p, const char* end, std::string_view name);
    // The name of the next start tag of a part.
    const NameEntry& PartName(std::string_view name);
    // Whether the layout before the first child of an element of this name is left out of the tree: that of the
    // groups and positions and of their lists, whose texts no reader of the format takes, is the bulk of the tree's
    // texts.
    static bool LayoutUnread(const NameEntry& name, std::string_view local);
    std::size_t m_started = 0;
    std::array<const ShapeName*, 64> m_shapeNames{};
    // Properties of the common shape: false where they are of another, before or after the tree took their texts.
    bool ReadPlainProperties(std::string_view bytes, const char16_t* uri, PlainProperties& shape);
    bool ReadShapeContent(const char*& p, const char* end, std::string_view name, std::uint8_t within,
                          const char16_t* uri, PlainProperties& shape);
    // The namespace of a part, interned; parts mostly come in one namespace after another.
    const char16_t* InternedPartUri(const char16_t* uri);
    const char16_t* m_partUri = nullptr;
    // The names of the start tags of the part read last, in their order.
    std::array<const NameEntry*, 64> m_partNames{};
    // The names of the trees, which outlive them: by the name and its namespace.
    std::map<std::pair<const NameEntry*, const char16_t*>, CVunXmlName> m_treeNames;
    std::deque<std::u16string> m_uris;
    std::u16string m_text;
    std::vector<std::u16string> m_values;
    std::vector<std::string_view> m_attributeNames;
    std::vector<std::size_t> m_attributeColons;
    std::vector<const char16_t*> m_attributeUris;
    std::vector<CVunXmlTreeBuilder::NamedAttribute> m_attributes;
};

bool PlainXmlReader::Reader::Fill() {
    if (m_atEnd) {
        return false;
    }
    if (m_at > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_at, m_end - m_at);
        m_base += static_cast<std::int64_t>(m_at);
        m_end -= m_at;
        m_at = 0;
    }
    const std::size_t had = m_end;
    const std::size_t chunk = std::max(kChunk, had);
    if (m_buffer.size() < had + chunk) {
        m_buffer.resize(had + chunk);
    }
    const std::int64_t count = m_file.Read(m_buffer.data() + had, chunk);
    m_end = had + static_cast<std::size_t>(std::max<std::int64_t>(count, 0));
    m_atEnd = count <= 0 || static_cast<std::size_t>(count) < chunk;
    return count > 0 || had > 0;
}

Step PlainXmlReader::Reader::Character(const char*& p, const char* end, std::u16string& out, bool inValue) {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x80) {
        if (c == '\r') {
            // A line end is one line feed, whichever way the file writes it.
            if (p + 1 == end && !m_atEnd) {
                return Step::kMore;
            }
            p += p + 1 < end && p[1] == '\n' ? 2 : 1;
            out += inValue ? u' ' : u'\n';
            return Step::kTaken;
        }
        if (c < 0x20 && c != '\t' && c != '\n') {
            return Step::kLeave;
        }
        out += inValue && (c == '\t' || c == '\n') ? u' ' : static_cast<char16_t>(c);
        ++p;
        return Step::kTaken;
    }
    // Most are of two bytes, such as the umlauts: each of those is a character of XML.
    if (c >= 0xC2 && c <= 0xDF && end - p >= 2 && (static_cast<unsigned char>(p[1]) & 0xC0) == 0x80) {
        out += static_cast<char16_t>((c & 0x1F) << 6 | (static_cast<unsigned char>(p[1]) & 0x3F));
        p += 2;
        return Step::kTaken;
    }
    // Only the shortest form of each character counts, and no surrogate.
    std::size_t length = 0;
    char32_t value = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        value = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        value = c & 0x07;
    } else {
        return Step::kLeave;
    }
    if (static_cast<std::size_t>(end - p) < length) {
        return m_atEnd ? Step::kLeave : Step::kMore;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(p[i]);
        if ((next & 0xC0) != 0x80) {
            return Step::kLeave;
        }
        value = value << 6 | (next & 0x3F);
    }
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (value < smallest || (value >= 0xD800 && value <= 0xDFFF) || !IsXmlChar(value)) {
        return Step::kLeave;
    }
    AppendChar(out, value);
    p += length;
    return Step::kTaken;
}

Step PlainXmlReader::Reader::Reference(const char*& p, const char* end, std::u16string& out) {
    const std::string_view rest(p, static_cast<std::size_t>(end - p));
    const std::size_t semicolon = rest.substr(0, 12).find(';');
    if (semicolon == std::string_view::npos) {
        return rest.size() < 12 && !m_atEnd ? Step::kMore : Step::kLeave;
    }
    const std::string_view name = rest.substr(1, semicolon - 1);
    char32_t value = 0;
    if (name == "lt"sv) {
        value = '<';
    } else if (name == "gt"sv) {
        value = '>';
    } else if (name == "amp"sv) {
        value = '&';
    } else if (name == "quot"sv) {
        value = '"';
    } else if (name == "apos"sv) {
        value = '\'';
    } else if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 7) {
            return Step::kLeave;
        }
        for (const char d : digits) {
            const int digit = d >= '0' && d <= '9'          ? d - '0'
                              : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                              : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                            : -1;
            if (digit < 0) {
                return Step::kLeave;
            }
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        }
        if (!IsXmlChar(value)) {
            return Step::kLeave;
        }
    } else {
        // Entities of a document type, which this reader does not read.
        return Step::kLeave;
    }
    AppendChar(out, value);
    p += semicolon + 1;
    return Step::kTaken;
}

Step PlainXmlReader::Reader::Name(const char*& p, const char* end, std::string_view& name, std::size_t& colon) {
    const char* start = p;
    if (p == end) {
        return Step::kMore;
    }
    if (!IsNameStart(static_cast<unsigned char>(*p))) {
        return Step::kLeave;
    }
    while (++p < end && kNameChar[static_cast<unsigned char>(*p)]) {
    }
    if (p == end) {
        return m_atEnd ? Step::kLeave : Step::kMore;
    }
    if (*p == ':') [[unlikely]] {
        if (const Step step = LocalPart(p, end, static_cast<std::size_t>(p - start), colon); step != Step::kTaken) {
            return step;
        }
    }
    name = std::string_view(start, static_cast<std::size_t>(p - start));
    return Step::kTaken;
}

Step PlainXmlReader::Reader::LocalPart(const char*& p, const char* end, std::size_t at, std::size_t& colon) {
    colon = at;
    if (++p == end) {
        return m_atEnd ? Step::kLeave : Step::kMore;
    }
    if (!IsNameStart(static_cast<unsigned char>(*p))) {
        return Step::kLeave;
    }
    while (++p < end && kNameChar[static_cast<unsigned char>(*p)]) {
    }
    if (p == end) {
        return m_atEnd ? Step::kLeave : Step::kMore;
    }
    return *p == ':' ? Step::kLeave : Step::kTaken;
}

const PlainXmlReader::Reader::NameEntry& PlainXmlReader::Reader::Wide(std::string_view name) {
    // A file has few names, which come again and again: most are found by their length and their ends.
    const std::size_t slot =
        (name.size() * 7 + static_cast<unsigned char>(name.front()) * 3 + static_cast<unsigned char>(name.back())) %
        std::size(m_recentNames);
    const NameEntry*& recent = m_recentNames[slot];
    if (recent && recent->first == name) {
        return *recent;
    }
    auto found = m_names.find(name);
    if (found == m_names.end()) {
        found = m_names.emplace(std::string(name), WideName{.text = std::u16string(name.begin(), name.end())}).first;
    }
    recent = &*found;
    return *found;
}

// A name without a colon that the last start tag of these four bytes had, where the bytes give it whole.
const PlainXmlReader::Reader::NameEntry* PlainXmlReader::Reader::KnownStartName(const char* p, const char* end,
                                                                                std::uint32_t& head) {
    if (end - p < 4) {
        return nullptr;
    }
    std::memcpy(&head, p, sizeof head);
    const StartName& known = m_startNames[(head * 0x9E3779B1U) >> 26];
    if (!known.name || known.head != head) {
        return nullptr;
    }
    const std::string& name = known.name->first;
    if (static_cast<std::size_t>(end - p) <= name.size() || std::memcmp(p, name.data(), name.size()) != 0 ||
        kNameChar[static_cast<unsigned char>(p[name.size()])] || p[name.size()] == ':') {
        return nullptr;
    }
    return known.name;
}

// The version, encoding and standalone declaration, as far as they leave the file one of UTF-8.
Step PlainXmlReader::Reader::Declaration() {
    const std::string_view rest = Rest();
    const std::size_t close = rest.find("?>");
    if (close == std::string_view::npos) {
        return m_atEnd || rest.size() > 4096 ? Step::kLeave : Step::kMore;
    }
    if (!VunXmlIsPlainDeclaration(rest.substr(5, close - 5))) {
        return Step::kLeave;
    }
    m_taken = close + 2;
    return Step::kTaken;
}

Step PlainXmlReader::Reader::Text() {
    const char* begin = m_buffer.data() + m_at;
    const char* end = m_buffer.data() + m_end;
    const char* p = begin;
    // The line breaks and indentation between elements, which the tree mostly leaves out; in the content of a part,
    // which is checked but not kept, they are passed over alike.
    if (m_open.size() > m_floor) {
        const char* layout = SpaceRunEnd(p, end);
        if (layout < end && *layout == '<' &&
            (m_skip != 0 || (m_open.size() > m_floor && m_open.back().layoutUnread) || m_tree->DropsLayout())) {
            m_taken = static_cast<std::size_t>(layout - begin);
            return Step::kTaken;
        }
    }
    m_text.clear();
    while (p < end && *p != '<') {
        Step step = Step::kTaken;
        if (*p == '&') {
            step = Reference(p, end, m_text);
        } else if (*p == ']') {
            if (end - p < 3 && !m_atEnd) {
                return Step::kMore;
            }
            if (end - p >= 3 && p[1] == ']' && p[2] == '>') {
                return Step::kLeave;
            }
            m_text += u']';
            ++p;
        } else if (const char* run = p;
                   (m_skip ? SkipPlainRun(p, end) : AppendPlainRun(p, end, m_text, false)), p == run) {
            step = Character(p, end, m_text, false);
        }
        if (step != Step::kTaken) {
            return step;
        }
    }
    if (p == end && !m_atEnd) {
        return Step::kMore;
    }
    if (m_open.size() == m_floor) {
        // Before and after the document element only white space.
        if (!std::ranges::all_of(m_text, [](char16_t c) { return c == u' ' || c == u'\n' || c == u'\t'; })) {
            return Step::kLeave;
        }
    } else if (m_skip == 0) {
        m_tree->Characters(m_text, false);
    }
    m_taken = static_cast<std::size_t>(p - begin);
    return Step::kTaken;
}

Step PlainXmlReader::Reader::StartTag() {
    if (m_rootDone) {
        return Step::kLeave;
    }
    const char* begin = m_buffer.data() + m_at;
    const char* end = m_buffer.data() + m_end;
    const char* p = begin + 1;
    std::string_view name;
    std::size_t colon = kNoColon;
    std::uint32_t head = 0;
    const NameEntry* const known = KnownStartName(p, end, head);
    if (known) {
        name = std::string_view(p, known->first.size());
        p += name.size();
    } else if (const Step step = Name(p, end, name, colon); step != Step::kTaken) {
        return step;
    }
    m_attributeNames.clear();
    m_attributeColons.clear();
    std::size_t count = 0;
    bool isQualified = colon != kNoColon;
    bool isEmpty = false;
    for (;;) {
        const char* spaceStart = p;
        while (p < end && IsSpace(*p)) {
            ++p;
        }
        if (p == end) {
            return m_atEnd ? Step::kLeave : Step::kMore;
        }
        if (*p == '>' || *p == '/') {
            if (*p == '/') {
                if (p + 1 == end) {
                    return m_atEnd ? Step::kLeave : Step::kMore;
                }
                if (p[1] != '>') {
                    return Step::kLeave;
                }
                isEmpty = true;
                ++p;
            }
            ++p;
            break;
        }
        if (p == spaceStart) {
            return Step::kLeave;
        }
        std::string_view attribute;
        std::size_t attributeColon = kNoColon;
        if (const Step step = Name(p, end, attribute, attributeColon); step != Step::kTaken) {
            return step;
        }
        if (std::ranges::count(m_attributeNames, attribute) > 0) {
            return Step::kLeave;
        }
        while (p < end && IsSpace(*p)) {
            ++p;
        }
        if (p == end) {
            return m_atEnd ? Step::kLeave : Step::kMore;
        }
        if (*p != '=') {
            return Step::kLeave;
        }
        ++p;
        while (p < end && IsSpace(*p)) {
            ++p;
        }
        if (p == end) {
            return m_atEnd ? Step::kLeave : Step::kMore;
        }
        const char quote = *p;
        if (quote != '"' && quote != '\'') {
            return Step::kLeave;
        }
        ++p;
        if (m_values.size() <= count) {
            m_values.resize(count + 1);
        }
        std::u16string& value = m_values[count];
        value.clear();
        while (p < end && *p != quote) {
            if (*p == '<') {
                return Step::kLeave;
            }
            if (const char* run = p; (AppendPlainRun(p, end, value, true), p != run)) {
                continue;
            }
            const Step step = *p == '&' ? Reference(p, end, value) : Character(p, end, value, true);
            if (step != Step::kTaken) {
                return step;
            }
        }
        if (p == end) {
            return m_atEnd ? Step::kLeave : Step::kMore;
        }
        ++p;
        m_attributeNames.push_back(attribute);
        m_attributeColons.push_back(attributeColon);
        isQualified = isQualified || attributeColon != kNoColon || attribute == "xmlns"sv;
        ++count;
    }
    if (!isEmpty && m_open.size() >= kMaxDepth) {
        return Step::kLeave;
    }
    const std::size_t outer = m_bindings.size();
    const char16_t* within = m_open.empty() ? u"" : m_open.back().uri;
    const char16_t* uri = within;
    if (isQualified && !Resolve(name, colon, count, uri, within)) {
        return Step::kLeave;
    }
    const auto& key = known ? *known : Wide(name);
    if (!known && colon == kNoColon && end - begin > 4) {
        m_startNames[(head * 0x9E3779B1U) >> 26] = {.head = head, .name = &key};
    }
    const std::string_view local =
        colon == kNoColon ? std::string_view(key.first) : std::string_view(key.first).substr(colon + 1);
    // Properties with a prefix, or within elements that declare prefixes of their own, stay in the tree: a part is
    // read again in the namespace of its name, with the prefixes of the document element alone.
    const bool isPart = m_onPart && m_skip == 0 && name == "pos-eigenschaften"sv && m_open.size() > m_floor &&
                        outer == m_rootBindings.size() &&
                        (m_open.back().local == "ungeteilteposition"sv || m_open.back().local == "folgeposition"sv ||
                         m_open.back().local == "position"sv);
    if (m_skip == 0) {
        const CVunXmlElement* parent = m_tree->Current();
        Emit(key, colon, uri, count, isQualified, isEmpty);
        // An element that the tree leaves out is no part.
        if (isPart && !isEmpty && m_tree->Current() != parent) {
            m_skip = m_open.size() + 1;
            m_partBegin = m_base + static_cast<std::int64_t>(m_at);
            m_part = m_tree->Current();
        }
    }
    if (m_open.size() == 0) {
        m_rootBindings = m_bindings;
    }
    if (isEmpty) {
        m_bindings.resize(outer);
        m_rootDone = m_open.size() == m_floor;
    } else {
        m_open.push_back({key.first, local, within, outer, LayoutUnread(key, local)});
    }
    if (m_skip != 0 && m_skip == m_open.size()) {
        if (const char* after = SkipPlainPart(p, end)) {
            EndPart(static_cast<std::size_t>(after - begin));
            return Step::kTaken;
        }
    }
    m_taken = static_cast<std::size_t>(p - begin);
    return Step::kTaken;
}

const char* PlainXmlReader::Reader::SkipPlainPart(const char* p, const char* end) {
    // The names open in the part, its own first; it is seldom deeper than a few elements. They are set as they open,
    // and not cleared before.
    struct OpenName {
        const char* data;
        std::size_t size;
    };
    constexpr std::size_t kOpenNames = 32;
    OpenName open[kOpenNames];
    std::size_t depth = 0;
    open[depth++] = {m_open.back().name.data(), m_open.back().name.size()};
    m_text.clear();
    while (p < end) {
        p = PassedRunEnd(p, end);
        if (p == end) {
            return nullptr;
        }
        if (*p == '<') {
            if (end - p < 2) {
                return nullptr;
            }
            const char* q = p + 1;
            if (*q == '/') {
                const OpenName name = open[depth - 1];
                if (static_cast<std::size_t>(end - ++q) <= name.size || std::memcmp(q, name.data, name.size) != 0) {
                    return nullptr;
                }
                for (q += name.size; q < end && IsSpace(*q);) {
                    ++q;
                }
                if (q == end || *q != '>') {
                    return nullptr;
                }
                p = q + 1;
                if (--depth == 0) {
                    return p;
                }
                continue;
            }
            if (!IsNameStart(static_cast<unsigned char>(*q))) {
                return nullptr;
            }
            while (++q < end && kNameChar[static_cast<unsigned char>(*q)]) {
            }
            const OpenName name{p + 1, static_cast<std::size_t>(q - p - 1)};
            while (q < end && IsSpace(*q)) {
                ++q;
            }
            if (end - q < 2) {
                return nullptr;
            }
            const bool isEmpty = *q == '/';
            if (isEmpty ? q[1] != '>' : *q != '>') {
                return nullptr;
            }
            p = q + (isEmpty ? 2 : 1);
            if (!isEmpty) {
                if (depth == kOpenNames || m_open.size() + depth - 1 >= kMaxDepth) {
                    return nullptr;
                }
                open[depth++] = name;
            }
            continue;
        }
        const auto c = static_cast<unsigned char>(*p);
        // Every character of two bytes, such as the umlauts, is one of XML.
        if (c >= 0xC2 && c <= 0xDF && end - p >= 2 && (static_cast<unsigned char>(p[1]) & 0xC0) == 0x80) {
            p += 2;
            continue;
        }
        Step step = Step::kTaken;
        if (c == '&') {
            step = Reference(p, end, m_text);
        } else if (c == ']') {
            if (end - p < 3 || (p[1] == ']' && p[2] == '>')) {
                return nullptr;
            }
            ++p;
        } else {
            step = Character(p, end, m_text, false);
        }
        if (step != Step::kTaken) {
            return nullptr;
        }
        if (m_text.size() > 256) {
            m_text.clear();
        }
    }
    return nullptr;
}

void PlainXmlReader::Reader::EndPart(std::size_t taken) {
    m_taken = taken;
    m_tree->EndElement();
    m_skip = 0;
    (*m_onPart)(*m_part, {m_partBegin, m_base + static_cast<std::int64_t>(m_at + m_taken)});
    m_bindings.resize(m_open.back().bindings);
    m_open.pop_back();
    m_rootDone = m_open.size() == m_floor;
}

const char16_t* PlainXmlReader::Reader::InternedPartUri(const char16_t* uri) {
    if (!uri) {
        return nullptr;
    }
    // The namespace of a part of the file read last is the text that the reader interned for it.
    if (uri != m_partUri) {
        m_partUri = Interned(uri);
    }
    return m_partUri;
}

bool PlainXmlReader::Reader::TakeText(const char*& p, const char* stop, const char* end) {
    m_text.clear();
    while (p < stop) {
        // Runs of plain ASCII and characters of two bytes go straight into the room made for the rest.
        const std::size_t had = m_text.size();
        m_text.resize(had + static_cast<std::size_t>(stop - p));
        char16_t* const room = m_text.data() + had;
        char16_t* to = room;
        WidenPlainText(p, stop, to);
        m_text.resize(had + static_cast<std::size_t>(to - room));
        if (p == stop) {
            break;
        }
        Step step = Step::kTaken;
        if (*p == '&') {
            step = Reference(p, end, m_text);
        } else if (*p == ']') {
            if (end - p >= 3 && p[1] == ']' && p[2] == '>') {
                return false;
            }
            m_text += u']';
            ++p;
        } else {
            step = Character(p, end, m_text, false);
        }
        if (step != Step::kTaken || p > stop) {
            return false;
        }
    }
    return true;
}

bool PlainXmlReader::Reader::PlainStartTag(const char*& p, const char* end, std::string_view& name, bool& isEmpty,
                                           std::string_view expected) {
    if (end - p < 2 || *p != '<' || !IsNameStart(static_cast<unsigned char>(p[1]))) {
        return false;
    }
    const char* q = p + 1;
    if (!expected.empty() && static_cast<std::size_t>(end - q) > expected.size() &&
        std::memcmp(q, expected.data(), expected.size()) == 0 &&
        !kNameChar[static_cast<unsigned char>(q[expected.size()])]) {
        q += expected.size();
    } else {
        while (++q < end && kNameChar[static_cast<unsigned char>(*q)]) {
        }
    }
    name = std::string_view(p + 1, static_cast<std::size_t>(q - p - 1));
    while (q < end && IsSpace(*q)) {
        ++q;
    }
    if (end - q < 2) {
        return false;
    }
    isEmpty = *q == '/';
    if (isEmpty ? q[1] != '>' : *q != '>') {
        return false;
    }
    p = q + (isEmpty ? 2 : 1);
    return true;
}

bool PlainXmlReader::Reader::PlainEndTag(const char*& p, const char* end, std::string_view name) {
    const char* q = p + 2;
    if (end - p < 2 || p[1] != '/' || static_cast<std::size_t>(end - q) <= name.size() ||
        std::memcmp(q, name.data(), name.size()) != 0) {
        return false;
    }
    for (q += name.size(); q < end && IsSpace(*q);) {
        ++q;
    }
    if (q == end || *q != '>') {
        return false;
    }
    p = q + 1;
    return true;
}

bool PlainXmlReader::Reader::LayoutUnread(const NameEntry& name, std::string_view local) {
    if (name.second.layoutUnread < 0) {
        constexpr std::string_view kUnread[] = {"hg",
                                                "og",
                                                "lg",
                                                "ulg",
                                                "grundtextnr",
                                                "grundtext",
                                                "ungeteilteposition",
                                                "folgeposition",
                                                "position",
                                                "positionen",
                                                "lg-liste",
                                                "ulg-liste"};
        name.second.layoutUnread = std::ranges::count(kUnread, local) > 0 ? 1 : 0;
    }
    return name.second.layoutUnread > 0;
}

const PlainXmlReader::Reader::NameEntry& PlainXmlReader::Reader::PartName(std::string_view name) {
    // The parts of one file mostly name their elements in one order.
    const NameEntry* known = m_started < m_partNames.size() ? m_partNames[m_started] : nullptr;
    if (!known || known->first != name) {
        known = &Wide(name);
        if (m_started < m_partNames.size()) {
            m_partNames[m_started] = known;
        }
    }
    ++m_started;
    return *known;
}

bool PlainXmlReader::Reader::BuildPlainElement(const char*& p, const char* end, const char16_t* uri,
                                               const CVunXmlElement** built) {
    std::array<std::string_view, 32> open;
    std::size_t depth = 0;
    while (p < end) {
        if (*p == '<') {
            if (end - p < 2) {
                return false;
            }
            if (p[1] == '/') {
                if (depth == 0 || !PlainEndTag(p, end, open[depth - 1])) {
                    return false;
                }
                m_tree->EndElement();
                if (--depth == 0) {
                    return true;
                }
                continue;
            }
            std::string_view name;
            bool isEmpty = false;
            if (!PlainStartTag(p, end, name, isEmpty) ||
                (!isEmpty && (depth == open.size() || depth + 1 >= kMaxDepth))) {
                return false;
            }
            m_attributes.clear();
            m_tree->StartElement(TreeName(PartName(name), kNoColon, uri), m_attributes, isEmpty);
            if (built && depth == 0) {
                *built = m_tree->LastStarted();
            }
            if (!isEmpty) {
                open[depth++] = name;
            } else if (depth == 0) {
                return true;
            }
            continue;
        }
        if (depth == 0) {
            return false;
        }
        // As Text() takes it: the layout between elements where the tree leaves it out, else the whole text.
        if (const char* layout = SpaceRunEnd(p, end); layout < end && *layout == '<' && m_tree->DropsLayout()) {
            p = layout;
            continue;
        }
        const auto* stop = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
        if (!stop || !TakeText(p, stop, end)) {
            return false;
        }
        m_tree->Characters(m_text, false);
    }
    return false;
}

bool PlainXmlReader::Reader::BuildPlainPart(std::string_view bytes, const char16_t* uri) {
    m_started = 0;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    return BuildPlainElement(p, end, uri, nullptr) && p == end;
}

namespace {

using Shape = PlainProperties;

// What an element is in the common shape of the properties, and in which element it may stand.
enum class Role : std::uint8_t { kNone, kValue, kText, kLinks, kKinds, kKind, kPrice };
enum class Within : std::uint8_t { kProperties, kKinds, kKind, kVariantKind, kPrice, kLinks };

struct ShapeName {
    std::string_view name;
    Role role;
    Within within;
    std::uint8_t which;  // the value, text or kind
};

constexpr ShapeName kShapeNames[] = {
    {"stichwort-kurz", Role::kValue, Within::kProperties, Shape::kStichwortKurz},
    {"stichwort-luecke", Role::kValue, Within::kProperties, Shape::kStichwortLuecke},
    {"stichwort", Role::kValue, Within::kProperties, Shape::kStichwort},
    {"herkunftskennzeichen", Role::kValue, Within::kProperties, Shape::kHerkunftskennzeichen},
    {"einheit", Role::kValue, Within::kProperties, Shape::kEinheit},
    {"wesentlicheposition", Role::kValue, Within::kProperties, Shape::kWesentlichePosition},
    {"garantierteangebotssumme", Role::kValue, Within::kProperties, Shape::kGarantierteAngebotssumme},
    {"teilangebotskennzeichen", Role::kValue, Within::kProperties, Shape::kTeilangebotskennzeichen},
    {"leistungsteil", Role::kValue, Within::kProperties, Shape::kLeistungsteil},
    {"teilsummenkennzeichen", Role::kValue, Within::kProperties, Shape::kTeilsummenkennzeichen},
    {"lvmenge", Role::kValue, Within::kProperties, Shape::kLvmenge},
    {"nichtangeboten", Role::kValue, Within::kProperties, Shape::kNichtangeboten},
    {"pospreis", Role::kValue, Within::kProperties, Shape::kPospreis},
    {"ustkennzeichen", Role::kValue, Within::kProperties, Shape::kUstkennzeichen},
    {"preisanteil1", Role::kValue, Within::kPrice, Shape::kPreisanteil1},
    {"preisanteil2", Role::kValue, Within::kPrice, Shape::kPreisanteil2},
    {"gesamt", Role::kValue, Within::kPrice, Shape::kGesamt},
    {"zz", Role::kValue, Within::kKind, Shape::kZz},
    {"variantennummer", Role::kValue, Within::kVariantKind, Shape::kVariantennummer},
    {"langtext", Role::kText, Within::kProperties, Shape::kLangtext},
    {"notiz", Role::kText, Within::kProperties, Shape::kNotiz},
    {"kommentar", Role::kText, Within::kProperties, Shape::kKommentar},
    {"grafiklinks", Role::kLinks, Within::kProperties, 0},
    {"pzzv", Role::kKinds, Within::kProperties, 0},
    {"normalposition", Role::kKind, Within::kKinds, Shape::kNormal},
    {"normalposition_einer_variante", Role::kKind, Within::kKinds, Shape::kVariant},
    {"wahlposition", Role::kKind, Within::kKinds, Shape::kChoice},
    {"eventualposition", Role::kKind, Within::kKinds, Shape::kEventual},
    {"preis", Role::kPrice, Within::kProperties, 0},
};

}  // namespace

bool PlainXmlReader::Reader::ReadPlainProperties(std::string_view bytes, const char16_t* uri, PlainProperties& shape) {
    shape.Clear();
    m_started = 0;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    std::string_view name;
    bool isEmpty = false;
    if (!PlainStartTag(p, end, name, isEmpty) || isEmpty) {
        return false;
    }
    m_attributes.clear();
    m_tree->StartElement(TreeName(PartName(name), kNoColon, uri), m_attributes, false);
    if (!ReadShapeContent(p, end, name, static_cast<std::uint8_t>(Within::kProperties), uri, shape)) {
        return false;
    }
    m_tree->EndElement();
    return p == end;
}

bool PlainXmlReader::Reader::ReadShapeContent(const char*& p, const char* end, std::string_view name,
                                              std::uint8_t within, const char16_t* uri, PlainProperties& shape) {
    const auto place = static_cast<Within>(within);
    for (;;) {
        // The text between the elements is read by nobody, but checked as the steps check it.
        if (const char* layout = SpaceRunEnd(p, end); layout < end && *layout == '<') {
            p = layout;
        } else {
            const auto* stop = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
            if (!stop || !TakeText(p, stop, end)) {
                return false;
            }
        }
        if (end - p >= 2 && p[1] == '/') {
            return PlainEndTag(p, end, name);
        }
        const char* const tag = p;
        // Mostly in the order of the properties before.
        const ShapeName* known = m_started < m_shapeNames.size() ? m_shapeNames[m_started] : nullptr;
        std::string_view child;
        bool isEmpty = false;
        if (!PlainStartTag(p, end, child, isEmpty, known ? known->name : std::string_view())) {
            return false;
        }
        if (!known || known->name != child) {
            const auto found = std::ranges::find(kShapeNames, child, &ShapeName::name);
            if (found == std::end(kShapeNames)) {
                return false;
            }
            known = &*found;
            if (m_started < m_shapeNames.size()) {
                m_shapeNames[m_started] = known;
            }
        }
        ++m_started;
        const bool fits = known->within == place || (known->within == Within::kKind && place == Within::kVariantKind);
        if (!fits) {
            return false;
        }
        switch (known->role) {
            case Role::kValue: {
                if (shape.Has(static_cast<PlainProperties::Value>(known->which))) {
                    return false;
                }
                m_text.clear();
                if (!isEmpty) {
                    const auto* stop = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
                    if (!stop || !TakeText(p, stop, end) || !PlainEndTag(p, end, child)) {
                        return false;
                    }
                }
                shape.Set(static_cast<PlainProperties::Value>(known->which), m_text);
                break;
            }
            case Role::kText: {
                const CVunXmlElement*& text = shape.texts[known->which];
                if (text) {
                    return false;
                }
                p = tag;
                if (!BuildPlainElement(p, end, uri, &text) || !text) {
                    return false;
                }
                shape.textOrder[shape.textCount++] = text;
                break;
            }
            case Role::kLinks:
            case Role::kKinds:
            case Role::kPrice:
            case Role::kKind: {
                const Within inner =
                    known->role == Role::kLinks   ? Within::kLinks
                    : known->role == Role::kKinds ? Within::kKinds
                    : known->role == Role::kPrice ? Within::kPrice
                    : known->which == PlainProperties::kVariant || known->which == PlainProperties::kChoice
                        ? Within::kVariantKind
                        : Within::kKind;
                bool& seen = known->role == Role::kLinks   ? shape.hasLinks
                             : known->role == Role::kKinds ? shape.hasKinds
                             : known->role == Role::kPrice ? shape.hasPrice
                                                           : shape.hasKind;
                if (seen) {
                    return false;
                }
                seen = true;
                if (known->role == Role::kKind) {
                    shape.kind = static_cast<PlainProperties::Kind>(known->which);
                }
                if (!isEmpty && !ReadShapeContent(p, end, child, static_cast<std::uint8_t>(inner), uri, shape)) {
                    return false;
                }
                break;
            }
            case Role::kNone: return false;
        }
    }
}

const char16_t* PlainXmlReader::Reader::Bound(std::string_view prefix) const {
    for (auto binding = m_bindings.rbegin(); binding != m_bindings.rend(); ++binding) {
        if (binding->prefix == prefix) {
            return binding->uri;
        }
    }
    return nullptr;
}

const char16_t* PlainXmlReader::Reader::Interned(std::u16string_view uri) {
    const auto known = std::ranges::find(m_uris, uri);
    return (known != m_uris.end() ? *known : m_uris.emplace_back(uri)).c_str();
}

// The declarations come first, whatever their place among the attributes. What Xerces refuses or treats in ways of
// its own is left to it: a prefix unbound, bound anew to nothing or to the namespaces of XML itself, the prefix xml,
// one name twice in one namespace, and the instance attributes but where the schemas lie.
bool PlainXmlReader::Reader::Resolve(std::string_view name, std::size_t colon, std::size_t count, const char16_t*& uri,
                                     const char16_t*& within) {
    m_attributeUris.assign(count, nullptr);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view attribute = m_attributeNames[i];
        const std::size_t at = m_attributeColons[i];
        const std::u16string& value = m_values[i];
        const bool isDefault = attribute == "xmlns"sv;
        if (!isDefault && (at == kNoColon || attribute.substr(0, at) != "xmlns"sv)) {
            continue;
        }
        if (value == kXmlnsUri || value == kXmlUri) {
            return false;
        }
        m_attributeUris[i] = kXmlnsUri.data();
        if (isDefault) {
            within = Interned(value);
            continue;
        }
        const std::string_view prefix = attribute.substr(at + 1);
        if (value.empty() || prefix == "xml"sv || prefix == "xmlns"sv) {
            return false;
        }
        m_bindings.push_back({std::string(prefix), Interned(value)});
    }
    uri = colon == kNoColon ? within : Bound(name.substr(0, colon));
    if (!uri) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view attribute = m_attributeNames[i];
        const std::size_t at = m_attributeColons[i];
        if (at == kNoColon || m_attributeUris[i]) {
            continue;
        }
        const char16_t* bound = Bound(attribute.substr(0, at));
        const std::string_view local = attribute.substr(at + 1);
        if (!bound) {
            return false;
        }
        if (bound == kInstanceUri) {
            // Pairs of a namespace and a place, or one place.
            const std::u16string& value = m_values[i];
            std::size_t words = 0;
            for (std::size_t from = 0; from < value.size();) {
                const std::size_t word = value.find_first_not_of(u' ', from);
                if (word == value.npos) {
                    break;
                }
                ++words;
                from = std::min(value.find(u' ', word), value.size());
            }
            if (local == "schemaLocation"sv ? words == 0 || words % 2 != 0
                                            : local != "noNamespaceSchemaLocation"sv || words != 1) {
                return false;
            }
        }
        for (std::size_t j = 0; j < i; ++j) {
            const std::size_t other = m_attributeColons[j];
            if (m_attributeUris[j] == bound && m_attributeNames[j].substr(other + 1) == local) {
                return false;
            }
        }
        m_attributeUris[i] = bound;
    }
    return true;
}

// A namespace is known by where its text lies: each is interned, and stays with the reader.
const CVunXmlName& PlainXmlReader::Reader::TreeName(const NameEntry& name, std::size_t colon, const char16_t* uri) {
    const WideName& wide = name.second;
    if (wide.tree && wide.uri == uri) {
        return *wide.tree;
    }
    auto [known, added] = m_treeNames.try_emplace({&name, uri});
    if (added) {
        const char16_t* qualified = wide.text.c_str();
        const char16_t* local =
            colon == kNoColon ? qualified : Wide(std::string_view(name.first).substr(colon + 1)).second.text.c_str();
        known->second = {.qualified = qualified, .local = local, .uri = uri && *uri ? uri : nullptr};
        known->second.localOrQualified = local;
    }
    wide.uri = uri;
    wide.tree = &known->second;
    return known->second;
}

void PlainXmlReader::Reader::Emit(const NameEntry& name, std::size_t colon, const char16_t* uri, std::size_t count,
                                  bool isQualified, bool isEmpty) {
    m_attributes.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view attribute = m_attributeNames[i];
        m_attributes.push_back(
            {.name = &TreeName(Wide(attribute), m_attributeColons[i], isQualified ? m_attributeUris[i] : nullptr),
             .value = m_values[i],
             .specified = true});
    }
    m_tree->StartElement(TreeName(name, colon, uri), m_attributes, isEmpty);
}

Step PlainXmlReader::Reader::EndTag() {
    const char* begin = m_buffer.data() + m_at;
    const char* end = m_buffer.data() + m_end;
    const char* p = begin + 2;
    std::string_view name;
    // Mostly the end tag names the element that is open, whose name was read at its start: where the bytes after the
    // name end it, it is that name.
    const std::string_view open = m_open.size() > m_floor ? m_open.back().name : std::string_view();
    if (!open.empty() && static_cast<std::size_t>(end - p) > open.size() &&
        std::memcmp(p, open.data(), open.size()) == 0 && !kNameChar[static_cast<unsigned char>(p[open.size()])] &&
        p[open.size()] != ':') {
        name = open;
        p += open.size();
    } else {
        std::size_t colon = kNoColon;
        if (const Step step = Name(p, end, name, colon); step != Step::kTaken) {
            return step;
        }
    }
    while (p < end && IsSpace(*p)) {
        ++p;
    }
    if (p == end) {
        return m_atEnd ? Step::kLeave : Step::kMore;
    }
    if (*p != '>' || m_open.size() == m_floor || m_open.back().name != name) {
        return Step::kLeave;
    }
    m_taken = static_cast<std::size_t>(p + 1 - begin);
    if (m_skip != 0 && m_open.size() == m_skip) {
        EndPart(m_taken);
        return Step::kTaken;
    }
    if (m_skip == 0) {
        m_tree->EndElement();
    }
    m_bindings.resize(m_open.back().bindings);
    m_open.pop_back();
    m_rootDone = m_open.size() == m_floor;
    return Step::kTaken;
}

Step PlainXmlReader::Reader::Comment() {
    const char* begin = m_buffer.data() + m_at;
    const char* end = m_buffer.data() + m_end;
    const char* p = begin + 4;
    m_text.clear();
    for (;;) {
        if (p == end) {
            return m_atEnd ? Step::kLeave : Step::kMore;
        }
        if (*p == '-') {
            if (end - p < 3) {
                return m_atEnd ? Step::kLeave : Step::kMore;
            }
            if (p[1] == '-') {
                if (p[2] != '>') {
                    return Step::kLeave;
                }
                break;
            }
        }
        if (const Step step = Character(p, end, m_text, false); step != Step::kTaken) {
            return step;
        }
    }
    if (m_skip == 0) {
        m_tree->Comment(m_text);
    }
    m_taken = static_cast<std::size_t>(p + 3 - begin);
    return Step::kTaken;
}

Step PlainXmlReader::Reader::CharacterData() {
    if (m_open.size() == m_floor) {
        return Step::kLeave;
    }
    const char* begin = m_buffer.data() + m_at;
    const char* end = m_buffer.data() + m_end;
    const char* p = begin + 9;
    m_text.clear();
    for (;;) {
        if (p == end) {
            return m_atEnd ? Step::kLeave : Step::kMore;
        }
        if (*p == ']') {
            if (end - p < 3) {
                return m_atEnd ? Step::kLeave : Step::kMore;
            }
            if (p[1] == ']' && p[2] == '>') {
                break;
            }
        }
        if (const Step step = Character(p, end, m_text, false); step != Step::kTaken) {
            return step;
        }
    }
    if (m_skip == 0) {
        m_tree->Characters(m_text, true);
    }
    m_taken = static_cast<std::size_t>(p + 3 - begin);
    return Step::kTaken;
}

bool PlainXmlReader::Reader::Run() {
    if (!m_hasSource || (m_floor == 0 && !Fill())) {
        return false;
    }
    if (m_floor == 0 && Rest().starts_with("\xEF\xBB\xBF"sv)) {
        m_at += 3;
    }
    bool first = m_floor == 0;
    for (;;) {
        const std::string_view rest = Rest();
        if (rest.empty()) {
            if (!Fill()) {
                return m_rootDone;
            }
            continue;
        }
        Step step = Step::kLeave;
        m_taken = 0;
        if (rest[0] != '<') {
            step = Text();
        } else if (rest.size() < 9 && !m_atEnd) {
            step = Step::kMore;
        } else if (rest.starts_with("</"sv)) {
            step = EndTag();
        } else if (rest.starts_with("<!--"sv)) {
            step = Comment();
        } else if (rest.starts_with("<![CDATA["sv)) {
            step = CharacterData();
        } else if (first && rest.starts_with("<?xml"sv) && rest.size() > 5 && IsSpace(rest[5])) {
            step = Declaration();
        } else if (rest.size() > 1 && rest[1] != '!' && rest[1] != '?') {
            step = StartTag();
        }
        if (step == Step::kLeave || (step == Step::kMore && !Fill())) {
            return false;
        }
        if (step == Step::kTaken) {
            m_at += m_taken;
            first = false;
        }
    }
}

PlainXmlReader::PlainXmlReader() : m_reader(std::make_unique<Reader>()) {}

PlainXmlReader::~PlainXmlReader() = default;

bool PlainXmlReader::ReadFile(const std::filesystem::path& file, CVunXmlTreeBuilder& tree,
                              const PlainXmlParts& onPart) {
    return m_reader->ReadFile(file, tree, onPart);
}

bool PlainXmlReader::ReadPart(std::string& bytes, const CVunXmlElement* under, const char16_t* uri,
                              CVunXmlTreeBuilder& tree, PlainProperties* shape) {
    return m_reader->ReadPart(bytes, under, uri, tree, shape);
}

}  // namespace onorm_xml
