#include "import/lv/lines/ugl4_driver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/files/file.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texts/common_texts.h"
#include "lvmodel/driver/import_slots.h"
#include "lvmodel/driver/order_item.h"
#include "lvmodel/memory_guard.h"
#include "platform/os/code_page.h"

namespace {

constexpr unsigned kLineFlags = LineFlags::ToAnsi | LineFlags::BlankControls;
constexpr std::string_view kVersion = "04.00";
constexpr std::string_view kMask = "PPPPPP";
constexpr int kTradeOffer = 94;
constexpr int kPositionTypeColumn = 182;

// Record KOP: the head.
constexpr int kKopVersion = 117;

// The file gives prices and their shares for the price basis, the LV for one unit.
LvNumber PerUnit(const LvNumber& price, const LvNumber& basis) {
    return price.IsSet() && basis.GetValue() > 0 ? LvNumber(price.GetValue() / basis.GetValue()) : price;
}

// A byte that may begin the head record: "K", or one that a conversion may make one of.
constexpr auto kMayBeginHead = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[c] = c == 'K' || c >= 0x80 || (c < ' ' && c != '\n' && c != '\t' && c != '\f');
    }
    return table;
}();

constexpr auto kEndsLine = [] {
    std::array<bool, 256> table{};
    table['\n'] = table['\r'] = table['\f'] = true;
    return table;
}();

// Whether a line of the file may read as the head record once the reading has dropped what it drops and converted the
// rest: a line that begins with "K", or with a byte that a conversion may make one of. Lines are taken to begin after
// every CR, LF and form feed, which is more often than the reading finds them, so where this is false the file holds
// no head for certain. A file that cannot be read here is left to the reading, which says why.
bool MayHoldHead(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return true;
    }
    const auto mayBeginHead = [](unsigned char c) { return kMayBeginHead[c]; };
    // What the reading drops where a line begins: a CR that ends no line and the end-of-file mark.
    const auto dropped = [](char c) { return c == '\r' || c == '\x1A'; };
    const auto endsLine = [](char c) { return kEndsLine[static_cast<unsigned char>(c)]; };
    std::vector<char> buffer(1 << 16);
    bool lineStart = true;  // at the first byte of the next block
    while (file) {
        file.read(buffer.data(), std::ssize(buffer));
        if (file.bad()) {
            return true;
        }
        const char* const begin = buffer.data();
        const char* const end = begin + file.gcount();
        bool pending = false;  // a line begins in the next block
        const auto mayBeHead = [&](const char* at) {
            while (at != end && dropped(*at)) {
                ++at;
            }
            pending = pending || at == end;
            return at != end && mayBeginHead(static_cast<unsigned char>(*at));
        };
        if (lineStart && mayBeHead(begin)) {
            return true;
        }
        const char* at = begin;
#if defined(__SSE2__)
        // Sixty-four bytes at a time, for the bytes below 14, among which the line ends are (a cheaper test than one
        // for each of them); behind a line end, a byte that can neither begin the head nor be dropped (dropped bytes
        // are controls, which may begin it) ends the look at that line.
        const auto belowFourteen = [](const char* bytes) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
            const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(block, _mm_set1_epi8(13)), block);
            return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(low)));
        };
        for (; end - at > 64; at += 64) {
            for (std::uint64_t found = belowFourteen(at) | belowFourteen(at + 16) << 16 | belowFourteen(at + 32) << 32 |
                                       belowFourteen(at + 48) << 48;
                 found != 0; found &= found - 1) {
                const char* const line = at + std::countr_zero(found);
                if (kEndsLine[static_cast<unsigned char>(line[0])] &&
                    kMayBeginHead[static_cast<unsigned char>(line[1])] && mayBeHead(line + 1)) {
                    return true;
                }
            }
        }
#endif
        for (; at != end; ++at) {
            if (endsLine(*at) && mayBeHead(at + 1)) {
                return true;
            }
        }
        lineStart = pending;
    }
    return false;
}

}  // namespace

