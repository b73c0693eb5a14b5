/*
 * Holds the rules of the GAEB 90 option sheet: which data kinds it offers, how file name and data
 * kind go together, and what must be right before an export. Confirm runs the checks one after
 * another and stops at the first that fails, which moves the focus to a field or asks the user.
 * The sheet itself is not changed by the checks. ParseTypedDate stands apart and completes short
 * dates for the date field.
 */
#include "drivers/gaeb90/gaeb90_sheet.h"

#include <algorithm>

#include "base/messages.h"
#include "base/strings.h"
#include "drivers/gaeb90/driver_texts.h"
#include "exportdriver/gaeb90/lines.h"
#include "framework/files/file_path.h"
#include "lvmodel/values/exchange_phase.h"

// With a widest value of 70, a width of 50 gives a checked 50, while 70, 0 or 90 give an unchecked
// 70. A useless stored width thus turns into "no limit of its own".
Gaeb90Limit Gaeb90Limit::OfWidth(int width, int widest) {
    const bool isNarrower = width >= 1 && width < widest;
    return {isNarrower, isNarrower ? width : widest};
}

std::span<const GaebDataKind> Gaeb90Sheet::DataKinds() {
    // Takes the front part of the common table, with + 1 to include the award. This relies on the
    // table starting with the work description and running on without gaps in the codes.
    return std::span(kGaebDataKinds).first(GaebPhase::kAward - GaebPhase::kWorkDescription + 1);
}

std::string Gaeb90Sheet::Extension() const {
    return "d" + std::to_string(dataKind);
}

void Gaeb90Sheet::ChooseFile(const std::filesystem::path& chosen) {
    file = chosen;
    // The extension decides the data kind. One that fits none of the offered kinds leaves the data
    // kind as it was.
    for (const GaebDataKind& kind : DataKinds()) {
        if (CVunFilePath(file).HasExtension("d" + std::to_string(kind.code))) {
            dataKind = kind.code;
        }
    }
}

// The order matters: missing entries are reported first, and the question about the file comes
// last, when nothing else can stop the export.
bool Gaeb90Sheet::Confirm(const GaebSheetFocus& focus) const {
    return Require(!file.empty(), GaebSheetField::FileName, focus) &&
           CheckPaths(focus, GaebSheetField::ProtocolExtension) && ConfirmPrices() && CheckShortTextLines(focus) &&
           CheckLimits(focus) && ConfirmOzOptions(focus) && ConfirmFile(focus);
}

bool Gaeb90Sheet::ConfirmPrices() const {
    const bool needsPrices = dataKind == GaebPhase::kCostEstimate || dataKind >= GaebPhase::kBid;
    // The user is asked only if the kind needs prices and there is no price column.
    return hasPriceColumn || !needsPrices || VunMsgYesNo(Gaeb90DriverMsg::ConfirmWithoutPrices);
}

bool Gaeb90Sheet::CheckShortTextLines(const GaebSheetFocus& focus) const {
    if (!CanChooseShortTextLines()) {
        return true;
    }
    if (!Require(shortTextLines >= 1, GaebSheetField::ShortTextLines, focus)) {
        return false;
    }
    // With a checked limit of 5 lines, 6 short-text lines are refused and 5 are accepted. Without
    // the check mark there is no upper bound here.
    if (lineLimit.checked && shortTextLines > lineLimit.value) {
        focus(GaebSheetField::ShortTextLines);
        VunMsgOk(Gaeb90DriverMsg::TooManyShortTextLines);
        return false;
    }
    return true;
}

bool Gaeb90Sheet::CheckLimits(const GaebSheetFocus& focus) const {
    const auto checkWidth = [&](const Gaeb90Limit& width, int widest, GaebSheetField field) {
        // An unchecked width counts as the widest, so it passes both tests. With a widest value of
        // 70, a checked 71 gets the message and a checked 0 fails in Require.
        if (width.ValueOr(widest) > widest) {
            focus(field);
            VunMsgOk(Gaeb90DriverMsg::LineTooLong);
            return false;
        }
        return Require(width.ValueOr(widest) > 0, field, focus);
    };
    return checkWidth(shortTextWidth, kGaeb90ShortTextWidth, GaebSheetField::ShortTextWidth) &&
           checkWidth(longTextWidth, kGaeb90LongTextWidth, GaebSheetField::LongTextWidth) &&
           checkWidth(remarkWidth, kGaeb90RemarkWidth, GaebSheetField::RemarkWidth) &&
           Require(!lineLimit.checked || lineLimit.value > 0, GaebSheetField::LinesPerPosition, focus);
}

bool Gaeb90Sheet::ConfirmOzOptions(const GaebSheetFocus& focus) const {
    if ((longIndexAllowed || alphanumericOzAllowed) && !ConfirmNonStandard(GaebSheetField::OzPage, focus)) {
        return false;
    }
    // No question in the dialect where long OZs are fixed, as the user has no choice there.
    return !longOz || longOzIsFixed || VunMsgYesNo(Gaeb90DriverMsg::ConfirmLongOz);
}

std::optional<LvDateTime> ParseTypedDate(std::string_view typed, const LvDateValue& today) {
    chain text = Trimmed(typed);
    text.CharReplace(' ', '.').CharReplace('/', '.').CharReplace(',', '.');
    switch (std::ranges::count(text, '.')) {
        // Missing parts are added from today: in March 2024, "5" becomes "5.3" and, by falling
        // through, "5.3.2024". "5/3" has its month already and gets only the year.
        case 0: text << '.' << today.month; [[fallthrough]];
        case 1: text << '.' << today.year; break;
        case 2: break;
        default: text = text.Left(text.Find('.', 3)); break;
    }
    LvDateTime date;
    return date.Parse(text) ? std::optional(date) : std::nullopt;
}
