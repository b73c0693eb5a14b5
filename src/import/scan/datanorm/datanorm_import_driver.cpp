/*
 * Turns a DATANORM file of version 5 into a header, positions and hints for the import. The file
 * is held in memory as lines, and the readers share one reading position in it: a reader that
 * meets a record which is not its own puts the line back with Unget, and the next one starts
 * there. Text blocks are kept only as a key and the index of their first line, and their text is
 * fetched from the lines when an article refers to it. The lines must therefore stay loaded until
 * the last article is written, and a block has to stand before the records that use it.
 */
#include "import/scan/datanorm/datanorm_import_driver.h"

#include <algorithm>

#include "base/files/file.h"
#include "base/strings.h"
#include "base/texts/texts.h"
#include "import/scan/scan_import_texts.h"
#include "lvmodel/values/exchange_phase.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"

namespace {

// Field numbers of the records, from 0.
namespace Header {
constexpr int kDate = 3;
constexpr int kCurrency = 4;
constexpr int kDescription = 5;
constexpr int kClerk = 7;
}  // namespace Header

namespace Article {
constexpr int kNumber = 2;
constexpr int kFirstText = 3;
constexpr int kSecondText = 4;
constexpr int kUnit = 5;
constexpr int kPrice = 8;
constexpr int kTextFlag = 22;
constexpr int kTextKey = 23;
constexpr int kPriceDecimals = 2;
}  // namespace Article

namespace TextBlock {
constexpr int kKey = 2;
constexpr int kShowAtOnce = 3;  // "0": a text of its own, not one for articles
constexpr int kText = 5;
}  // namespace TextBlock

namespace LongText {
constexpr int kKind = 4;
constexpr int kText = 5;
constexpr int kKey = 6;
}  // namespace LongText

constexpr std::string_view kSignature = "V;050;A";
// The head record of version 4 has fixed columns, its version number in columns 124 and 125.
constexpr std::size_t kVersion4Column = 123;

// The long text of an article does not end with a line feed, and would run into what follows.
void AppendText(chain& text, std::string_view more) {
    // The break is added only between two texts: "A" and "B\n" give "A\nB\n", while an empty
    // addition or an empty start adds none.
    if (!text.IsEmpty() && text.Right() != '\n' && !more.empty()) {
        text << '\n';
    }
    text << more;
}

}  // namespace

// The type must be exactly one capital letter from the list. An empty first field or one of two
// characters makes the record unknown.
DatanormRecord CDatanormLine::GetRecordKind() const {
    const chain& type = GetField(0);
    if (type.Len() != 1) {
        return DatanormRecord::Unknown;
    }
    switch (type.Left()) {
        case 'V': return DatanormRecord::Header;
        case 'A': return DatanormRecord::Article;
        case 'B': return DatanormRecord::Price;
        case 'D': return DatanormRecord::LongText;
        case 'T': return DatanormRecord::TextBlock;
        case 'G': return DatanormRecord::Group;
        case 'Z': return DatanormRecord::Surcharge;
        case 'C': return DatanormRecord::Condition;
        case 'E': return DatanormRecord::End;
        default: return DatanormRecord::Unknown;
    }
}

LvDateTime CDatanormLine::GetDate(int index) const {
    const chain& field = GetField(index);
    LvDateTime date;
    // Eight digits are year, month and day: "20240301" is parsed as "01.03.2024". Anything else
    // leaves the date empty, and the caller decides whether that deserves a message.
    if (field.Len() == 8 && field.AllAreDigits()) {
        date.Parse(field.Mid(6, 2) + '.' + field.Mid(4, 2) + '.' + field.Left(4));
    }
    return date;
}

bool CDatanormImportDriver::TestFile(const std::filesystem::path& path) {
    const std::string line = ReadFirstLine(path);
    // The signature may stand anywhere in the first line, so characters in front of it, such as a
    // UTF-8 mark, do not matter.
    return line.find(kSignature) != line.npos;
}

