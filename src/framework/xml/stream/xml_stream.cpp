#include "framework/xml/stream/xml_stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/os/code_page.h"
#include "platform/os/temporary.h"

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n";

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsUnsafe(char16_t c) {
    return c < u' ' && c != u'\t' && c != u'\r' && c != u'\n';
}

void AppendCode(std::string& out, std::u16string_view text, std::size_t& i) {
    char32_t code = text[i];
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
        code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    AppendUtf8(out, code);
}

#if defined(__SSE2__)
// Whether each of the 16 bytes is one that content may not take as it stands: a control character, a byte of the
// upper half (negative as a signed byte) or markup. A tab counts too; the byte check passes it.
int SpecialBytes(__m128i bytes) {
    const __m128i special = _mm_or_si128(
        _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('&'))),
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('<')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('>'))));
    return _mm_movemask_epi8(special);
}
#endif

// How many characters from `at` on are plain ASCII that content takes as they stand, counted in whole blocks up to the
// first one that holds another; they are copied to `out` narrowed.
std::size_t CopyPlainRun(const char16_t* at, const char16_t* end, char* out) {
    std::size_t copied = 0;
#if defined(__SSE2__)
    for (; end - at >= 8; at += 8, out += 8, copied += 8) {
        const __m128i wide = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // Above U+007F a character has bits beyond the low seven; then the narrowed bytes are ASCII.
        const __m128i high = _mm_and_si128(wide, _mm_set1_epi16(static_cast<short>(0xFF80)));
        const __m128i narrow = _mm_packus_epi16(wide, wide);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF ||
            (SpecialBytes(narrow) & 0xFF) != 0) {
            break;
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), narrow);
    }
#else
    (void)at;
    (void)end;
    (void)out;
#endif
    return copied;
}

// Content: '&', '<' and '>' as entities, CR as a reference, LF as CR LF. A character takes five bytes at most.
void AppendEscapedText(std::string& out, std::u16string_view text) {
    const std::size_t used = out.size();
    out.resize(used + 5 * text.size());
    char* at = out.data() + used;
    const auto put = [&](std::string_view piece) {
        std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t plain = CopyPlainRun(text.data() + i, text.data() + text.size(), at);
        at += plain;
        if ((i += plain) == text.size()) {
            break;
        }
        const char16_t c = text[i];
        if (c >= 0x20 && c < 0x80 && c != u'&' && c != u'<' && c != u'>') {
            *at++ = static_cast<char>(c);
            continue;
        }
        switch (c) {
            case u'&': put("&amp;"); break;
            case u'<': put("&lt;"); break;
            case u'>': put("&gt;"); break;
            case u'\r': put("&#xD;"); break;
            case u'\n': put("\r\n"); break;
            case u'\t': *at++ = '\t'; break;
            default:
                if (c < 0x80) {
                    *at++ = ' ';
                } else if (c < 0x800) {
                    *at++ = static_cast<char>(0xC0 | c >> 6);
                    *at++ = static_cast<char>(0x80 | (c & 0x3F));
                } else {
                    std::string code;
                    AppendCode(code, text, i);
                    put(code);
                }
                break;
        }
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
}

// The bytes of Windows-1252 that content cannot take as they stand: markup, line ends, C0 controls and the upper half.
constexpr auto kSpecialInText = [] {
    std::array<bool, 256> special{};
    for (int c = 0; c < 256; ++c) {
        special[c] = c < 0x20 || c >= 0x80 || c == '&' || c == '<' || c == '>';
    }
    special['\t'] = false;
    return special;
}();

// Whether any of eight bytes may be special in content; a tab counts too, the byte check passes it.
bool MaybeSpecial(const char* at) {
    constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    // A byte below n sets its high bit in (value - n) & ~value; the answer is exact once no byte has its own.
    const auto below = [](std::uint64_t value, unsigned n) { return (value - kOnes * n) & ~value & kHigh; };
    const auto equal = [&](unsigned char c) { return below(word ^ (kOnes * c), 1); };
    return ((word & kHigh) | below(word, 0x20) | equal('&') | equal('<') | equal('>')) != 0;
}

void AppendEscapedText(std::string& out, std::string_view ansi) {
    const char* run = ansi.data();
    const char* const end = run + ansi.size();
    for (const char* at = run; at != end; ++at) {
#if defined(__SSE2__)
        for (; end - at >= 16; at += 16) {
            if (const int special = SpecialBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)))) {
                at += std::countr_zero(static_cast<unsigned>(special));
                break;
            }
        }
