/*
 * Lets the user renumber OZs and assign titles in an editable grid. The dialog owns the numbering;
 * the grid reads and writes its rows through a small database adapter, and each edit goes back to
 * the numbering before the row's status is shown. The list is loaded from a timer once the event
 * loop runs, and the columns are fitted from a second timer after that. Start changes the rows of
 * the numbering, while Commit and the storing of the settings wait until the dialog is accepted.
 */
#include "export/ui/oz_numbering_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <utility>

#include "base/messages.h"
#include "export/exporter.h"
#include "export/oz/oz_numbering.h"
#include "export/ui/export_ui_texts.h"
#include "framework/ui/grid/grid.h"
#include "framework/ui/grid/grid_state.h"
#include "framework/ui/qt_text.h"
#include "workbench/application/scan_app.h"
#include "workbench/document/scan_doc.h"
#include "workbench/ui/fields/fields.h"
#include "workbench/ui/frame/help_topics.h"
#include "workbench/ui/frame/main_frame.h"

namespace {

constexpr std::string_view kSection = "OZ-Numerierung";
constexpr std::string_view kGridSection = "OzNummerierungGridStatus";
// These limits serve both the spin boxes and the range check in Start, so the two cannot drift
// apart.
constexpr int kMaxStart = 9999;
constexpr int kMaxStep = 999;

// Indexes into kOzListColumns, where the original OZ is column 0. Start uses them to see which
// columns the selection covers, so they must follow any change in the order of the columns.
constexpr int kTitleColumn = 1;
constexpr int kPositionColumn = 2;

// The offsets point into OzListRecord because the grid gets whole records as raw bytes. The sizes
// are plain numbers, so a changed field length has to be repeated here.
constexpr GridColumnDef kOzListColumns[] = {
    {.title = "Original-Oz", .offset = offsetof(OzListRecord, originalOz), .size = 60, .width = 125},
    {.title = "Titel", .offset = offsetof(OzListRecord, title), .size = 20, .width = 30},
    {.title = "Position", .offset = offsetof(OzListRecord, position), .size = 40, .width = 125},
    {.title = "Fehler",
     .type = GridFieldType::Int32,
     .offset = offsetof(OzListRecord, error),
     .size = 4,
     .width = 40,
     .flags = GridColumnFlag::Protected,
     .flagTexts = "X; "},
    {.title = "Modified",
     .type = GridFieldType::Int32,
     .offset = offsetof(OzListRecord, modified),
     .size = 4,
     .width = 4,
     .flags = GridColumnFlag::Hidden},
    {.title = "RecordNr",
     .type = GridFieldType::Int32,
     .offset = offsetof(OzListRecord, lineNo),
     .size = 4,
     .width = 4,
     .flags = GridColumnFlag::Hidden},
};
constexpr GridDefinition kOzList{
    .name = "OZ_LIST", .title = "OZ-Liste", .recordSize = sizeof(OzListRecord), .columns = kOzListColumns};

// The rows of the numbering, which keeps them; rows are neither inserted nor deleted.
class COzLstGridDb : public CVunGridDb {
public:
    // Keeps a reference, so the numbering must outlive this object.
    explicit COzLstGridDb(OzNumbering& numbering) : m_numbering(numbering) {}

    int GetRecordCount() const override { return m_numbering.Count(); }
    // Neither the row nor the buffer is checked: the row must be below GetRecordCount and the
    // buffer at least as large as the record. The byte copy also requires that OzListRecord stays
    // trivially copyable, so no string objects may go into it.
    bool GetRecord(int row, std::span<char> buffer) const override {
        std::memcpy(buffer.data(), &m_numbering.Row(row), sizeof(OzListRecord));
        return true;
    }
    // Stores the bytes and nothing more. The numbering learns of the edit through OnCellChanged of
    // the grid, which calls OnRowEdited.
    bool PutRecord(int row, std::span<const char> record) override {
        std::memcpy(&m_numbering.Row(row), record.data(), sizeof(OzListRecord));
        return true;
    }
    bool InsertRecord(int, std::span<const char>, bool) override { return false; }
    bool DeleteRecord(int) override { return false; }

private:
    OzNumbering& m_numbering;
};

// Ties the grid to the numbering: a changed cell is reported to it, and the status label follows
// the current row. Numbering and label are held by reference and belong to the dialog.
class COzLstGrid : public CVunGrid {
public:
    COzLstGrid(OzNumbering& numbering, CVunLabel& status)
        : CVunGrid(kOzList), m_numbering(numbering), m_status(status) {}

