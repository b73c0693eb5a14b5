// To notice that another program has changed a file.
#pragma once

#include <filesystem>
#include <optional>

inline std::optional<std::filesystem::file_time_type> LastWriteTime(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
    return error ? std::nullopt : std::optional(time);
}