// Goes through the lines as NextRecord does, but keeps none of them: a file of another kind may be large and has
// no head, which most show by the first letters of their lines alone.
int CVunLvUgl4ImpDriver::Probe(const std::filesystem::path& path) {
    m_file.Clear();
    if (!MayHoldHead(path)) {
        m_record.clear();
        return LvImportSlot::kNone;
    }
    if (const VunFilePtr file = VunFileOpen(path, FileOpen::ReadText | FileOpen::Detect | FileOpen::Silent)) {
        std::string_view line;
        while (VunFileStrGet(*file, line, LineFlags::ToAnsi | LineFlags::KeepNul) == LineResult::Line) {
            // No control character is blanked into the letters of the record type.
            if (line.starts_with("KOP")) {
                m_record.assign(1, ' ').append(line);
                std::ranges::replace_if(m_record, IsBlankedControl, ' ');
                return Field(kKopVersion, kKopVersion + 4) == kVersion ? GetIndex() : LvImportSlot::kNone;
            }
        }
    }
    m_record.clear();
    return LvImportSlot::kNone;
}

bool CVunLvUgl4ImpDriver::Open(const std::filesystem::path& path, int slot, LvCodePageMode /*mode*/) {
    SetIndex(slot);
    m_lastPosition.clear();
    m_moInquiry = false;
    m_positions = m_subDescriptions = 0;
    // A read error is reported where the lines end, after all that could be read.
    return m_file.Read(path, kLineFlags) || m_file.HadReadError();
}

void CVunLvUgl4ImpDriver::Close(bool /*ok*/) {
    m_file.Clear();
}

bool CVunLvUgl4ImpDriver::NextRecord() {
    std::string_view line;
    while (m_file.Next(line)) {
        if (line.find_first_not_of(' ') != std::string_view::npos) {
            m_record.assign(1, ' ').append(line);
            return true;
        }
    }
    m_record.clear();
    return false;
}

std::string_view CVunLvUgl4ImpDriver::Field(int first, int last) const {
    const std::string_view record(m_record);
    if (first >= std::ssize(record)) {
        return {};
    }
    return WithoutTrailingBlanks(record.substr(first, last - first + 1));
}

bool CVunLvUgl4ImpDriver::HeldControls(int first, int last) const {
    return m_file.HadControls(m_file.GetPosition() - 1, first - 1, last - first + 1);
}

void CVunLvUgl4ImpDriver::FieldError(int column, std::string_view text) {
    AddMessage({.severity = LvMessage::Severity::Error, .line = m_file.GetPosition(), .column = column, .text = text});
}

chain CVunLvUgl4ImpDriver::Text(int first, int last, bool mandatory, std::string_view allowed) {
    const std::string_view text = Field(first, last);
    const bool unknown = !text.empty() && allowed.find(chain(text) + "|") == std::string_view::npos;
    if (!allowed.empty() && (unknown || HeldControls(first, last))) {
        FieldError(first, "Unzulässiger Feldinhalt."_ansi);
    } else if (text.empty() && mandatory) {
        FieldError(first, "Eintrag in Pflichtfeld fehlt.");
    }
    return chain(text);
}

LvNumber CVunLvUgl4ImpDriver::Number(int first, int last, int decimals, bool mandatory) {
    const std::string_view text = Field(first, last);
    const bool controls = HeldControls(first, last);
    if (text.empty() && !controls) {
        if (mandatory) {
            FieldError(first, "Eintrag in Pflichtfeld fehlt.");
        }
        return {};
    }
    if (controls || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
        FieldError(first, "Fehlerhafter Zahlenwert.");
        return {};
    }
    return LvNumber(chain(text).ToDouble() / std::pow(10.0, decimals));
}

LvDateTime CVunLvUgl4ImpDriver::Date(int first, int last) {
    const chain text(Field(first, last));
    const bool controls = HeldControls(first, last);
    if (text.IsEmpty() && !controls) {
        return {};
    }
    const LvDateTime date =
        !controls && text.AllAreDigits() && text.Len() == 8
            ? LvDateTime::FromOleDate(
                  {.year = text.Mid(0, 4).ToInt(), .month = text.Mid(4, 2).ToInt(), .day = text.Mid(6, 2).ToInt()})
            : LvDateTime();
    if (date.IsEmpty()) {
        FieldError(first, "Fehlerhafter Datumswert.");
    }
    return date;
}