    // The columns take the grid's width once it is laid out with its rows.
    void FitColumnsWhenShown() { m_fitPending = true; }
    // The exchange clears the request, so a second call does not fit again and undo widths the
    // user has set since. The titles are checked on every call, also for stored widths that were
    // not fitted.
    void FitPendingColumns() {
        if (std::exchange(m_fitPending, false)) {
            FitColumnsToWidth();
        }
        ShowTitlesWhole();
    }

    // A row outside the list, such as -1 for no current row, clears the text. The bounds are
    // tested first, so that Row is not asked for a row that does not exist.
    void ShowRowStatus(int row) {
        m_status.setText(row >= 0 && row < m_numbering.Count() && m_numbering.Row(row).error
                             ? ToQString(m_numbering.Message(row))
                             : QString());
    }

protected:
    // The widths fitted to one list are stored and come back for the next one, so the room for the columns must
    // not depend on the number of rows: the scroll bar is always there, and the row numbers have room for five
    // digits.
    void InitFont() override {
        CVunGrid::InitFont();
        SetFixedRows(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        verticalHeader()->setMinimumWidth(verticalHeader()->fontMetrics().horizontalAdvance("99999") +
                                          verticalHeader()->fontMetrics().averageCharWidth());
    }
    void OnCurrentRowChanged(CVunGridCell, CVunGridCell current) override { ShowRowStatus(current.row); }
    // The numbering must take in the edit first, since the redrawn row and the status text both
    // show what it holds afterwards.
    void OnCellChanged(CVunGridCell cell) override {
        m_numbering.OnRowEdited(cell.row);
        RedrawRows(cell.row, cell.row + 1);
        ShowRowStatus(cell.row);
    }

private:
    // A title in bold, as that of the current column, with the margins of the header.
    int TitleWidth(int column) const {
        QFont font = horizontalHeader()->font();
        font.setBold(true);
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(model()->headerData(column, Qt::Horizontal).toString()) +
               2 * metrics.averageCharWidth();
    }

    // A column too narrow for its title takes the room from the widest one, so that the columns keep the width
    // that the grid was fitted to.
    void ShowTitlesWhole() {
        // Columns are handled from left to right with their current widths, so room given to one
        // is already gone when the next one looks for the widest.
        for (int column = 0; column < horizontalHeader()->count(); ++column) {
            const int missing = TitleWidth(column) - columnWidth(column);
            if (isColumnHidden(column) || missing <= 0) {
                continue;
            }
            int widest = -1;
            for (int other = 0; other < horizontalHeader()->count(); ++other) {
                // Of equally wide columns the first one gives, because a later one must be
                // strictly wider to replace it.
                if (other != column && !isColumnHidden(other) &&
                    (widest < 0 || columnWidth(other) > columnWidth(widest))) {
                    widest = other;
                }
            }
            // The giver keeps enough for its own title. If 20 pixels are missing and the widest
            // column has 125 with a title of 90, it can spare 35 and gives 20; with a title of 115
            // it gives 10 and the other title stays cut. Zero or less moves nothing.
            const int spare = widest < 0 ? 0 : std::min(missing, columnWidth(widest) - TitleWidth(widest));
            if (spare > 0) {
                setColumnWidth(widest, columnWidth(widest) - spare);
                setColumnWidth(column, columnWidth(column) + spare);
            }
        }
    }

    OzNumbering& m_numbering;
    CVunLabel& m_status;
    bool m_fitPending = false;
};

class COzNumDlg : public CVunDialog {
public:
    COzNumDlg(QWidget* owner, CScanApp& app, LoadedExportDriver& driver, std::string_view driverKey)
        : CVunDialog(UiText(ExportUiMsg::NumberingCaption) + " - " + ToQString(driverKey), owner,
                     QDialogButtonBox::Cancel | QDialogButtonBox::Help),
          m_app(app),
          m_numbering(app.GetScanDoc(), driver, app.GetProfileInt(kSection, "UrsprungsOzMerken", 1) != 0),
          m_source(m_numbering),
          m_status(new CVunLabel),
          m_grid(new COzLstGrid(m_numbering, *m_status)),
          m_layout(*m_grid, app.GetProfile(), kGridSection, "Grid"),
          m_assignTitle(new QCheckBox(UiText(ExportUiMsg::AssignTitle))),
          m_title(new CVunEdit({}, sizeof OzListRecord::title - 1)),
          m_renumber(new QCheckBox(UiText(ExportUiMsg::Renumber))),
          m_start(VunSpinEditCreate(0, kMaxStart)),
          m_step(VunSpinEditCreate(1, kMaxStep)) {
        SetHelpTopic(HelpTopic::OzNumbering);
        m_title->SetWidthInChars(sizeof OzListRecord::title - 1);
        m_title->setObjectName("Titel");
        m_grid->setMinimumSize(fontMetrics().averageCharWidth() * 60, fontMetrics().height() * 20);
        m_status->setWordWrap(true);

        auto* fields = new QFormLayout;
        fields->addRow(m_assignTitle);
        fields->addRow(m_title);
        fields->addRow(m_renumber);
        fields->addRow(new CVunLabel(ExportUiMsg::StartValue, m_start), m_start);
        fields->addRow(new CVunLabel(ExportUiMsg::Step, m_step), m_step);
        auto* start = new QPushButton(UiText(ExportUiMsg::StartNumbering));
        // Enter starts the numbering instead of closing the dialog. Auto-default is off for this
        // button as well as for Close and Cancel, because Qt would otherwise make a focused button
        // the default one.
        start->setDefault(true);
        start->setAutoDefault(false);
        connect(start, &QPushButton::clicked, this, [this] { Start(); });
        auto* side = new QVBoxLayout;
        side->addLayout(fields);
        side->addWidget(start, 0, Qt::AlignLeft);
        side->addStretch();

        auto* row = new QHBoxLayout;
        row->addWidget(m_grid, 1);
        row->addLayout(side);
        Body().addLayout(row, 1);
        Body().addWidget(m_status);

        // The accept role makes the button box report a click as accepted. Cancel is merely
        // renamed and keeps its reject role.
        QPushButton* close = Buttons().addButton(UiText(ExportUiMsg::CloseNumbering), QDialogButtonBox::AcceptRole);
        close->setAutoDefault(false);
        RenameButton(*this, QDialogButtonBox::Cancel, ExportUiMsg::CancelNumbering)->setAutoDefault(false);
        EnableWith(*m_assignTitle, {m_title});
        EnableWith(*m_renumber, {m_start, m_step});

        // The step is kept as "PosNumStart" and the start value as "PosNumSchrittweite".
        m_assignTitle->setChecked(app.GetProfileInt(kSection, "TitelZuordnen", 0) != 0);
        m_title->SetText(app.GetProfileString(kSection, "Titel"));
        m_renumber->setChecked(app.GetProfileInt(kSection, "PosNum", 0) != 0);
        m_step->SetInt(app.GetProfileInt(kSection, "PosNumStart", 1));
        m_start->SetInt(app.GetProfileInt(kSection, "PosNumSchrittweite", 1));

        // A layout of the user's own keeps its widths.
        if (app.GetProfileString(kGridSection, "GridSpaltenBreiten").IsEmpty()) {
            m_grid->FitColumnsWhenShown();
        }
        m_grid->Attach(&m_source, &m_layout);
        // The grid is attached while the numbering is still unloaded. The timer fires only when
        // the event loop runs, so loading does not hold up the constructor.
        QTimer::singleShot(0, this, [this] { FillList(); });
    }

protected:
    // Returning false keeps the dialog open. Answering No to the question about invalid rows
    // leaves before anything is committed or stored.
    bool OnOK() override {
        if (m_numbering.HasErrors() && !VunMsgYesNo(OzNumberingMsg::AskInvalid)) {
            return false;
        }
        m_grid->EndEdit(true);
        // No control of the dialog changes this setting. Writing back what was read puts the key
        // into the profile with its default of 1 if it was not there.
        m_app.WriteProfileInt(kSection, "UrsprungsOzMerken", m_app.GetProfileInt(kSection, "UrsprungsOzMerken", 1));
        {
            const WaitCursor wait;
            m_numbering.Commit();
        }
        m_app.WriteProfileInt(kSection, "PosNum", m_renumber->isChecked());
        m_app.WriteProfileInt(kSection, "PosNumStart", m_step->GetInt());
        m_app.WriteProfileInt(kSection, "PosNumSchrittweite", m_start->GetInt());
        m_app.WriteProfileInt(kSection, "TitelZuordnen", m_assignTitle->isChecked());
        m_app.WriteProfileString(kSection, "Titel", m_title->GetText());
        return true;
    }

private:
    // The grid is refreshed after loading, as it has to pick up the new row count. The wait cursor
    // ends with the inner block. The timer is bound to the grid, so Qt drops the call if the grid
    // is destroyed first.
    void FillList() {
        {
            const WaitCursor wait;
            m_numbering.Load();
        }
        m_grid->Refresh(false, true);
        // After the view has laid out the rows and their headers.
        QTimer::singleShot(0, m_grid, [grid = m_grid] { grid->FitPendingColumns(); });
    }

