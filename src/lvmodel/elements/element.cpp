/*
 * Turns tagged lines of a scanned text into elements and elements back into such lines.
 * Recognition finds a tag, takes what follows it as the value and marks the columns in the line
 * record; later the element is read again from those marks. The value is one string whose parts
 * are parted by '|', and the typed getters interpret it anew at each call, so nothing but the
 * string has to be kept in step.
 */
#include "lvmodel/elements/element.h"

#include <algorithm>
#include <limits>

#include "base/strings.h"
#include "base/tokens.h"
#include "platform/os/code_page.h"
#include "scanline/line_record.h"

namespace {

constexpr unsigned kNotation = kNumberGerman | kNumberGrouped;

LvDateTime DateOf(std::string_view text) {
    LvDateTime date;
    date.Parse(text);
    return date;
}

// The lines of a value, as the token iterator gives them with the separator line feed: a line that begins with a
// quote loses its quotes, and an empty line at the end is none. A line feed inside quotes still parts two lines, as
// the value is written on one.
std::vector<chain> LinesOfValue(std::string_view text) {
    std::vector<chain> lines;
    const auto add = [&lines](std::string_view token) {
        std::size_t start = 0;
        for (std::size_t end = token.find('\n'); end != std::string_view::npos; end = token.find('\n', start)) {
            lines.emplace_back(token.substr(start, end - start));
            start = end + 1;
        }
        lines.emplace_back(token.substr(start));
    };
    if (std::ranges::any_of(text, IsQuote)) {
        for (CVunIterTokensOfString token(chain(text), '\n'); token; ++token) {
            add(*token);
        }
    } else if (!text.empty()) {
        // Without quotes the token iterator is not needed, and only the one line feed at the end
        // has to go: "a\nb\n" gives "a" and "b".
        add(text.ends_with('\n') ? text.substr(0, text.size() - 1) : text);
    }
    return lines;
}

}  // namespace

void ScanLvPlace::MarkInLine(ScanLineRecord& line, std::span<char> workingText) const {
    const ColumnRange columns = Columns();
    SetLineMarks(line.marks, columns.first, columns.last, ScanMarkCode::LvElement);
    line.lineFlags |= ScanLineFlags::LvElement;
    // The blanks keep later recognition of the working text from reading the element as something
    // else; the record itself gets only marks and the flag.
    BlankColumns(workingText, columns);
}

CScanLvElement::CScanLvElement(ScanLvCode code, std::string_view text) : m_code(code) {
    const std::vector<chain> lines = LinesOfValue(text);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index == 0) {
            m_value = lines[index];
        } else {
            // An empty line in the middle keeps its place, so that the numbers of the later parts
            // do not shift: "a\n\nb" has "b" as part 3.
            AppendValue(lines[index], index + 1 == lines.size());
        }
    }
}

bool CScanLvElement::IsEmpty() const {
    if (m_code == ScanLvCode::None) {
        return true;
    }
    // For the first four kinds the tag alone already says something, so they are written even
    // without a value. A FremdOz of nothing but its quotes is empty.
    switch (m_kind) {
        case ScanLvKind::Bool:
        case ScanLvKind::ZuschlagsPos:
        case ScanLvKind::TB:
        case ScanLvKind::TA: return false;
        case ScanLvKind::FremdOz: return GetOz().IsEmpty();
        default: return m_value.IsEmpty();
    }
}

chain CScanLvElement::ToText() const {
    const chain tag = ScanLvElementTag(m_code);
    return m_value.IsEmpty() ? tag : VunStrAdjustLeft(tag, kScanLvTagWidth + 1) + m_value;
}

void CScanLvElement::ParseValue(std::string_view text, const ScanLvPlace& place) {
    m_place = place;
    // The place counts from 0 and columns from 1, so the character behind the '>' is column tagEnd
    // + 2. In "<UST> 19,00" tagEnd is 4 and end is 10, which gives the columns 6 to 11 and the
    // value "19,00". A flag has the end -1 and so a range that ends before it begins.
    m_value = Trimmed(TextOfColumns(text, {place.tagEnd + 2, place.end + 1}));
}

void CScanLvElement::AppendValue(std::string_view text, bool isLast) {
    if (!isLast || !text.empty()) {
        m_value << " | " << text;
    }
}

std::vector<chain> CScanLvElement::SplitValues() const {
    std::vector<chain> parts;
    for (const std::string_view part : Split(m_value, '|')) {
        parts.emplace_back(Trimmed(part));
    }
    return parts;
}

