/*
 * Keeps the unwritten part of a document as a tree of pooled nodes and turns it into bytes from
 * the front. WriteAhead stamps the held nodes and their ancestors with a new generation; Advance
 * then writes from the root down, frees what is done and stops where an element's form or end is
 * still open. Bytes gather in one buffer that Drain empties into the sink, or into a file on disk
 * once a late element has been passed. Finish writes the rest, then the late elements with the
 * stored bytes between them.
 */
#include "framework/xml/stream/xml_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/base64.h"
#include "framework/xml/stream/xml_escaping.h"
#include "platform/os/temporary.h"

namespace {

using xml_escaping::AppendEscapedText;
using xml_escaping::AppendEscapedValue;
using xml_escaping::AssignName;
using xml_escaping::IsBlank;
using xml_escaping::NameText;

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n";

}  // namespace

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
    // The generation of the latest WriteAhead that held this node; it is held while this equals
    // m_generation. 0 matches none, as the counter is raised before use.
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
        // A name of 5 bytes sets bit 5, the value 32. One of 64 bytes or more sets all bits, so
        // the mask may let a wrong name through to the search but never turns a right one away.
        const std::size_t length = m_verbatim.back().size();
        m_verbatimLengths |= length < 64 ? std::uint64_t{1} << length : ~std::uint64_t{0};
    }
    AppendEscapedValue(m_namespace, namespaceUri);
    m_root = &NewNode(nullptr, Node::Kind::Element);
    m_root->bytes = NameText(rootName);
    // A quarter more than a piece: Write drains at 64 KiB, so a text that starts just below that
    // mark still fits if it has up to 16 KiB.
    m_buffer.resize(kPieceSize + kPieceSize / 4);
    Append(kDeclaration);
}

CXmlStreamDocument::~CXmlStreamDocument() = default;

// Nodes are taken from the pool and go back when they are written, keeping the room of their texts.
CXmlStreamDocument::Node& CXmlStreamDocument::NewNode(Node* parent, Node::Kind kind) {
    // m_pool owns the nodes and m_free lists the unused ones. Node addresses stay the same while
    // m_pool grows, which the links between nodes need.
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

// Frees the whole subtree but does not unlink the node from its parent or siblings. The caller
// does that and reads `next` beforehand, because it is cleared here.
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
    // An empty text passes all_of and becomes a BlankText node: it adds no bytes but counts as a
    // child, so WriteWhole gives `<a></a>` and not `<a/>`.
    Node& node = NewNode(&parent, std::ranges::all_of(text, IsBlank) ? Node::Kind::BlankText : Node::Kind::Text);
    AppendEscapedText(node.bytes, text);
}

void CXmlStreamDocument::AppendAnsiText(Node& parent, std::string_view ansi) {
    // Without the cast a signed char from 0x80 up would be widened with its sign: 0xA0 would reach
    // IsBlank as 0xFFA0.
    const bool blank = std::ranges::all_of(ansi, [](char c) { return IsBlank(static_cast<unsigned char>(c)); });
    Node& node = NewNode(&parent, blank ? Node::Kind::BlankText : Node::Kind::Text);
    node.bytes.reserve(ansi.size());
    AppendEscapedText(node.bytes, ansi);
}

void CXmlStreamDocument::AppendBase64Text(Node& parent, std::string_view bytes) {
    if (!bytes.empty()) {
        VunBase64Append(NewNode(&parent, Node::Kind::Text).bytes, bytes);
    }
}

