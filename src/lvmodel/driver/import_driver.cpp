#include "lvmodel/driver/import_driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "base/strings.h"
#include "base/texts/texts.h"
#include "lvmodel/driver/import_texts.h"
#include "lvmodel/driver/price_repair.h"
#include "lvmodel/memory_guard.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"

namespace {

// A level of one character tells nothing, and neither do the blanks behind the value of a left-aligned one.
LvOzFillStyle FillStyleOf(std::string_view level) {
    level = WithoutTrailingBlanks(level);
    if (level.size() < 2) {
        return LvOzFillStyle::Unknown;
    }
    switch (level.front()) {
        case '0': return LvOzFillStyle::Zeros;
        case ' ': return LvOzFillStyle::Blanks;
        default: return LvOzFillStyle::Unknown;
    }
}

// Beyond this, no quantity or price of an LV is meant, and a double no longer holds its cents.
constexpr double kLargestNumber = 1e15;

// The whole text is the number, or it is none.
// A comma groups thousands: three digits follow it, and a digit stands before it. Any other comma may be meant as the
// decimal sign, and which it is cannot be known.
bool GroupsThousands(std::string_view text) {
    const std::size_t end = std::min(text.find_first_of(".eE"), text.size());
    for (std::size_t comma = text.find(','); comma < end; comma = text.find(',', comma + 1)) {
        const std::size_t next = std::min(text.find(',', comma + 1), end);
        if (comma == 0 || !IsDigit(text[comma - 1]) || next - comma != 4) {
            return false;
        }
    }
    return text.find(',', end) == std::string_view::npos;
}

std::optional<double> NumberOfText(std::string_view text) {
    if (!GroupsThousands(text)) {
        return std::nullopt;
    }
    std::string plain(text);
    std::erase(plain, ',');
    std::size_t at = plain.find_first_not_of("+-") == 1 ? 1 : 0;
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < plain.size() && IsDigit(plain[at])) {
            ++at;
        }
        return at > start;
    };
    bool mantissa = digits();
    if (at < plain.size() && plain[at] == '.') {
        ++at;
        mantissa |= digits();
    }
    if (mantissa && at < plain.size() && (plain[at] == 'e' || plain[at] == 'E')) {
        at += at + 1 < plain.size() && (plain[at + 1] == '+' || plain[at + 1] == '-') ? 2 : 1;
        mantissa = digits();
    }
    if (!mantissa || at != plain.size()) {
        return std::nullopt;
    }
    // The number is read as strtod reads it in the C locale, which the program keeps: both round correctly. Only a
    // value out of range is left to strtod, for what it makes of it.
    double value = 0;
    const char* const first = plain.data() + (plain.front() == '+' ? 1 : 0);
    if (const auto [end, error] = std::from_chars(first, plain.data() + plain.size(), value);
        error != std::errc() || end != plain.data() + plain.size()) {
        value = std::strtod(plain.c_str(), nullptr);
    }
    return std::isfinite(value) && std::abs(value) < kLargestNumber ? std::optional(value) : std::nullopt;
}

}  // namespace

LvNumber CVunLvImpDriver::ReadNumberText(std::string_view text, std::string_view field) {
    text = Trimmed(text);
    if (text.empty()) {
        return {};
    }
    if (const std::optional<double> value = NumberOfText(text)) {
        return LvNumber(*value);
    }
    AddNote(VunResChainArgGet(LvImportMsg::NumberRefused, GetCurrentElementName(), text, field));
    return {};
}

bool CVunLvImpDriver::Init(int slot, CVunLvImportDriverLink& link) {
    SetIndex(slot);
    m_link = &link;
    return true;
}

void CVunLvImpDriver::LoadSettings(const std::filesystem::path& /*profile*/, std::string_view /*section*/) {}

void CVunLvImpDriver::SaveSettings(const std::filesystem::path& /*profile*/, std::string_view /*section*/) {}

bool CVunLvImpDriver::ReadGruppe(CVunLvGruppe& /*group*/) {
    return true;
}

bool CVunLvImpDriver::ReadHinweistext(CVunLvHinweistext& /*note*/) {
    return true;
}

bool CVunLvImpDriver::ReadAusfBeschreibung(CVunLvAusfBeschreibung& /*description*/) {
    return true;
}

bool CVunLvImpDriver::ReadZuschlagsPosition(CVunLvZuschlagsPosition& /*position*/) {
    return true;
}

bool CVunLvImpDriver::ReadUB(CVunLvUB& /*subDescription*/) {
    return true;
}

bool CVunLvImpDriver::BeginRead(const std::filesystem::path& path, int slot, LvCodePageMode mode) {
    m_header = nullptr;
    m_dataKind = GaebPhase::kUnknown;
    m_lastOz.Clear();
    m_pendingGroupOz.Clear();
    m_lastPositionOz.Clear();
    m_seenOzs.Clear();
    ClearMessages();
    return Open(path, slot, mode);
}

void CVunLvImpDriver::EndRead(bool ok) {
    Close(ok);
    m_seenOzs.Clear();
}

bool CVunLvImpDriver::DoReadHeader(CVunLvHeader& header) {
    m_header = &header;
    if (!ReadHeader(header)) {
        return false;
    }
    if (m_dataKind == GaebPhase::kUnknown) {
        m_dataKind = header.dp;
    }
    return true;
}

bool CVunLvImpDriver::DoReadGruppe(CVunLvGruppe& group) {
    if (!ReadGruppe(group)) {
        return false;
    }
    NoteOzPadding(group.oz);
    return true;
}

