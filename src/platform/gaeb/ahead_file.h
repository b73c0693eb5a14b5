// The part of a document that is written while the rest of its tree still grows. Private to this component.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/gaeb/gaeb_document.h"
#include "platform/gaeb/syntax/late_values.h"
#include "platform/gaeb/syntax/pieces.h"
#include "platform/os/file_io.h"

struct GaebTree;

namespace gaeb {

// Holds the content of one element in a nameless file beside the target, in the bytes of the finished file, and takes
// what it has written out of the tree. The elements from that one down to the last one written stay in the tree,
// started in the file; their content so far is gone from the tree.
class AheadFile {
public:
    // Null when there is no room beside the target.
    static std::unique_ptr<AheadFile> Open(GaebTree& tree, pugi::xml_node element, const std::filesystem::path& target,
                                           pugi::xml_node head = {});

    pugi::xml_node Element() const { return m_open.front().node; }
    // The child of the element that is not written ahead but stays in the tree, to stand before what is.
    pugi::xml_node Head() const { return m_head; }

    // Writes `last` and everything before it in the element, which must be finished: nothing is ever added before it.
    // The elements around `last` are started.
    void WriteThrough(pugi::xml_node last, GaebAheadListener* listener);
    // Writes all that is left of the element.
    void Finish(GaebAheadListener* listener);

    // The prefixes of the elements written, each once, in the order met.
    const std::vector<std::string>& Prefixes() const { return m_prefixes; }

    bool HasWritten() const { return m_wroteAny; }
    // 0, or the errno of the first write that failed; what was written then is lost.
    int Fault() const { return m_fault; }

    // Hands the bytes written to `sink`, with the late values filled in, and gives back their room piece by piece as
    // they are handed over, so that the target and this file never need much more than the room of the output once.
    // Done once: a later call fails. False, with errno set, when they could not be read.
    bool MoveTo(const ByteSink& sink, const LateValues& late);

private:
    struct Started {
        pugi::xml_node node;
        std::size_t depth;
    };

    AheadFile(GaebTree& tree, pugi::xml_node element, pugi::xml_node head, os::Descriptor file);

    void Put(std::string_view bytes);
    void GiveBack(std::uint64_t offset, std::size_t size);
    GaebNode Wrap(pugi::xml_node node) const;
    void CloseInnermost();
    // Writes the children of the innermost started element up to `child`, and `child` too when `including` it.
    void WriteChildrenUpTo(pugi::xml_node child, bool including);
    void WriteWhole(pugi::xml_node element);
    void AddPrefixes(pugi::xml_node element);
    void AddPrefix(const char* name);

    GaebTree& m_tree;
    os::Descriptor m_file;
    std::unique_ptr<PieceWriter> m_writer;
    std::vector<Started> m_open;  // the element, then those started in the file
    pugi::xml_node m_head;
    std::vector<std::string> m_prefixes;
    std::uint64_t m_size = 0;
    bool m_wroteAny = false;
    int m_fault = 0;
    bool m_isMoved = false;
    bool m_mayGiveBack = true;  // false where the file system cannot free a part of a file
    std::vector<pugi::xml_node> m_children;
    GaebAheadListener* m_listener = nullptr;  // of the call under way
};

}  // namespace gaeb