bool CVunLvUgl4ImpDriver::ReadHeader(CVunLvHeader& header) {
    const bool read = NextRecord();
    if (!read && m_file.HadReadError()) {
        AddError("Lesefehler in Importdatei\n" + m_file.GetErrorText() + "\nin Zeile " +
                 chain(m_file.GetPosition() + 1));
        return false;
    }
    // An empty file lacks its head record as well.
    if (read && RecordType() == "RGD") {
        VunMsgError(Msg::Verbatim,
                    "Die UGL4-Datei enthält Rechnungsdaten, die hier nicht verarbeitet werden können!"_ansi);
        return false;
    }
    if (!read || RecordType() != "KOP") {
        VunMsgError(Msg::Verbatim, "Die UGL4-Datei muss zu Beginn einen Kopfdatensatz KOP enthalten!");
        return false;
    }
    m_ozMask = header.ozMask = LvOzMask::FromMaskText(kMask);
    header.dp = kTradeOffer;
    m_positions = m_subDescriptions = 0;
    if (!header.CreateOrderHeader()) {
        return false;
    }
    return UnlessOutOfMemory([&] {
        CVunLvOrderHeader& order = *header.order;
        order.customer.number = Text(4, 13);
        order.supplier.number = Text(14, 23);
        // Each file says for itself whether it is one of the kind that carries wages and materials.
        m_moInquiry = Text(24, 25, true, "TB|AN|BE|A0|A1|A2|PA|AB|MO|") == "MO";
        order.inquiryNo = Text(26, 40, true);
        header.projectLabel = Text(41, 90);
        order.offerNo = Text(91, 105);
        order.deliveryDate = Date(106, 113);
        header.currency = Text(114, 116, true);
        if (m_moInquiry) {
            header.upShareCount = 2;
            header.upShareNames = "Lohn\nMaterial";
            header.timeUnit = "Minuten";
        }
    });
}

LvElement CVunLvUgl4ImpDriver::NextElement() {
    while (NextRecord()) {
        // Other kinds of record are passed over; a second head and invoice data are named, since they show a file
        // of two files or a record in the wrong file.
        const chain line(m_file.GetPosition());
        if (RecordType() == "KOP") {
            AddError("Der weitere Kopfsatz KOP in Zeile " + line + " wird übergangen."_ansi);
        } else if (RecordType() == "RGD") {
            AddError("Der Satz RGD in Zeile " + line +
                     " enthält Rechnungsdaten, die hier nicht verarbeitet werden können; er wird übergangen."_ansi);
        }
        if (RecordType() != "POA") {
            continue;
        }
        // The format has no end record: a last line without its end is all that shows a cut file, and the values of
        // a cut record are not those of the file.
        if (m_file.GetPosition() == m_file.GetLineCount() && !m_file.LastLineEnded()) {
            AddError("Der letzte Satz der Datei in Zeile " + chain(m_file.GetPosition()) +
                     " hat kein Zeilenende und ist womöglich abgeschnitten."_ansi);
        } else if (m_file.GetPosition() == m_file.GetLineCount() &&
                   std::ssize(WithoutTrailingBlanks(m_record)) <= kPositionTypeColumn) {
            // Every position record says its type; one that ends before it broke off at a line end.
            AddError("Der letzte Satz der Datei in Zeile " + chain(m_file.GetPosition()) +
                     " endet vor dem Positionstyp in Spalte 182 und ist womöglich abgeschnitten."_ansi);
        }
        // Nothing in a position record tells two alike apart, so two in a row are named, and both are read.
        if (m_record == m_lastPosition) {
            AddError("Der Satz in Zeile " + line + " gleicht dem Positionssatz vor ihm."_ansi);
        }
        m_lastPosition = m_record;
        return Text(kPositionTypeColumn, kPositionTypeColumn, false, "J|U|H|") == "U" ? LvElement::UB
                                                                                      : LvElement::Position;
    }
    if (m_file.HadReadError()) {
        // What follows the error is not read: that must not pass for the end of the file.
        AddError("Lesefehler in Importdatei\n" + m_file.GetErrorText() + "\nin Zeile " +
                 chain(m_file.GetPosition() + 1));
        return LvElement::Error;
    }
    // A head alone is a file cut behind it: without its items nothing else tells that.
    if (m_lastPosition.empty()) {
        AddError("Die Datei enthält keinen Positionssatz POA; sie ist womöglich hinter Zeile "_ansi +
                 chain(m_file.GetLineCount()) + " abgeschnitten.");
    }
    if (m_file.LinesWithControls() > 0) {
        AddError("Der Satz in Zeile " + chain(m_file.FirstLineWithControls()) +
                 " enthält Steuerzeichen, die als Leerzeichen gelesen werden; Sätze mit Steuerzeichen: "_ansi +
                 chain(m_file.LinesWithControls()) + ".");
    }
    return LvElement::End;
}

