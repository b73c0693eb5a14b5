// What a document and its nodes share. Private to this component.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <pugixml.hpp>

#include "platform/gaeb/ahead_file.h"
#include "platform/gaeb/gaeb_document.h"
#include "platform/gaeb/source_pages.h"
#include "platform/gaeb/syntax/late_values.h"
#include "platform/os/mapped_memory.h"

struct GaebPlace {
    int line = 0;
    int column = 0;
};

// Turns offsets in a text into lines and columns of the file that the text was read from, which may have lost runs of
// white space since. Each place where the text goes on at another line or column than the bytes before it lead to is
// marked, a few bytes a mark, as an indented file has one for each of its short lines.
class GaebLineIndex {
public:
    GaebLineIndex() = default;
    explicit GaebLineIndex(std::string_view text);

    // From `offset` on the text goes on at `place`; marks come in the order of their offsets.
    void Mark(std::size_t offset, GaebPlace place);
    // After the last mark: gives back what the marks' growth left over.
    void Finish();
    // Nothing before the first mark.
    GaebPlace PlaceOf(std::size_t offset) const;

private:
    struct Marked {
        std::size_t offset = 0;
        GaebPlace place;
    };
    struct Block {
        Marked first;       // held whole; the further marks of the block follow it in the bytes
        std::size_t bytes;  // where those begin
    };
    static constexpr std::size_t kMarksPerBlock = 64;

    std::vector<Block> m_blocks;
    std::vector<unsigned char> m_bytes;  // each mark as it differs from the one before it
    Marked m_last;
    std::size_t m_count = 0;
};

// Where each value and block of a GAEB 2000 file stood, whose nodes hold copies of the text: a few bytes each, as
// each follows the one before it on the same line or a few lines on, and its node lies near that one's node.
class GaebValuePlaces {
public:
    // In the order of the text.
    void Add(pugi::xml_node_struct* node, GaebPlace place);
    // The values in the order that they were added.
    template <typename Visit>
    void ForEach(Visit visit) const;

private:
    struct Last {
        std::uintptr_t node = 0;
        GaebPlace place;
    };
    static Last Next(const unsigned char*& byte, const Last& last);

    // Each value as it differs from the one before it, in pieces that are never copied as they grow in number. From
    // the second on they lie apart from the heap, so that they leave no hole there.
    using Piece = std::vector<unsigned char, os::MappedAllocator<unsigned char>>;
    std::vector<Piece> m_pieces;  // each but the last as long as what it holds
    std::size_t m_used = 0;       // of the last
    Last m_last;
};

template <typename Visit>
void GaebValuePlaces::ForEach(Visit visit) const {
    Last value;
    for (const Piece& piece : m_pieces) {
        const unsigned char* const end = piece.data() + (&piece == &m_pieces.back() ? m_used : piece.size());
        for (const unsigned char* byte = piece.data(); byte != end;) {
            value = Next(byte, value);
            visit(reinterpret_cast<pugi::xml_node_struct*>(value.node), value.place);
        }
    }
}

// The named children of the elements that were asked for children lately. Readers ask an element for one child after
// the other, and walking its children in the library costs a call for each of them every time. An element gets its
// list when it is asked a second time, unless it has more children than a list holds; any change of the tree drops
// every list.
class GaebChildIndex {
public:
    struct Child {
        const char* name;
        std::size_t length;
        pugi::xml_node_struct* node;
    };
    struct List {
        std::vector<Child> children;
        std::uint64_t lengths = 0;  // a bit for the length of each name; the longest names share the last

        // Most names that readers ask for are of no child, and of none of that length either.
        bool MayHold(std::size_t length) const { return ((lengths >> std::min<std::size_t>(length, 63)) & 1) != 0; }
    };

    // An element of more children is walked at each question, so that a large body that is asked again after each
    // change is not listed anew each time.
    static constexpr std::size_t kMaxListed = 32;

    // Null when the element is asked for the first time since the last change, or has too many children.
    const List* Find(pugi::xml_node_struct* parent) {
        // A reader mostly asks the element that it asked last.
        if (const Slot& last = m_slots[m_last];
            last.parent == parent && last.generation == m_generation && last.state == State::Listed) {
            return &last.list;
        }
        return FindInSlots(parent);
    }
    void Forget() { ++m_generation; }

private:
    enum class State { AskedOnce, Listed, TooMany };
    struct Slot {
        pugi::xml_node_struct* parent = nullptr;
        std::uint64_t generation = 0;
        State state = State::AskedOnce;
        List list;
    };

    const List* FindInSlots(pugi::xml_node_struct* parent);

    std::array<Slot, 8> m_slots;
    std::size_t m_next = 0;
    std::size_t m_last = 0;  // the slot that answered last
    std::uint64_t m_generation = 1;
};

// The texts in the tree are UTF-8 in both syntaxes.
struct GaebTree {
    struct Finding {
        pugi::xml_node_struct* node;
        GaebMessage message;
    };

    void Reset();
    void AddMessage(GaebMessageNumber number, std::size_t offset, std::string_view text);
    void AddMessage(GaebMessageNumber number, GaebPlace place, std::string_view text);
    // With the value that was read all the same, where the text could be repaired.
    void AddFinding(pugi::xml_node node, GaebMessageNumber number, std::optional<double> taken = std::nullopt);
    void MoveFindingsToMessages();
    // Before the node leaves the tree.
    void LetGoOfSource(pugi::xml_node node);

    GaebSyntax syntax = GaebSyntax::DaXml;
    GaebXmlVersion xmlVersion = GaebXmlVersion::V33;
    GaebTextCodePage textCodePage = GaebTextCodePage::Ansi;

    os::MappedText source;     // DA XML is parsed in place, so its nodes point into this
    bool hasOwnTexts = false;  // some elements hold their first run of characters themselves (see UnfoldOwnText)
    GaebSourcePages sourcePages;
    bool isInSourceOrder = true;  // until a node is moved
    pugi::xml_document document;
    GaebLineIndex lines;          // DA XML
    GaebValuePlaces valuePlaces;  // GAEB 2000

    std::vector<GaebMessage> messages;
    std::vector<Finding> findings;
    std::unordered_set<pugi::xml_node_struct*> nodesWithFinding;
    std::unordered_map<pugi::xml_node_struct*, std::uint32_t> identities;
    GaebChildIndex childIndex;  // every change of the tree's elements or names calls Forget()

    pugi::xml_document fragment;  // where markup is parsed before it goes into the tree

    gaeb::LateValues late;
    std::unique_ptr<gaeb::AheadFile> ahead;  // while part of the document is written ahead
};

// DA XML is parsed with an element's first run of characters, where no child stands before it, held as the element's
// own value: most elements hold one value and nothing else, and a node of its own would take more room than the tree's
// text. Reads take that value as the first of the element's characters. What changes runs of characters, or walks them
// as nodes, first gives the run back its node, where it stood, with the same text (UnfoldOwnTextBelow does that for an
// element and all below it). Out of memory, the element keeps its value.
void UnfoldOwnText(pugi::xml_node_struct* element);
void UnfoldOwnTextBelow(pugi::xml_node_struct* top);

inline bool IsCharacters(pugi::xml_node node) {
    const pugi::xml_node_type type = node.type();
    return type == pugi::node_pcdata || type == pugi::node_cdata;
}
