#include "platform/gaeb/syntax/xml_references.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/os/code_page.h"

namespace gaeb {
namespace {

constexpr bool IsXmlCharacter(std::uint32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

constexpr bool IsNameCharacter(char c) {
    return c != ';' && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'' && !IsBlank(c);
}

// The code of a character reference such as "&#8364;" or "&#x20AC;" at the start of `text`, and its length. Nothing
// when it is none; a code above the range of Unicode reads as 0, which XML forbids as well.
struct CharacterReference {
    std::uint32_t code = 0;
    std::size_t length = 0;
};
CharacterReference ReadCharacterReference(std::string_view text) {
    if (!text.starts_with("&#")) {
        return {};
    }
    const bool hex = text.starts_with("&#x");
    const std::size_t digits = hex ? 3 : 2;
    const std::size_t end = text.find(';', digits);
    if (end == text.npos || end == digits) {
        return {};
    }
    std::uint32_t code = 0;
    const auto [last, error] = std::from_chars(text.data() + digits, text.data() + end, code, hex ? 16 : 10);
    if (last != text.data() + end) {
        return error == std::errc::result_out_of_range ? CharacterReference{0, end + 1} : CharacterReference{};
    }
    return {code, end + 1};
}

void AppendAsText(std::string& text, std::string_view characters) {
    for (const char c : characters) {
        switch (c) {
            case '&': text += "&amp;"; break;
            case '<': text += "&lt;"; break;
            case '"': text += "&quot;"; break;
            case '\'': text += "&apos;"; break;
            default: text += c;
        }
    }
}

// The declared text, with its character references resolved, as it is to stand in content or in an attribute: as
// characters, never as markup, so that an entity can neither add elements nor call on others.
bool DeclaredText(std::string_view value, std::string& text) {
    for (std::size_t position = 0; position < value.size(); ++position) {
        const CharacterReference reference = ReadCharacterReference(value.substr(position));
        if (reference.length == 0) {
            AppendAsText(text, value.substr(position, 1));
            continue;
        }
        if (!IsXmlCharacter(reference.code)) {
            return false;
        }
        std::string character;
        AppendUtf8(character, reference.code);
        AppendAsText(text, character);
        position += reference.length - 1;
    }
    return true;
}

class Resolver {
public:
    explicit Resolver(os::MappedText& text) : m_text(text) {}

    XmlReferences Run() {
        const std::size_t start = ReadDeclarations();
        if (m_result.forbidden.reference.empty()) {
            Scan(start);
        }
        return std::move(m_result);
    }

private:
    // The internal subset of the document type, and where the document goes on behind it.
    std::size_t ReadDeclarations() {
        const std::size_t firstElement = FirstElement();
        const std::size_t doctype = std::string_view(m_text).substr(0, firstElement).find("<!DOCTYPE");
        if (doctype == m_text.npos) {
            return 0;
        }
        const std::size_t open = m_text.find_first_of("[>", doctype);
        if (open == m_text.npos || m_text[open] == '>') {
            return 0;
        }
        const std::size_t close = m_text.find(']', open);
        if (close == m_text.npos) {
            return 0;
        }
        const std::string_view subset = std::string_view(m_text).substr(open + 1, close - open - 1);
        for (std::size_t at = subset.find("<!ENTITY"); at != subset.npos; at = subset.find("<!ENTITY", at + 1)) {
            ReadEntity(subset.substr(at + 8), open + 1 + at);
        }
        return close;
    }

    std::size_t FirstElement() const {
        for (std::size_t at = m_text.find('<'); at != m_text.npos; at = m_text.find('<', at + 1)) {
            if (at + 1 < m_text.size() && m_text[at + 1] != '!' && m_text[at + 1] != '?') {
                return at;
            }
        }
        return m_text.size();
    }

    void ReadEntity(std::string_view declaration, std::size_t offset) {
        std::size_t position = 0;
        const auto skipBlanks = [&] {
            while (position < declaration.size() && IsBlank(declaration[position])) {
                ++position;
            }
        };
        skipBlanks();
        if (position < declaration.size() && declaration[position] == '%') {
            return;  // a parameter entity, which only other declarations use
        }
        const std::size_t nameStart = position;
        while (position < declaration.size() && IsNameCharacter(declaration[position])) {
            ++position;
        }
        const std::string name(declaration.substr(nameStart, position - nameStart));
        skipBlanks();
        if (name.empty() || position >= declaration.size() || m_entities.contains(name)) {
            return;
        }
        const char quote = declaration[position];
        if (quote != '"' && quote != '\'') {
            return;  // from outside the file, which is not loaded
        }
        const std::size_t end = declaration.find(quote, position + 1);
        if (end == declaration.npos) {
            return;
        }
        std::string text;
        if (!DeclaredText(declaration.substr(position + 1, end - position - 1), text)) {
            m_result.forbidden = {offset + position + 1,
                                  std::string(declaration.substr(position + 1, end - position - 1))};
            return;
        }
        m_entities.emplace(name, std::move(text));
    }

    // Only a reference that changes the text or fails the file needs to know whether it stands in a comment, CDATA or
    // an instruction; the others are passed over wherever they stand. Most files hold none of those.
    void Scan(std::size_t start) {
        const std::string_view text = m_text;
        m_outside = start;
        os::MappedText out;
        std::size_t copied = 0;
        for (std::size_t position = text.find('&', start); position != text.npos; position = text.find('&', position)) {
            const std::string_view rest = text.substr(position);
            if (const CharacterReference reference = ReadCharacterReference(rest); reference.length > 0) {
                if (IsXmlCharacter(reference.code)) {
                    position += reference.length;
                } else if (IsInPassage(position)) {
                    position = m_outside;
                } else {
                    m_result.forbidden = {position, std::string(rest.substr(0, reference.length))};
                    return;
                }
                continue;
            }
            std::size_t end = 1;
            while (end < rest.size() && IsNameCharacter(rest[end])) {
                ++end;
            }
            if (end == 1 || end >= rest.size() || rest[end] != ';') {
                ++position;
                continue;
            }
            const std::string_view name = rest.substr(1, end - 1);
            if (name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot") {
                position += end + 1;
                continue;
            }
            if (IsInPassage(position)) {
                position = m_outside;
                continue;
            }
            if (copied == 0) {
                out.reserve(text.size());
            }
            out.append(text, copied, position - copied);
            copied = position + end + 1;
            if (const auto found = m_entities.find(std::string(name)); found != m_entities.end()) {
                out += found->second;
            } else {
                m_result.undefined.push_back({out.size(), std::string(rest.substr(0, end + 1))});
                out.append(rest.substr(0, end + 1));
            }
            position = copied;
        }
        if (copied > 0) {
            out.append(text.substr(copied));
            m_text = std::move(out);
        }
    }

    // Whether the reference at `position` lies in a comment, CDATA or an instruction; asked in the order of the text.
    // Behind that, m_outside is where the text is next looked at, or where the passage that holds it ends.
    bool IsInPassage(std::size_t position) {
        while (m_outside != m_text.npos) {
            const std::size_t bracket = m_text.find('<', m_outside);
            if (bracket == m_text.npos || bracket > position) {
                m_outside = position;
                return false;
            }
            m_outside = PastPassage(bracket);
            if (m_outside > position) {
                return true;
            }
        }
        return true;
    }

    // Behind a comment, CDATA or an instruction that starts here; else behind the bracket.
    std::size_t PastPassage(std::size_t position) const {
        const std::string_view rest = std::string_view(m_text).substr(position);
        for (const auto& [open, close] :
             {std::pair<std::string_view, std::string_view>{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}}) {
            if (rest.starts_with(open)) {
                const std::size_t end = m_text.find(close, position + open.size());
                return end == m_text.npos ? m_text.npos : end + close.size();
            }
        }
        return position + 1;
    }

    os::MappedText& m_text;
    std::size_t m_outside = 0;
    std::unordered_map<std::string, std::string> m_entities;
    XmlReferences m_result;
};

}  // namespace

XmlReferences ResolveEntities(os::MappedText& text) {
    return Resolver(text).Run();
}

}  // namespace gaeb
