// The two built-in scan formats that read the lines which the import drivers write.
#pragma once

#include <string_view>

struct ScanFormRecord;

constexpr std::string_view ImportFormatName(bool withPrices) {
    return withPrices ? "Import Kavro mit Preisen" : "Import Kavro ohne Preise";
}

// Sets the name and the settings of an import format; all other fields keep their values.
void FillImportFormat(ScanFormRecord& format, bool withPrices);