bool CVunLvImpDriver::DoReadPosition(CVunLvPosition& position) {
    if (!ReadPosition(position)) {
        return false;
    }
    m_lastPositionOz = position.oz;
    NoteOzPadding(position.oz);
    // The prices of merchandise refer to a price basis of their own.
    if (!m_link->keepAsRead && !position.order) {
        RepairPrices(position, m_link->priceDecimals, m_dataKind, *this);
    }
    return true;
}

bool CVunLvImpDriver::DoReadZuschlagsPosition(CVunLvZuschlagsPosition& position) {
    if (!ReadZuschlagsPosition(position)) {
        return false;
    }
    m_lastPositionOz = position.oz;
    NoteOzPadding(position.oz);
    return true;
}

bool CVunLvImpDriver::DoReadUB(CVunLvUB& subDescription) {
    if (!ReadUB(subDescription)) {
        return false;
    }
    if (!m_link->keepAsRead) {
        RepairPrices(subDescription, m_lastPositionOz.formatted, m_link->priceDecimals, *this);
    }
    return true;
}

bool CVunLvImpDriver::ReportMessage(const LvMessage& message) {
    return AddMessage(message) && m_link->OnError(message);
}

bool CVunLvImpDriver::ReportError(std::string_view text) {
    return ReportMessage({.severity = LvMessage::Severity::Error, .text = text});
}

LvOzValue CVunLvImpDriver::WithoutZeroFilling(const LvOzValue& oz, LvElement element) const {
    if (element != LvElement::Gruppe || oz.kind == LvOzValue::Kind::Group || oz.error) {
        return oz;
    }
    LvOzValue group = oz;
    while (group.levels > 1 &&
           group.GetLevelText(group.levels).View().find_first_not_of("0 _") == std::string_view::npos) {
        LvOzValue parent = group.GetParent(group.levels - 1);
        if (group.kind == LvOzValue::Kind::Group && m_seenOzs.Contains(parent.formatted)) {
            break;
        }
        group = std::move(parent);
    }
    return group.kind == LvOzValue::Kind::Group ? group : oz;
}

bool CVunLvImpDriver::CheckOz(const LvOzValue& oz, LvElement element) {
    const bool isGroup = element == LvElement::Gruppe;
    const std::string_view elementName = isGroup ? "Gruppe" : "Position";

    chain error;
    if (oz.IsEmpty() || oz.error) {
        error = VunResChainArgGet(LvImportMsg::OzOutsideScheme, oz.formatted);
    } else if (isGroup != (oz.kind == LvOzValue::Kind::Group)) {
        error = VunResChainArgGet(LvImportMsg::OzOfOtherElement, oz.formatted, elementName);
    } else if (!IsNewOz(oz.formatted)) {
        error = VunResChainArgGet(LvImportMsg::OzRepeated, oz.formatted);
    } else {
        return true;
    }
    if (!m_link->keepAsRead) {
        error += VunResChainArgGet(LvImportMsg::ElementSkipped, elementName);
    }
    AddError(error);
    return m_link->keepAsRead;
}

bool CVunLvImpDriver::IsNewOz(const chain& oz) {
    bool isNew = true;
    UnlessOutOfMemory([&] { isNew = m_seenOzs.Insert(oz).second; });
    return isNew;
}

bool CVunLvImpDriver::TrackOz(const LvOzValue& oz) {
    const int firstNewLevel = std::abs(m_lastOz.Compare(oz));
    const int groupLevels = oz.LevelsWithoutIndex() - 1;
    const bool impliesGroup = !oz.IsEmpty() && firstNewLevel != 0 && firstNewLevel <= groupLevels;
    m_pendingGroupOz = impliesGroup ? oz.GetParent(firstNewLevel) : LvOzValue();
    m_lastOz = oz;
    return impliesGroup;
}

bool CVunLvImpDriver::TakePendingGroup(CVunLvGruppe& group) {
    if (!HasPendingGroup()) {
        return false;
    }
    group.inferred = true;
    group.oz = m_pendingGroupOz;
    TrackOz(std::exchange(m_lastOz, group.oz));
    // Each group taken lies deeper than the one before, so the chain ends, whatever the OZ looks like.
    if (m_pendingGroupOz.levels <= group.oz.levels) {
        m_pendingGroupOz.Clear();
    }
    return true;
}

void CVunLvImpDriver::SetPendingGroup(const LvOzValue& oz) {
    m_pendingGroupOz = oz;
    m_lastOz = oz;
}

void CVunLvImpDriver::NoteOzPadding(const LvOzValue& oz) {
    if (!m_header) {
        return;
    }
    LvOzFillStyle& style = m_header->ozFillStyle;
    // An index is often left blank or written as a letter, and says nothing about the style.
    const auto note = [&style](std::string_view level) {
        const LvOzFillStyle found = FillStyleOf(level);
        if (found != LvOzFillStyle::Unknown && found != style) {
            style = style == LvOzFillStyle::Unknown ? found : LvOzFillStyle::Mixed;
        }
    };
    const int levels = oz.LevelsWithoutIndex();
    // Without a quote, the levels are what stands between the dots, and one pass over them tells.
    if (std::string_view rest = oz.formatted; std::ranges::none_of(rest, IsQuote)) {
        for (int level = 1; level <= levels && !rest.empty(); ++level) {
            const std::size_t dot = rest.find('.');
            note(rest.substr(0, dot));
            rest.remove_prefix(dot == std::string_view::npos ? rest.size() : dot + 1);
        }
        return;
    }
    for (int level = 1; level <= levels; ++level) {
        note(oz.GetLevelText(level).View());
    }
}
