#include "printing/page_generator.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "base/messages.h"
#include "base/number_text.h"
#include "base/texts/common_texts.h"
#include "platform/os/code_page.h"
#include "printing/print_texts.h"
#include "printing/print_ui.h"

using report::Result::PageFull;

bool CVunLlSeitenGenerator::DefineFieldAndVariable(TextId id, const char* contents) {
    return m_job.DefineField(id, contents) && m_job.DefineVariable(id, contents);
}

bool CVunLlSeitenGenerator::SetNumberValue(TextId id, const LvNumber& number, int decimals) {
    const std::string text =
        number.IsSet() ? FixedPointText(number.GetValue(), decimals, kNumberGrouped | kNumberNational) : "";
    return DefineFieldAndVariable(id, text.c_str());
}

bool CVunLlSeitenGenerator::SetBoolVariables(std::span<const TextId> ids, bool value, TextId chosen) {
    const bool listed = chosen != TextId{0} ? !value : value;
    for (const TextId id : ids) {
        if (!m_job.DefineVariable(id, listed ? "1" : "0")) {
            return false;
        }
    }
    if (chosen != TextId{0}) {
        m_job.DefineVariable(chosen, value ? "1" : "0");
    }
    return true;
}

bool CVunLlSeitenGenerator::SelectLineKind(std::span<const TextId> kinds, bool on, TextId kind) {
    report::Job* engine = m_job.Engine();
    const bool listed = on && engine != nullptr && std::ranges::find(kinds, kind) != kinds.end();
    // Every table line chooses its kind: the other kinds are still off from the choice before.
    if (listed && m_lineKind && m_lineKind->kinds == kinds.data() && m_lineKind->count == kinds.size() &&
        m_lineKind->definitions == engine->Definitions()) {
        const TextId before = std::exchange(m_lineKind->kind, kind);
        if ((before == kind || m_job.DefineField(before, "0")) && m_job.DefineField(kind, "1")) {
            return true;
        }
        m_lineKind.reset();
        return false;
    }
    m_lineKind.reset();
    for (const TextId id : kinds) {
        if (!m_job.DefineField(id, on ? "0" : "1")) {
            return false;
        }
    }
    if (!m_job.DefineField(kind, on ? "1" : "0")) {
        return false;
    }
    if (listed) {
        m_lineKind = LineKindChoice{
            .kinds = kinds.data(), .count = kinds.size(), .kind = kind, .definitions = engine->Definitions()};
    }
    return true;
}

void CVunLlSeitenGenerator::RunHook(Hook hook) {
    static constexpr std::array<std::string_view, 4> kNames{"@VunExecuteOnStart", "@VunExecuteOnPage",
                                                            "@VunExecuteOnPreTableLine", "@VunExecuteOnPostTableLine"};
    const auto index = static_cast<std::size_t>(hook);
    if (m_hookMissing[index]) {
        return;
    }
    if (const auto commands = m_job.ReadTemplateVariable(kNames[index])) {
        m_job.ExecuteHookCommands(*commands);
    } else {
        m_hookMissing[index] = m_started;
    }
}

bool CVunLlSeitenGenerator::Handled(int result) {
    if (result >= 0 || result == PageFull || ReportError(result)) {
        return true;
    }
    m_job.SetAborted();
    m_job.SetErrorState(CVunLlJob::kStopped);
    return false;
}

bool CVunLlSeitenGenerator::PrintTableLine(CVunLlDruckenBasis* pages) {
    RunHook(Hook::PreTableLine);
    if (IsFailed() || m_job.Engine() == nullptr) {
        return false;
    }
    int result = m_job.Engine()->PrintTableLine();
    if (pages != nullptr) {
        // The engine prints something of the line on every fresh page, so each round makes progress.
        while (result == PageFull && !IsFailed()) {
            pages->OnNewPage();
            if (IsFailed()) {
                break;
            }
            result = m_job.Engine()->PrintTableLine();
        }
    } else if (result == PageFull) {
        return false;
    }
    Handled(result == PageFull ? 0 : result);
    if (IsFailed()) {
        return false;
    }
    RunHook(Hook::PostTableLine);
    return true;
}

