#include "base/chain.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

#include "base/strings.h"
#include "base/texts/texts.h"
#include "platform/os/code_page.h"

namespace {

constexpr int kSignificantDigits = 13;

ChainField pendingField;

}  // namespace

bool chain::s_fieldPending = false;

chain::chain(const char* text, int count) {
    if (text && count > 0) {
        m_text.assign(text, strnlen(text, count));
    }
}

chain::chain(const char16_t* text, int count) {
    if (text && count > 0) {
        m_text = Utf16ToAnsi({text, std::find(text, text + count, u'\0')});
    }
}

chain::chain(char c, int count) {
    if (c != '\0' && count > 0 && count != INT_MAX) {
        m_text.assign(count, c);
    }
}

chain::chain(THex number) {
    char buffer[8];
    m_text.assign(buffer, std::to_chars(buffer, std::end(buffer), static_cast<unsigned>(number.value), 16).ptr);
    MakeUpper();
}

chain::chain(double number) {
    char buffer[32];
    m_text.assign(buffer,
                  std::to_chars(buffer, std::end(buffer), number, std::chars_format::general, kSignificantDigits).ptr);
}

std::string_view chain::TextOf(TIDS id) {
    return VunResText(id);
}

bool chain::AllAreDigits() const {
    return !IsEmpty() && std::ranges::all_of(m_text, IsDigit);
}

void chain::SetAt(int index, char c) {
    if (index >= 0 && index < Len() && c != '\0') {
        m_text[index] = c;
    }
}

chain chain::Right(int count) const {
    return count > 0 ? Mid(std::max(Len() - count, 0)) : chain();
}

chain chain::Mid(int index, int count) const {
    return index >= 0 && index < Len() && count > 0 ? chain(View().substr(index, count)) : chain();
}

TSubChain chain::operator()(int index, int count) {
    return {*this, index, count};
}

TSubChain chain::Percent(int number) {
    const chain placeholder = '%' + chain(number);
    return {*this, Find(placeholder), placeholder.Len()};
}

int chain::Find(std::string_view wanted, int occurrence) const {
    if (wanted.empty() || occurrence <= 0) {
        return -1;
    }
    std::size_t position = m_text.find(wanted);
    while (--occurrence > 0 && position != m_text.npos) {
        position = m_text.find(wanted, position + 1);
    }
    return position == m_text.npos ? -1 : static_cast<int>(position);
}

chain& chain::operator<<(ChainField field) {
    if (field.fill != '\0') {
        FillChar(field.fill);
    } else {
        Width(field.width);
    }
    if (field.left) {
        LeftAdjust();
    }
    return *this;
}

void chain::Width(int width) {
    pendingField.width = std::max(width, 0);
    s_fieldPending = true;
}

void chain::FillChar(char fill) {
    pendingField.fill = fill;
    s_fieldPending = true;
}

void chain::LeftAdjust() {
    pendingField.left = true;
    s_fieldPending = true;
}

chain& chain::AppendInField(std::string_view text) {
    const ChainField field = std::exchange(pendingField, {});
    s_fieldPending = false;
    const std::size_t width = std::max<std::size_t>(field.width, text.size());
    const std::size_t fillAt = m_text.size() + (field.left ? text.size() : 0);
    m_text.append(text).insert(fillAt, width - text.size(), field.fill ? field.fill : ' ');
    return *this;
}

chain& chain::BlanksCut() {
    m_text.resize(WithoutTrailingBlanks(m_text).size());
    return *this;
}

chain& chain::BlanksTrimm() {
    BlanksCut();
    m_text.erase(0, m_text.find_first_not_of(' '));
    return *this;
}

chain& chain::CharRemove(char c) {
    if (c != '\0') {
        std::erase(m_text, c);
    }
    return *this;
}

chain& chain::CharReplace(char from, char to) {
    if (from != '\0' && to != '\0') {
        std::ranges::replace(m_text, from, to);
    }
    return *this;
}

chain& chain::MakeUpper() {
    std::ranges::transform(m_text, m_text.begin(), [](char c) { return AnsiUpper(c); });
    return *this;
}

chain& chain::MakeLower() {
    std::ranges::transform(m_text, m_text.begin(), [](char c) { return AnsiLower(c); });
    return *this;
}

// Both code pages agree on ASCII, so only the upper half is looked up.
chain& chain::CharToOemA() {
    for (std::size_t at = FindUpperHalf(m_text); at < m_text.size(); at = FindUpperHalf(m_text, at + 1)) {
        m_text[at] = AnsiToOem(m_text[at]);
    }
    return *this;
}

chain& chain::OemToCharA() {
    for (std::size_t at = FindControlOrUpperHalf(m_text); at < m_text.size();
         at = FindControlOrUpperHalf(m_text, at + 1)) {
        char& c = m_text[at];
        c = c == '\a' ? U'•'_ansi : OemToAnsi(c);
    }
    return *this;
}

double chain::ToDouble(unsigned flags) const {
    const bool german = flags & (kNumberGerman | kNumberNational);
    chain plain = *this;
    plain.CharRemove(german ? '.' : ',');
    plain.SetAt(plain.Find(','), '.');
    return LeadingDouble(plain);
}

chain& TSubChain::operator=(std::string_view text) {  // NOLINT(misc-unconventional-assign-operator)
    if (m_position >= 0 && m_position <= m_owner.Len()) {
        const int start = m_count < 0 ? std::max(m_position + m_count, 0) : m_position;
        m_owner.Str().replace(start, m_count < 0 ? m_position - start : m_count, text);
    }
    return m_owner;
}

IterTokensOfChain::IterTokensOfChain(chain text, char separator) : m_text(std::move(text)), m_separator(separator) {
    ++*this;
}

IterTokensOfChain& IterTokensOfChain::operator++() {
    const std::string_view text = m_text;
    m_start = std::min(text.find_first_not_of(m_separator, m_end), text.size());
    m_end = std::min(text.find(m_separator, m_start), text.size());
    return *this;
}
