// The commands of the main window. Their texts, icons, keys and places are in command_layout.cpp; what they do is
// handed to CScanMainFrame::AddCommands by the feature they belong to.
#pragma once

#include <functional>

#include "base/texts/text_table.h"

// The number is also that of the menu text.
enum class Command : unsigned {
    // Datei
    FileNew = 57600,
    FileOpen = 57601,
    FileAppend = 32775,
    FileSave = 57603,
    FileSaveAs = 57604,
    FilePrint = 57607,
    FilePrintPreview = 57609,
    FileEdit = 32778,
    RecentFiles = 57616,
    Exit = 57665,

    // Bearbeiten
    Paste = 57637,
    InsertElement = 32873,
    InsertLine = 33101,
    DeleteLine = 33102,
    InsertDbdPosition = 33152,
    Replace = 57641,
    GoTo = 32817,
    SpellCheck = 32813,
    IsolateOzs = 32824,
    AlignPages = 32812,

    // Markieren
    MarkOz = 32798,
    MarkMenge = 32799,
    MarkPosText = 32800,
    MarkPreise = 32809,
    MarkKopfFuss = 32797,
    MarkPosArt = 32801,
    MarkTextIgnore = 32802,
    MarkKurztext = 32808,
    MarkHinweistext = 32807,
    GenerateShortText = 32816,
    RemoveShortTextMarks = 32820,
    RemoveHintMarks = 32869,
    RemoveAllMarks = 32867,

    // Format
    FormatNew = 32782,
    FormatSelect = 32806,
    FormatSave = 32803,
    FormatSaveAs = 32804,
    ReorganiseFormats = 32858,

    // Export
    Export = 32805,
    CheckLv = 32810,
    CompareWith = 33155,
    ViewProtocol = 32781,
    ViewExportFile = 32823,
    ExportManagement = 32780,

    // Extras
    NumberOzs = 32814,
    EditUnits = 32791,
    DataTakeover = 32857,
    Options = 32861,
    SelectDbdCatalog = 33151,
    Font = 32789,
    Colors = 32788,
    EnglishVersion = 33157,

    // Hilfe
    Help = 57667,
    WebSite = 12003,
    Support = 12004,
    CheckForUpdates = 12005,
    RemoteMaintenance = 12006,
    About = 57664,
};

constexpr TextId TextOf(Command command) {
    return TextId{static_cast<unsigned>(command)};
}

// When a command is enabled. Idle: neither an export nor a replace run is under way.
enum class Needs { Nothing, Idle, ContentAndIdle };

struct CommandBinding {
    Command command;
    Needs needs;
    std::function<void()> run;
    std::function<bool()> enabled = {};  // a further condition; it is asked often
    std::function<bool()> checked = {};  // gives the command a check mark
};
