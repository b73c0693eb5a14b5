// Runs a real program to its end.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace test {

// The exit status, or minus the signal that ended it. It compares as the number; where a test's expectation of it
// fails, it shows what the program wrote beside the number, for a status alone rarely tells why.
class ExitStatus {
public:
    ExitStatus(int code, std::string output) : m_code(code), m_output(std::move(output)) {}
    operator int() const { return m_code; }  // NOLINT(google-explicit-constructor): compared as a number

    friend void PrintTo(const ExitStatus& status, std::ostream* out);

private:
    int m_code;
    std::string m_output;
};

struct ProcessResult {
    ProcessResult(int code, std::string written) : status(code, written), output(std::move(written)) {}

    ExitStatus status;
    std::string output;  // standard output and standard error together
};

// The first argument is the program; a bare name is looked up in PATH.
ProcessResult RunProcess(std::vector<std::string> arguments);

// The built VunKavro without a display, started through the launcher's command if there is one.
ProcessResult RunKavro(const std::vector<std::string>& arguments, std::vector<std::string> launcher = {});

// The reference data's independent checker; a test that calls it begins with SKIP_WITHOUT_LVCHECK().
ProcessResult RunLvCheck(std::vector<std::string> arguments);
// What the checker objects to; empty when it is content.
std::string LvCheckFaults(std::vector<std::string> arguments);
// Whether the checker and the schemas are here, for a test whose step by lvcheck is one of several. Where they are
// absent, the test is marked as skipped for want of the reference data, which ./test counts, and its other checks go
// on.
bool LvCheckRuns();

}  // namespace test
