/*
 * Builds the format records that come with the program. Each starts from DefaultFormat, gets its
 * columns and price notation from FormatWithPrices, and is then adjusted by its own function, so
 * later steps override earlier ones. Records are built anew on each call and returned by value, so
 * a caller may change its copy.
 */
#include "workbench/format/built_in_formats.h"

#include "platform/os/code_page.h"
#include "workbench/format/format_entries.h"

namespace {

using Option = ScanEntryOption;

// First and last column of each area. Areas may overlap: in the catalogue format the text, 12 to
// 157, includes the prices, 64 to 157.
struct Columns {
    ColumnRange oz;
    ColumnRange quantityAndUnit;
    ColumnRange text;
    ColumnRange prices;
};

ScanFormRecord FormatWithPrices(std::string_view name, const Columns& columns) {
    ScanFormRecord form = DefaultFormat();
    form.name = name;
    form.ozFirst = columns.oz.first;
    form.ozLast = columns.oz.last;
    // Quantity and unit share one area, so for E2P both run from 12 to 28.
    form.quantityFirst = form.unitFirst = columns.quantityAndUnit.first;
    form.quantityLast = form.unitLast = columns.quantityAndUnit.last;
    form.textFirst = columns.text.first;
    form.textLast = columns.text.last;
    form.priceFirst = columns.prices.first;
    form.priceLast = columns.prices.last;
    // As in 1.234,56, the notation that DefaultFormat sets for quantities.
    form.priceDecimal = ',';
    form.priceThousands = '.';
    form.formatOptions = ScanFormatOption::KeepLeaders;
    return form;
}

ScanFormRecord CatalogueFormat() {
    ScanFormRecord form =
        FormatWithPrices("Kavro DBD-Kalk.ansätze"_ansi,
                         {.oz = {1, 13}, .quantityAndUnit = {16, 43}, .text = {12, 157}, .prices = {64, 157}});
    // Replaces the '.' from DefaultFormat, so it has to follow FormatWithPrices.
    form.ozSeparator = ' ';

    SetCatalogueKindEntries(form);
    SetPriceText(form, ScanFormRecord::kBeforeEp, {"EP", Option::Required});
    SetPriceText(form, ScanFormRecord::kAfterEp, {"$|(Euro *(GP)?)| *GP", Option::Mask});
    SetPriceText(form, ScanFormRecord::kAfterGp, {"Euro", Option::Required});
    return form;
}

ScanFormRecord E2pFormat() {
    ScanFormRecord form =
        FormatWithPrices("E2P", {.oz = {1, 11}, .quantityAndUnit = {12, 28}, .text = {39, 192}, .prices = {31, 39}});
    // Index 0 already holds the "#" entry from DefaultFormat.
    SetIgnoreEntry(form, 1, {"      \"", Option::IgnoreText});
    SetIgnoreEntry(form, 2, {"\"", Option::IgnoreText | Option::BlanksBehind});
    return form;
}

}  // namespace

void SetCatalogueKindEntries(ScanFormRecord& form) {
    // Paired by index with kScanPositionKinds, so a change of order there needs the same change
    // here. The compiler rejects too many texts, but a kind added there would silently get an
    // empty one.
    constexpr std::string_view kKindTexts[kScanPositionKinds.size()] = {
        "*** Grundposition", "*** Alternativposition", "*** Bedarfsposition ohne GB", "*** Bedarfsposition mit GB",
        "*** Textposition"};
    constexpr std::uint16_t kAloneOnLine = Option::BlanksBefore | Option::BlanksBehind | Option::CaseSensitive;
    for (int index = 0; index < std::ssize(kKindTexts); ++index) {
        SetKindEntry(form, index,
                     {.text = kKindTexts[index], .options = kAloneOnLine, .kind = kScanPositionKinds[index].kind});
    }
}

// Sets no name, columns or price notation; FormatWithPrices adds those.
ScanFormRecord DefaultFormat() {
    ScanFormRecord form;
    form.ozSeparator = '.';
    form.quantityDecimal = ',';
    form.quantityThousands = '.';
    SetIgnoreEntry(form, 0, {.text = "#", .options = Option::InColumn, .column = 1});
    return form;
}

std::vector<ScanFormRecord> BuiltInFormats() {
    return {CatalogueFormat(), E2pFormat()};
}
