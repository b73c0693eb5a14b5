#include "platform/gaeb/source_pages.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/os/tree_memory.h"

namespace {

std::uintptr_t PageUp(std::uintptr_t address) {
    const std::size_t page = os::SystemPageSize();
    return (address + page - 1) / page * page;
}

std::uintptr_t PageDown(std::uintptr_t address) {
    return address / os::SystemPageSize() * os::SystemPageSize();
}

void GiveBack(std::uintptr_t begin, std::uintptr_t end) {
    if (begin < end) {
        os::GiveBackPages(reinterpret_cast<char*>(begin), end - begin);
    }
}

}  // namespace

// The spans that the new one touches become one; mostly the span before it grows by it. Of the whole huge pages of
// that one, those that lay wholly in one of them went back before; the others go back now.
void GaebSourcePages::LetGo(std::string_view source, std::size_t begin, std::size_t end) {
    if (begin >= end || end > source.size()) {
        return;
    }
    auto span = m_letGo.upper_bound(begin);
    const bool grows = span != m_letGo.begin() && std::prev(span)->second >= begin;
    if (grows) {
        --span;
    }
    const auto address = [&](std::size_t offset) { return reinterpret_cast<std::uintptr_t>(source.data()) + offset; };
    const std::size_t first = grows ? span->first : begin;
    std::size_t last = end;
    std::uintptr_t kept = PageUp(address(first));  // the first page that may not have gone back yet
    for (auto joined = span; joined != m_letGo.end() && joined->first <= end;) {
        last = std::max(last, joined->second);
        const std::uintptr_t backFrom = PageUp(address(joined->first));
        const std::uintptr_t backTo = PageDown(address(joined->second));
        if (backFrom < backTo) {
            GiveBack(kept, backFrom);
            kept = std::max(kept, backTo);
        }
        joined = grows && joined == span ? std::next(joined) : m_letGo.erase(joined);
    }
    GiveBack(kept, PageDown(address(last)));
    if (grows) {
        span->second = last;
    } else {
        m_letGo.emplace(first, last);
    }
}
