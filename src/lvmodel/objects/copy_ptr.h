// Owning pointers that copy what they point to, for the parts that only some LV objects have.
#pragma once

#include <memory>

// Holds an optional extension. Copying the pointer copies the extension; constness carries through.
template <class T>
class TCVunCopyPtr {
public:
    TCVunCopyPtr() = default;
    TCVunCopyPtr(std::unique_ptr<T> pointee) : m_pointee(std::move(pointee)) {}
    TCVunCopyPtr(const TCVunCopyPtr& other) : m_pointee(other ? CopyOf(*other) : nullptr) {}
    TCVunCopyPtr(TCVunCopyPtr&&) noexcept = default;
    TCVunCopyPtr& operator=(const TCVunCopyPtr& other) { return this == &other ? *this : *this = TCVunCopyPtr(other); }
    TCVunCopyPtr& operator=(TCVunCopyPtr&&) noexcept = default;

    // Replaces the pointee by a new one: a T or, for a polymorphic T, a class derived from it.
    template <class Created = T>
    Created& Emplace() {
        auto created = std::make_unique<Created>();
        Created& result = *created;
        m_pointee = std::move(created);
        return result;
    }
    void Clear() { m_pointee.reset(); }

    explicit operator bool() const { return m_pointee != nullptr; }
    T* Get() { return m_pointee.get(); }
    const T* Get() const { return m_pointee.get(); }
    T* operator->() { return Get(); }
    const T* operator->() const { return Get(); }
    T& operator*() { return *m_pointee; }
    const T& operator*() const { return *m_pointee; }

private:
    static std::unique_ptr<T> CopyOf(const T& source) {
        if constexpr (std::is_polymorphic_v<T>) {
            return source.Clone();
        } else {
            return std::make_unique<T>(source);
        }
    }

    std::unique_ptr<T> m_pointee;
};

// The same for a polymorphic extension, which is copied through its own Clone().
template <class T>
using TCVunCopyPtrEx = TCVunCopyPtr<T>;
