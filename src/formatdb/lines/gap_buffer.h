// A sequence with access by index, in which a run of edits at one place costs no more than appending.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// Keeps its spare room at the place of the last edit.
template <class T>
class GapBuffer {
public:
    std::size_t Size() const { return m_items.size() - m_gapSize; }

    T& operator[](std::size_t index) { return m_items[Slot(index)]; }
    const T& operator[](std::size_t index) const { return m_items[Slot(index)]; }

    void Insert(std::size_t index, T item) {
        if (m_gapSize == 0) {
            Grow();
        }
        MoveGap(index);
        m_items[m_gapStart++] = std::move(item);
        --m_gapSize;
    }

    // Each item in order, without the index arithmetic of a look-up.
    template <class Visit>
    void ForEach(Visit visit) {
        std::for_each(m_items.begin(), m_items.begin() + m_gapStart, visit);
        std::for_each(m_items.begin() + m_gapStart + m_gapSize, m_items.end(), visit);
    }

    void Erase(std::size_t index) {
        MoveGap(index);
        m_items[m_gapStart + m_gapSize++] = T();
    }

private:
    static constexpr std::size_t kFirstCapacity = 4096;

    std::size_t Slot(std::size_t index) const { return index < m_gapStart ? index : index + m_gapSize; }

    void Grow() {
        const std::size_t size = m_items.size();
        // By half: a packed line takes about a hundred bytes, so spare slots of eight count. Reserved first, as the
        // vector would double its room for the half.
        const std::size_t grown = std::max(kFirstCapacity, size + size / 2);
        m_items.reserve(grown);
        m_items.resize(grown);
        m_gapStart = size;
        m_gapSize = m_items.size() - size;
    }

    void MoveGap(std::size_t index) {
        T* const items = m_items.data();
        if (m_gapSize > 0 && index < m_gapStart) {
            std::move_backward(items + index, items + m_gapStart, items + m_gapStart + m_gapSize);
        } else if (m_gapSize > 0 && index > m_gapStart) {
            std::move(items + m_gapStart + m_gapSize, items + index + m_gapSize, items + m_gapStart);
        }
        m_gapStart = index;
    }

    std::vector<T> m_items;
    std::size_t m_gapStart = 0;
    std::size_t m_gapSize = 0;
};