#endif
        while (end - at >= 8 && !MaybeSpecial(at)) {
            at += 8;
        }
        if (at == end) {
            break;
        }
        const auto c = static_cast<unsigned char>(*at);
        if (!kSpecialInText[c]) {
            continue;
        }
        out.append(run, at);
        run = at + 1;
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\r': out += "&#xD;"; break;
            case '\n': out += "\r\n"; break;
            default:
                if (c < 0x80) {
                    out += ' ';
                } else {
                    char utf8[3];
                    out.append(utf8, PutAnsiAsUtf8(static_cast<char>(c), utf8));
                }
                break;
        }
    }
    out.append(run, end);
}

// An attribute value: '&', '<' and '"' as entities, tab, LF and CR as references.
void AppendEscapedValue(std::string& out, std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        switch (c) {
            case u'&': out += "&amp;"; break;
            case u'<': out += "&lt;"; break;
            case u'"': out += "&quot;"; break;
            case u'\t': out += "&#x9;"; break;
            case u'\n': out += "&#xA;"; break;
            case u'\r': out += "&#xD;"; break;
            default:
                if (c < 0x80) {
                    out += IsUnsafe(c) ? ' ' : static_cast<char>(c);
                } else {
                    AppendCode(out, text, i);
                }
                break;
        }
    }
}

// Into the room that the string has: a node's name is written over that of the node before.
void AssignName(std::string& out, std::u16string_view name) {
    out.resize(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] >= 0x80) {
            out = Utf16ToUtf8(name);
            return;
        }
        out[i] = static_cast<char>(name[i]);
    }
}

std::string NameText(std::u16string_view name) {
    std::string text;
    AssignName(text, name);
    return text;
}

}  // namespace

std::u16string XmlSafeText(std::u16string_view text) {
    std::u16string safe(text);
    std::ranges::replace_if(safe, IsUnsafe, u' ');
    return safe;
}

class CXmlStreamDocument::Node {
public:
    using Kind = NodeKind;

    bool HoldsOnlyElements() const {
        bool any = false;
        for (const Node* child = first; child; child = child->next) {
            if (child->kind == Kind::Text) {
                return false;
            }
            any = any || child->kind == Kind::Element || child->kind == Kind::Written;
        }
        return any;
    }
    bool HoldsText() const {
        for (const Node* child = first; child; child = child->next) {
            if (child->kind == Kind::Text) {
                return true;
            }
        }
        return false;
    }

    Kind kind = Kind::Element;
    bool started = false;   // its start tag is written
    bool indented = false;  // its children are on lines of their own
    bool plain = false;     // it stands inside an element that is not indented
    bool late = false;      // it is written at the end
    bool hadChildren = false;
    std::uint64_t held = 0;
    Node* parent = nullptr;
    // The children not yet written; a written child leaves the list.
    Node* first = nullptr;
    Node* last = nullptr;
    Node* next = nullptr;
    std::string bytes;                                            // an element's name, a text's escaped content
    std::vector<std::pair<std::string, std::string>> attributes;  // names and escaped values, ordered by name
};

