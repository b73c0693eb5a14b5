/*
 * Holds the rules of an edit field apart from any widget. A text expression, once set, decides
 * alone in IsValid; otherwise length and single characters count.
 */
#include "framework/ui/controls/edit_checker.h"

#include <algorithm>

bool CVunEditChecker::SetCharRule(std::string_view rule, bool isExpression) {
    // List and expression exclude each other, so setting one drops the other. An empty rule allows
    // every character.
    m_allowed = isExpression ? "" : rule;
    m_charExpression.reset();
    if (!isExpression || rule.empty()) {
        return true;
    }
    m_charExpression = VunRegExpCompile(rule);
    // After an expression that does not compile, no rule is left and all characters pass; false
    // tells the caller.
    return m_charExpression != nullptr;
}

bool CVunEditChecker::SetTextExpression(std::string_view expression, bool beepOnInvalid) {
    m_textExpression.reset();
    if (expression.empty()) {
        return true;
    }
    m_textExpression = VunRegExpCompile(expression);
    m_beepOnInvalid = m_textExpression && beepOnInvalid;
    return m_textExpression != nullptr;
}

void CVunEditChecker::SetDefaultText(std::string_view text, bool blankCountsAsEmpty) {
    m_defaultText = text;
    m_blankCountsAsEmpty = blankCountsAsEmpty;
}

bool CVunEditChecker::IsCharAllowed(char c) const {
    if (!m_allowed.IsEmpty()) {
        return m_allowed.Find(c) >= 0;
    }
    return !m_charExpression || m_charExpression->Search({&c, 1});
}

bool CVunEditChecker::IsValid(std::string_view text) const {
    if (m_textExpression) {
        return m_textExpression->Search(text).has_value();
    }
    return IsLengthOk(static_cast<int>(text.size())) &&
           std::ranges::all_of(text, [this](char c) { return IsCharAllowed(c); });
}

bool CVunEditChecker::ApplyDefault(chain& text) const {
    // Blanks are trimmed on a copy, so a text that gets no default keeps its own.
    const bool empty = m_blankCountsAsEmpty ? chain(text).BlanksTrimm().IsEmpty() : text.IsEmpty();
    if (!empty || m_defaultText.IsEmpty()) {
        return false;
    }
    text = m_defaultText;
    return true;
}