CVunLvUgl4ImpDriver::Item CVunLvUgl4ImpDriver::ReadItem(CVunLvOrderPosition& order) {
    Item item;
    order.supplierArticleNo = Text(24, 38, true);
    item.quantity = Number(39, 49, 3, true);
    item.shortText = Text(50, 89);
    if (const chain second = Text(90, 129); !second.IsEmpty()) {
        item.shortText << (item.shortText.IsEmpty() ? "" : "\n") << second;
    }
    item.unitPrice = Number(130, 140, 2);
    if (const LvNumber basis = Number(141, 141, 0); basis.IsSet()) {
        order.priceBasis = std::pow(10.0, basis.GetValue());
    }
    item.total = Number(142, 152, 2);
    if (const chain reference = Text(163, 180); !reference.IsEmpty()) {
        order.ozReferences.push_back({.oz = reference});
    }
    item.alternative = Text(181, 181, false, " |A|");
    if (item.alternative == "A") {
        order.itemKind = "alternate";
    }
    item.type = Text(182, 182, false, "J|U|H|");
    order.technClarification = Text(183, 183, false, "J|N|") == "J";
    item.unit = Text(184, 186);
    order.priceMark = Text(187, 187, false, "1|2|3|");
    order.storageGoods = Text(188, 188, false, "L|B|") == "L";
    if (m_moInquiry) {
        order.catalogArticleNo = Text(189, 198);
        item.share2 = Number(199, 209, 2);
        item.share1 = Number(210, 220, 2);
        item.timeShare = Number(221, 225, 0);
    }
    return item;
}

bool CVunLvUgl4ImpDriver::ReadPosition(CVunLvPosition& position) {
    if (!position.CreateOrderPosition()) {
        return false;
    }
    return UnlessOutOfMemory([&] {
        position.oz = LvOzValue::FromTextAndMask(std::to_string(++m_positions), m_ozMask);
        m_subDescriptions = 0;
        const Item item = ReadItem(*position.order);
        position.quantity = item.quantity;
        position.description.text.SetPlainAscii(item.shortText, LvTextPart::Short);
        position.unit = item.unit;
        position.total = item.total;
        if (item.unitPrice.IsSet()) {
            // The file prices by the price basis, the LV by the unit: 2,50 per 100 m is 0,025 per metre.
            position.order->netPrice = item.unitPrice;
            DeriveFromOrderData(position, *this);
            if (item.total.IsSet()) {
                position.total = item.total;
            }
        }
        position.SetUpShare(0, PerUnit(item.share1, position.order->priceBasis));
        position.SetUpShare(1, PerUnit(item.share2, position.order->priceBasis));
        position.SetDetail(&LvPositionDetails::timeShare, item.timeShare);
        if (item.alternative == "A") {
            position.ausfArt.Set(1, 1);
        }
        if (item.type == "H") {
            position.order->itemType = "articel-main";
        } else if (item.type == "J") {
            position.order->itemType = "jumbo-main";
        }
        ConvertText(position.description.text, LvTextContext::Description);
    });
}

bool CVunLvUgl4ImpDriver::ReadUB(CVunLvUB& subDescription) {
    if (!subDescription.CreateOrderPosition()) {
        return false;
    }
    return UnlessOutOfMemory([&] {
        ++m_subDescriptions;
        subDescription.number = chain(m_subDescriptions < 10 ? "0" : "") + chain(m_subDescriptions);
        const Item item = ReadItem(*subDescription.order);
        subDescription.quantity = item.quantity;
        subDescription.description.text.SetPlainAscii(item.shortText, LvTextPart::Short);
        subDescription.unit = item.unit;
        const LvNumber& basis = subDescription.order->priceBasis;
        if (item.unitPrice.IsSet()) {
            subDescription.order->netPrice = item.unitPrice;
        }
        // The import rounds the unit price and its shares of a sub-description to the LV's decimals.
        subDescription.unitPrice = PerUnit(item.unitPrice, basis);
        subDescription.total = item.total;
        subDescription.upShares[0] = PerUnit(item.share1, basis);
        subDescription.upShares[1] = PerUnit(item.share2, basis);
        subDescription.timeShare = item.timeShare;
        ConvertText(subDescription.description.text, LvTextContext::Description);
    });
}

std::unique_ptr<CVunLvImpDriver> CreateUgl4ImpDriver(std::string_view name) {
    return std::make_unique<CVunLvUgl4ImpDriver>(name);
}
