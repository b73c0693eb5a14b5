// Jumps from page to page of the text view, and back to the page that was asked for before.
#pragma once

#include "base/chain.h"

class ScanView;

// A jump shows the first line of the page in the second row. False: there is no such page.
class CGotoSeite {
public:
    // To the page of that number, or with an empty text to the next one.
    bool Next(ScanView& view, const chain& text);
    // Back to the page asked for before, whatever is typed; when none was asked for, to the previous page.
    bool Previous(ScanView& view);

    // The number that was asked for last.
    const chain& GetText() const { return m_text; }

private:
    chain m_text;
    chain m_previousText;
};
