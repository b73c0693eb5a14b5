/*
 * Pads severity and place to fixed widths so that the message texts line up in a protocol.
 */
#include "lvmodel/values/message.h"

#include <fmt/core.h>

chain LvMessage::Format() const {
    std::string place;
    if (line != 0) {
        place = fmt::format("[Zeile {:>6}{:8}] ", line, column != 0 ? fmt::format(" Sp.{:>4}", column) : "");
    }
    // 23 is the width of a full place: 7 + 6 + 8 + 2 characters.
    chain result = fmt::format("{:8}{:23}", severity == Severity::Note ? "Hinweis" : "Fehler", place);
    return result += text;
}
