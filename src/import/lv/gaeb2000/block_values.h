// The children of a GAEB 2000 block that a reader asks for, found in one walk over the block.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/gaeb/gaeb_node.h"
#include "platform/os/code_page.h"

namespace gaeb2000 {

// The names that a reader asks a kind of block for. Asking for a name that is not in the list does not compile.
// Of most the reader takes one value or block; `lists` names those that a block holds as many times as it likes.
template <std::size_t N>
class BlockKeys {
    static_assert(N < 256, "the keys are numbered in bytes");

public:
    static constexpr std::size_t kCount = N;

    consteval explicit BlockKeys(const std::array<std::string_view, N>& names,
                                 std::initializer_list<std::string_view> lists = {})
        : m_names(names) {
        for (const std::string_view list : lists) {
            m_isList[(*this)[list]] = true;
        }
        // The names of each length stand together, shortest first.
        for (const std::string_view name : names) {
            if (name.empty() || name.size() > kLongest) {
                throw "a key is empty or too long";
            }
            ++m_lengthStart[name.size() + 1];
        }
        for (std::size_t length = 1; length < m_lengthStart.size(); ++length) {
            m_lengthStart[length] += m_lengthStart[length - 1];
        }
        std::array<std::uint8_t, kLongest + 2> next = m_lengthStart;
        for (std::size_t index = 0; index < N; ++index) {
            m_byLength[next[names[index].size()]++] = static_cast<std::uint8_t>(index);
        }
    }

    consteval std::size_t operator[](std::string_view name) const {
        for (std::size_t index = 0; index < N; ++index) {
            if (m_names[index] == name) {
                return index;
            }
        }
        throw "no key of this block";
    }

    bool IsList(std::size_t key) const { return m_isList[key]; }

    // The key that `name` is, without regard to case; N for none. The keys are ASCII, and no other character of the
    // tree's code page is one of theirs in another case.
    std::size_t Find(std::string_view name) const {
        if (name.size() > kLongest) {
            return N;
        }
        for (std::size_t at = m_lengthStart[name.size()]; at < m_lengthStart[name.size() + 1]; ++at) {
            const std::size_t index = m_byLength[at];
            if (IsNameNoCase(m_names[index], name)) {
                return index;
            }
        }
        return N;
    }

private:
    static constexpr std::size_t kLongest = 24;

    // EqualsNoCase for names of the same length, without a call.
    static bool IsNameNoCase(std::string_view key, std::string_view name) {
        for (std::size_t at = 0; at < key.size(); ++at) {
            if (AnsiLower(key[at]) != AnsiLower(name[at])) {
                return false;
            }
        }
        return true;
    }

    std::array<std::string_view, N> m_names;
    std::array<bool, N> m_isList{};
    std::array<std::uint8_t, N> m_byLength{};
    std::array<std::uint8_t, kLongest + 2> m_lengthStart{};  // where the names of each length start in m_byLength
};

// A reader asks a position for some forty values, most of which it lacks, and asking the block for each would walk
// its children forty times. Of each name the first child is kept, as GaebNode::Child finds it; a further one of a
// name that is no list is damage (two positions run into one where a file lost the lines between them, say) and is
// reported where it stands, as the reader passes it over.
template <std::size_t N>
class BlockValues {
public:
    BlockValues(GaebNode block, const BlockKeys<N>& keys) {
        for (GaebNode child = block.FirstChild(); child; child = child.NextSibling()) {
            const std::string_view name = child.Name();
            m_hasOwnValues = m_hasOwnValues || name.starts_with('_');
            if (const std::size_t key = keys.Find(name); key < N) {
                if (!m_children[key]) {
                    m_children[key] = child;
                } else if (!keys.IsList(key)) {
                    child.ReportRepeated();
                }
            }
        }
    }

    // Null when the block has no such child.
    GaebNode operator[](std::size_t key) const { return m_children[key]; }
    // Whether a child is named as programs name the values that they add for themselves.
    bool HasOwnValues() const { return m_hasOwnValues; }

private:
    std::array<GaebNode, N> m_children{};
    bool m_hasOwnValues = false;
};

// For a reader that asks the block itself: reports what it holds twice of the keys that are no lists.
template <std::size_t N>
void ReportRepeated(GaebNode block, const BlockKeys<N>& keys) {
    [[maybe_unused]] const BlockValues<N> values(block, keys);
}

}  // namespace gaeb2000