ImportRefusal CDatanormImportDriver::ExplainRefusal(const std::filesystem::path& path) {
    const std::string line = ReadFirstLine(path);
    // Version 5 separates its fields with semicolons, so a "V" without one behind it points to
    // fixed columns. The start is limited to the length of the line because `substr` throws beyond
    // it; a short line gives an empty text, which is not "04".
    if (line.starts_with('V') && !line.starts_with("V;") &&
        line.substr(std::min(line.size(), kVersion4Column), 2) == "04") {
        return {.type = GetImportType(),
                .reason = VunResChainArgGet(DatanormMsg::OnlyVersion5, PathForDisplay(path)),
                .whole = true};
    }
    // Records of the format, without the head record that the test looks for.
    if (const CDatanormLine record(line);
        record.GetRecordKind() != DatanormRecord::Unknown && record.GetRecordKind() != DatanormRecord::Header &&
        record.GetFieldCount() >= 3 && record.GetField(1).Len() == 1 &&
        std::string_view("NALX").find(record.GetField(1).Left()) != std::string_view::npos) {
        // Reached by a line such as "A;N;4711": a known record other than the head, at least three
        // fields, and a second field of one letter out of the four.
        return {.type = GetImportType(),
                .reason = VunResChainArgGet(DatanormMsg::HeaderMissing, PathForDisplay(path), record.GetField(0)),
                .whole = true};
    }
    return CScanImportDriver::ExplainRefusal(path);
}

// The text blocks point to lines by index, so they go together with the file.
void CDatanormImportDriver::ReleaseInput() {
    m_file.Clear();
    m_textBlocks.clear();
    m_articleNumbers.clear();
}

bool CDatanormImportDriver::Import(const std::filesystem::path& path) {
    // State of an earlier import must not reach this one: old blocks would point into other lines,
    // and old article numbers would be reported as repeated.
    m_textBlocks.clear();
    m_articleNumbers.clear();
    m_nextNumber = 1;
    // DATANORM is written in the OEM code page; a file that begins with the mark of UTF-8 says it was written so.
    const std::optional<std::string> start = os::ReadFile(path, kUtf8Mark.size());
    // If the start cannot be read, the OEM conversion is chosen, and the reading that follows
    // decides whether the import fails.
    const unsigned conversion = start && *start == kUtf8Mark ? LineFlags::ToAnsi : LineFlags::OemToAnsi;
    if (!m_file.Read(path, conversion | LineFlags::BlankControls)) {
        return false;
    }
    ScanImpHeader header;
    ReadHeader(header);
    // Must be settled before WriteHeader, as the phase is part of the header. HoldsPrices goes
    // through the lines by index and does not move the reading position.
    if (HoldsPrices()) {
        header.dp = GaebPhase::kAward;
    }
    if (!WriteHeader(header)) {
        return false;
    }
    // One record serves all articles, so that its fields are not set up anew for each line.
    CDatanormLine record("");
    for (;;) {
        ScanImpPosition position;
        bool seen = false;
        const ArticleEnd end = ReadArticle(position, seen, record);
        // The position is written at the end of the file too; otherwise the last article, which no
        // other follows, would be lost.
        if (end == ArticleEnd::Failed || (seen && !WritePosition(position))) {
            return false;
        }
        if (end == ArticleEnd::EndOfFile) {
            // A head alone is a file cut behind it: without its articles nothing else tells that.
            if (m_nextNumber == 1) {
                AddMessage(VunResChainArgGet(DatanormMsg::NoArticle, chain(m_file.GetLineCount())));
            }
            NameControls(m_file);
            // The format has no end record: a last line without its end is all that shows a cut file.
            if (!m_file.LastLineEnded()) {
                AddMessage(VunResChainArgGet(DatanormMsg::LastLineOpen, chain(m_file.GetLineCount())));
            }
            return true;
        }
    }
}

// A catalogue that prices its articles is an offer: an export in the phase of a call for bids would leave its prices
// out.
bool CDatanormImportDriver::HoldsPrices() const {
    CDatanormLine record("");
    double price = 0;
    for (int index = 0; index < m_file.GetLineCount(); ++index) {
        record.Split(m_file.At(index));
        // One valid price is enough to stop. The number itself is not looked at, only that the
        // field holds one.
        if (record.GetRecordKind() == DatanormRecord::Article &&
            record.GetNumber(Article::kPrice, Article::kPriceDecimals, price) == CsvNumber::Valid) {
            return true;
        }
    }
    return false;
}