    // Applies title and numbers to the selected rows. Each check returns before the rows are
    // renumbered, so a refused start leaves the dialog open for another try.
    void Start() {
        if (!m_assignTitle->isChecked() && !m_renumber->isChecked()) {
            VunMsgOk(OzNumberingMsg::ChooseElement);
            return;
        }
        const int step = m_step->GetInt();
        const int start = m_start->GetInt();
        // Checks the values again, whatever the spin boxes let through. A start of 0 is valid, a
        // step of 0 is not. Without renumbering the two values don't matter and are not checked.
        if (m_renumber->isChecked() && (step < 1 || step > kMaxStep || start < 0 || start > kMaxStart)) {
            VunMsgOk(OzNumberingMsg::OutOfRange);
            return;
        }
        // An open cell editor has to be closed first, so that its text is in the rows before they
        // are renumbered. If it cannot be closed, nothing is started.
        if (!m_grid->EndEdit(false)) {
            return;
        }
        const CVunGridRange range = m_grid->GetSelection();
        // A single cell does not count as a range, but its row is passed on all the same. With
        // rows 3 to 7 selected in the title column alone, isRange and hasTitle are true and
        // hasPosition is false.
        const OzNumberingSelection selection{
            .isRange = !range.IsEmpty() && !range.IsSingleCell(),
            .firstRow = range.start.row,
            .lastRow = range.end.row,
            .hasTitle = range.ContainsColumn(kTitleColumn),
            .hasPosition = range.ContainsColumn(kPositionColumn),
        };
        OzRenumbering renumbering{.step = step, .start = start, .numbers = m_renumber->isChecked()};
        if (m_assignTitle->isChecked()) {
            renumbering.title = m_title->GetText();
        }
        // Declared outside the block so that the wait cursor is gone before a message box appears.
        // A set value is the text of the refusal.
        std::optional<TextId> refusal;
        {
            const WaitCursor wait;
            refusal = m_numbering.Renumber(selection, renumbering);
        }
        if (refusal) {
            VunMsgOk(*refusal);
            return;
        }
        m_grid->Refresh(true, true);
        // Moves to the last row of the selection. The status is set explicitly because that row
        // may already have been current while its error has changed.
        m_grid->SetCurrentCell({selection.lastRow, range.start.column}, false, true);
        m_grid->ShowRowStatus(selection.lastRow);
    }

