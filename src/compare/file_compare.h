// The comparison of the open document's LV (the project file) with a second LV file (the comparison file): both
// object lists are walked in step, objects are paired by OZ or by short text, each pair is compared member by member
// and the differences are printed as a protocol into a temporary PDF file, which is then shown.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/chain.h"
#include "base/texts/text_table.h"
#include "lvmodel/objects/objects.h"
#include "lvmodel/values/message.h"
#include "printing/page_generator.h"

class Progress;

// One object of either file, or a pair of them, with the members in which the pair differs.
struct CScanFileCompareItem {
    using CompareFlags = std::uint32_t;

    // With both objects, compares them.
    CScanFileCompareItem(const CVunLvObject* left, const CVunLvObject* right);

    const CVunLvObject* left;   // of the project file; null when only in the comparison file
    const CVunLvObject* right;  // of the comparison file; null when only in the project file
    CompareFlags flags = 0;
};

// One line of the protocol.
struct CompareLine {
    chain element;
    chain oz;
    TextId description{0};
    chain oldValue;
    chain newValue;
    chain difference;
};

// What the counters of the protocol tell about the positions (surcharge positions among them).
struct ComparePositionCounts {
    int project = 0;
    int comparison = 0;
    int removed = 0;  // only in the project file
    int added = 0;    // only in the comparison file
    int identical = 0;
    int different = 0;

    bool operator==(const ComparePositionCounts&) const = default;
};

// Where the comparison runs: the project file, the supplement folder with its print templates, and the program profile
// with the import settings.
struct CompareSetting {
    std::filesystem::path projectFile;  // the open document's
    std::filesystem::path supplementDir;
    std::filesystem::path programProfile;
};

class CScanFileCompare : public CVunLlDruckenBasis {
public:
    using Objects = std::span<const std::unique_ptr<CVunLvObject>>;

    // `project` belongs to the document and must not change while this object lives.
    CScanFileCompare(CompareSetting setting, Objects project, std::filesystem::path file, bool byOz);
    ~CScanFileCompare() override;

    // Reads the comparison file and, when that succeeded, walks both lists. False when the file was not read.
    bool ImportAndWalk();
    // The whole command: reads, walks, asks where there is nothing to report, and prints the report.
    void Compare();

    const std::vector<CScanFileCompareItem>& Items() const { return m_items; }
    const ComparePositionCounts& Counts() const { return m_counts; }
    int DifferenceCount() const { return m_differences; }
    const LvMessages& ImportMessages() const { return m_messages; }
    // The report's file; empty until one is prepared.
    const std::filesystem::path& ReportPath() const { return m_reportPath; }

    // The protocol lines of one item; none for a pair without differences.
    void LinesOf(const CScanFileCompareItem& item, const std::function<void(const CompareLine&)>& line) const;

    int OnNewPage() override;

private:
    bool Import();
    void Walk();
    bool Synchronize(const CVunLvObject*& left, const CVunLvObject*& right);
    int CompareOrder(const CVunLvObject& left, const CVunLvObject& right) const;
    void AddPair(const CVunLvObject* left, const CVunLvObject* right);
    void AddOneSided(std::size_t first, std::size_t end, int side);

    bool PrepareReport();
    void PrintReportHead();
    void PrintLine(const CompareLine& line);
    void PrintReportEnd();
    void Report();

    void StartProgress(TextId message);
    void StepProgress(int count);
    void EndProgress();

    CompareSetting m_setting;
    std::filesystem::path m_file;
    bool m_byOz;
    std::vector<const CVunLvObject*> m_project;
    std::vector<std::unique_ptr<CVunLvObject>> m_comparisonObjects;
    std::vector<const CVunLvObject*> m_comparison;
    std::size_t m_projectCursor = 0;
    std::size_t m_comparisonCursor = 0;
    std::vector<CScanFileCompareItem> m_items;
    LvMessages m_messages;
    std::vector<chain> m_kindNames;
    int m_differences = 0;
    ComparePositionCounts m_counts;

    std::unique_ptr<Progress> m_progress;
    int m_progressTotal = 0;
    int m_progressCount = 0;

    std::unique_ptr<CVunDruckvorlageFile> m_template;
    std::unique_ptr<CVunLlSeitenDruck> m_printer;
    std::filesystem::path m_reportPath;
};