int CVunLlSeitenGenerator::PrintVariablesPart() {
    if (m_startHookPending) {
        RunHook(Hook::Start);
        m_startHookPending = false;
    }
    RunHook(Hook::Page);
    if (m_job.Engine() == nullptr) {
        return report::Result::Failed;
    }
    const int result = m_job.Engine()->PrintVariablesPart();
    Handled(result);
    return result;
}

void CVunLlSeitenGenerator::Abort(int code) {
    m_job.SetAborted();
    m_job.SetErrorState(code);
}

bool CVunLlSeitenGenerator::ReportError(int code) {
    namespace R = report::Result;
    const auto format =
        m_job.Engine() ? m_job.Engine()->PrintOptionText(report::PrintOption::TextFormat) : std::nullopt;
    switch (code) {
        case 0:
        case -28: return true;
        case R::Failed: VunMsgError(PrintMsg::PrintFailed); return false;
        case R::NoTable: VunMsgError(PrintMsg::TemplateHasNoTable); return false;
        case R::AlreadyPrinting: VunMsgError(PrintMsg::AlreadyPrinting); return false;
        case R::EmptyLayout:
        case -29: VunMsgError(PrintMsg::TemplateEmpty); return false;
        case R::NoDevice: VunMsgError(PrintMsg::NoDevice); return false;
        case R::ExportFailed:
            // The engine names the cause where it knows it, such as a full disk.
            if (const std::vector<chain>& errors = m_job.GetEngineErrors(); !errors.empty()) {
                VunMsgError(Msg::Verbatim, errors.back());
            } else {
                VunMsgError(format && *format != "PRN" ? PrintMsg::ExportFailed : PrintMsg::PrintFailed);
            }
            return false;
        case R::TableMissing: VunMsgError(PrintMsg::NoTable); return false;
        case R::NoProjectFile: VunMsgError(PrintMsg::TemplateMissing); return false;
        case R::LayoutFaulty: {
            std::string faults;
            const std::vector<chain>& errors = m_job.GetEngineErrors();
            for (std::size_t i = 0; i < std::min<std::size_t>(errors.size(), 3); ++i) {
                faults += std::string(errors[i]) + "\n";
            }
            if (errors.size() > 3) {
                faults += "...\n";
            }
            PrintError(PrintMsg::TemplateFaulty, {faults});
            return false;
        }
        case R::LayoutDamaged: VunMsgError(PrintMsg::TemplateInvalid); return false;
        case -32: VunMsgError(PrintMsg::NoFields); return false;
        case -33: VunMsgError(PrintMsg::WrongExpressionMode); return false;
        case R::Stopped: return false;
        case -102: VunMsgMemError(); return false;
        default: PrintError(PrintMsg::EngineError, {std::to_string(code)}); return false;
    }
}

CVunLlSeitenDruck::~CVunLlSeitenDruck() {
    if (m_started) {
        if (m_job.IsAborted()) {
            Drop();
        } else {
            Finish();
        }
    }
}

void CVunLlSeitenDruck::SetPrintOptions(const PrintOptions& options, bool showDialog) {
    m_pageRanges = options.pageRanges;
    m_row = options.output;
    m_outputPath = options.path;
    m_showResult = options.showResult;
    m_copies = options.copies;
    m_preview = options.preview;
    m_optionsDialog = showDialog;
}

namespace {
PrintUi* g_printUi = nullptr;
}

PrintUi* PrintUi::Current() {
    return g_printUi;
}

void PrintUi::SetCurrent(PrintUi* ui) {
    g_printUi = ui;
}

