// An XML document that is written as it grows: an element goes out as soon as nothing can change it any more, and
// what is written is freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/safe_file.h"

// C0 control characters other than tab, CR and LF have no place in XML 1.0. They become blanks.
std::u16string XmlSafeText(std::u16string_view text);

// One document in UTF-8 with CR LF, its root element in a namespace (declared on the root) and marked standalone.
// Elements that hold only elements are indented, two blanks a level; an element that holds text and everything below
// it stays as it is, since a line break there would become part of the text. So do the elements named `verbatim`.
// Attributes are written in the order of their names.
//
// The builder appends to the elements it still holds; `WriteAhead` is told which ones those are and writes everything
// before them. An element that has been begun in the file takes only elements from then on, and no more attributes.
class CXmlStreamDocument {
public:
    class Node;
    using Sink = std::function<void(std::string_view)>;

    // What comes behind an element that is written late waits in a nameless file beside `target`, or in the temporary
    // folder where it is empty.
    CXmlStreamDocument(std::u16string_view namespaceUri, std::u16string_view rootName,
                       std::vector<std::u16string> verbatim, Sink sink, std::filesystem::path target = {});
    ~CXmlStreamDocument();
    CXmlStreamDocument(const CXmlStreamDocument&) = delete;
    CXmlStreamDocument& operator=(const CXmlStreamDocument&) = delete;

    Node& Root() const { return *m_root; }

    Node& AppendElement(Node& parent, std::u16string_view name);
    void AppendText(Node& parent, std::u16string_view text);
    // Text in Windows-1252.
    void AppendAnsiText(Node& parent, std::string_view ansi);
    // `bytes` as Base64 text, which has nothing to escape.
    void AppendBase64Text(Node& parent, std::string_view bytes);
    // A number as digits, sign and decimal point, which have nothing to escape.
    void AppendNumberText(Node& parent, std::string_view number);
    void SetAttribute(Node& element, std::u16string_view name, std::u16string_view value);
    // The element's name as it is written.
    static std::string_view Name(const Node& element);
    // Whether anything was ever appended to it.
    static bool HasChildNodes(const Node& element);
    // Takes an element that has not been written out of the document.
    void Remove(Node& element);
    // Puts an element that is written already, with its content, in the place of one that is not, which takes nothing
    // more then. `empty` tells whether it holds anything.
    void Replace(Node& element, std::string written, bool empty);
    // A child of the root that may grow until the end: it is written then, and what follows it meanwhile waits on
    // disk.
    void WriteLater(Node& element);

    // Writes everything that comes before the held elements and cannot change any more. Ancestors of a held element
    // count as held.
    void WriteAhead(std::span<Node* const> held);
    // Writes the rest and the final line end. Nothing may be added after it. False, with the reason in errno, when
    // what waited on disk was lost.
    bool Finish();

private:
    static constexpr std::size_t kPieceSize = 64 * 1024;
    // The piece is filled in place: its room is there already, and only a text larger than the rest of it makes more.
    void Append(std::string_view bytes) {
        if (m_buffer.size() - m_used < bytes.size()) [[unlikely]] {
            Grow(bytes.size());
        }
        std::memcpy(m_buffer.data() + m_used, bytes.data(), bytes.size());
        m_used += bytes.size();
    }
    void Write(std::string_view bytes) {
        Append(bytes);
        if (m_used >= kPieceSize) {
            Drain();
        }
    }
    void Grow(std::size_t more);
    void Drain();
    void Indent(std::size_t depth);
    void StartTag(const Node& element);
    void EndTag(const Node& element, bool indented, std::size_t depth);
    void WriteWhole(const Node& element, std::size_t depth, bool plain);
    bool Advance(Node& element, std::size_t depth, bool final);
    bool CanBegin(const Node& element, bool plain) const;
    void Begin(Node& element, bool plain);
    bool IsVerbatim(std::string_view name) const;

    std::vector<std::string> m_verbatim;
    std::uint64_t m_verbatimLengths = 0;  // bit n for a name of n bytes; all bits for one of 64 or more
    std::string m_namespace;              // escaped
    enum class NodeKind : std::uint8_t { Element, Written, Text, BlankText };
    Node& NewNode(Node* parent, NodeKind kind);
    void Free(Node& node);
    void FreeFirst(Node& parent);

    std::vector<std::unique_ptr<Node>> m_pool;
    std::vector<Node*> m_free;
    Node* m_root = nullptr;

    // An element written late, with the place of what followed it in the file on disk.
    struct Late {
        Node* element;
        std::size_t depth;
        bool plain;
        std::int64_t from;
    };
    void PutLate(Node& element, std::size_t depth, bool plain);
    std::vector<Late> m_late;
    std::filesystem::path m_target;
    os::Descriptor m_spill;
    std::int64_t m_spilled = 0;
    int m_spillError = 0;
    bool m_assembling = false;  // the late elements and what waited go to the sink
    Sink m_sink;
    std::string m_buffer;  // the piece being filled, of which m_used bytes are written
    std::size_t m_used = 0;
    std::uint64_t m_generation = 0;
};

// Where a document goes: a file beside the target, opened with the first bytes and put in place by Commit, so that
// the target stays as it was until the document is whole.
class CXmlStreamFile {
public:
    explicit CXmlStreamFile(std::filesystem::path target) : m_target(std::move(target)) {}

    void Write(std::string_view bytes);
    // False with the reason in errno where a write failed or the file cannot be put in place.
    bool Commit();

private:
    std::filesystem::path m_target;
    os::SafeFile m_file;
    int m_error = 0;
};