void CDatanormImportDriver::ReadHeader(ScanImpHeader& header) {
    std::string_view line;
    if (!m_file.Next(line)) {
        return;
    }
    const CDatanormLine record(line);
    if (record.GetRecordKind() != DatanormRecord::Header) {
        return;
    }
    header.currency = record.GetField(Header::kCurrency);
    header.currencyLabel = GetCurrencyName(header.currency);
    header.lvDescription = record.GetField(Header::kDescription);
    header.lvDate = record.GetDate(Header::kDate);
    // An empty date field is allowed. Only a field with content that gives no date is reported.
    if (header.lvDate.IsEmpty() && !record.IsFieldEmpty(Header::kDate)) {
        AddMessage(VunResChainArgGet(DatanormMsg::InvalidCharacters, chain(m_file.GetPosition()),
                                     record.GetField(Header::kDate), "Datum"));
    }
    header.bidderClerk = record.GetField(Header::kClerk);
}

// An article is complete at the next one or at the end of the file, so text blocks that stand between are shown
// before it.
CDatanormImportDriver::ArticleEnd CDatanormImportDriver::ReadArticle(ScanImpPosition& position, bool& seen,
                                                                     CDatanormLine& record) {
    std::string_view line;
    while (m_file.Next(line)) {
        // The end of a file is often a Ctrl-Z on a line of its own.
        if (IsBlank(line)) {
            continue;
        }
        // After Next, GetPosition is the number of the line just read, counted from 1 as the
        // messages show it. One less is its index in the file.
        record.SplitLine(line, m_file.GetPosition() - 1);
        switch (record.GetRecordKind()) {
            case DatanormRecord::Unknown:
                AddMessage(VunResChainArgGet(DatanormMsg::UnknownRecord, chain(m_file.GetPosition())));
                break;
            case DatanormRecord::TextBlock:
                // Put back so that ReadTextBlocks sees the first record of the run itself.
                m_file.Unget();
                if (!ReadTextBlocks()) {
                    return ArticleEnd::Failed;
                }
                break;
            case DatanormRecord::Article:
                // A second article ends the first. It is put back, and the next call begins with
                // it: for the records A, D, A the first call returns at the second A with the text
                // of D already added.
                if (seen) {
                    m_file.Unget();
                    return ArticleEnd::More;
                }
                FillFromArticle(position, record);
                seen = true;
                break;
            case DatanormRecord::LongText:
                // A long text before the first article has no position to go to and is passed
                // over.
                if (seen) {
                    m_file.Unget();
                    ReadArticleLines(position, record);
                }
                break;
            case DatanormRecord::Header:
                AddMessage(VunResChainArgGet(DatanormMsg::HeaderRepeated, chain(m_file.GetPosition())));
                break;
            // The other known kinds are passed over without a message, unlike unknown records.
            default: break;
        }
    }
    return ArticleEnd::EndOfFile;
}

void CDatanormImportDriver::FillFromArticle(ScanImpPosition& position, const CDatanormLine& record) {
    // The position gets a running number from 1, and the number of the catalogue goes to
    // `foreignOz`. A repeated article number is reported, but its article still becomes a
    // position; an empty one is not compared.
    position.oz = chain(m_nextNumber++);
    position.foreignOz = record.GetField(Article::kNumber);
    // Each article is a position of its own, but a catalogue names an article once.
    if (!position.foreignOz.IsEmpty() && !m_articleNumbers.insert(position.foreignOz.Str()).second) {
        AddMessage(VunResChainArgGet(DatanormMsg::ArticleRepeated, chain(m_file.GetPosition()), position.foreignOz));
    }
    LvNumber price;
    ParseNumber(record, Article::kPrice, Article::kPriceDecimals, price);
    // With a quantity of 1 the total equals the unit price. Without a valid price both stay unset.
    position.unitPrice = position.total = price;
    position.quantity.Set(1);
    position.unit = record.GetField(Article::kUnit);

    const chain& first = record.GetField(Article::kFirstText);
    const chain& second = record.GetField(Article::kSecondText);
    // The short text is always these two lines, whatever the flag says about the long text.
    const chain both = first + '\n' + second;
    position.text.shortText = both;

    const chain& flag = record.GetField(Article::kTextFlag);
    // An article without a flag is treated like "0".
    const char kind = flag.IsEmpty() ? '0' : flag.Left();
    // Called only in the cases that need the block, because looking up an unknown key adds a
    // message.
    const auto block = [&] { return FindTextBlock(record.GetField(Article::kTextKey)); };
    // The flag chooses what makes up the long text. With "Rohr" and "DN 50" as the two lines, 0
    // and 5 give both, 2 gives "Rohr" alone, 1 puts the block in the place of "Rohr", 3 gives the
    // block alone, and 4 and 6 add it below both. Any other flag leaves the long text empty, to be
    // filled by the long text records that follow.
    switch (kind) {
        case '0':
        case '5': position.text.longText = both; break;
        case '1': position.text.longText = block() + '\n' + second; break;
        case '2': position.text.longText = first; break;
        case '3': position.text.longText = block(); break;
        case '4':
        case '6': position.text.longText = both + '\n' + block(); break;
        default: break;
    }
}

