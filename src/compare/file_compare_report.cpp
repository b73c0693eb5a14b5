// The protocol of a comparison: the lines of each differing item and their printing into a temporary PDF file.
#include "compare/file_compare.h"

#include <array>

#include "base/messages.h"
#include "base/texts/texts.h"
#include "compare/compare_rows.h"
#include "compare/compare_texts.h"
#include "platform/host/progress.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"
#include "platform/os/temporary.h"
#include "printing/print_ui.h"
#include "printing/project_values.h"

namespace {

using namespace compare;

constexpr int kProgramVersion = 740;
constexpr std::string_view kIdentity = "VunKavroLvVergleichDruckvorlage";
// The same list defines the variables in DefineVariables and goes into each SetBoolVariables call
// that selects the part to print, so a new kind of line has to be entered here.
constexpr std::array<TextId, 5> kOutputParts{CompareValue::IntroLine, CompareValue::ProtocolLine,
                                             CompareValue::ImportHeadLine, CompareValue::ImportLine,
                                             CompareValue::FinalLine};

// The place of a kind in the list of kind names.
std::size_t NameIndex(Kind kind) {
    // Indexed by the numeric value of the kind: value 1 takes name 3, value 3 takes name 1. It
    // must be adapted together with LvObjectType and the order of the name list.
    constexpr std::array<std::size_t, 7> kIndex{0, 3, 2, 1, 4, 5, 6};
    return kIndex[static_cast<std::size_t>(kind)];
}

class CScanFileCompareDvlFile final : public CVunDruckvorlageFile {
public:
    explicit CScanFileCompareDvlFile(const CVunFilePath& path) : CVunDruckvorlageFile(path, kIdentity) {
        m_kind = "DVL";
        m_program = "VUN-Kavro";
        m_area = "LV-Vergleich";
    }

    void DefineFields(CVunLlJob& job) override {
        // Head values and page number are defined both as fields and as variables. The values of a
        // single line exist only as variables, which is how PrintLine sets them.
        job.DefineFieldList(HeadValues());
        job.DefineField(CompareValue::PageNumber);
        CVunDruckvorlageFile::DefineFields(job);
    }

    void DefineVariables(CVunLlJob& job) override {
        job.DefineVariableList(HeadValues());
        job.DefineVariableList(kOutputParts);
        std::vector<TextId> line;
        // The values of one line: PrintLine fills 18570 to 18575, and PrintReportEnd fills 18576
        // for import messages.
        for (unsigned id = 18570; id <= 18576; ++id) {
            line.push_back(TextId{id});
        }
        job.DefineVariableList(line);
        job.DefineVariable(CompareValue::PageNumber);
        CVunDruckvorlageFile::DefineVariables(job);
    }

    std::unique_ptr<CVunDruckvorlageFile> Clone() const override {
        return std::make_unique<CScanFileCompareDvlFile>(*this);
    }

private:
    static std::vector<TextId> HeadValues() {
        std::vector<TextId> ids;
        // Both ends of a range are included, and 18404 is left out. The last range, 18550 to
        // 18556, holds the path and the six counts that PrintReportHead sets.
        const auto range = [&](unsigned first, unsigned last) {
            for (unsigned id = first; id <= last; ++id) {
                if (id != 18404) {
                    ids.push_back(TextId{id});
                }
            }
        };
        range(18400, 18439);
        range(18451, 18464);
        range(18501, 18514);
        range(18550, 18556);
        return ids;
    }
};

}  // namespace

