// Short-text generation: the selected driver chooses the short text of every position from its long text, as it does
// in an export for a position without one, and the characters it takes are marked as chosen short text, so that the
// user can see and correct them before the export.
#pragma once

#include "workbench/check/examine_pos.h"

class CScanApp;
class CScanDoc;
class LoadedExportDriver;

// The user profile's section "Kurztext".
struct ShortTextSettings {
    static constexpr int kMaxLines = 999;

    int maxLines = 1;      // of a position that receive marks
    bool replace = false;  // also the short text that an import or the user marked

    static ShortTextSettings Load(const CScanApp& app);
    void Save(const CScanApp& app) const;
};

class CKurzTextGenerate {
public:
    // The levels are those of the last export's first pass.
    CKurzTextGenerate(CScanDoc& document, LoadedExportDriver& driver, OzLevels levels);

    // True when at least one mark was set. The document reloads its lines.
    bool Generate(const ShortTextSettings& settings);
    // Removes the chosen short text of the lines, with `all` every short-text mark. True when one was removed.
    bool ClearMarks(int firstLine, int lastLine, bool all);

private:
    CScanDoc& m_document;
    LoadedExportDriver& m_driver;
    OzLevels m_levels;
};
