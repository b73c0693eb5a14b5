// What the workbench needs of a scan import driver. The drivers lie above it and are handed in by the program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "base/chain.h"

class CScanDoc;
enum class DocTypeCode : std::uint16_t;

// Why a file that looks like one of a driver's formats was taken by none of its readers.
struct ImportRefusal {
    DocTypeCode type{};  // the format it looks like; Auto when it looks like none
    chain reason;        // the first fault the reader found, with its place; empty when it found none
    chain kind;          // the format's name where its type has no description of its own
    bool whole = false;  // the reason says all, in place of the message that the file was read as text
};

class ScanImporter {
public:
    virtual ~ScanImporter() = default;

    // A driver that answers false is dropped without a message.
    virtual bool Init() { return true; }
    virtual void LoadSettings(const std::filesystem::path& /*profile*/, std::string_view /*section*/) {}
    virtual void SaveSettings(const std::filesystem::path& /*profile*/, std::string_view /*section*/) {}

    virtual bool TestFile(const std::filesystem::path& path) = 0;
    // For a file that TestFile refused. Reads it again, and shows nothing but what the reader of the format shows
    // when it cannot open the file.
    virtual ImportRefusal ExplainRefusal(const std::filesystem::path& /*path*/) { return {}; }
    // Appends the file's lines through document.SequentialAccess(). `type` is the user's choice, or Auto.
    virtual bool Run(CScanDoc& document, const std::filesystem::path& path, DocTypeCode type) = 0;
    // The type of what the last run read.
    virtual DocTypeCode GetImportType() const = 0;
    // The types that TestFile looks for, as the option -I names them.
    virtual std::vector<std::string_view> ProbedNames() const;
};

// In the order in which the drivers are asked whether they accept a file.
enum class ScanImporterKind { None = -1, Qvo, Generic, Onorm, Datanorm, Sia451, Rtf };

// Takes the driver's key, such as "GENERIC".
using ScanImporterFactory = std::function<std::unique_ptr<ScanImporter>(std::string_view key)>;
using ScanImporterFactories = std::map<ScanImporterKind, ScanImporterFactory>;

// The drivers of a running program.
class ScanImporters {
public:
    void Create(const ScanImporterFactories& factories, const std::filesystem::path& profile);
    // Saves their settings first.
    void Release(const std::filesystem::path& profile);

    // Both are null when there is no such driver.
    ScanImporter* Get(ScanImporterKind kind) const;
    ScanImporter* FindAccepting(const std::filesystem::path& path) const;
    // The first driver's explanation for a file that none accepted.
    ImportRefusal ExplainRefusal(const std::filesystem::path& path) const;
    // The types that the drivers look for, in the order in which they are asked.
    std::vector<std::string_view> ProbedNames() const;

private:
    std::map<ScanImporterKind, std::unique_ptr<ScanImporter>> m_drivers;
};