    // The order of the members matters, as they are initialized in it: the numbering before the
    // source that refers to it, the label before the grid that shows its status there, and the
    // grid before the layout.
    CScanApp& m_app;
    OzNumbering m_numbering;
    COzLstGridDb m_source;
    CVunLabel* m_status;
    COzLstGrid* m_grid;
    CVunGridState m_layout;
    QCheckBox* m_assignTitle;
    CVunEdit* m_title;
    QCheckBox* m_renumber;
    CVunEditInt* m_start;
    CVunEditInt* m_step;
};

void RunOzNumbering(CScanMainFrame& frame, Exporter& exporter) {
    CScanDoc& document = frame.Document();
    const ScanFormRecord& format = document.Format().Record();
    // At least one column is needed: a first and last value of 3 and 3 are refused, 3 and 4 are
    // accepted.
    if (format.ozLast < 1 || format.ozLast - format.ozFirst < 1) {
        VunMsgOk(OzNumberingMsg::NoFormat);
        return;
    }
    LoadedExportDriver* driver = exporter.List().Driver();
    if (!driver) {
        VunMsgOk(OzNumberingMsg::NoDriver);
        return;
    }
    // The result is not needed, since OnOK has committed and stored everything by the time DoModal
    // returns.
    COzNumDlg dialog(&frame, frame.App(), *driver, exporter.List().GetSelectedDriver());
    dialog.DoModal();
}

}  // namespace

// The command captures frame and exporter by reference, so both must live as long as it can be
// run. Format and driver are looked up at each run, not here.
void AddOzNumberingCommand(CScanMainFrame& frame) {
    Exporter& exporter = Exporter::Of(frame.App());
    frame.AddCommands({
        {Command::NumberOzs, Needs::ContentAndIdle, [&frame, &exporter] { RunOzNumbering(frame, exporter); }},
    });
}