void CXmlStreamDocument::AppendNumberText(Node& parent, std::string_view number) {
    if (!number.empty()) {
        NewNode(&parent, Node::Kind::Text).bytes.assign(number);
    }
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

// Searches the children still waiting, so a late element that was already put aside is not found
// and nothing changes. The root has no parent and must not be passed.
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

// The node keeps its place among its siblings. Its children and attributes go, since `written`
// brings its own tags, and hadChildren is set anew so that HasChildNodes answers for the new
// content.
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

// Advance acts on the mark when it reaches the element. WriteWhole does not look at it, so the
// element is written in place if the root was not begun before Finish.
void CXmlStreamDocument::WriteLater(Node& element) {
    element.late = true;
}

void CXmlStreamDocument::Grow(std::size_t more) {
    m_buffer.resize(std::max(2 * m_buffer.size(), m_used + more));
}

void CXmlStreamDocument::Drain() {
    const std::string_view piece(m_buffer.data(), m_used);
    // Pieces go straight to the sink until a late element is put aside, then to the spill file
    // until Finish sets m_assembling. After a failed write the later pieces are dropped and the
    // first error is kept.
    if (m_late.empty() || m_assembling) {
        m_sink(piece);
    } else if (m_spillError == 0) {
        if (!m_spill) {
            m_spill = m_target.empty() ? os::OpenNamelessFile(std::filesystem::temp_directory_path())
                                       : os::OpenNamelessFileBeside(m_target);
        }
        if (m_spill && m_spill.Write(piece)) {
            m_spilled += static_cast<std::int64_t>(piece.size());
        } else {
            m_spillError = errno != 0 ? errno : EIO;
        }
    }
    m_used = 0;
}

// What follows goes to disk until the end.
void CXmlStreamDocument::PutLate(Node& element, std::size_t depth, bool plain) {
    // Drained before the entry is added: what precedes the first late element still goes to the
    // sink, and m_spilled is then the exact place where the bytes behind this element begin.
    Drain();
    m_late.push_back({.element = &element, .depth = depth, .plain = plain, .from = m_spilled});
}

void CXmlStreamDocument::Indent(std::size_t depth) {
    static constexpr std::string_view kLine = "\r\n                                                                ";
    std::size_t blanks = 2 * depth;
    if (blanks <= kLine.size() - 2) [[likely]] {
        Write({kLine.data(), 2 + blanks});
        return;
    }
    std::size_t piece = kLine.size() - 2;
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

// Asked for each element that is written: most names are told apart by their length alone.
bool CXmlStreamDocument::IsVerbatim(std::string_view name) const {
    const std::uint64_t length = name.size() < 64 ? std::uint64_t{1} << name.size() : ~std::uint64_t{0};
    return (m_verbatimLengths & length) != 0 && std::ranges::find(m_verbatim, name) != m_verbatim.end();
}

// Writes the subtree in one go and leaves freeing to the caller. `plain` passes down: below an
// element that is not indented, nothing is. For `<a><b>x</b></a>` at depth 0, `b` gets a line with
// two blanks, `x` stays right inside `b`, and `</a>` starts a line again.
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
    // An element without children has to wait, because it may yet end as `<a/>`, while Begin
    // closes the tag with '>'. One with blank text alone waits too, unless it is plain or
    // verbatim.
    return element.first && (plain || IsVerbatim(element.bytes) || element.HoldsText() || element.HoldsOnlyElements());
}

void CXmlStreamDocument::Begin(Node& element, bool plain) {
    element.plain = plain;
    // The form is decided once and stored. Advance frees the children as it goes, so
    // HoldsOnlyElements could answer differently by the time the end tag is written.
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
            // With `final` the marks are ignored. The child below gets !held as its own `final`,
            // so a final call runs through the whole subtree and returns true.
            const bool held = !final && child.held == m_generation;
            if (!child.started) {
                // Tested before `held`, so a late element is put aside whether it is held or not.
                // Its line break is written first and stays with what precedes it.
                if (child.late) {
                    if (element.indented) {
                        Indent(depth + 1);
                    }
                    PutLate(child, depth + 1, childrenPlain);
                    // Unlinked but not freed: m_late points to the node, which may grow until
                    // Finish writes it.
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
    // A new number makes the marks of earlier calls void without visiting their nodes.
    ++m_generation;
    m_root->held = m_generation;
    for (Node* node : held) {
        // The climb ends at a node already marked, because its ancestors are marked too. Null
        // entries are skipped.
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
    Append("\r\n");
    Drain();
    // Each late element, then what followed it.
    m_assembling = true;
    for (std::size_t i = 0; i < m_late.size(); ++i) {
        const Late& late = m_late[i];
        WriteWhole(*late.element, late.depth, late.plain);
        // The buffer is used for reading next, and the sink must get the element before what
        // followed it.
        Drain();
        // A stretch ends where the next one begins: with `from` at 0 and 300 and 500 bytes stored,
        // the first element is followed by bytes 0 to 299, the second by 300 to 499.
        const std::int64_t end = i + 1 < m_late.size() ? m_late[i + 1].from : m_spilled;
        for (std::int64_t at = late.from; at < end && m_spillError == 0;) {
            const auto size = static_cast<std::size_t>(std::min<std::int64_t>(end - at, kPieceSize));
            const std::int64_t read = m_spill.ReadAt(at, m_buffer.data(), size);
            // A short read is fine, as `at` moves by what came. Zero means that the file ends
            // before the recorded length, and is reported as EIO.
            if (read <= 0) {
                m_spillError = read < 0 ? errno : EIO;
                break;
            }
            m_sink({m_buffer.data(), static_cast<std::size_t>(read)});
            at += read;
        }
    }
    if (m_spillError != 0) {
        errno = m_spillError;
        return false;
    }
    return true;
}

void CXmlStreamFile::Write(std::string_view bytes) {
    // After an error nothing more is written, and m_error keeps the first reason until Commit,
    // since errno may change in between.
    if (m_error == 0 && ((!m_file.IsOpen() && !m_file.Open(m_target)) || !m_file.Write(bytes))) {
        m_error = errno;
    }
}

bool CXmlStreamFile::Commit() {
    if (m_error != 0) {
        errno = m_error;
        return false;
    }
    // A document without a single byte has its file opened here, so that there is one to put in
    // place.
    return (m_file.IsOpen() || m_file.Open(m_target)) && m_file.Commit();
}
