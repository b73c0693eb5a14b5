#pragma once

#include <vector>

#include "base/chain.h"

// A problem that a driver or the text converter found.
struct LvMessage {
    enum class Severity : int { Error = 0, Note = 1 };

    Severity severity = Severity::Error;
    int line = 0;    // in the source file; 0 when unknown
    int column = 0;  // 0 when unknown
    chain text;
    int code = 0;  // the number of the message in its source, if it has one

    // One protocol line: "Fehler" or "Hinweis", the place and the text, in fixed columns.
    chain Format() const;
};

using LvMessages = std::vector<LvMessage>;
