// One report over one print template: prepares the template, opens a job of the report engine, defines fields and
// variables from numbered text lists, answers the engine's messages and runs the template's hook commands.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/texts/text_table.h"
#include "platform/report/report_engine.h"
#include "printing/template_file.h"

class CVunLlJob {
public:
    // The error state besides 0.
    static constexpr int kNotPrepared = -1;
    static constexpr int kStopped = -99;

    // Something the program draws in a report.
    struct DrawnObject {
        virtual ~DrawnObject() = default;
        virtual int Draw(report::DrawRecord& record) = 0;
    };
    // Answers template functions that the job does not know; true when it took the call.
    struct FunctionProvider {
        virtual ~FunctionProvider() = default;
        virtual bool HandleFunction(bool evaluate, const std::vector<chain>& tokens, bool& error, chain& text,
                                    CVunLlJob& job) = 0;
    };

    // The template is not owned. The result shows in IsOk.
    CVunLlJob(CVunDruckvorlageFile& file, StorageMode mode, int programVersion);
    ~CVunLlJob();
    CVunLlJob(const CVunLlJob&) = delete;
    CVunLlJob& operator=(const CVunLlJob&) = delete;

    bool IsOk() const { return m_engine != nullptr && m_errorState == 0; }

    // The list of the text is "name|sample|kind letter|description|". Without contents the sample is defined.
    bool DefineField(TextId id, const char* contents = nullptr);
    bool DefineVariable(TextId id, const char* contents = nullptr);
    bool DefineFieldList(std::span<const TextId> ids);
    // Defines the ten line objects first.
    bool DefineVariableList(std::span<const TextId> ids);
    bool DefineNamedField(std::string_view name, std::string_view contents, unsigned kind = report::ValueKind::Text);
    bool DefineNamedVariable(std::string_view name, std::string_view contents, unsigned kind = report::ValueKind::Text);

    std::optional<chain> GetVariableValue(std::string_view name) const;
    std::optional<chain> ReadTemplateVariable(std::string_view name);
    // The job's own variable, else the engine's.
    std::optional<chain> LookupVariable(std::string_view name) const;

    // "Set", name, value and "CalculateVariable", name, expression, decimals, separated by 0x01.
    void ExecuteHookCommands(std::string_view commands);
    // German notation with groups; nothing when the expression is faulty.
    std::optional<chain> CalculateExpression(std::string_view expression, std::string_view decimals);
    // With no name, the printer table's default printer.
    void SetPrinterDefaults(const std::optional<chain>& printer = std::nullopt);
    // The default printer, unless one was set: for a print or a preview, which the engine gives to a printer.
    void ChoosePrinter();

    int OnEngineMessage(int message, report::Notification& notification);
    // Raises the template's required program version to the job's own, unless it asks for a newer one already.
    void StampRequiredVersion();
    void OnEvaluate(report::EvaluationRecord& record);

    report::Job* Engine() { return m_engine.get(); }
    CVunDruckvorlageFile& File() { return m_file; }
    CVunDruckvorlageWorkSite& WorkSite() { return m_site; }
    CVunIniDruckvorlage& Ini() { return m_ini; }

    int GetErrorState() const { return m_errorState; }
    void SetErrorState(int state) { m_errorState = state; }
    bool IsAborted() const { return m_aborted; }
    void SetAborted() { m_aborted = true; }
    const std::vector<chain>& GetEngineErrors() const { return m_engineErrors; }
    int GetProgramVersion() const { return m_programVersion; }

    // Open to the owner; the owners in this suite leave them empty.
    std::map<chain, std::unique_ptr<DrawnObject>> drawnObjects;
    FunctionProvider* functionProvider = nullptr;
    std::map<chain, std::vector<chain>> arrays;
    std::map<chain, chain> descriptions;
    bool quiet = false;

private:
    class Expression;

    // A value's name, sample and kind, as the list text of its number gives them; an empty name for no list. Where
    // the engine keeps it as field and as variable, once defined, while its definitions last.
    struct Definition {
        std::string name;
        std::string sample;
        unsigned kind = 0;
        report::Value* field = nullptr;
        report::Value* variable = nullptr;
        unsigned definitions = 0;
    };

    bool Define(TextId id, const char* contents, bool field);
    Definition& DefinitionOf(TextId id);
    // Reads the list text of a number that is not among the recent ones.
    Definition& ReadDefinition(TextId id);
    int DrawLineObject(const report::DrawRecord& record) const;
    chain ValueText(std::string_view argument, bool cNumber) const;

    std::unique_ptr<report::Job> m_engine;
    bool m_printerChosen = false;
    CVunDruckvorlageWorkSite m_site;
    CVunIniDruckvorlage m_ini{m_site};
    CVunDruckvorlageFile& m_file;
    std::map<chain, chain> m_variables;
    std::unordered_map<unsigned, Definition> m_definitions;  // by the number of the list text
    // The definitions found lately, each in the place that its number gives: the numbers of one list lie close
    // together, and so do not take each other's places.
    std::array<std::pair<unsigned, Definition*>, 512> m_recentDefinitions{};
    int m_errorState = 0;
    int m_programVersion;
    std::vector<chain> m_engineErrors;
    bool m_aborted = false;
    int m_savedMark = 0;
};

// 740 as "7.4.0".
chain FormatVersionNumber(int number);
// The program's own number, from its product version.
int ProgramVersionNumber();
