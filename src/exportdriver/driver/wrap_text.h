// Brings a plain text to a line width while its completion fields keep their places.
#pragma once

#include "base/chain.h"
#include "lvmodel/values/text_token.h"

struct WrapOptions {
    int width = 0;           // 0: any
    bool wrap = false;       // continue an overlong line instead of cutting it
    bool joinLines = false;  // with wrap: fill a line from the next one, where the sentence seems to go on
    int sourceWidth = 0;     // of the scanned text; a sentence that ends well before it ends a paragraph
};

// Every line of the result ends with a line feed. Returns their number.
int WrapText(chain& text, LvTextTokens& fields, const WrapOptions& options);
