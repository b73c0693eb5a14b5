// A list that most LV objects leave empty, in the room of one pointer.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

// Behaves as a std::vector of its items, and holds one only once an item is added. Copies copy the items.
template <class T>
class TCVunSparseList {
    using Items = std::vector<T>;

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = typename Items::iterator;
    using const_iterator = typename Items::const_iterator;

    TCVunSparseList() = default;
    // An empty initializer list leaves the pointer null, as in a default-made list.
    TCVunSparseList(std::initializer_list<T> items) {
        if (items.size() != 0) {
            m_items = std::make_unique<Items>(items);
        }
    }
    // A list whose vector has no items is copied as a null pointer.
    TCVunSparseList(const TCVunSparseList& other)
        : m_items(other.empty() ? nullptr : std::make_unique<Items>(*other.m_items)) {}
    TCVunSparseList(TCVunSparseList&&) noexcept = default;
    // Copies into a temporary and moves that in, so an exception while copying leaves this list as
    // it was.
    TCVunSparseList& operator=(const TCVunSparseList& other) {
        return this == &other ? *this : *this = TCVunSparseList(other);
    }
    TCVunSparseList& operator=(TCVunSparseList&&) noexcept = default;

    // Empty has two forms: no vector, or one without items, as pop_back, erase or reserve can
    // leave it.
    bool empty() const { return !m_items || m_items->empty(); }
    size_type size() const { return m_items ? m_items->size() : 0; }

    // An empty list gives the bounds of no items, which are the same for every one.
    iterator begin() { return m_items ? m_items->begin() : None().begin(); }
    // Iterators taken while there is no vector belong to the shared empty one; once an item is
    // added they no longer fit this list.
    iterator end() { return m_items ? m_items->end() : None().end(); }
    const_iterator begin() const { return m_items ? m_items->cbegin() : None().cbegin(); }
    const_iterator end() const { return m_items ? m_items->cend() : None().cend(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    T* data() { return m_items ? m_items->data() : nullptr; }
    const T* data() const { return m_items ? m_items->data() : nullptr; }

    // Needs an existing item, as do front, back, pop_back and the erase of one position: none of
    // them checks for a vector.
    T& operator[](size_type index) { return (*m_items)[index]; }
    const T& operator[](size_type index) const { return (*m_items)[index]; }
    // Without a vector the shared empty one is asked, so this throws std::out_of_range in that
    // case too.
    T& at(size_type index) { return (m_items ? *m_items : None()).at(index); }
    const T& at(size_type index) const { return (m_items ? *m_items : None()).at(index); }
    T& front() { return m_items->front(); }
    const T& front() const { return m_items->front(); }
    T& back() { return m_items->back(); }
    const T& back() const { return m_items->back(); }

    void push_back(const T& item) { Edit().push_back(item); }
    void push_back(T&& item) { Edit().push_back(std::move(item)); }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        return Edit().emplace_back(std::forward<Args>(args)...);
    }
    void pop_back() { m_items->pop_back(); }
    // Without a vector the range can only be empty, so the usual erase after std::remove_if works
    // on such a list.
    iterator erase(const_iterator first, const_iterator last) { return m_items ? m_items->erase(first, last) : end(); }
    iterator erase(const_iterator position) { return m_items->erase(position); }
    void reserve(size_type count) {
        if (count != 0) {
            Edit().reserve(count);
        }
    }
    // Lets go of the room of the items too.
    void clear() { m_items.reset(); }

    // Sizes come first, so two empty lists are equal whether or not either holds a vector, and no
    // null pointer is followed.
    bool operator==(const TCVunSparseList& other) const {
        return size() == other.size() && (empty() || *m_items == *other.m_items);
    }

private:
    // One for each item type, shared by its lists. It must stay empty, so whatever adds items goes
    // through Edit instead.
    static Items& None() {
        static Items none;
        return none;
    }
    Items& Edit() { return m_items ? *m_items : *(m_items = std::make_unique<Items>()); }

    std::unique_ptr<Items> m_items;
};