void CScanFileCompare::LinesOf(const CScanFileCompareItem& item,
                               const std::function<void(const CompareLine&)>& line) const {
    if (item.left != nullptr && item.right != nullptr && item.flags == 0) {
        return;
    }
    // A pair is named after its left object, so where the OZ itself differs the column shows the
    // one of the project file.
    const CVunLvObject& shown = item.left != nullptr ? *item.left : *item.right;
    const chain& element = m_kindNames[NameIndex(shown.GetType())];
    if (item.left == nullptr || item.right == nullptr) {
        // A one-sided object gets a single line: the description tells which file has it, and the
        // value columns stay empty.
        line({element,
              OzColumn(shown),
              item.left != nullptr ? CompareMsg::OnlyInProject : CompareMsg::OnlyInComparison,
              {},
              {},
              {}});
        return;
    }
    // Items store only their flags, so the comparison is run once more to get the values. Flags
    // 0x1080, for example, give two lines for a position: quantity (0x80) and then total (0x1000).
    // Texts are built for those members alone.
    Rows(*item.left, *item.right, [&](Flags flag, unsigned description, bool, const std::function<Values()>& values) {
        if ((item.flags & flag) != 0) {
            const Values shownValues = values();
            line({element, OzColumn(shown), TextId{description}, shownValues.oldValue, shownValues.newValue,
                  shownValues.difference});
        }
    });
}

void CScanFileCompare::Compare() {
    const bool imported = ImportAndWalk();
    if (!imported) {
        // Nothing was compared: say so rather than that the files do not differ.
        const chain path(PathForDisplay(m_file));
        // Without messages a report would have nothing to show, so only the error appears. With
        // messages the user may still have them printed; the report then has no items and all
        // counts are 0.
        if (m_messages.empty()) {
            VunMsgError(CompareMsg::NotReadNoMessages, path.c_str());
            return;
        }
        if (!VunMsgYesNo(CompareMsg::NotRead, path.c_str())) {
            return;
        }
    } else if (m_differences == 0 && !VunMsgYesNo(CompareMsg::NoDifferences)) {
        return;
    }
    Report();
}

void CScanFileCompare::Report() {
    // Set before the first StepProgress, which divides by it. It is 0 after a failed import, and
    // the loop below then makes no step.
    m_progressTotal = static_cast<int>(m_items.size());
    StartProgress(CompareMsg::MakingReport);
    // On failure or cancellation nothing is printed, but the progress display is still closed at
    // the end.
    if (PrepareReport()) {
        PrintReportHead();
        for (const CScanFileCompareItem& item : m_items) {
            LinesOf(item, [this](const CompareLine& line) { PrintLine(line); });
            StepProgress(1);
        }
        PrintReportEnd();
        m_printer->Finish();
    }
    EndProgress();
}

bool CScanFileCompare::PrepareReport() {
    m_reportPath = os::CreateTemporary(os::TempFolder(), "LV-Vergleich-", ".pdf");
    if (m_reportPath.empty()) {
        VunMsgError(CompareMsg::CannotCreateTemporary);
        return false;
    }
    // An earlier printer refers to the template that the next statement replaces, so it must be
    // gone by then.
    m_printer.reset();
    m_template = std::make_unique<CScanFileCompareDvlFile>(
        CVunFilePath(m_setting.supplementDir / "Druckvorlagen" / std::string(VunResText(CompareMsg::TemplateName))));
    m_printer = std::make_unique<CVunLlSeitenDruck>(*m_template, StorageMode::Read, kProgramVersion);
    // The base class gets a plain pointer; the printer stays owned by `m_printer`.
    m_generator = m_printer.get();
    if (!m_printer->GetJob().IsOk()) {
        return false;
    }
    // In the window the user may send the report to a printer instead, or keep the file elsewhere.
    m_printer->SetPrintOptions({.output = PdfOutput(), .path = m_reportPath, .showResult = true, .copies = 1},
                               PrintUi::Current() != nullptr);
    // When the dialog is declined, the job is aborted and Report skips all printing.
    if (!m_printer->OptionsDialog()) {
        m_printer->Abort(-99);
        return false;
    }
    return true;
}

