/*
 * Wires the markers into the main window. The frame owns the colour table and the layer that draws
 * with it, and one table of commands feeds both the mode switches and the tinting of their icons.
 * When the colour dialog ends with OK, icons and layer are brought up to date, since both hold
 * pictures painted in the old colours.
 */
#include "workbench/ui/markers/marker_commands.h"

#include <QAction>

#include "framework/ui/icons.h"
#include "workbench/application/scan_app.h"
#include "workbench/document/scan_doc.h"
#include "workbench/markers/mark_removal.h"
#include "workbench/ui/format/entry_dialogs.h"
#include "workbench/ui/frame/main_frame.h"
#include "workbench/ui/markers/colors_dialog.h"
#include "workbench/ui/markers/marker_cursor.h"
#include "workbench/ui/markers/marker_layer.h"
#include "workbench/ui/view/scan_text_view.h"

namespace {

struct MarkerCommand {
    Command command;
    ScanMarkMode mode;
    ScanMarkCode color;
};

// The colour code serves only to tint the icon; the mode is what the command sets in the view.
constexpr MarkerCommand kMarkerCommands[] = {
    {Command::MarkOz, ScanMarkMode::OZ, ScanMarkCode::OZ},
    {Command::MarkMenge, ScanMarkMode::Menge, ScanMarkCode::Einheit},
    {Command::MarkPosText, ScanMarkMode::PosText, ScanMarkCode::PosText},
    {Command::MarkPreise, ScanMarkMode::Preise, ScanMarkCode::Preise},
    {Command::MarkKopfFuss, ScanMarkMode::KopfFuss, ScanMarkCode::Kopf},
    {Command::MarkPosArt, ScanMarkMode::PosArt, ScanMarkCode::PosArt},
    {Command::MarkTextIgnore, ScanMarkMode::TextIgnore, ScanMarkCode::TextIgnore},
    {Command::MarkKurztext, ScanMarkMode::Kurztext, ScanMarkCode::Kurztext},
    {Command::MarkHinweistext, ScanMarkMode::Hinweistext, ScanMarkCode::Hinweistext},
};

// Some marks share a colour, and a narrow toolbar drops the labels: the capitals of its label ("KF" of "Kopf/Fuß")
// tell each pen from the others.
QString BadgeOf(const QString& label) {
    // A label without capitals gives an empty badge.
    QString capitals;
    for (const QChar letter : label) {
        if (letter.isUpper()) {
            capitals += letter;
        }
    }
    return capitals;
}

void TintIcons(CScanMainFrame& frame, const ScanColorTable& colors) {
    for (const MarkerCommand& marker : kMarkerCommands) {
        QAction& action = frame.Action(marker.command);
        action.setIcon(VunIcon("marker", ToQColor(colors.GetBackColor(marker.color)), BadgeOf(action.iconText())));
    }
}

// The callbacks keep referring to the frame and to the format looked up here once, so both must
// outlive them.
ScanEntryDialogs EntryDialogsOf(CScanMainFrame& frame) {
    CScanFormat& format = frame.Document().Format();
    return {.positionKind = [&](const FormatEntry& marked) { ShowPosArtDialog(&frame, format, marked); },
            .textToIgnore = [&](const FormatEntry& marked) { ShowIgnoreTextDialog(&frame, format, marked); }};
}

}  // namespace

void AddMarkerCommands(CScanMainFrame& frame) {
    CScanTextView& view = frame.View();
    auto& colors = frame.Own<ScanColorTable>(os::IniFile(frame.App().GetUserIni()));
    // The layer keeps a reference to the colours, so the table is made first.
    auto& layer = frame.Own<MarkerLayer>(view, colors, EntryDialogsOf(frame));

    for (const MarkerCommand& marker : kMarkerCommands) {
        // The mode is copied into the callbacks, while the view is held by reference and must live
        // as long as the commands.
        frame.AddCommands({{.command = marker.command,
                            .needs = Needs::ContentAndIdle,
                            .run = [&view, mode = marker.mode] { view.SetMarkMode(mode); },
                            .checked = [&view, mode = marker.mode] { return view.GetMarkMode() == mode; }}});
    }
    // Captures by reference are fine beyond this function, as they refer to the frame and to
    // objects it owns, not to locals.
    const auto chooseColors = [&] {
        if (CScanColorsDlg(colors, &frame).DoModal()) {
            TintIcons(frame, colors);
            layer.OnColorsChanged();
        }
    };
    frame.AddCommands({
        {Command::RemoveShortTextMarks, Needs::ContentAndIdle, [&view] { RemoveShortTextMarks(view); }},
        {Command::RemoveHintMarks, Needs::ContentAndIdle, [&view] { RemoveHintMarks(view); }},
        {Command::Colors, Needs::Nothing, chooseColors},
    });
    // Comes after the loop, because TintIcons looks up the actions that AddCommands has made.
    TintIcons(frame, colors);
}