CXmlStreamDocument::CXmlStreamDocument(std::u16string_view namespaceUri, std::u16string_view rootName,
                                       std::vector<std::u16string> verbatim, Sink sink, std::filesystem::path target)
    : m_target(std::move(target)), m_sink(std::move(sink)) {
    for (const std::u16string& name : verbatim) {
        m_verbatim.push_back(NameText(name));
    }
    AppendEscapedValue(m_namespace, namespaceUri);
    m_root = &NewNode(nullptr, Node::Kind::Element);
    m_root->bytes = NameText(rootName);
    m_buffer.reserve(kPieceSize + kPieceSize / 4);
    m_buffer += kDeclaration;
}

CXmlStreamDocument::~CXmlStreamDocument() = default;

// Nodes are taken from the pool and go back when they are written, keeping the room of their texts.
CXmlStreamDocument::Node& CXmlStreamDocument::NewNode(Node* parent, Node::Kind kind) {
    if (m_free.empty()) {
        m_pool.push_back(std::make_unique<Node>());
        m_free.push_back(m_pool.back().get());
    }
    Node& node = *m_free.back();
    m_free.pop_back();
    node.kind = kind;
    node.parent = parent;
    if (parent) {
        parent->hadChildren = true;
        (parent->last ? parent->last->next : parent->first) = &node;
        parent->last = &node;
    }
    return node;
}

void CXmlStreamDocument::Free(Node& node) {
    for (Node* child = node.first; child;) {
        Node* const next = child->next;
        Free(*child);
        child = next;
    }
    constexpr std::size_t kKeptRoom = 4096;
    if (node.bytes.capacity() > kKeptRoom) {
        std::string().swap(node.bytes);
    }
    node.bytes.clear();
    node.attributes.clear();
    node.started = node.indented = node.plain = node.late = node.hadChildren = false;
    node.held = 0;
    node.parent = node.first = node.last = node.next = nullptr;
    m_free.push_back(&node);
}

// Takes the first child out of the list of those not yet written, and frees it.
void CXmlStreamDocument::FreeFirst(Node& parent) {
    Node& child = *parent.first;
    parent.first = child.next;
    if (!parent.first) {
        parent.last = nullptr;
    }
    Free(child);
}

CXmlStreamDocument::Node& CXmlStreamDocument::AppendElement(Node& parent, std::u16string_view name) {
    Node& element = NewNode(&parent, Node::Kind::Element);
    AssignName(element.bytes, name);
    return element;
}

void CXmlStreamDocument::AppendText(Node& parent, std::u16string_view text) {
    Node& node = NewNode(&parent, std::ranges::all_of(text, IsBlank) ? Node::Kind::BlankText : Node::Kind::Text);
    AppendEscapedText(node.bytes, text);
}

void CXmlStreamDocument::AppendAnsiText(Node& parent, std::string_view ansi) {
    const bool blank = std::ranges::all_of(ansi, [](char c) { return IsBlank(static_cast<unsigned char>(c)); });
    Node& node = NewNode(&parent, blank ? Node::Kind::BlankText : Node::Kind::Text);
    node.bytes.reserve(ansi.size());
    AppendEscapedText(node.bytes, ansi);
}

void CXmlStreamDocument::SetAttribute(Node& element, std::u16string_view name, std::u16string_view value) {
    std::string text = NameText(name);
    std::string escaped;
    AppendEscapedValue(escaped, value);
    auto& attributes = element.attributes;
    const auto place = std::ranges::lower_bound(attributes, text, {}, &std::pair<std::string, std::string>::first);
    if (place != attributes.end() && place->first == text) {
        place->second = std::move(escaped);
    } else {
        attributes.emplace(place, std::move(text), std::move(escaped));
    }
}

std::string_view CXmlStreamDocument::Name(const Node& element) {
    return element.bytes;
}

bool CXmlStreamDocument::HasChildNodes(const Node& element) {
    return element.hadChildren;
}

void CXmlStreamDocument::Remove(Node& element) {
    Node& parent = *element.parent;
    Node* before = nullptr;
    for (Node* child = parent.first; child && child != &element; child = child->next) {
        before = child;
    }
    if ((before ? before->next : parent.first) != &element) {
        return;
    }
    (before ? before->next : parent.first) = element.next;
    if (parent.last == &element) {
        parent.last = before;
    }
    Free(element);
}

