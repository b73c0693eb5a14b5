/*
 * Splits the text into sections of lines, where each line keeps its raw text beside the key parsed
 * from it. Text() joins the raw lines again, so a line that was not changed keeps its spelling,
 * while values are cut out of the raw line at each Get. The first section has no name and holds
 * what precedes the first heading. As an empty name never matches, lookups and changes pass it by.
 */
#include "platform/os/ini_document.h"

#include <algorithm>
#include <utility>

#include "platform/os/code_page.h"
#include "platform/os/trim.h"

namespace os {
namespace {

constexpr std::string_view kBlanks = " \t";

// Expects a line that has a key, and so an equals sign. The size test keeps a lone quote from
// counting as a pair.
std::string_view ValueOf(std::string_view line) {
    const std::string_view value = Trimmed(line.substr(line.find('=') + 1), kBlanks);
    const bool quoted = value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
    return quoted ? value.substr(1, value.size() - 2) : value;
}

// A break left in a value would start a new line when the text is parsed again. CR LF becomes two
// blanks.
std::string OneLine(std::string_view text) {
    const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    std::string line(text);
    std::ranges::replace_if(line, isBreak, ' ');
    return line;
}

// Quotes whatever reading would otherwise trim or unquote.
std::string Quoted(const std::string& value) {
    // Reading takes off one outer pair, so a value "a" that has quotes of its own is stored as
    // ""a"" and comes back whole.
    return !value.empty() && (IsQuote(value.front()) || Trimmed(value, kBlanks) != value) ? '"' + value + '"' : value;
}

// Expects trimmed text, so that the semicolon of a comment comes first. A line such as =5 also
// gets an empty key: it is kept but never found.
std::string_view KeyOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    return equals == line.npos || line.starts_with(';') ? std::string_view() : Trimmed(line.substr(0, equals), kBlanks);
}

bool IsNamed(std::string_view name, std::string_view wanted) {
    return !name.empty() && EqualsNoCase(name, Trimmed(wanted, kBlanks));
}

void AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (!name.empty() && std::ranges::none_of(names, [&](const auto& known) { return EqualsNoCase(known, name); })) {
        names.push_back(name);
    }
}

}  // namespace

IniDocument::IniDocument(std::string_view text) : m_sections(1) {
    if (text.starts_with(kUtf8Mark)) {
        m_mark = kUtf8Mark;
        text.remove_prefix(kUtf8Mark.size());
    }
    // A single CR anywhere, or a text without line breaks, leaves CR LF as the line end of the
    // whole document.
    if (text.find('\n') != text.npos && text.find('\r') == text.npos) {
        m_lineEnd = "\n";
    }
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
        text.remove_prefix(line.size());
        // CR LF counts as one break, and a lone CR or LF as one too. The minimum covers a last
        // line that ends without a break.
        text.remove_prefix(text.starts_with("\r\n") ? 2 : std::min<std::size_t>(text.size(), 1));

        const std::string_view content = Trimmed(line, kBlanks);
        if (content.starts_with('[')) {
            // Cuts at the last closing bracket, then drops the opening one: [a]b] is named a]b,
            // and an unclosed [a is named a.
            const std::string_view name = Trimmed(content.substr(0, content.rfind(']')).substr(1), kBlanks);
            m_sections.push_back({std::string(line), std::string(name)});
        } else {
            m_sections.back().lines.push_back({std::string(line), std::string(KeyOf(content))});
        }
    }
}

std::string IniDocument::Text() const {
    std::string text(m_mark);
    for (const Section& section : m_sections) {
        if (!section.heading.empty()) {
            text.append(section.heading).append(m_lineEnd);
        }
        for (const Line& line : section.lines) {
            text.append(line.text).append(m_lineEnd);
        }
    }
    return text;
}

// Where a section lacks the key, later sections of the same name are searched too.
const IniDocument::Line* IniDocument::Find(std::string_view section, std::string_view key) const {
    for (const Section& candidate : m_sections) {
        if (IsNamed(candidate.name, section)) {
            const auto line = std::ranges::find_if(candidate.lines, [&](const Line& l) { return IsNamed(l.key, key); });
            if (line != candidate.lines.end()) {
                return &*line;
            }
        }
    }
    return nullptr;
}

// The view points into the stored line, so it holds only until the document changes.
std::optional<std::string_view> IniDocument::Get(std::string_view section, std::string_view key) const {
    const Line* line = Find(section, key);
    return line ? std::optional(ValueOf(line->text)) : std::nullopt;
}

std::vector<std::string> IniDocument::Sections() const {
    std::vector<std::string> names;
    for (const Section& section : m_sections) {
        AddOnce(names, section.name);
    }
    return names;
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    for (const Section& candidate : m_sections) {
        if (IsNamed(candidate.name, section)) {
            for (const Line& line : candidate.lines) {
                AddOnce(keys, line.key);
            }
        }
    }
    return keys;
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string sectionName(Trimmed(OneLine(section), kBlanks));
    const std::string keyName(Trimmed(OneLine(key), kBlanks));
    const std::string text = OneLine(value);
    if (auto* line = const_cast<Line*>(Find(sectionName, keyName))) {
        // Compared without quotes, so a line that already has the value keeps its quoting and
        // blanks.
        if (ValueOf(line->text) == text) {
            return false;
        }
        // All behind the equals sign is replaced, but the key keeps its spelling: "Key = 1" set to
        // 2 becomes "Key =2".
        line->text.replace(line->text.find('=') + 1, std::string::npos, Quoted(text));
        return true;
    }

    auto home = std::ranges::find_if(m_sections, [&](const Section& s) { return IsNamed(s.name, sectionName); });
    if (home == m_sections.end()) {
        home = m_sections.insert(home, {'[' + sectionName + ']', sectionName});
    }
    // Behind the last key: the comments and blank lines after it belong to the next section.
    auto& lines = home->lines;
    // base() points just behind the key that was found, or to the start of the lines where the
    // section has no key yet.
    const auto lastKey = std::find_if(lines.rbegin(), lines.rend(), [](const Line& l) { return !l.key.empty(); });
    lines.insert(lastKey.base(), {keyName + '=' + Quoted(text), keyName});
    return true;
}

// Takes out all duplicates, since Get would otherwise find the next one.
bool IniDocument::RemoveKey(std::string_view section, std::string_view key) {
    std::size_t removed = 0;
    for (Section& candidate : m_sections) {
        if (IsNamed(candidate.name, section)) {
            removed += std::erase_if(candidate.lines, [&](const Line& line) { return IsNamed(line.key, key); });
        }
    }
    return removed > 0;
}

bool IniDocument::RemoveSection(std::string_view section) {
    return std::erase_if(m_sections, [&](const Section& s) { return IsNamed(s.name, section); }) > 0;
}

}  // namespace os
