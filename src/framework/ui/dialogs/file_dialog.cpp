/*
 * Wraps QFileDialog with filters written as pairs of title and patterns, filter numbers from 1 and
 * standard paths. The constructor sets mode, suffix, filter and starting place; callers may then
 * adjust these or add rows before DoModal(). The layout adjustments and German columns apply only
 * to Qt's own widgets, which AddRow() forces into use.
 */
#include "framework/ui/dialogs/file_dialog.h"

#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>

#include "framework/ui/controls/label.h"
#include "framework/ui/qt_host.h"
#include "framework/ui/qt_text.h"

namespace {

enum Column { kName, kSize, kType, kDate };

// Qt's own dialog writes sizes and dates in the language of the desktop. The rest of the program speaks German.
class GermanFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Everything but the visible text of the size and date columns passes through unchanged.
        if (!files || role != Qt::DisplayRole || (index.column() != kSize && index.column() != kDate)) {
            return QIdentityProxyModel::data(index, role);
        }
        // The index belongs to this proxy and has to be translated before the file model can use
        // it.
        const QFileInfo file = files->fileInfo(mapToSource(index));
        const QLocale german(QLocale::German, QLocale::Germany);
        if (index.column() == kDate) {
            return german.toString(file.lastModified(), "dd.MM.yyyy HH:mm");
        }
        return file.isDir() ? QString() : german.formattedDataSize(file.size());
    }
};

// Qt's own dialog, which serves where the desktop's cannot, starts too small for the texts in its columns.
void MakeRoomy(QFileDialog& dialog) {
    auto* files = dialog.findChild<QTreeView*>();
    auto* splitter = dialog.findChild<QSplitter*>();
    // Without these child widgets there is nothing to arrange, as when the desktop's dialog is
    // used.
    if (!files || !splitter) {
        return;
    }
    const int digit = dialog.fontMetrics().horizontalAdvance('0');
    // Sizes are counted in digit widths: at 8 pixels each, the dialog becomes 832 by 512, but no
    // more than nine tenths of the available screen.
    dialog.resize(QSize(digit * 104, digit * 64).boundedTo(dialog.screen()->availableSize() * 0.9));
    splitter->setSizes({digit * 20, digit * 80});
    QHeaderView& header = *files->header();
    header.setStretchLastSection(false);
    header.setSectionResizeMode(kName, QHeaderView::Stretch);
    header.resizeSection(kSize, digit * 12);
    header.hideSection(kType);
    header.resizeSection(kDate, digit * 21);
    // DoModal() may run more than once, but the proxy is installed only the first time.
    if (!dialog.proxyModel()) {
        dialog.setProxyModel(new GermanFileColumns(&dialog));
    }
}

}  // namespace

CVunFileDialog::CVunFileDialog(Kind kind, std::string_view defaultExtension, const std::filesystem::path& fileName,
                               std::string_view filter, QWidget* parent)
    : QFileDialog(parent ? parent : DialogParent()) {
    setAcceptMode(kind == Kind::Open ? AcceptOpen : AcceptSave);
    setFileMode(kind == Kind::Open ? ExistingFile : AnyFile);
    setDefaultSuffix(ToQString(defaultExtension));
    SetFilter(filter);

    std::error_code error;
    if (is_directory(fileName, error)) {
        SetInitialDir(fileName);
    } else if (!fileName.empty()) {
        // "logs/a.txt" opens the folder logs with a.txt filled in. A bare "a.txt" has an empty
        // parent path, which SetInitialDir ignores, so the folder stays as it was.
        SetInitialDir(fileName.parent_path());
        selectFile(PathToQString(fileName.filename()));
    }
}

void CVunFileDialog::SetInitialDir(const std::filesystem::path& directory) {
    if (std::error_code error; is_directory(directory, error)) {
        setDirectory(PathToQString(directory));
    }
}

void CVunFileDialog::SetFilter(std::string_view filter) {
    // Qt reads the patterns from the brackets at the end of an entry.
    const QRegularExpression patternsInTitle(R"(\s*\([^()]*[*?][^()]*\)\s*$)");
    const QStringList parts = ToQString(filter).split('|');
    QStringList entries;
    // The closing "||" yields empty parts, and the first empty title ends the loop. "Text
    // (*.txt)|*.txt;*.asc" becomes "Text (*.txt *.asc)".
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
        QStringList patterns = QString(parts[i + 1]).remove(' ').split(';', Qt::SkipEmptyParts);
        // To Qt, "*.*" matches only names that contain a dot, while "*" also matches the others.
        std::ranges::replace(patterns, QString("*.*"), QString("*"));
        entries << QString(parts[i]).remove(patternsInTitle) + " (" + patterns.join(' ') + ")";
    }
    setNameFilters(entries);
}

void CVunFileDialog::SetFilterIndex(int index) {
    // value() gives an empty string for a number outside the list instead of failing.
    selectNameFilter(nameFilters().value(index - 1));
}

int CVunFileDialog::GetFilterIndex() const {
    // indexOf() gives -1 for an unknown filter, so the result is then 0.
    return static_cast<int>(nameFilters().indexOf(selectedNameFilter())) + 1;
}

void CVunFileDialog::AddRow(const QString& label, QWidget* control) {
    // Must come first: the desktop's dialog has no Qt layout to which a row could be added.
    setOption(DontUseNativeDialog);
    auto& grid = dynamic_cast<QGridLayout&>(*layout());
    const int row = grid.rowCount();
    // Column 1 of the last row holds the control that the new one is to follow in the tab order,
    // so several added rows are reached from top to bottom.
    QWidget* above = grid.itemAtPosition(row - 1, 1)->widget();
    grid.addWidget(new CVunLabel(label, control), row, 0);
    grid.addWidget(control, row, 1);
    setTabOrder(above, control);
}

bool CVunFileDialog::DoModal() {
    const ArrowCursor cursor;
    // Done here and not in the constructor, because AddRow() or an option may have switched to
    // Qt's own dialog since.
    MakeRoomy(*this);
    return exec() == Accepted && !selectedFiles().isEmpty();
}

std::filesystem::path CVunFileDialog::GetPathName() const {
    return ToPath(selectedFiles().value(0));
}

std::vector<std::filesystem::path> CVunFileDialog::GetPathNames() const {
    QStringList names = selectedFiles();
    // Names that differ only in case keep the order in which the dialog gave them.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    std::vector<std::filesystem::path> paths;
    std::ranges::transform(names, std::back_inserter(paths), ToPath);
    return paths;
}