void CXmlStreamDocument::Replace(Node& element, std::string written, bool empty) {
    for (Node* child = element.first; child;) {
        Node* const next = child->next;
        Free(*child);
        child = next;
    }
    element.first = element.last = nullptr;
    element.kind = Node::Kind::Written;
    element.bytes = std::move(written);
    element.attributes.clear();
    element.hadChildren = !empty;
}

void CXmlStreamDocument::WriteLater(Node& element) {
    element.late = true;
}

void CXmlStreamDocument::Drain() {
    if (m_late.empty() || m_assembling) {
        m_sink(m_buffer);
    } else if (m_spillError == 0) {
        if (!m_spill) {
            m_spill = m_target.empty() ? os::OpenNamelessFile(std::filesystem::temp_directory_path())
                                       : os::OpenNamelessFileBeside(m_target);
        }
        if (m_spill && m_spill.Write(m_buffer)) {
            m_spilled += static_cast<std::int64_t>(m_buffer.size());
        } else {
            m_spillError = errno != 0 ? errno : EIO;
        }
    }
    m_buffer.clear();
}

// What follows goes to disk until the end.
void CXmlStreamDocument::PutLate(Node& element, std::size_t depth, bool plain) {
    Drain();
    m_late.push_back({.element = &element, .depth = depth, .plain = plain, .from = m_spilled});
}

void CXmlStreamDocument::Indent(std::size_t depth) {
    static constexpr std::string_view kLine = "\r\n                                                                ";
    std::size_t blanks = 2 * depth;
    std::size_t piece = std::min(blanks, kLine.size() - 2);
    Write(kLine.substr(0, 2 + piece));
    for (blanks -= piece; blanks > 0; blanks -= piece) {
        piece = std::min(blanks, kLine.size() - 2);
        Write(kLine.substr(2, piece));
    }
}

// Without the closing '>'.
void CXmlStreamDocument::StartTag(const Node& element) {
    Write("<");
    Write(element.bytes);
    if (&element == m_root) {
        Write(" xmlns=\"");
        Write(m_namespace);
        Write("\"");
    }
    for (const auto& [name, value] : element.attributes) {
        Write(" ");
        Write(name);
        Write("=\"");
        Write(value);
        Write("\"");
    }
}

void CXmlStreamDocument::EndTag(const Node& element, bool indented, std::size_t depth) {
    if (indented) {
        Indent(depth);
    }
    Write("</");
    Write(element.bytes);
    Write(">");
}

bool CXmlStreamDocument::IsVerbatim(std::string_view name) const {
    return std::ranges::find(m_verbatim, name) != m_verbatim.end();
}

void CXmlStreamDocument::WriteWhole(const Node& element, std::size_t depth, bool plain) {
    StartTag(element);
    if (!element.first) {
        Write("/>");
        return;
    }
    Write(">");
    const bool indented = !plain && !IsVerbatim(element.bytes) && element.HoldsOnlyElements();
    for (const Node* child = element.first; child; child = child->next) {
        if (child->kind == Node::Kind::Element || child->kind == Node::Kind::Written) {
            if (indented) {
                Indent(depth + 1);
            }
            if (child->kind == Node::Kind::Written) {
                Write(child->bytes);
            } else {
                WriteWhole(*child, depth + 1, !indented);
            }
        } else {
            Write(child->bytes);
        }
    }
    EndTag(element, indented, depth);
}

// A held element is begun only once its form is known: it holds something, and text, or elements with no text
// beside them, or it is not indented whatever comes.
bool CXmlStreamDocument::CanBegin(const Node& element, bool plain) const {
    return element.first && (plain || IsVerbatim(element.bytes) || element.HoldsText() || element.HoldsOnlyElements());
}