chain CScanLvElement::GetPart(int number) const {
    const std::vector<std::string_view> parts = Split(m_value, '|');
    return number >= 1 && number <= std::ssize(parts) ? Trimmed(parts[number - 1]) : std::string_view();
}

double CScanLvElement::GetPartAsDouble(int number) const {
    return GetPart(number).ToDouble(kNotation);
}

LvDateTime CScanLvElement::GetPartAsDate(int number) const {
    return DateOf(GetPart(number));
}

chain CScanLvElement::GetRestText() const {
    // An index from 0, so the third part: "a | b | c | d" gives "c" and "d" on two lines.
    constexpr std::size_t kFirst = 2;
    const std::vector<chain> parts = SplitValues();
    chain text;
    for (std::size_t index = kFirst; index < parts.size(); ++index) {
        text << (index > kFirst ? "\n" : "") << parts[index];
    }
    return text;
}

double CScanLvElement::GetDouble() const {
    return m_value.ToDouble(kNotation);
}

int CScanLvElement::GetInt() const {
    using Limits = std::numeric_limits<int>;
    // The clamp comes before the cast, as converting a double outside the range of int is
    // undefined. A fraction is cut off, not rounded.
    return static_cast<int>(std::clamp<double>(GetDouble(), Limits::min(), Limits::max()));
}

LvDateTime CScanLvElement::GetDate() const {
    return DateOf(m_value);
}

ScanTextVersion CScanLvElement::GetTextVersion() const {
    if (m_value == "Kurz") {
        return ScanTextVersion::Kurz;
    }
    // Any other value, an empty one included, stands for both texts.
    return m_value == "Lang" ? ScanTextVersion::Lang : ScanTextVersion::KurzLang;
}

chain CScanLvElement::GetOz() const {
    std::string_view oz = m_value;
    oz.remove_prefix(oz.starts_with('\'') ? 1 : 0);
    oz.remove_suffix(oz.ends_with('\'') ? 1 : 0);
    return oz;
}

bool CScanLvElement::operator==(const CScanLvElement& other) const {
    // Kind and place do not count, so equal elements from different columns of one line are the
    // same.
    return m_code == other.m_code && m_value == other.m_value && m_line == other.m_line;
}

CScanLvElement CreateScanLvElement(ScanLvCode code) {
    return {code, ScanLvElementKindOfCode(code)};
}

std::optional<ScanLvTag> FindScanLvTag(std::string_view text) {
    for (std::size_t start = text.find('<'); start != text.npos; start = text.find('<', start + 1)) {
        // The '>' is sought only within the width of the longest tag, which keeps a stray '<'
        // cheap. An unknown name does not end the search: in "a < b <UST> 5" the first '<' gives
        // the name " b <UST", and the next one finds UST with the place 6, 10, 12.
        const std::size_t length = text.substr(start, kScanLvTagWidth).find('>');
        if (length == text.npos) {
            continue;
        }
        const ScanLvCode code = ScanLvElementCodeOfName(text.substr(start + 1, length - 1));
        if (code != ScanLvCode::None) {
            // A flag's presence is its value, and what follows it is ordinary text.
            const int end = ScanLvElementKindOfCode(code) == ScanLvKind::Bool ? -1 : static_cast<int>(text.size()) - 1;
            return ScanLvTag{code, {static_cast<int>(start), static_cast<int>(start + length), end}};
        }
    }
    return std::nullopt;
}

std::optional<CScanLvElement> ScanLvElementFromText(std::string_view text) {
    const std::optional<ScanLvTag> tag = FindScanLvTag(text);
    if (!tag) {
        return std::nullopt;
    }
    CScanLvElement element = CreateScanLvElement(tag->code);
    element.ParseValue(text, tag->place);
    return element;
}

std::optional<CScanLvElement> ScanLvElementFromLine(const ScanLineRecord& line) {
    if (!line.Has(ScanLineFlags::LvElement)) {
        return std::nullopt;
    }
    // The tag is searched again in the marked columns alone, so the indices of the element's place
    // count from the start of that run and not of the line.
    const ColumnRange run = line.FindMarkRun(ScanMarkCode::LvElement, ScanMarkMask::Class);
    std::optional<CScanLvElement> element = ScanLvElementFromText(TextOfColumns(line.Text(), run));
    if (element) {
        element->SetLine(line.lineNo);
    }
    return element;
}
