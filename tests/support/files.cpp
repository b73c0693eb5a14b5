/*
 * Reads and writes whole files byte for byte and manages temporary folders, throwing when a step
 * fails, except during cleanup.
 */
#include "support/files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

std::filesystem::path WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // The flush brings a write error to light here; the destructor would swallow it.
    if (!(file << bytes << std::flush)) {
        throw std::runtime_error("cannot write " + path.string());
    }
    return path;
}

TempDir::TempDir() {
    std::string name = std::filesystem::temp_directory_path() / "kavro-test-XXXXXX";
    // Replaces the six X in place, so name holds the real path afterwards.
    if (!mkdtemp(name.data())) {
        throw std::runtime_error("cannot create " + name);
    }
    m_path = name;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // With an error code this does not throw, which would end the program from a destructor.
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace test