void CXmlStreamDocument::Begin(Node& element, bool plain) {
    element.plain = plain;
    element.indented = !plain && !IsVerbatim(element.bytes) && element.HoldsOnlyElements();
    element.started = true;
    StartTag(element);
    Write(">");
}

// Writes what can be written of a begun element's content, and its end tag when it is no longer held. True when the
// element is written whole.
bool CXmlStreamDocument::Advance(Node& element, std::size_t depth, bool final) {
    const bool childrenPlain = element.plain || !element.indented;
    while (element.first) {
        Node& child = *element.first;
        if (child.kind == Node::Kind::Written && element.indented) {
            Indent(depth + 1);
        }
        if (child.kind != Node::Kind::Element) {
            Write(child.bytes);
        } else {
            const bool held = !final && child.held == m_generation;
            if (!child.started) {
                if (child.late) {
                    if (element.indented) {
                        Indent(depth + 1);
                    }
                    PutLate(child, depth + 1, childrenPlain);
                    element.first = child.next;
                    if (!element.first) {
                        element.last = nullptr;
                    }
                    child.next = nullptr;
                    continue;
                }
                if (!held) {
                    if (element.indented) {
                        Indent(depth + 1);
                    }
                    WriteWhole(child, depth + 1, childrenPlain);
                    FreeFirst(element);
                    continue;
                }
                if (!CanBegin(child, childrenPlain)) {
                    return false;
                }
                if (element.indented) {
                    Indent(depth + 1);
                }
                Begin(child, childrenPlain);
            }
            if (!Advance(child, depth + 1, !held)) {
                return false;
            }
        }
        FreeFirst(element);
    }
    if (!final && element.held == m_generation) {
        return false;
    }
    EndTag(element, element.indented, depth);
    return true;
}

void CXmlStreamDocument::WriteAhead(std::span<Node* const> held) {
    ++m_generation;
    m_root->held = m_generation;
    for (Node* node : held) {
        for (; node && node->held != m_generation; node = node->parent) {
            node->held = m_generation;
        }
    }
    if (!m_root->started && CanBegin(*m_root, false)) {
        Begin(*m_root, false);
    }
    if (m_root->started) {
        Advance(*m_root, 0, false);
    }
}

bool CXmlStreamDocument::Finish() {
    ++m_generation;
    if (m_root->started) {
        Advance(*m_root, 0, true);
    } else {
        WriteWhole(*m_root, 0, false);
    }
    m_buffer += "\r\n";
    Drain();
    // Each late element, then what followed it.
    m_assembling = true;
    for (std::size_t i = 0; i < m_late.size(); ++i) {
        const Late& late = m_late[i];
        WriteWhole(*late.element, late.depth, late.plain);
        Drain();
        const std::int64_t end = i + 1 < m_late.size() ? m_late[i + 1].from : m_spilled;
        for (std::int64_t at = late.from; at < end && m_spillError == 0;) {
            m_buffer.resize(static_cast<std::size_t>(std::min<std::int64_t>(end - at, kPieceSize)));
            const std::int64_t read = m_spill.ReadAt(at, m_buffer.data(), m_buffer.size());
            if (read <= 0) {
                m_spillError = read < 0 ? errno : EIO;
                break;
            }
            m_sink({m_buffer.data(), static_cast<std::size_t>(read)});
            at += read;
        }
        m_buffer.clear();
    }
    if (m_spillError != 0) {
        errno = m_spillError;
        return false;
    }
    return true;
}

void CXmlStreamFile::Write(std::string_view bytes) {
    if (m_error == 0 && ((!m_file.IsOpen() && !m_file.Open(m_target)) || !m_file.Write(bytes))) {
        m_error = errno;
    }
}

bool CXmlStreamFile::Commit() {
    if (m_error != 0) {
        errno = m_error;
        return false;
    }
    return (m_file.IsOpen() || m_file.Open(m_target)) && m_file.Commit();
}