void CScanFileCompare::PrintReportHead() {
    m_printer->Run();
    // The cast holds because WalkList puts a header first in every list, if need be the empty one.
    const auto* header = static_cast<const CVunLvHeader*>(m_project.front());
    m_mask = header->ozMask;
    m_fileName = chain(PathForDisplay(m_setting.projectFile));
    SetProjectValues(*m_printer, *header, m_fileName);
    const auto value = [this](unsigned id, const chain& text) {
        // The variable is set only if the job accepted the field of the same number.
        if (m_printer->GetJob().DefineField(TextId{id}, text.c_str())) {
            m_printer->GetJob().DefineVariable(TextId{id}, text.c_str());
        }
    };
    value(18550, chain(PathForDisplay(m_file)));
    // The order must match the numbers 18551 to 18556. It differs from the struct's order: added
    // comes before removed, and different before identical.
    const int counts[] = {m_counts.project, m_counts.comparison, m_counts.added,
                          m_counts.removed, m_counts.different,  m_counts.identical};
    for (unsigned i = 0; i < 6; ++i) {
        value(18551 + i, chain(std::to_string(counts[i])));
    }
    // The first page is started by hand, after the head values are defined, so that its variables
    // part can already show them.
    OnNewPage();
    m_printer->SetBoolVariables(kOutputParts, true, CompareValue::IntroLine);
    m_printer->PrintTableLine(this);
    // Stays selected for all following calls of PrintLine, which does not choose a part itself.
    m_printer->SetBoolVariables(kOutputParts, true, CompareValue::ProtocolLine);
}

void CScanFileCompare::PrintLine(const CompareLine& line) {
    CVunLlJob& job = m_printer->GetJob();
    // All six values are set for every line, the empty ones included, so that none is left over
    // from the line before.
    job.DefineVariable(CompareValue::Element, line.element.c_str());
    job.DefineVariable(TextId{18571}, line.oz.c_str());
    job.DefineVariable(TextId{18572}, std::string(VunResText(line.description)).c_str());
    job.DefineVariable(TextId{18573}, line.oldValue.c_str());
    job.DefineVariable(TextId{18574}, line.newValue.c_str());
    job.DefineVariable(TextId{18575}, line.difference.c_str());
    m_printer->PrintTableLine(this);
}

void CScanFileCompare::PrintReportEnd() {
    // The closing line ends the comparison proper. Import messages follow it under a heading of
    // their own, and without messages neither is printed.
    m_printer->SetBoolVariables(kOutputParts, true, CompareValue::FinalLine);
    m_printer->PrintTableLine(this);
    if (m_messages.empty()) {
        return;
    }
    m_printer->SetBoolVariables(kOutputParts, true, CompareValue::ImportHeadLine);
    m_printer->PrintTableLine(this);
    m_printer->SetBoolVariables(kOutputParts, true, CompareValue::ImportLine);
    for (const LvMessage& message : m_messages) {
        m_printer->GetJob().DefineVariable(CompareValue::ImportMessage, message.Format().c_str());
        m_printer->PrintTableLine(this);
    }
}

// Raises the page number and prints the variables part. A printer that has already failed gives 1
// without counting a page.
int CScanFileCompare::OnNewPage() {
    if (m_printer->IsFailed()) {
        return 1;
    }
    int answer = 0;
    do {
        ++m_pageCounter;
        const std::string page = std::to_string(m_pageCounter);
        m_printer->GetJob().DefineField(CompareValue::PageNumber, page.c_str());
        // Set before PrintVariablesPart, so the page carries its own number. When the answer is
        // -998 the loop runs again with the next number, unless the printer has failed in the
        // meantime.
        m_printer->GetJob().DefineVariable(CompareValue::PageNumber, page.c_str());
        answer = m_printer->PrintVariablesPart();
    } while (answer == -998 && !m_printer->IsFailed());
    return answer;
}

void CScanFileCompare::StartProgress(TextId message) {
    // The count starts anew for each phase. The total is not touched here; Walk and Report set it
    // beforehand.
    m_progressCount = 0;
    m_progress.reset();  // displays nest: the earlier one ends before the next begins
    m_progress = std::make_unique<Progress>(VunResText(message));
    m_progress->SetStep(1);
    m_progress->SetRange(0, 100);
}

void CScanFileCompare::StepProgress(int count) {
    m_progressCount += count;
    if (m_progress) {
        // Turns the count into whole per cent, rounded down: 3 of 8 gives 37. A total below 1
        // shows 0 and avoids dividing by zero.
        m_progress->SetPos(m_progressTotal < 1 ? 0 : m_progressCount * 100 / m_progressTotal);
    }
}

void CScanFileCompare::EndProgress() {
    // Destroying the object ends the display; it has no effect when none is open.
    m_progress.reset();
}