bool CVunLlSeitenDruck::OptionsDialog() {
    if (!m_optionsDialog) {
        return true;
    }
    PrintUi* ui = PrintUi::Current();
    if (ui == nullptr) {
        return false;
    }
    PrintChoice choice{.output = m_row,
                       .path = m_outputPath,
                       .pageRanges = m_pageRanges,
                       .showResult = m_showResult,
                       .copies = m_copies};
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    const bool chosen = ui->OptionsDialog(m_job, choice);
    if (!folder.empty()) {
        std::filesystem::current_path(folder, error);
    }
    if (!chosen) {
        return false;
    }
    m_pageRanges = choice.pageRanges;
    m_row = choice.output;
    m_outputPath = choice.path;
    m_showResult = choice.output.toFile && choice.showResult;
    m_copies = choice.copies;
    m_preview = false;
    m_job.SetPrinterDefaults(choice.printer);
    return true;
}

chain CVunLlSeitenDruck::Title() const {
    return m_row.toFile ? "Dateiausgabe" : "Druck";
}

void CVunLlSeitenDruck::Run() {
    report::Job* engine = m_job.Engine();
    if (engine == nullptr) {
        return;
    }
    if (m_started) {
        Finish();
    }
    engine->NewDefinitions();
    m_job.File().DefineFields(m_job);
    m_job.File().DefineVariables(m_job);
    if (m_preview || m_row.mode != report::OutputMode::Export) {
        m_job.ChoosePrinter();
    }
    m_hookMissing = {};
    const int result =
        engine->PrintStart(m_job.WorkSite().GetLayoutFilePath(), m_preview ? report::OutputMode::Preview : m_row.mode);
    if (m_row.toFile) {
        const chain format = VunResChainArgGet(m_row.format);
        const std::string file = m_outputPath.filename().string();
        engine->SetPrintOptionText(report::PrintOption::TextFormat, format);
        engine->SetPrintOptionText(report::PrintOption::TextOutputFile, m_outputPath.string());
        engine->ExportOption(format, "Export.File", file);
        engine->ExportOption(format, "Export.Path", m_outputPath.parent_path().string());
        engine->ExportOption(format, "Export.Quiet", "1");
        if (m_showResult) {
            engine->ExportOption(format, "Export.ShowResult", "1");
        }
        if (m_row.format == PrintMsg::PdfFormat) {
            engine->ExportOption(format, "PDF.Title", file);
        }
    }
    if (m_copies > 1) {
        engine->SetPrintOption(report::PrintOption::Copies, m_copies);
    }
    if (!ReportError(result)) {
        m_job.SetAborted();
        m_job.SetErrorState(CVunLlJob::kStopped);
    }
    engine->SetPrintOption(report::PrintOption::FirstPage, m_firstPage);
    engine->SetPrintOption(report::PrintOption::LastPage, m_lastPage);
    if (!m_pageRanges.IsEmpty()) {
        engine->SetPrintOptionText(report::PrintOption::TextPageRanges, m_pageRanges);
    }
    m_startHookPending = true;
    m_started = true;
}

bool CVunLlSeitenDruck::Finish() {
    report::Job* engine = m_job.Engine();
    if (!m_started || engine == nullptr) {
        return false;
    }
    m_started = false;
    if (IsFailed()) {
        engine->AbortPrint();
        return false;
    }
    if (!Handled(engine->FinishTable()) || !Handled(engine->EndPrint())) {
        engine->AbortPrint();
        return false;
    }
    if (engine->ShowResultFailed()) {
        // Without a program to show it the report is still there: the user must learn where.
        VunMsgOk(PrintMsg::WrittenNotShown, PathForDisplay(m_outputPath).c_str());
    }
    if (m_preview) {
        if (PrintUi* ui = PrintUi::Current(); ui != nullptr && engine->PreviewPageCount() > 0) {
            ui->Preview(*engine, Title());
        }
    }
    return true;
}

void CVunLlSeitenDruck::Drop() {
    if (m_started && m_job.Engine() != nullptr) {
        m_job.Engine()->AbortPrint();
    }
    m_started = false;
}
