// Messages and questions for code that does not care whether a user is present.
#pragma once

#include <string_view>
#include <vector>

#include "base/texts/text_table.h"
#include "platform/host/host.h"

// Goes to the log, or else into a box, when the object goes: CVunMessage(number).Arg(name);
class CVunMessage {
public:
    explicit CVunMessage(std::string_view text);
    explicit CVunMessage(TextId text);
    ~CVunMessage();
    CVunMessage(const CVunMessage&) = delete;
    CVunMessage& operator=(const CVunMessage&) = delete;

    // Fills "%1", then "%2" and so on. A placeholder inside a value stays as it is.
    CVunMessage& Arg(std::string_view value);
    chain Text() const;

    // Shows the box now, and at most once; true for Yes or OK.
    bool Show();

private:
    friend class CVunQuestion;

    chain m_text;
    std::vector<chain> m_values;
    MessageStyle m_style;
    bool m_showPending = true;
};

// A question whose default answer holds whenever nobody can be asked.
class CVunQuestion {
public:
    CVunQuestion(std::string_view text, bool defaultAnswer, bool okCancel = false);

    CVunQuestion& Arg(std::string_view value);
    bool Ask();

private:
    CVunMessage m_message;
};

// A warning with Yes and No that the user can switch off; the caller stores that wish.
class CVunMessageEx {
public:
    CVunMessageEx(std::string_view text, MessageIcon icon) : m_text(text), m_icon(icon) {}

    // True for Yes.
    bool DoModal();
    bool DoNotShowAgain() const { return m_doNotShowAgain; }

private:
    chain m_text;
    MessageIcon m_icon;
    bool m_doNotShowAgain = false;
};
