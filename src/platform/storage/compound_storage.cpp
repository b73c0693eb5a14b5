/*
 * Keeps a tree of named streams and nested storages in two maps and looks names up without regard
 * to ASCII case. Writing checks the name first, then the map of the other kind, so a stream and a
 * storage never share a name. Lookups return pointers into the maps, which stay valid while the
 * entry exists.
 */
#include "platform/storage/compound_storage.h"

#include <algorithm>

namespace {

unsigned char Upper(char c) {
    return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

// Counts UTF-16 units from the lead bytes: "ä" (C3 A4) gives 1, a four-byte character gives 2.
std::size_t Utf16Length(std::string_view utf8) {
    std::size_t length = 0;
    for (const unsigned char c : utf8) {
        const bool continues = (c & 0xC0) == 0x80;
        const bool needsPair = c >= 0xF0;
        length += continues ? 0 : needsPair ? 2 : 1;
    }
    return length;
}

bool IsAllowedName(std::string_view name) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the embedded zero in the set; a plain C string would end before it.
    return !name.empty() && Utf16Length(name) <= CompoundStorage::kMaxNameLength &&
           name.find_first_of("/\\:!\0"sv) == std::string_view::npos;
}

}  // namespace

bool CompoundStorage::NameOrder::operator()(std::string_view left, std::string_view right) const {
    if (left.size() != right.size()) {
        return left.size() < right.size();
    }
    return std::ranges::lexicographical_compare(left, right, {}, Upper, Upper);
}

const std::string* CompoundStorage::FindStream(std::string_view name) const {
    const auto found = m_streams.find(name);
    return found == m_streams.end() ? nullptr : &found->second;
}

bool CompoundStorage::WriteStream(std::string_view name, std::string bytes) {
    if (!IsAllowedName(name) || m_storages.contains(name)) {
        return false;
    }
    // An existing key keeps its spelling: writing "DATA" over "data" replaces only the bytes.
    m_streams.insert_or_assign(std::string(name), std::move(bytes));
    return true;
}

bool CompoundStorage::RemoveStream(std::string_view name) {
    return m_streams.erase(std::string(name)) > 0;
}

const CompoundStorage* CompoundStorage::FindStorage(std::string_view name) const {
    const auto found = m_storages.find(name);
    return found == m_storages.end() ? nullptr : &found->second;
}

CompoundStorage* CompoundStorage::FindStorage(std::string_view name) {
    const auto found = m_storages.find(name);
    return found == m_storages.end() ? nullptr : &found->second;
}

CompoundStorage* CompoundStorage::CreateStorage(std::string_view name) {
    if (!IsAllowedName(name) || m_streams.contains(name)) {
        return nullptr;
    }
    return &m_storages.insert_or_assign(std::string(name), CompoundStorage()).first->second;
}

// Here names compare exactly, so "a" and "A" differ.
bool CompoundStorage::operator==(const CompoundStorage& other) const = default;