// An empty field leaves the number as it was and is no error; only content that is not a number is
// reported.
void CDatanormImportDriver::ParseNumber(const CDatanormLine& record, int field, int decimals, LvNumber& number) {
    double value = 0;
    switch (record.GetNumber(field, decimals, value)) {
        case CsvNumber::Valid: number.Set(value); break;
        case CsvNumber::Empty: break;
        case CsvNumber::Invalid:
            AddMessage(VunResChainArgGet(DatanormMsg::InvalidCharacters, chain(m_file.GetPosition()),
                                         record.GetField(field), "Zahl"));
            break;
    }
}

void CDatanormImportDriver::ReadArticleLines(ScanImpPosition& position, CDatanormLine& record) {
    chain& text = position.text.longText;
    std::string_view line;
    // Looking ahead needs a record of its own, so that the fields of the current one stay in
    // place.
    CDatanormLine next("");
    while (m_file.Next(line)) {
        record.SplitLine(line, m_file.GetPosition() - 1);
        // Any other record ends the lines, a blank one too. ReadArticle skips the blank line and
        // comes back here for the next long text, so the text of the article goes on.
        if (record.GetRecordKind() != DatanormRecord::LongText) {
            m_file.Unget();
            return;
        }
        const chain& kind = record.GetField(LongText::kKind);
        const chain& key = record.GetField(LongText::kKey);
        if (RepeatsLineBefore(m_file.GetPosition() - 1)) {
            AddMessage(VunResChainArgGet(DatanormMsg::LineRepeated, chain(m_file.GetPosition())));
            continue;
        }
        // "F" carries its text itself, "T" stands for a whole block, and "E" for a block whose
        // placeholders get the values of the record. Other kinds add nothing.
        if (kind == "F") {
            AppendText(text, record.GetField(LongText::kText) + '\n');
        } else if (kind == "T") {
            AppendText(text, FindTextBlock(key));
        } else if (kind == "E") {
            chain block = FindTextBlock(key);
            // FindTextBlock has already reported a missing block, and without it the values have
            // no place to go.
            if (block.IsEmpty()) {
                continue;
            }
            // The values of one block may stand in several records.
            chain values = record.GetField(LongText::kText);
            while (m_file.Next(line)) {
                next.Split(line);
                if (next.GetRecordKind() != DatanormRecord::LongText || next.GetField(LongText::kKind) != "E") {
                    m_file.Unget();
                    break;
                }
                // Joined without a separator, as the records bring their own: "$10$20" and "$30"
                // become "$10$20$30", which are three values.
                values << next.GetField(LongText::kText);
            }
            FillPlaceholders(block, values);
            AppendText(text, block);
        }
    }
}

// Each run of records with one key is a block. A block to be shown at once is written as a hint where it stands.
bool CDatanormImportDriver::ReadTextBlocks() {
    std::string_view line;
    chain key;
    int firstLine = 0;
    bool showAtOnce = false;
    // Closes the run described by `key`, `firstLine` and `showAtOnce`, so it has to be called
    // before these change. It fails only when a hint cannot be written.
    const auto finish = [&] {
        const CTextbausteinPos block{key, firstLine};
        if (!showAtOnce) {
            // A repeated key is reported at the first line of its run. The block is added all the
            // same, but the search finds the earlier one.
            if (std::ranges::any_of(m_textBlocks, [&](const CTextbausteinPos& known) { return known.key == key; })) {
                AddMessage(VunResChainArgGet(DatanormMsg::TextBlockRepeated, chain(firstLine + 1), key));
            }
            m_textBlocks.push_back(block);
            return true;
        }
        return WriteHint({.longText = LoadTextBlock(block)});
    };
    bool started = false;
    CDatanormLine record("");
    while (m_file.Next(line)) {
        record.Split(line);
        if (record.GetRecordKind() != DatanormRecord::TextBlock) {
            m_file.Unget();
            break;
        }
        if (RepeatsLineBefore(m_file.GetPosition() - 1)) {
            AddMessage(VunResChainArgGet(DatanormMsg::LineRepeated, chain(m_file.GetPosition())));
            continue;
        }
        const chain& recordKey = record.GetField(TextBlock::kKey);
        // `started` is needed besides the key: a first record with an empty key equals the initial
        // one and would otherwise not open a block.
        if (!started || recordKey != key) {
            if (started && !finish()) {
                return false;
            }
            started = true;
            key = recordKey;
            firstLine = m_file.GetPosition() - 1;
            // The first record of a run decides for the whole block.
            showAtOnce = record.GetField(TextBlock::kShowAtOnce) == "0";
        }
    }
    // The last run has no change of key behind it and is closed here, whether another record or
    // the end of the file ended it.
    return !started || finish();
}

