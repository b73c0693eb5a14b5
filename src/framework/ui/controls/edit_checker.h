// The rules for what an edit field may hold.
#pragma once

#include <string_view>

#include "base/chain.h"
#include "base/masks/reg_exp.h"

class CVunEditChecker {
public:
    // The characters that may be typed, or an expression that each must match. False for a faulty expression.
    bool SetCharRule(std::string_view rule, bool isExpression = false);
    // Where there is one, it alone decides whether the whole text is valid.
    bool SetTextExpression(std::string_view expression, bool beepOnInvalid = true);
    void SetMaxLength(int length) { m_maxLength = length; }  // 0: no limit
    void SetDefaultText(std::string_view text, bool blankCountsAsEmpty = false);

    bool IsCharAllowed(char c) const;
    bool IsLengthOk(int length) const { return m_maxLength <= 0 || length <= m_maxLength; }
    // A text that is too long already may still be shortened.
    bool IsLengthAcceptable(int oldLength, int newLength) const {
        return IsLengthOk(newLength) || newLength <= oldLength;
    }
    bool IsValid(std::string_view text) const;
    // True when the text was replaced by the default text.
    bool ApplyDefault(chain& text) const;
    bool BeepsOnInvalid() const { return m_beepOnInvalid; }

private:
    chain m_allowed;
    VunRegExpHandle m_charExpression;
    VunRegExpHandle m_textExpression;
    chain m_defaultText;
    int m_maxLength = 0;
    bool m_beepOnInvalid = true;
    bool m_blankCountsAsEmpty = false;
};
