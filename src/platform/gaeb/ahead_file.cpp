/*
 * Writes the content of one tree element to a nameless file while the tree is still being built,
 * and removes each child from the tree once it is written. The stack m_open holds that element and
 * the descendants started in the file; WriteThrough moves this stack to the path of a new node,
 * and Finish closes it down to the element. The piece writer sends its bytes to Put, which counts
 * them and keeps the first error. MoveTo comes after Finish and hands the bytes on a single time,
 * since it frees them as it goes.
 */
#include "platform/gaeb/ahead_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/gaeb/gaeb_tree.h"
#include "platform/gaeb/syntax/gaeb2000_writer.h"
#include "platform/gaeb/syntax/xml_writer.h"
#include "platform/os/temporary.h"
#include "platform/os/xml_node_view.h"

namespace gaeb {
namespace {

namespace fs = std::filesystem;

// Counts the element ancestors, so the document's root element has depth 0 and its children 1.
std::size_t DepthOf(pugi::xml_node element) {
    std::size_t depth = 0;
    while ((element = element.parent()).type() == pugi::node_element) {
        ++depth;
    }
    return depth;
}

}  // namespace

std::unique_ptr<AheadFile> AheadFile::Open(GaebTree& tree, pugi::xml_node element, const fs::path& target,
                                           pugi::xml_node head) {
    // Where the target's new file will be written: behind a link that may lead to another file system.
    os::Descriptor file = os::OpenNamelessFileBeside(target);
    if (!file) {
        return nullptr;
    }
    return std::unique_ptr<AheadFile>(new AheadFile(tree, element, head, std::move(file)));
}

AheadFile::AheadFile(GaebTree& tree, pugi::xml_node element, pugi::xml_node head, os::Descriptor file)
    : m_tree(tree), m_file(std::move(file)), m_open{{element, DepthOf(element)}}, m_head(head) {
    // The sink keeps `this`, so the object must stay at its address; Open creates it on the heap
    // for that.
    const ByteSink sink = [this](std::string_view bytes) { Put(bytes); };
    const pugi::xml_node root = tree.document.document_element();
    m_writer =
        tree.syntax == GaebSyntax::DaXml ? MakeXmlPieceWriter(root, tree.late, sink) : MakeGaeb2000PieceWriter(sink);
}

void AheadFile::WriteThrough(pugi::xml_node last, GaebAheadListener* listener) {
    m_listener = listener;
    std::vector<pugi::xml_node> path;  // from a child of the element to the parent of `last`
    // Climbs from `last` to the element. A node outside it, or a null one, ends at something that
    // is not an element, and the call returns before anything is written or closed.
    for (pugi::xml_node node = last.parent(); node != Element(); node = node.parent()) {
        if (node.type() != pugi::node_element) {
            return;  // not in the element
        }
        path.push_back(node);
    }
    std::ranges::reverse(path);
    // The element itself at index 0 always stays open, so m_open[kept] is compared with path[kept
    // - 1]. With element, A, B open and the path A, C, kept ends at 2: B is closed and C started.
    std::size_t kept = 1;
    while (kept < m_open.size() && kept - 1 < path.size() && m_open[kept].node == path[kept - 1]) {
        ++kept;
    }
    while (m_open.size() > kept) {
        CloseInnermost();
    }
    for (std::size_t index = kept - 1; index < path.size(); ++index) {
        const pugi::xml_node next = path[index];
        // The siblings before `next` have to reach the file before its start does.
        WriteChildrenUpTo(next, false);
        if (m_listener) {
            m_listener->Starting(Wrap(next));
        }
        AddPrefix(next.name());
        m_open.push_back({next, m_open.back().depth + 1});
        m_writer->Start(next, m_open.back().depth);
        m_wroteAny = true;
    }
    WriteChildrenUpTo(last, true);
    // Written nodes have been removed from the tree, so the child index must not go on referring
    // to them.
    m_tree.childIndex.Forget();
}

void AheadFile::Finish(GaebAheadListener* listener) {
    m_listener = listener;
    while (m_open.size() > 1) {
        CloseInnermost();
    }
    // A null child stands for all children. Only the element is open now, so this writes its rest
    // without its head.
    WriteChildrenUpTo({}, true);
    m_writer->Flush();
    m_tree.childIndex.Forget();
}

bool AheadFile::MoveTo(const ByteSink& sink, const LateValues& late) {
    // The flag is set even by a call that fails later, because part of the content may already be
    // freed.
    if (std::exchange(m_isMoved, true)) {
        errno = EBADF;
        return false;
    }
    constexpr std::size_t kPieceSize = 256 * 1024;
    std::string piece(kPieceSize, '\0');
    for (std::uint64_t offset = 0; offset < m_size;) {
        const std::int64_t read = m_file.ReadAt(static_cast<std::int64_t>(offset), piece.data(), kPieceSize);
        // A read of 0 bytes before m_size is an error too: Put also counts bytes that it could not
        // write, so the file can be shorter than m_size.
        if (read <= 0) {
            errno = read < 0 ? errno : EIO;
            return false;
        }
        piece.resize(static_cast<std::size_t>(read));
        // Fill gets the offset of the piece within the file and must keep its length, as the
        // offset advances by that length.
        late.Fill(offset, piece);
        sink(piece);
        GiveBack(offset, kPieceSize);  // the whole piece, so that a last one frees its part of a block too
        offset += piece.size();
        piece.resize(kPieceSize);
    }
    return true;
}

void AheadFile::GiveBack(std::uint64_t offset, std::size_t size) {
    // KEEP_SIZE leaves the file's length unchanged, so the offsets of the pieces still to be read
    // stay valid.
    if (m_mayGiveBack && fallocate(m_file.Number(), FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE,
                                   static_cast<off_t>(offset), static_cast<off_t>(size)) != 0) {
        m_mayGiveBack = false;  // the file keeps its room until it is closed, as it did
    }
}

void AheadFile::Put(std::string_view bytes) {
    // After the first failure nothing more is written, and m_fault keeps that first errno.
    if (m_fault == 0 && !m_file.Write(bytes)) {
        m_fault = errno != 0 ? errno : EIO;
    }
    m_size += bytes.size();
}

// The innermost started element is finished, since something after it is written.
void AheadFile::CloseInnermost() {
    if (m_listener) {
        m_listener->Ending(Wrap(m_open.back().node));
    }
    WriteChildrenUpTo({}, true);
    // Copied because pop_back destroys the entry, while the node is still needed for its removal.
    // The node goes last, since End still uses it.
    const Started innermost = m_open.back();
    m_writer->End(innermost.node, innermost.depth);
    m_open.pop_back();
    innermost.node.parent().remove_child(innermost.node);
}

// Children are taken in the writer's order, not necessarily that of the tree. They are collected
// in m_children first, so WriteWhole can remove nodes during the loop. A child that the writer
// does not list makes the call write nothing.
void AheadFile::WriteChildrenUpTo(pugi::xml_node child, bool including) {
    m_children.clear();
    m_writer->ChildrenInOrder(m_open.back().node, m_open.back().depth, m_children);
    // The head is a child of the element itself, so it can only turn up while nothing deeper is
    // open.
    if (m_head && m_open.size() == 1) {
        std::erase(m_children, m_head);
    }
    auto end = child ? std::ranges::find(m_children, child) : m_children.end();
    if (end == m_children.end() && child) {
        return;
    }
    if (child && including) {
        ++end;
    }
    for (auto at = m_children.begin(); at != end; ++at) {
        WriteWhole(*at);
    }
}

GaebNode AheadFile::Wrap(pugi::xml_node node) const {
    return {node.internal_object(), &m_tree};
}

// The listener hears of the element and the prefixes are gathered before the removal, after which
// the node's handle is no longer valid.
void AheadFile::WriteWhole(pugi::xml_node element) {
    if (m_listener) {
        m_listener->Writing(Wrap(element));
    }
    AddPrefixes(element);
    m_writer->Whole(element, m_open.back().depth + 1);
    m_wroteAny = true;
    element.parent().remove_child(element);
}

// Only DA XML declares them, in the order that a walk through the tree meets them.
void AheadFile::AddPrefixes(pugi::xml_node element) {
    const XmlNodeView top(element);
    if (m_tree.syntax != GaebSyntax::DaXml || top.Type() != pugi::node_element) {
        return;
    }
    // A walk in document order without recursion: down to the first child, otherwise up to the
    // nearest ancestor with a next sibling. It stops at `top`, so siblings of the written element
    // are not visited.
    for (XmlNodeView node = top; node;) {
        if (node.Type() == pugi::node_element) {
            AddPrefix(node.Name());
        }
        if (const XmlNodeView child = node.FirstChild()) {
            node = child;
            continue;
        }
        while (node != top && !node.NextSibling()) {
            node = node.Parent();
        }
        node = node == top ? XmlNodeView() : node.NextSibling();
    }
}

void AheadFile::AddPrefix(const char* name) {
    const char* colon = std::strchr(name, ':');
    // "x:Item" yields the prefix "x"; "Item" and ":Item" yield none.
    if (colon == nullptr || colon == name) {
        return;
    }
    const std::string_view prefix(name, colon - name);
    if (std::ranges::find(m_prefixes, prefix) == m_prefixes.end()) {
        m_prefixes.emplace_back(prefix);
    }
}

}  // namespace gaeb
