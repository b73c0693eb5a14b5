/*
 * Formats messages by number, offers them to the log first and shows a box only if the log call
 * returns true. Report and Ask serve the templates in the header; a text that comes out empty is
 * neither logged nor shown there.
 */
#include "base/messages.h"

#include "log/log.h"

namespace {

constexpr int kMaxMessageLength = 1024;

chain MessageText(TextId id, FormatArgs arguments) {
    return VunFormatList(VunResText(id), arguments).Left(kMaxMessageLength);
}

MessageAnswer Show(std::string_view text, std::string_view caption, MessageStyle style) {
    return CurrentHost().ShowMessage({std::string(text), std::string(caption), style});
}

}  // namespace

MessageAnswer VunMsgBox(std::string_view text, std::string_view caption, MessageStyle style) {
    return VunLogFileErrOut(caption, text) ? Show(text, caption, style) : MessageAnswer::None;
}

MessageAnswer VunMsgMemError() {
    // Fixed here, so that the report needs no text lookup or formatting.
    constexpr std::string_view kText = "Zuwenig Speicher!";
    return VunLogFileErrOut({}, kText) ? Show(kText, "Fehler", {MessageIcon::Error}) : MessageAnswer::None;
}

MessageAnswer message_detail::Report(TextId id, FormatArgs arguments, TextId caption, MessageIcon icon) {
    const chain text = MessageText(id, arguments);
    return text.IsEmpty() ? MessageAnswer::None : VunMsgBox(text, VunResText(caption), {icon});
}

YesNoCancel message_detail::Ask(TextId id, FormatArgs arguments, MessageStyle style) {
    const chain text = MessageText(id, arguments);
    const std::string_view caption = VunResText(Msg::MessageCaption);
    // Returns before `style` is used, so a logged question gets Yes even where the box would
    // preset No.
    if (text.IsEmpty() || !VunLogFileMsgOut(caption, text)) {
        return YesNoCancel::Yes;
    }
    switch (Show(text, caption, style)) {
        case MessageAnswer::No: return YesNoCancel::No;
        case MessageAnswer::Cancel: return YesNoCancel::Cancel;
        // Without an answer from the host the memory error is reported, and the caller goes on as
        // after Yes.
        case MessageAnswer::None: VunMsgMemError(); return YesNoCancel::Yes;
        default: return YesNoCancel::Yes;
    }
}
