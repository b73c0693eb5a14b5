// Messages and questions for code that does not care whether a user is present.
#pragma once

#include <string_view>
#include <vector>

#include "base/chain.h"

// Goes to the log, or else into a box, when the object goes: CVunMessage(number).Arg(name);
class CVunMessage {
public:
    explicit CVunMessage(std::string_view text);
    explicit CVunMessage(int textNumber);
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
    enum class Kind { Notice, YesNo, OkCancel };

    chain m_text;
    std::vector<chain> m_values;
    Kind m_kind = Kind::Notice;
    bool m_defaultAnswer = true;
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
