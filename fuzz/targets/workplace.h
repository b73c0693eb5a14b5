#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/host/scripted_host.h"

class CScanApp;

namespace fuzz {

struct Target;

// Throws when a promise about the result is broken. To the fuzzer that is a crash.
void Require(bool kept, const char* promise);

// What a target keeps from one input to the next: a folder, a host that takes the messages, and the application.
class Workplace {
public:
    explicit Workplace(std::filesystem::path folder);
    ~Workplace();

    void Run(const Target& target, std::string_view input);

    const std::filesystem::path& Folder() const { return m_folder; }
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const;

    // In a logged batch run; started by the first call.
    CScanApp& App();
    // Grows with every message that the user would get, in a box or in the log.
    std::size_t AmountReported() const;

private:
    class BatchApp;

    std::filesystem::path m_folder;
    std::filesystem::path m_log = m_folder / "batch.log";
    ScriptedHost m_host;
    std::unique_ptr<BatchApp> m_app;
};

}  // namespace fuzz
