// What search and replace looks for, and what its dialog accepts.
#pragma once

#include "base/masks/reg_exp.h"
#include "workbench/settings/scan_settings.h"

// The field that gets the focus after a refusal. None: the input was accepted.
enum class ReplaceField { None, SearchText, ReplaceText, ColumnFrom, ColumnTo, RepeatCount, PageCount };

struct ScanReplaceState {
    // Starts with the newest texts of the two histories.
    explicit ScanReplaceState(ScanReplaceSettings stored = {});

    // These two report what they refuse. The second also asks before the matches are deleted.
    ReplaceField Check() const;
    ReplaceField CheckForStart() const;
    // Null for a faulty expression, which has been reported.
    VunRegExpHandle CompileSearch() const;
    // Puts the two texts at the top of their histories.
    void RememberTexts();

    ScanReplaceSettings settings;
    chain searchText;
    chain replaceText;
};
