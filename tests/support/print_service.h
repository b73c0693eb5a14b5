// A print service of the test's own: a cupsd on a free port of the loopback with its configuration, spool and logs
// in a folder of the test, whose queues write each job as it comes (a PDF) into a file of that folder. The program
// finds it through CUPS_SERVER, which it sets while it lives.
#pragma once

#include <sys/types.h>
#include <chrono>
#include <filesystem>
#include <string>

namespace test {

class PrintService {
public:
    explicit PrintService(const std::filesystem::path& folder);
    ~PrintService();
    PrintService(const PrintService&) = delete;
    PrintService& operator=(const PrintService&) = delete;

    // False where the machine has no cupsd or it did not come up; Failure() says why.
    bool Started() const { return m_pid > 0; }
    const std::string& Failure() const { return m_failure; }

    // A queue with the printer description `ppd`, or a queue without one (it takes what it is sent) when empty.
    bool AddQueue(const std::string& name, const std::string& ppd = {});
    bool SetDefault(const std::string& name);

    // The job that the queue printed last, once it is complete, and the job's copies and options as the print
    // service handed them to the printer ("copies options"). Empty when none came within the time.
    std::string WaitForJob(const std::string& name, std::chrono::seconds patience = std::chrono::seconds(30));
    std::string JobOptions(const std::string& name) const;

private:
    std::filesystem::path m_folder;
    int m_port = 0;
    pid_t m_pid = -1;
    std::string m_failure;
};

// A printer description for a PDF printer with papers A4 (its default), A3 and Letter and three paper sources.
extern const char* const kPdfPrinterDescription;

}  // namespace test

// Print tests need a print service of their own.
#define SKIP_WITHOUT_PRINT_SERVICE(service) \
    if (!(service).Started())               \
    GTEST_SKIP() << "no print service: " << (service).Failure()