// A text record that repeats the one before it, numbered alike, would give its line twice.
bool CDatanormImportDriver::RepeatsLineBefore(int index) const {
    // The first line has none before it. Of three equal lines the second and the third both count
    // as repeats.
    return index > 0 && m_file.At(index) == m_file.At(index - 1);
}

// The first block of that key counts. One that is not there is named at the record that refers to it.
chain CDatanormImportDriver::FindTextBlock(std::string_view key) {
    // An empty key refers to nothing, so there is no message.
    if (key.empty()) {
        return {};
    }
    // The list holds only the blocks read so far, and none of those written as hints.
    const auto found =
        std::ranges::find_if(m_textBlocks, [&](const CTextbausteinPos& block) { return block.key == key; });
    if (found == m_textBlocks.end()) {
        AddMessage(VunResChainArgGet(DatanormMsg::TextBlockMissing, chain(m_file.GetPosition()), key));
        return {};
    }
    return LoadTextBlock(*found);
}

chain CDatanormImportDriver::LoadTextBlock(const CTextbausteinPos& block) const {
    chain text;
    CDatanormLine record("");
    for (int index = block.firstLine; index < m_file.GetLineCount(); ++index) {
        record.Split(m_file.At(index));
        if (record.GetRecordKind() != DatanormRecord::TextBlock || record.GetField(TextBlock::kKey) != block.key) {
            break;
        }
        if (!RepeatsLineBefore(index)) {
            text << record.GetField(TextBlock::kText) << '\n';
        }
    }
    return text;
}

void CDatanormImportDriver::FillPlaceholders(chain& text, std::string_view values) {
    // A list that begins with its separator has no empty value in front.
    if (values.starts_with('$')) {
        values.remove_prefix(1);
    }
    std::string& target = text.Str();
    std::size_t scan = 0;
    const CCSVLine list(values, '$', '\\');
    for (int index = 0; index < list.GetFieldCount(); ++index) {
        // Each run of "$" is one placeholder and takes one value. Values beyond the last
        // placeholder are dropped, and placeholders beyond the last value stay in the text.
        const std::size_t run = target.find('$', scan);
        if (run == std::string::npos) {
            break;
        }
        // The search finds nothing when the run reaches the end of the text, hence the limit.
        const std::size_t end = std::min(target.find_first_not_of('$', run), target.size());
        const chain& value = list.GetField(index);
        for (std::size_t at = run; at < end; ++at) {
            // The width of the run is kept, so that columns stay aligned: in "DN $$$ mm" the value
            // "50" gives "50" and a blank, and "1000" is cut to "100".
            target[at] = at - run < static_cast<std::size_t>(value.Len()) ? value[static_cast<int>(at - run)] : ' ';
        }
        // Going on behind the run keeps a "$" within a filled-in value from being taken for the
        // next placeholder.
        scan = end;
    }
}

chain CDatanormImportDriver::GetCurrencyName(std::string_view code) {
    constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"EUR", "Euro"},           {"DEM", "Deutsche Mark"}, {"FRF", "French Franc"},
        {"GBP", "Pound Sterling"}, {"USD", "US Dollar"},
    };
    const auto* found = std::ranges::find(kNames, code, &std::pair<std::string_view, std::string_view>::first);
    // A code that is not in the list serves as its own name.
    return found == std::end(kNames) ? chain(code) : chain(found->second);
}
