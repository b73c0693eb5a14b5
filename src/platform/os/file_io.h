// Descriptors and whole files. A call that fails leaves the reason in errno.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/os/mapped_memory.h"

namespace os {

// Owns an open file.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int number) : m_number(number) {}
    Descriptor(Descriptor&& other) noexcept : m_number(std::exchange(other.m_number, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor();  // keeps errno

    // Takes the flags of open(2); programs that we start do not inherit the file.
    static Descriptor Open(const std::filesystem::path& path, int flags, unsigned mode = 0666);
    // For a name that may be a pipe's: Open would wait for the other end, for ever if there is none.
    static Descriptor OpenWithoutWaiting(const std::filesystem::path& path, int flags);

    explicit operator bool() const { return m_number >= 0; }
    int Number() const { return m_number; }
    bool Close();

    // The number of bytes read, which is short only at the end of the file; -1 on failure.
    std::int64_t Read(void* buffer, std::size_t size) const;
    std::int64_t ReadAt(std::int64_t offset, void* buffer, std::size_t size) const;
    bool Write(std::string_view bytes) const;
    bool WriteAt(std::int64_t offset, std::string_view bytes) const;
    std::int64_t Size() const;  // -1 on failure

private:
    int m_number = -1;
};

inline constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max();

// The file's bytes, or its first `limit` bytes.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t limit = kWholeFile);
std::optional<std::string> ReadRest(const Descriptor& file, std::size_t limit = kWholeFile);
// The same in mapped memory, for a text that its stage holds to its end.
std::optional<MappedText> ReadFileApart(const std::filesystem::path& path);
// Whether the file's last byte ends a line (or is a Ctrl-Z): a file cut inside its last line has none. True for an
// empty file, one that cannot be read, and a pipe, which was read to its end already and has nothing left to tell.
bool EndsWithLineEnd(const std::filesystem::path& path);

// The German, Windows-1252 wording of an errno value; empty for a value that has none.
std::string ErrorText(int error);

}  // namespace os
