// Inserts a position of the DBD catalogue component into the scanned text, laid out as the format "Kavro DBD" reads
// it: a head line with OZ, quantity, unit and prices, then the texts, then an empty line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scanline/form_record.h"

class DbdCatalogBinding;
class ScanView;

inline constexpr std::string_view kDbdFormatName = "Kavro DBD";

// The format that matches the inserted lines.
ScanFormRecord DbdFormat();

// Where the texts of a position go: the format's first text column, or the first behind its OZ columns where an OZ
// may begin in that one.
int DbdTextColumn(const ScanFormRecord& format);

// The lines of a text from `column` on: cut at line feeds, at a break character once a line is wider than `width`,
// and wherever a line would pass the last column. A blank at a cut is dropped; any other character stays.
std::vector<std::string> WrapDbdText(std::string_view text, int column, int width);

std::string DbdHeadLine(const ScanFormRecord& format, std::string_view oz, std::optional<double> quantity,
                        std::string_view unit, std::optional<double> unitPrice);

// What the user gives for the position.
struct DbdInput {
    std::string oz;
    std::optional<double> quantity;
};

class CDBD {
public:
    // Nothing when the user cancels.
    using AskInput = std::function<std::optional<DbdInput>(const DbdInput& proposal)>;

    // Stores the format "Kavro DBD" when the database lacks it.
    CDBD(ScanView& view, DbdCatalogBinding& catalog);

    // `owner` is handed to the component for its dialogs. The document is busy meanwhile.
    bool InsertPosition(void* owner, const AskInput& ask);

private:
    bool Insert(void* owner, const AskInput& ask);
    int InsertWrappedText(int line, std::string_view text, bool isShortText);
    bool InsertLine(int line, std::string_view text, int column, bool isShortText);

    ScanView& m_view;
    DbdCatalogBinding& m_catalog;
};
