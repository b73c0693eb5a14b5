// Errors, warnings and questions by text number. With a logger they become log lines, and questions are answered with
// Yes; without one the host shows a box. The arguments are texts, numbers, paths or other text numbers.
#pragma once

#include <string_view>

#include "base/texts/common_texts.h"
#include "base/texts/format.h"
#include "base/texts/texts.h"
#include "platform/host/host.h"

enum class YesNoCancel { Yes = 1, No = 2, Cancel = 3 };

// A ready text. Whatever its style, a logger takes it as an error line, and the answer is None.
MessageAnswer VunMsgBox(std::string_view text, std::string_view caption, MessageStyle style);

MessageAnswer VunMsgMemError();

namespace message_detail {

MessageAnswer Report(TextId id, FormatArgs arguments, TextId caption, MessageIcon icon);
YesNoCancel Ask(TextId id, FormatArgs arguments, MessageStyle style);

}  // namespace message_detail

// Ends a logged batch run.
template <class... Args>
MessageAnswer VunMsgError(TextId id, const Args&... arguments) {
    return message_detail::Report(id, {FormatArg(arguments)...}, Msg::ErrorCaption, MessageIcon::Error);
}

// A warning. It too ends a logged batch run.
template <class... Args>
MessageAnswer VunMsgOk(TextId id, const Args&... arguments) {
    return message_detail::Report(id, {FormatArg(arguments)...}, Msg::MessageCaption, MessageIcon::Warning);
}

template <class... Args>
bool VunMsgOkCancel(TextId id, const Args&... arguments) {
    return message_detail::Ask(id, {FormatArg(arguments)...}, {MessageIcon::Warning, MessageButtons::OkCancel}) ==
           YesNoCancel::Yes;
}

template <class... Args>
bool VunMsgYesNo(TextId id, const Args&... arguments) {
    return message_detail::Ask(id, {FormatArg(arguments)...}, {MessageIcon::Question, MessageButtons::YesNo}) ==
           YesNoCancel::Yes;
}

// For a Yes that destroys something: Enter answers No.
template <class... Args>
bool VunMsgYesNoDefaultNo(TextId id, const Args&... arguments) {
    return message_detail::Ask(id, {FormatArg(arguments)...}, {MessageIcon::Question, MessageButtons::YesNo, true}) ==
           YesNoCancel::Yes;
}

template <class... Args>
YesNoCancel VunMsgYesNoCancel(TextId id, const Args&... arguments) {
    return message_detail::Ask(id, {FormatArg(arguments)...}, {MessageIcon::Question, MessageButtons::YesNoCancel});
}
