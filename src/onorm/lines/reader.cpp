#include "onorm/lines/reader.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include "base/files/file.h"
#include "onorm/lines/onorm_texts.h"

namespace onorm {

namespace {

struct RecordKind {
    std::string_view name;  // column 13, and column 14 for the sums
    std::uint32_t code;
    ElementKind element;  // None for the header records
};

constexpr RecordKind kRecords[] = {
    {"0", LineCode::Text0, ElementKind::None},       {"1", LineCode::Text1, ElementKind::None},
    {"2", LineCode::Text2, ElementKind::None},       {"3", LineCode::Text3, ElementKind::None},
    {"A", LineCode::A, ElementKind::None},           {"B", LineCode::B, ElementKind::None},
    {"C", LineCode::C, ElementKind::None},           {"X", LineCode::X, ElementKind::None},
    {"Z", LineCode::Z, ElementKind::None},           {"D", LineCode::D, ElementKind::MainGroup},
    {"E", LineCode::E, ElementKind::UpperGroup},     {"F", LineCode::F, ElementKind::ServiceGroup},
    {"G", LineCode::G, ElementKind::ServiceGroup},   {"H", LineCode::H, ElementKind::SubGroup1},
    {"I", LineCode::I, ElementKind::SubGroup1},      {"J", LineCode::J, ElementKind::SubGroup2},
    {"K", LineCode::K, ElementKind::SubGroup2},      {"L", LineCode::L, ElementKind::BaseText},
    {"M", LineCode::M, ElementKind::BaseText},       {"N", LineCode::N, ElementKind::Position},
    {"O", LineCode::O, ElementKind::Position},       {"P", LineCode::P, ElementKind::Position},
    {"Q", LineCode::Q, ElementKind::Position},       {"R", LineCode::R, ElementKind::Position},
    {"S", LineCode::S, ElementKind::Position},       {"T1", LineCode::T1, ElementKind::ServiceGroup},
    {"T2", LineCode::T2, ElementKind::ServiceGroup}, {"U1", LineCode::U1, ElementKind::UpperGroup},
    {"U2", LineCode::U2, ElementKind::UpperGroup},   {"V1", LineCode::V1, ElementKind::MainGroup},
    {"V2", LineCode::V2, ElementKind::MainGroup},    {"W1", LineCode::W1, ElementKind::LvTotal},
    {"W2", LineCode::W2, ElementKind::LvTotal},
};

// Records that ÖNORM B 2062 does not know; its files are read without them.
constexpr std::uint32_t kOnlyB2063 = LineCode::D | LineCode::E | LineCode::Q | LineCode::R | LineCode::S |
                                     LineCode::T1 | LineCode::T2 | LineCode::U1 | LineCode::U2 | LineCode::V1 |
                                     LineCode::V2 | LineCode::W1 | LineCode::W2;

std::uint32_t CodeOf(std::string_view line) {
    const char letter = line[12];
    // Most lines of a file of another kind are answered here, without a look at every record's name.
    if (std::string_view("0123ABCDEFGHIJKLMNOPQRSTUVWXZ").find(letter) == std::string_view::npos) {
        return 0;
    }
    const bool sums = letter >= 'T' && letter <= 'W';
    const std::string_view name = line.substr(12, sums ? 2 : 1);
    const auto found = std::ranges::find(kRecords, name, &RecordKind::name);
    return found != std::end(kRecords) ? found->code : 0;
}

ElementKind ElementOf(std::uint32_t code) {
    const auto found = std::ranges::find(kRecords, code, &RecordKind::code);
    return found != std::end(kRecords) ? found->element : ElementKind::None;
}

// The records whose first one tells the norm.
bool TellsKind(std::uint32_t code) {
    return code == LineCode::Text0 || code == LineCode::A || code == LineCode::B;
}

bool IsHeaderRecord(std::uint32_t code) {
    return (code & LineCode::HeaderRecord) != 0;
}

bool IsSupplement(std::uint32_t code) {
    return code == LineCode::Q || code == LineCode::R;
}

bool IsHeaderText(std::uint32_t code) {
    return code == LineCode::Text0 || code == LineCode::Text1 || code == LineCode::Text2 || code == LineCode::Text3 ||
           code == LineCode::C;
}

bool IsElementText(std::uint32_t code) {
    return code == LineCode::G || code == LineCode::I || code == LineCode::K || code == LineCode::L ||
           code == LineCode::M || code == LineCode::O || code == LineCode::P;
}

TextKind StoreOf(std::uint32_t code) {
    return code == LineCode::M || code == LineCode::P ? TextKind::Second : TextKind::First;
}

// The number of a text line, or of a supplement; 0 for the records that an element has once.
int RecordNumber(std::string_view text, std::uint32_t code) {
    const auto digits = [&](std::size_t first, std::size_t count) {
        const std::string_view field = first <= text.size() ? text.substr(first - 1, count) : std::string_view();
        int value = 0;
        for (const char c : field) {
            value = c >= '0' && c <= '9' ? value * 10 + (c - '0') : value;
        }
        return value;
    };
    if (IsElementText(code) || IsHeaderText(code)) {
        return digits(kLineNumberColumns.first, kLineNumberColumns.Width());
    }
    return IsSupplement(code) ? digits(14, 2) : 0;
}

bool IsValidDate(std::string_view digits) {
    const auto number = [&](std::size_t at, std::size_t count) {
        int value = 0;
        for (const char c : digits.substr(at, count)) {
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const std::chrono::year year(number(0, 4));
    const std::chrono::month month(static_cast<unsigned>(number(4, 2)));
    if (digits.size() == 6) {
        return year.ok() && month.ok();
    }
    return std::chrono::year_month_day(year, month, std::chrono::day(static_cast<unsigned>(number(6, 2)))).ok();
}

}  // namespace

// ---- Opening and the test ----

bool COnrmImp::Open(const std::filesystem::path& path, Norm norm, bool silent) {
    if (!ReadLines(path, silent, false)) {
        return false;
    }
    m_norm = norm == Norm::Auto ? Test() : norm;
    return true;
}

Norm COnrmImp::TestFile(const std::filesystem::path& path) {
    return ReadLines(path, true, true) ? Test() : Norm::Auto;
}

bool COnrmImp::ReadLines(const std::filesystem::path& path, bool silent, bool test) {
    const VunFilePtr file =
        VunFileOpen(path, FileOpen::ReadText | FileOpen::Detect | (silent ? unsigned{FileOpen::Silent} : 0U));
    if (!file) {
        return false;
    }
    std::string_view text;
    int nonEmpty = 0;
    for (LineResult result;
         (result = VunFileStrGet(*file, text, LineFlags::ToAnsi | LineFlags::KeepNul | LineFlags::KeepControls)) !=
         LineResult::EndOfFile;) {
        if (result == LineResult::Error) {
            return false;
        }
        ++m_fileLines;
        if (text.empty()) {
            continue;
        }
        ++nonEmpty;
        m_recordLines = nonEmpty;
        // A blanked control character names no kind either, so the kind is known before the line is copied; a
        // test keeps only the lines of a known kind and reports none of the others.
        if (test && (text.size() < 14 || CodeOf(text) == 0)) {
            continue;
        }
        Line line{.text = std::string(text), .number = nonEmpty};
        if (std::ranges::any_of(line.text, IsBlankedControl)) {
            line.unblanked = line.text;
            std::ranges::replace_if(line.text, IsBlankedControl, ' ');
        }
        text = line.text;
        line.code = text.size() >= 14 ? CodeOf(text) : 0;
        if (text.find_first_not_of(' ') == std::string_view::npos) {
            continue;
        }
        if (line.code == 0) {
            const std::string_view letter =
                std::string_view(line.text).substr(std::min<std::size_t>(12, text.size()), 1);
            Report(line, OnrmMsg::UnknownLineKind, 13, 14, letter);
            continue;
        }
        m_lines.push_back(line);
        // A test needs no line behind the record that tells the kind; the rest of the file is only read.
        if (test && TellsKind(line.code)) {
            return VunFileReadToEnd(*file);
        }
    }
    return true;
}

Norm COnrmImp::Test() const {
    for (const Line& line : m_lines) {
        if (!TellsKind(line.code)) {
            continue;
        }
        const std::string_view text = line.text;
        // A line may end before column 19 once its trailing blanks are gone.
        const char column19 = Column(text, 19);
        const bool blank =
            Field(text, {1, 12}).empty() && Field(text, {14, 15}).empty() && (column19 == ' ' || column19 == '\0');
        if (!blank) {
            return Norm::Auto;
        }
        return line.code == LineCode::Text0 ? Norm::B2063 : Norm::B2062;
    }
    return Norm::Auto;
}

std::uint32_t COnrmImp::SetOption(std::uint32_t bits) {
    m_options |= bits;
    return bits;
}

// ---- Fields ----

void COnrmImp::Report(const Line& line, TextId id, int first, int last, std::string_view field) {
    Report(line, OnrmText(id), first, last, field);
}

void COnrmImp::Report(const Line& line, const chain& text, int first, int last, std::string_view field) {
    if (!m_errors || !m_reported.emplace(line.number, first).second) {
        return;
    }
    m_errors->OnImportError({.text = text,
                             .line = line.number,
                             .firstColumn = first,
                             .lastColumn = last,
                             .field = field,
                             .wholeLine = line.text});
}

chain COnrmImp::Text(const Line& line, Columns columns) const {
    return chain(Field(line.text, columns));
}

char COnrmImp::Flag(const Line& line, int column, std::string_view allowed) {
    const char c = Column(line.text, column);
    if (c != '\0' && allowed.find(c) == std::string_view::npos) {
        Report(line, OnrmMsg::InvalidFlag, column, column, std::string_view(&line.text[column - 1], 1));
    }
    return c;
}

double COnrmImp::Number(const Line& line, Columns columns, int decimals) {
    const std::string_view field = Field(line.text, columns);
    std::string digits;
    std::ranges::copy_if(field, std::back_inserter(digits), [](char c) { return c != ' '; });
    const std::string_view body = digits.starts_with('-') ? std::string_view(digits).substr(1) : digits;
    // A field of NUL bytes is no empty one.
    const bool heldControls = std::ranges::any_of(Field(line.unblanked, columns), IsBlankedControl);
    if (digits.empty() && !heldControls) {
        return 0;
    }
    if (heldControls || body.empty() || body.find_first_not_of("0123456789") != std::string_view::npos) {
        const std::size_t start = std::min(field.find_first_not_of(' '), field.size());
        Report(line, OnrmMsg::InvalidNumber, columns.first, columns.last, field.substr(start, 39));
        return 0;
    }
    double value = 0;
    for (const char c : body) {
        value = value * 10 + (c - '0');
    }
    for (int i = 0; i < decimals; ++i) {
        value /= 10;
    }
    return digits.starts_with('-') ? -value : value;
}

int COnrmImp::Integer(const Line& line, Columns columns) {
    constexpr double kLargest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(Number(line, columns, 0), -kLargest, kLargest));
}

chain COnrmImp::Date(const Line& line, Columns columns) {
    const std::string_view field = Field(line.text, columns);
    std::string digits;
    std::ranges::copy_if(field, std::back_inserter(digits), [](char c) { return c != ' '; });
    const bool valid =
        digits.empty() || (static_cast<int>(digits.size()) == columns.Width() &&
                           digits.find_first_not_of("0123456789") == std::string::npos && IsValidDate(digits));
    if (!valid) {
        Report(line, OnrmMsg::InvalidDate, columns.first, columns.last, field.substr(0, 8));
    }
    return chain(field);
}

std::string COnrmImp::OzOf(const Line& line) const {
    return std::string(Field(line.text, {m_prefix + 1, kOzWidth}));
}

// ---- The header ----

void COnrmImp::RebuildMask(onorm::Header& header) {
    bool hg = false;
    bool og = false;
    bool lg = false;
    int u1 = 0;
    int u2 = 0;
    int p = 0;
    int q = 0;
    int b[4] = {};
    for (const Line& line : m_lines) {
        const auto length = [&](Columns columns) { return static_cast<int>(Field(line.text, columns).size()); };
        const std::uint32_t code = line.code;
        hg |= code == LineCode::D || code == LineCode::V1;
        og |= code == LineCode::E || code == LineCode::U1;
        lg |= code == LineCode::F || code == LineCode::G || code == LineCode::T1;
        if (code == LineCode::H || code == LineCode::I) {
            u1 = std::max(u1, length({7, 11}));
        } else if (code == LineCode::J || code == LineCode::K) {
            u2 = std::max(u2, length({7, 11}));
        } else if (code == LineCode::L || code == LineCode::M) {
            p = std::max(p, length({7, 11}));
        } else if (code >= LineCode::N && code <= LineCode::S) {
            q = std::max(q, length({7, 12}));
        } else if (code == LineCode::B) {
            for (int i = 0; i < 4; ++i) {
                const char c = Column(line.text, 73 + i);
                b[i] = c >= '0' && c <= '9' ? c - '0' : 0;
            }
        }
    }
    std::string mask;
    char digit = '1';
    if (hg) {
        mask = "112233";
        m_prefix = 0;
        digit = '4';
    } else if (og) {
        mask = "1122";
        m_prefix = 2;
        digit = '3';
    } else if (lg) {
        mask = "11";
        m_prefix = 4;
        digit = '2';
    } else {
        m_prefix = 6;
    }
    if ((m_options & kOptionOzMask) != 0) {
        mask += "PPPPPI";
    } else {
        const int m = std::max(q, 5);
        int f = 0;
        const int e = u1 == 0 && b[0] > 0 ? b[0] : u1;
        if (e > 0 && e < m) {
            mask.append(e, digit);
            ++digit;
            f = e;
        }
        const int g = u2 == 0 && b[1] > 0 ? b[0] + b[1] : u2;
        if (g > e && g < m) {
            mask.append(g - e, digit);
            f = g;
        }
        const int h = p == 0 && b[2] > 0 ? b[0] + b[1] + b[2] : p;
        if (h > 0 && h > f) {
            mask.append(h - f, 'P');
            f = h;
        }
        if (f < m) {
            if (mask.ends_with('P')) {
                mask.append(m - f, 'I');
            } else {
                mask.append(std::max(5 - f, 0), 'P');
                if (m > 5) {
                    mask.append(m - 5, 'I');
                }
            }
        }
    }
    header.ozMask = chain(mask).Left(12);
    header.ozPrefix = m_prefix;
    header.digitsUlg1 = b[0];
    header.digitsUlg2 = b[1];
    header.digitsPosition = b[2];
    header.digitsIndex = b[3];
}

bool COnrmImp::Header(onorm::Header& header) {
    header = onorm::Header();
    for (const TextKind kind :
         {TextKind::Header0, TextKind::Header1, TextKind::Header2, TextKind::Header3, TextKind::Preamble}) {
        m_stores[kind].clear();
    }
    m_offerPrices.clear();
    RebuildMask(header);
    const Line* zLine = nullptr;
    std::set<std::pair<std::uint32_t, int>> texts;
    for (const Line& line : m_lines) {
        // A header text line of a number that came before would be taken twice.
        const int number = IsHeaderText(line.code) ? RecordNumber(line.text, line.code) : 0;
        if (number > 0 && !texts.emplace(line.code, number).second) {
            Report(line, OnrmText(OnrmMsg::HeaderRecordRepeated), 1, 18, "");
            continue;
        }
        if (IsHeaderRecord(line.code)) {
            header.lineKinds |= line.code;
            ParseHeaderRecord(line, header);
            if (line.code == LineCode::Z) {
                zLine = &line;
            }
        }
    }
    header.offerPrices = static_cast<int>(m_offerPrices.size());
    m_positionOzs.clear();
    m_offerPriceAt = 0;
    m_bookmark = 0;
    m_currentOz = "Dummy";
    // The lines are sorted by their OZ, so a file that broke off in transfer lost its last elements while its
    // header, "Z" included, is whole: the count of "Z" is what tells.
    if (zLine && header.totalLines > m_fileLines) {
        std::string_view count = Field(zLine->text, {20, 31});
        count.remove_prefix(std::min(count.find_first_not_of(' '), count.size()));
        Report(*zLine, OnrmText(OnrmMsg::FileBrokenOff, m_fileLines, header.totalLines), 20, 31, count);
        return false;
    }
    if (!zLine && m_errors && !m_lines.empty() && !std::exchange(m_countMissingReported, true)) {
        m_errors->OnImportError({.text = OnrmText(OnrmMsg::CountMissing, m_recordLines)});
    }
    if (zLine && header.totalLines < m_recordLines) {
        Report(*zLine, OnrmText(OnrmMsg::CountExceeded, m_recordLines, header.totalLines), 20, 31, "");
    }
    return true;
}

void COnrmImp::ParseHeaderRecord(const Line& line, onorm::Header& header) {
    const auto append = [&](TextKind kind, chain& first, int& count) {
        std::vector<chain>& store = m_stores[kind];
        store.push_back(Text(line));
        count = static_cast<int>(store.size());
        if (count == 1) {
            first = store.front();
        }
        return count == 1;
    };
    switch (line.code) {
        case LineCode::Text0:
            if (m_norm != Norm::B2062 && append(TextKind::Header0, header.text0, header.lines0)) {
                header.date0A = Date(line, {63, 70});
                header.date0B = Date(line, {71, 78});
                header.date0C = Date(line, {81, 88});
                header.priceShares = Flag(line, 79, "123AB");
                header.lvForm = Flag(line, 80, "SFU");
            }
            break;
        case LineCode::Text1:
            if (m_norm != Norm::B2062 && append(TextKind::Header1, header.text1, header.lines1)) {
                header.date1 = Date(line, {63, 70});
            }
            break;
        case LineCode::Text2:
            if (m_norm != Norm::B2062 && append(TextKind::Header2, header.text2, header.lines2)) {
                header.date2 = Date(line, {63, 70});
                header.id2 = Text(line, {71, 80});
                header.flag2 = Column(line.text, 81);
            }
            break;
        case LineCode::Text3:
            if (m_norm != Norm::B2062 && append(TextKind::Header3, header.text3, header.lines3)) {
                header.designation3 = Text(line, {63, 82});
            }
            break;
        case LineCode::A:
            header.textA = Text(line);
            header.idA = Text(line, {63, 64});
            header.numberA = Integer(line, {65, 66});
            header.dateA = Date(line, {67, 72});
            break;
        case LineCode::B:
            header.textB = Text(line);
            header.idB = Text(line, {63, 64});
            header.numberB = Integer(line, {65, 66});
            header.dateB = Date(line, {67, 72});
            break;
        case LineCode::C: append(TextKind::Preamble, header.textC, header.linesC); break;
        case LineCode::X:
            if (m_norm != Norm::B2062) {
                const OfferPrice price{.amount1 = Number(line, {20, 31}, 2),
                                       .amount2 = Number(line, {32, 43}, 2),
                                       .value3 = Number(line, {51, 55}, 2),
                                       .amount4 = Number(line, {56, 67}, 2),
                                       .amount5 = Number(line, {68, 79}, 2),
                                       .kind = Column(line.text, 15)};
                if (price.kind == ' ') {
                    m_offerPrices.insert(m_offerPrices.begin(), price);
                } else {
                    m_offerPrices.push_back(price);
                }
            }
            break;
        case LineCode::Z:
            header.totalLines = Integer(line, {20, 31});
            if (m_norm == Norm::B2063) {
                header.sumZ = Number(line, {56, 67}, 2);
            }
            break;
        default: break;
    }
}

bool COnrmImp::NextOfferPrice(OfferPrice& price, bool restart) {
    price = OfferPrice{.kind = '\0'};
    if (restart) {
        m_offerPriceAt = 0;
    }
    if (m_offerPriceAt >= m_offerPrices.size()) {
        return false;
    }
    price = m_offerPrices[m_offerPriceAt++];
    return true;
}

// ---- Elements ----

bool COnrmImp::Belongs(const Line& line, ElementKind kind, const std::string& oz) const {
    return OzOf(line) == oz && (ElementOf(line.code) == kind || IsSupplement(line.code));
}

bool COnrmImp::Repeats(const Line& line) {
    // Text lines and supplements without their numbers cannot be told apart from lines that say the same; the other
    // records an element has once.
    const int number = RecordNumber(line.text, line.code);
    const bool once = !IsElementText(line.code) && !IsSupplement(line.code);
    if ((number == 0 && !once) || m_taken.emplace(line.code, number).second) {
        return false;
    }
    Report(line, OnrmText(OnrmMsg::RecordRepeated, m_currentOz), 1, 18, "");
    return true;
}

void COnrmImp::OrderTextLines() {
    for (const TextKind kind : {TextKind::First, TextKind::Second}) {
        std::vector<int>& numbers = m_textNumbers[kind];
        if (std::ranges::is_sorted(numbers)) {
            continue;
        }
        std::vector<chain>& lines = m_stores[kind];
        std::vector<std::size_t> order(lines.size());
        for (std::size_t index = 0; index < order.size(); ++index) {
            order[index] = index;
        }
        std::ranges::stable_sort(order, {}, [&](std::size_t index) { return numbers[index]; });
        std::vector<chain> sorted;
        for (const std::size_t index : order) {
            sorted.push_back(std::move(lines[index]));
        }
        lines = std::move(sorted);
        std::ranges::sort(numbers);
        if (m_errors) {
            m_errors->OnImportError({.text = OnrmText(OnrmMsg::TextLinesReordered, m_currentOz)});
        }
    }
}

bool COnrmImp::Pos(Position& position) {
    position = Position();
    m_stores[TextKind::First].clear();
    m_stores[TextKind::Second].clear();
    m_textNumbers[TextKind::First].clear();
    m_textNumbers[TextKind::Second].clear();
    m_taken.clear();
    m_supplements.clear();
    m_supplementAt = 0;

    std::size_t at = m_bookmark;
    for (; at < m_lines.size(); ++at) {
        const Line& line = m_lines[at];
        if (!IsHeaderRecord(line.code) && !IsSupplement(line.code) && OzOf(line) != m_currentOz) {
            break;
        }
    }
    if (at >= m_lines.size()) {
        m_bookmark = at;
        return false;
    }
    const Line& first = m_lines[at];
    m_currentOz = OzOf(first);
    const ElementKind kind = ElementOf(first.code);
    m_bookmark = at + 1;
    if (kind == ElementKind::Position && first.code == LineCode::N && !m_positionOzs.insert(m_currentOz).second) {
        Report(first, OnrmText(OnrmMsg::ElementRepeated, m_currentOz), 1, kOzWidth, "");
    }
    Repeats(first);
    ParseElementLine(first, position);
    position.lineKinds |= first.code;

    const auto take = [&](const Line& line) {
        if (!Repeats(line)) {
            ParseElementLine(line, position);
            position.lineKinds |= line.code;
        }
    };
    if (kind == ElementKind::LvTotal) {
        for (std::size_t i = at + 1; i < m_lines.size(); ++i) {
            const Line& line = m_lines[i];
            if ((position.lineKinds & (LineCode::W1 | LineCode::W2)) == (LineCode::W1 | LineCode::W2)) {
                break;
            }
            if (line.code == LineCode::W1 || line.code == LineCode::W2) {
                take(line);
            } else if (!IsHeaderRecord(line.code)) {
                break;
            }
        }
    } else if (kind == ElementKind::MainGroup || kind == ElementKind::UpperGroup || kind == ElementKind::ServiceGroup) {
        // A group's sums follow its last element, so its lines may stand anywhere below it.
        for (std::size_t i = at + 1; i < m_lines.size(); ++i) {
            if (!IsHeaderRecord(m_lines[i].code) && Belongs(m_lines[i], kind, m_currentOz)) {
                take(m_lines[i]);
            }
        }
    } else {
        for (std::size_t i = at + 1; i < m_lines.size(); ++i) {
            const Line& line = m_lines[i];
            if (IsHeaderRecord(line.code)) {
                continue;
            }
            if (!Belongs(line, kind, m_currentOz)) {
                break;
            }
            take(line);
            m_bookmark = i + 1;
        }
    }

    OrderTextLines();
    position.kind = kind;
    position.oz = chain(m_currentOz).Left(kOzWidth);
    position.textLines513 = static_cast<int>(m_stores[TextKind::First].size());
    position.textLines514 = static_cast<int>(m_stores[TextKind::Second].size());
    position.textLines = position.textLines513 + position.textLines514;
    const int reached = m_bookmark > 0 ? m_lines[m_bookmark - 1].number : 0;
    position.progress = m_fileLines > 0 ? reached * 100 / m_fileLines : 0;
    return true;
}

void COnrmImp::ParseElementLine(const Line& line, Position& position) {
    const bool b2063 = IsB2063();
    if (m_norm == Norm::B2062 && (line.code & kOnlyB2063) != 0) {
        return;
    }
    switch (line.code) {
        case LineCode::D:
        case LineCode::E:
            position.groupNumber = Integer(line, {14, 14});
            position.text = Text(line);
            break;
        case LineCode::F:
            position.mark = Flag(line, 19, " +!Z");
            position.text = Text(line);
            position.numberLg = Integer(line, {65, 66});
            position.dateLg = Date(line, {67, 72});
            if (b2063) {
                position.lgFlag = Flag(line, 73, " *");
                position.supplement = Text(line, {78, 84});
            }
            break;
        case LineCode::H:
        case LineCode::J:
            position.mark = Flag(line, 19, " +!Z");
            position.text = Text(line);
            position.supplement = Text(line, {78, 84});
            break;
        case LineCode::G:
        case LineCode::I:
        case LineCode::K:
        case LineCode::L:
        case LineCode::O:
        case LineCode::M:
        case LineCode::P:
            m_stores[StoreOf(line.code)].push_back(Text(line));
            m_textNumbers[StoreOf(line.code)].push_back(RecordNumber(line.text, line.code));
            break;
        case LineCode::N:
            if (b2063) {
                position.positionKind = Flag(line, 14, " WE");
                position.alternative = Column(line.text, 15);
                position.choiceGroup = Text(line, {16, 17});
                position.choiceFlag = Flag(line, 18, " W");
                position.mark = Flag(line, 19, " +!Z");
                position.quantity = Number(line, {63, 73}, 2);
            }
            position.text = Text(line);
            position.unit = Text(line, {74, 75});
            position.flagR = Flag(line, 76, " R");
            if (b2063) {
                position.flagG = Flag(line, 77, " G");
                position.supplement = Text(line, {78, 84});
                position.supplementN = Text(line, {86, 88});
            }
            break;
        case LineCode::Q:
        case LineCode::R: {
            const bool isQ = line.code == LineCode::Q;
            m_supplements.push_back({.kind = isQ ? SupplementKind::Q : SupplementKind::R,
                                     .number = Integer(line, {14, 15}),
                                     .text = Text(line)});
            ++(isQ ? position.supplementsQ : position.supplementsR);
            break;
        }
        case LineCode::S: position.priceFlag = Flag(line, 14, " NJ"); [[fallthrough]];
        case LineCode::T1:
        case LineCode::U1:
        case LineCode::V1:
        case LineCode::W1:
            for (int i = 0; i < 5; ++i) {
                position.amounts[i] = Number(line, {20 + 12 * i, 31 + 12 * i}, 2);
            }
            break;
        case LineCode::T2:
        case LineCode::U2:
        case LineCode::V2:
        case LineCode::W2:
            position.shares = {Number(line, {27, 31}, 2), Number(line, {39, 43}, 2), Number(line, {51, 55}, 2)};
            if (line.code == LineCode::W2) {
                position.flagW = Flag(line, 68, " BP");
                position.amountW = Number(line, {69, 79}, 2);
            } else {
                position.shareSum = Number(line, {75, 79}, 2);
            }
            break;
        default: break;
    }
}

int COnrmImp::GetText(TextKind kind, int n, chain& line) const {
    n = std::max(n, 1);
    const auto lines = [&](TextKind of) -> const std::vector<chain>& {
        static const std::vector<chain> kNone;
        const auto found = m_stores.find(of);
        return found != m_stores.end() ? found->second : kNone;
    };
    const std::vector<chain>* store = nullptr;
    int index = n;
    switch (kind) {
        case TextKind::Whole:
            store = &lines(TextKind::First);
            if (index > static_cast<int>(store->size())) {
                index -= static_cast<int>(store->size());
                store = &lines(TextKind::Second);
            }
            break;
        default:
            if (const auto number = static_cast<int>(kind);
                (number >= 257 && number <= 261) || number == 513 || number == 514) {
                store = &lines(kind);
            }
            break;
    }
    if (!store || index > static_cast<int>(store->size())) {
        return 0;
    }
    line = (*store)[index - 1].Left(kTextWidth);
    return n + 1;
}

bool COnrmImp::NextSupplement(unsigned mask, TextSupplement& supplement, bool restart) {
    if (restart) {
        m_supplementAt = 0;
    }
    while (m_supplementAt < m_supplements.size()) {
        const TextSupplement& next = m_supplements[m_supplementAt++];
        if ((static_cast<unsigned>(next.kind) & mask) != 0) {
            supplement = next;
            supplement.text = supplement.text.Left(kTextWidth);
            return true;
        }
    }
    return false;
}

}  // namespace onorm
