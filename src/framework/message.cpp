/*
 * Delivers a message or question to the log where one is active and otherwise to a box of the
 * current host. CVunMessage collects its values through Arg and delivers in its destructor, while
 * CVunQuestion wraps such a message and decides in Ask. CVunMessageEx goes straight to the host.
 */
#include "framework/message.h"

#include <map>
#include <string>

#include "base/texts/common_texts.h"
#include "base/texts/texts.h"
#include "log/log.h"

namespace {

// False where there is no logger.
bool Logged(std::string_view text) {
    // A true result of VunLogFileMsgOut counts as not logged, so the box follows.
    return VunLogIsActive() && !VunLogFileMsgOut(VunResText(Msg::MessageCaption), text);
}

}  // namespace

CVunMessage::CVunMessage(std::string_view text) : m_text(text) {}

CVunMessage::CVunMessage(TextId text) : m_text(text) {}

CVunMessage::~CVunMessage() {
    if (!Logged(Text())) {
        Show();
    }
}

CVunMessage& CVunMessage::Arg(std::string_view value) {
    m_values.emplace_back(value);
    return *this;
}

chain CVunMessage::Text() const {
    // By position in the bare text, so that nothing inside a value is taken for a placeholder.
    std::map<std::size_t, std::size_t> valueAt;
    const auto placeholder = [](std::size_t index) { return '%' + std::to_string(index + 1); };
    for (std::size_t index = 0; index < m_values.size(); ++index) {
        if (const std::size_t position = m_text.View().find(placeholder(index)); position != std::string::npos) {
            valueAt[position] = index;
        }
    }
    std::string text = m_text.Str();
    // From the back, so that a replacement does not move the positions still to come: "%1 of %2"
    // with "%2" and "5" becomes "%1 of 5", then "%2 of 5".
    for (auto entry = valueAt.rbegin(); entry != valueAt.rend(); ++entry) {
        text.replace(entry->first, placeholder(entry->second).size(), m_values[entry->second].View());
    }
    return text;
}

bool CVunMessage::Show() {
    // Cleared before the box opens, so the destructor does not show it again after an explicit
    // Show().
    if (!std::exchange(m_showPending, false)) {
        return false;
    }
    const MessageAnswer answer = CurrentHost().ShowMessage({.text = Text().Str(), .style = m_style});
    return answer == MessageAnswer::Yes || answer == MessageAnswer::Ok;
}

CVunQuestion::CVunQuestion(std::string_view text, bool defaultAnswer, bool okCancel) : m_message(text) {
    m_message.m_style = {MessageIcon::Question, okCancel ? MessageButtons::OkCancel : MessageButtons::YesNo,
                         !defaultAnswer};
}

CVunQuestion& CVunQuestion::Arg(std::string_view value) {
    m_message.Arg(value);
    return *this;
}

bool CVunQuestion::Ask() {
    // With No as the default, the log entry ends in ": N" and the answer is false.
    const bool defaultAnswer = !m_message.m_style.secondButtonIsDefault;
    return Logged(m_message.Text() + (defaultAnswer ? ": J" : ": N")) ? defaultAnswer : m_message.Show();
}

bool CVunMessageEx::DoModal() {
    const WarningAnswer answer = CurrentHost().ShowSuppressibleWarning(m_text, m_icon);
    m_doNotShowAgain = answer.doNotShowAgain;
    return answer.yes;
}
