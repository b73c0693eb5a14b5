// Where the writers put their bytes.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace gaeb {

using ByteSink = std::function<void(std::string_view)>;

// Text composed ahead of the length of its string: the string grows in large steps, and a piece costs a copy and no
// call that checks and ends the string each time. The string takes its true length when the output ends.
class Output {
public:
    explicit Output(std::string& text) : m_text(text), m_used(text.size()) {}
    ~Output() { m_text.resize(m_used); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Most pieces are short, names and numbers: they are copied without a call.
    void Put(std::string_view piece) {
        CopyShort(Room(piece.size()), piece);
        m_used += piece.size();
    }

    void Put(char c) {
        *Room(1) = c;
        ++m_used;
    }

    // Pieces that are known when compiling are copied without a call.
    template <std::size_t N>
    void Put(const char (&piece)[N]) {
        std::memcpy(Room(N - 1), piece, N - 1);
        m_used += N - 1;
    }

    // Copies a piece into room that the caller took, without a call where it is short: in words that may overlap.
    static void CopyShort(char* to, std::string_view piece) {
        const char* const from = piece.data();
        const std::size_t size = piece.size();
        if (size > 16) {
            std::memcpy(to, from, size);
        } else if (size >= 8) {
            CopyOverlapping<8>(to, from, size);
        } else if (size >= 4) {
            CopyOverlapping<4>(to, from, size);
        } else if (size >= 2) {
            CopyOverlapping<2>(to, from, size);
        } else if (size == 1) {
            *to = *from;
        }
    }

    // Room for that many bytes, counted as put: the caller fills it.
    char* Take(std::size_t size) {
        char* const room = Room(size);
        m_used += size;
        return room;
    }

    // Room for that many more bytes, taken at once: a long text put in many small pieces would otherwise grow the
    // string by doubling it, and hold both the old and the new string while it moves.
    void Reserve(std::size_t size) { Room(size); }

    // Passes a full buffer on. Touching fresh memory for a whole file costs more than composing its text.
    void FlushWhenFull(const ByteSink& sink) {
        constexpr std::size_t kPieceSize = 64 * 1024;
        if (m_used >= kPieceSize) {
            Flush(sink);
        }
    }

    void Flush(const ByteSink& sink) {
        sink({m_text.data(), m_used});
        m_used = 0;
    }

    // What was put since the last flush.
    std::size_t Size() const { return m_used; }

private:
    // The first and the last `Word` bytes of a piece of `Word` to twice as many.
    template <std::size_t Word>
    static void CopyOverlapping(char* to, const char* from, std::size_t size) {
        std::memcpy(to, from, Word);
        std::memcpy(to + size - Word, from + size - Word, Word);
    }

    char* Room(std::size_t size) {
        if (m_text.size() - m_used < size) [[unlikely]] {
            Grow(size);
        }
        return m_text.data() + m_used;
    }

    [[gnu::noinline]] void Grow(std::size_t size) {
        constexpr std::size_t kLeastGrowth = 256;
        // Room the string holds already is taken first.
        m_text.resize(std::max({2 * m_text.size(), m_used + size + kLeastGrowth, m_text.capacity()}));
    }

    std::string& m_text;
    std::size_t m_used;
};

}  // namespace gaeb
