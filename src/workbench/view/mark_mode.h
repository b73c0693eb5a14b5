// The marking modes of the text view, and what the view asks of the markers behind them.
#pragma once

#include "base/chain.h"

enum class ScanMarkMode {
    Standard = 0,  // plain editing
    OZ = 1,
    PosText = 2,
    Menge = 3,
    KopfFuss = 4,
    PosArt = 5,
    TextIgnore = 6,
    Preise = 7,
    Kurztext = 8,
    Hinweistext = 9,
};

class ScanMarking {
public:
    // Makes and activates the marker of the mode. The view then repaints and shows the prompt.
    virtual void OnMarkModeChanged(ScanMarkMode mode) = 0;
    // The view repaints afterwards.
    virtual void OnFormatChanged() = 0;
    virtual chain GetPrompt() const = 0;

protected:
    ~ScanMarking() = default;
};
