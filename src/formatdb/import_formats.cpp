/*
 * Fills a scan format record with the fixed columns, separators and marker texts of one line
 * layout, with or without prices.
 */
#include "formatdb/import_formats.h"

#include "scanline/form_record.h"

namespace {

// In the order of the kind codes 1, 2, 4, 8 and 16.
constexpr std::string_view kKindTexts[] = {"*** Grundposition", "*** Alternativposition", "*** Bedarfsposition ohne GB",
                                           "*** Bedarfsposition mit GB", "*** Textposition"};

void FillPrices(ScanFormRecord& format) {
    format.priceFirst = 50;
    format.priceLast = 98;
    format.priceDecimal = ',';
    format.priceThousands = '.';
    format.priceTextBeforeEp = "Ep:";
    // Only the text before the Ep is marked as required here; the other price text flags keep
    // their values.
    format.priceTextFlags[ScanFormRecord::kBeforeEp] = ScanEntryOption::Required;
    format.priceTextAfterEp = "Gp:";
}

}  // namespace

void FillImportFormat(ScanFormRecord& format, bool withPrices) {
    format.name = ImportFormatName(withPrices);
    format.headerLines = 4;
    format.ozFirst = 1;
    format.ozLast = 20;
    // Quantity and unit share columns 21 to 49, which also lie within the text columns 21 to 100;
    // FillPrices sets columns 50 to 98 within them too.
    format.quantityFirst = format.unitFirst = 21;
    format.quantityLast = format.unitLast = 49;
    format.textFirst = 21;
    format.textLast = 100;
    format.quantityDecimal = ',';
    format.quantityThousands = '.';
    format.ozSeparator = '.';
    format.SetOption(ScanFormatOption::KeepLeaders | ScanFormatOption::KeepLeadingBlanks, true);

    for (std::size_t entry = 0; entry < std::size(kKindTexts); ++entry) {
        format.kindText[entry] = kKindTexts[entry];
        // Entry 0 gives the code 1 and entry 4 gives 16, so the order of kKindTexts decides which
        // kind a text stands for.
        format.kindCode[entry] = static_cast<ScanPositionKind>(1 << entry);
        format.kindOptions[entry] =
            ScanEntryOption::BlanksBefore | ScanEntryOption::BlanksBehind | ScanEntryOption::CaseSensitive;
    }
    format.ignoreText[0] = "VUN LV-Info:";
    format.ignoreOptions[0] = ScanEntryOption::IgnoreToEnd | ScanEntryOption::BlanksBefore;

    if (withPrices) {
        FillPrices(format);
    }
}
