// The text of an ini file. Keeps order, comments, quoting and unknown keys; ignores the case of names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

class IniDocument {
public:
    explicit IniDocument(std::string_view text = {});
    std::string Text() const;

    // Without surrounding blanks and one pair of quotes. Of equal names the first counts.
    std::optional<std::string_view> Get(std::string_view section, std::string_view key) const;
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;

    // Each tells whether anything changed. A line break in a name or value becomes a blank.
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    bool RemoveKey(std::string_view section, std::string_view key);
    bool RemoveSection(std::string_view section);

private:
    struct Line {
        std::string text;
        std::string key;  // empty for a comment or a blank line
    };
    struct Section {
        std::string heading;  // empty for what precedes the first section
        std::string name;
        std::vector<Line> lines;
    };

    const Line* Find(std::string_view section, std::string_view key) const;

    std::vector<Section> m_sections;
    std::string_view m_mark;
    std::string_view m_lineEnd = "\r\n";
};

}  // namespace os
