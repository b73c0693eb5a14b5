// The content of a parsed document kept in a file without a name instead of a tree, so that a reader of a large file
// takes one element at a time with what it holds, and memory does not grow with the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/xml/tree/xml_tree.h"
#include "platform/os/file_io.h"

// Takes a parse's events as a tree builder with the same filter does, and keeps what that tree would hold: the
// elements the filter leaves out are left out with their content. The tree of an element is built again from it
// on demand, exactly as the whole tree would hold it.
class CVunXmlSpool final : public CVunXmlEventSink {
    class Reader;

public:
    // Where an element begins in the spool.
    using Place = std::int64_t;
    static constexpr Place kNowhere = -1;

    // Only the namespace part of the filter counts; the trees keep all layout.
    explicit CVunXmlSpool(CVunXmlTreeFilter filter = {});

    void StartElement(const char16_t* qualified, const char16_t* local, const char16_t* uri,
                      const std::vector<AttributeInput>& attributes, bool isEmpty) override;
    void EndElement() override;
    void Characters(std::u16string_view text, bool isCdata) override;
    void Comment(std::u16string_view text) override;
    void ProcessingInstruction(std::u16string_view target, std::u16string_view data) override;

    // Writes what is still held. False, with the reason in `Error`, when the spool could not be written.
    bool Finish();
    int Error() const { return m_error; }

    // The document element; kNowhere where the filter left it out or there was none.
    Place Root() const { return m_hasRoot ? 0 : kNowhere; }
    // The number of elements below the element, at every depth.
    std::int64_t CountBelow(Place element) const;

    // Builds the tree of the element into `builder`, which is reset first. The elements below it that bear one of
    // the local names of `bare` come with their name and attributes but without content: a reader takes them by
    // themselves. Their places are kept in `bareAt`, in the order of the document. With `along`, a walk that stands
    // at the element, what that walk has read is not read again. False when the spool cannot be read.
    struct Bare {
        const CVunXmlElement* element;
        Place place;
    };
    class Walk;
    bool BuildTree(Place element, CVunXmlTreeBuilder& builder, std::span<const std::u16string_view> bare,
                   std::vector<Bare>& bareAt, Walk* along = nullptr) const;

    // Visits every element below one in the order of the document.
    class Walk {
    public:
        Walk(const CVunXmlSpool& spool, Place start);

        // To the next element; false at the end and when the spool cannot be read (`Failed`).
        bool Next();
        // Leaves out what the current element holds, which the next step then does not visit: for an element whose
        // tree was built whole. The number of elements left out.
        std::uint32_t SkipContent();
        bool Failed() const { return m_failed; }
        Place Current() const { return m_current; }
        std::u16string_view LocalName() const;
        // The local names of the elements that enclose the current one, from the start element down.
        std::span<const std::uint32_t> Ancestors() const { return m_ancestors; }
        std::u16string_view NameOf(std::uint32_t name) const { return m_spool.LocalOrQualified(name); }

        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        friend class CVunXmlSpool;

        const CVunXmlSpool& m_spool;
        std::unique_ptr<Reader> m_reader;
        Place m_at;
        Place m_end;
        Place m_current = kNowhere;
        Place m_currentEnd = kNowhere;
        std::uint32_t m_below = 0;  // of the current element
        std::uint32_t m_name = 0;
        bool m_open = false;  // the current element has content still to be walked
        bool m_failed = false;
        std::vector<std::uint32_t> m_ancestors;
        std::vector<Place> m_ends;
    };

private:
    // A name as the trees take it, over texts of its own.
    struct Name {
        std::u16string qualified;
        std::u16string local;
        std::u16string uri;
        CVunXmlName name;
    };
    // The head of an element as it lies in the spool.
    struct Head {
        Place end;            // behind its content
        std::uint32_t below;  // elements below it
        std::uint32_t name;
        bool isEmpty;
        std::uint32_t attributes;
    };
    // `lasting`: the texts stay where they lie, with what they hold, for as long as the parse.
    std::uint32_t Intern(const char16_t* qualified, const char16_t* local, const char16_t* uri, bool lasting);
    std::u16string_view LocalOrQualified(std::uint32_t name) const;
    bool Keeps(const char16_t* uri) { return m_namespaces.Keeps(m_filter, uri); }
    void Put(const void* bytes, std::size_t size) {
        if (size <= kRoom - m_used) {
            std::memcpy(m_piece.get() + m_used, bytes, size);
            m_used += size;
            if (m_used >= kPieceSize) {
                Drain();
            }
        } else {
            PutLarge(bytes, size);
        }
    }
    void PutLarge(const void* bytes, std::size_t size);
    void WriteOut(std::string_view bytes);
    void PutText(char kind, std::u16string_view text);
    void PutCount(std::uint32_t count) { Put(&count, sizeof count); }
    void Drain();
    void Close(std::int64_t at);

    CVunXmlTreeFilter m_filter;
    CVunXmlNamespaceCheck m_namespaces;
    os::Descriptor m_file;
    // What is not yet in the file; it goes out a piece at a time.
    static constexpr std::size_t kPieceSize = 256 * 1024;
    static constexpr std::size_t kRoom = kPieceSize + 1024;
    std::unique_ptr<char[]> m_piece;
    std::size_t m_used = 0;
    std::int64_t m_written = 0;  // what of the spool is in the file
    int m_error = 0;

    std::deque<Name> m_names;
    // By name: whether BuildTree leaves such elements bare, for the names it was last asked for.
    mutable std::vector<std::uint8_t> m_bare;
    mutable std::span<const std::u16string_view> m_bareNames;
    std::unordered_map<std::u16string, std::uint32_t> m_nameIds;
    std::u16string m_key;
    struct Recent {
        const char16_t* qualified = nullptr;
        const char16_t* uri = nullptr;
        std::uint32_t name = 0;
    };
    static constexpr int kRecentBits = 9;  // of the places, which hold two each
    static constexpr std::size_t kRecent = std::size_t{2} << kRecentBits;
    Recent m_recent[kRecent];
    Recent m_recentAttributes[kRecent];
    static constexpr std::size_t kAttributeNames = 16;
    std::vector<std::uint32_t> m_attributeNames;

    struct OpenElement {
        Place at;
        std::int64_t elementsBefore;
    };
    std::vector<OpenElement> m_open;
    std::int64_t m_elements = 0;
    int m_skipDepth = 0;
    bool m_hasRoot = false;
    bool m_rootDone = false;
};
