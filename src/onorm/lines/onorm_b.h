// Writes and reads ÖNORM B 2062 and B 2063 files: lines of 88 columns, one record each, whose kind is the letter in
// column 13. The callers need not know the line format, only the records of records.h.
//
// Problems in the caller's data or in the file reach an error object as finished German texts. The library must not
// be entered from two threads at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "onorm/lines/records.h"

namespace onorm {

class ExportErrors {
public:
    virtual void OnExportError(std::string_view text) = 0;

protected:
    ~ExportErrors() = default;
};

// Where the reader found a problem. Columns count from 1.
struct ReadError {
    std::string_view text;
    int line = 0;  // among the non-empty lines of the file, from 1
    int firstColumn = 0;
    int lastColumn = 0;
    std::string_view field;  // up to 39 characters of a number, 8 of a date, 1 of a flag or record letter
    std::string_view wholeLine;
};

class ImportErrors {
public:
    virtual void OnImportError(const ReadError& error) = 0;

protected:
    ~ImportErrors() = default;
};

// What the format had no room for, so that the caller can name it.
enum ExportLossBits : unsigned {
    kLossTextLines = 1,        // a text beyond its 999th line
    kLossSupplementLines = 2,  // a further "R" line of the same number, which the format keeps only once
};

class COnrmExp;
class COnrmImp;

struct WriterDeleter {
    void operator()(COnrmExp* writer) const;
};
struct ReaderDeleter {
    void operator()(COnrmImp* reader) const;
};
using WriterPtr = std::unique_ptr<COnrmExp, WriterDeleter>;
using ReaderPtr = std::unique_ptr<COnrmImp, ReaderDeleter>;

}  // namespace onorm

// ---- Export ----
// The calling order: CreateAndOpen; SetOption; InitHeader, the header texts and Header; for each element its text
// lines, its supplements and Pos; the offer prices and Header again; Close.

// Null when the target cannot be written. The target is replaced only by a successful Close.
[[nodiscard]] onorm::WriterPtr VunLvOnrmExpCreateAndOpen(const std::filesystem::path& target,
                                                         onorm::ExportErrors* errors, onorm::Norm norm);
// Returns the bits passed.
std::uint32_t VunLvOnrmExpSetOption(onorm::COnrmExp& writer, std::uint32_t bits);
void VunLvOnrmExpInitHeader(onorm::Header& header);
// May be called again with final values: its records then replace the earlier ones.
bool VunLvOnrmExpHeader(onorm::COnrmExp& writer, const onorm::Header& header);
// Writes the element with the text lines and supplements put since the last one. Stores the kind it used.
bool VunLvOnrmExpPos(onorm::COnrmExp& writer, onorm::Position& position);
bool VunLvOnrmExpPutText(onorm::COnrmExp& writer, onorm::TextKind kind, std::string_view line);
bool VunLvOnrmExpPutTextErg(onorm::COnrmExp& writer, const onorm::TextSupplement& supplement);
bool VunLvOnrmExpPutAngebotsPreis(onorm::COnrmExp& writer, const onorm::OfferPrice& price);
unsigned VunLvOnrmExpGetLosses(const onorm::COnrmExp& writer);
// Writes the target file: false when that failed, and then an existing one stays as it was.
bool VunLvOnrmExpClose(onorm::WriterPtr writer);
// Leaves the target as it was.
void VunLvOnrmExpDiscard(onorm::WriterPtr writer);

// ---- Import ----
// The calling order: Open; SetOption; Header, the header texts and offer prices; Pos until it returns false, each
// followed by its texts and supplements; Close.

// The norm of the file, or Auto when it is neither.
onorm::Norm VunLvOnrmImpTestFile(const std::filesystem::path& path);
// With Auto the file decides. Null when it cannot be read.
[[nodiscard]] onorm::ReaderPtr VunLvOnrmImpOpen(const std::filesystem::path& path, onorm::ImportErrors* errors,
                                                onorm::Norm norm);
std::uint32_t VunLvOnrmImpSetOption(onorm::COnrmImp& reader, std::uint32_t bits);
bool VunLvOnrmImpHeader(onorm::COnrmImp& reader, onorm::Header& header);
// False when none is left; the record is then empty.
bool VunLvOnrmImpGetAngebotsPreis(onorm::COnrmImp& reader, onorm::OfferPrice& price, bool restart);
// False at the end of the elements.
bool VunLvOnrmImpPos(onorm::COnrmImp& reader, onorm::Position& position);
// Line n (from 1; less counts as 1) of a text: returns the number to ask for next, or 0 when there is no line n.
int VunLvOnrmImpGetText(const onorm::COnrmImp& reader, onorm::TextKind kind, int n, chain& line);
// The next supplement line of the current element whose kind is in the mask (1 "Q", 2 "R", 3 both).
bool VunLvOnrmImpGetTextErg(onorm::COnrmImp& reader, unsigned mask, onorm::TextSupplement& supplement, bool restart);
void VunLvOnrmImpClose(onorm::ReaderPtr reader);
