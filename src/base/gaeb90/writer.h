// Writes a GAEB 90 file: open it, write the head once, then the elements, and close it.
// Texts, partial quantities and private lines are handed over before the head or element that they belong to.
// The writer decides from the data kind which records appear, and closes groups and Lose with their sums.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "base/gaeb90/faults.h"
#include "base/gaeb90/records.h"

enum class VunLvGaebExpConversion { None = 0, OemToAnsi = 1, AnsiToOem = 2 };

struct VunLvGaebExpOptions {
    VunLvGaebExpConversion conversion = VunLvGaebExpConversion::None;
    bool longOz = false;           // a mask beyond 9 places or 4 levels goes into records 77, and so do the OZs
    bool keepUnderscores = false;  // else a level of nothing but '_' is a skipped one, and written as blanks
    VunLvGaebDialect dialect = VunLvGaebDialect::None;  // a dialect always has records 77

    // A file that exists stays as it is until a Close that gives Ok. What goes wrong with the file is shown in no box.
    bool replaceWhenComplete = false;

    VunLvGaebLineHook lineHook{};
    // Is asked about every fault; one that would spoil the file stops the writer whatever the answer.
    // Without it the user is asked.
    VunLvGaebMessageCallback onMessage{};
};

struct VunLvGaebExpHandle;
struct VunLvGaebExpDeleter {
    void operator()(VunLvGaebExpHandle* handle) const;
};
using VunLvGaebExpPtr = std::unique_ptr<VunLvGaebExpHandle, VunLvGaebExpDeleter>;

// Creates or empties the file. Null when that fails; the user has been told.
VunLvGaebExpPtr VunLvGaebExpOpen(const std::filesystem::path& path, VunLvGaebExpOptions options);
// Never shows a box.
VunLvGaebExpPtr VunLvGaebExpOpenSilent(const std::filesystem::path& path, VunLvGaebExpOptions options, chain& error);

// Adds the end records unless the writer was stopped, and frees the handle. The lines reach the file only now, because
// the head tells whether prices follow: the file is complete only when this gives Ok.
[[nodiscard]] VunLvGaebResult VunLvGaebExpClose(VunLvGaebExpPtr& handle);

VunLvGaebResult VunLvGaebExpHeader(VunLvGaebExpHandle& handle, const VunLvGaebHeader& header);

// Makes the record a normal position, and drops what was handed over for it.
void VunLvGaebExpPosInit(VunLvGaebExpHandle& handle, VunLvGaebPos& element);
// Whether the writer leaves out the unit price of a position, a lump sum's, for its total to carry the price.
bool VunLvGaebExpDropsUnitPrice(const VunLvGaebPos& position);
// A value that does not fit its columns stops the writer.
VunLvGaebResult VunLvGaebExpPos(VunLvGaebExpHandle& handle, const VunLvGaebPos& element);

// `list` is Short or Long.
void VunLvGaebExpPutText(VunLvGaebExpHandle& handle, VunLvGaebTextLine line, VunLvGaebTextList list);
// The lines of a whole text at once.
void VunLvGaebExpPutText(VunLvGaebExpHandle& handle, std::vector<VunLvGaebTextLine> lines, VunLvGaebTextList list);
void VunLvGaebExpPutMengen(VunLvGaebExpHandle& handle, VunLvGaebMengen row);
// False when the line does not begin with a record type from 70 to 89.
bool VunLvGaebExpPutPrivateZA(VunLvGaebExpHandle& handle, std::string_view line);

// BeforeLv must be filled before the head is written, AfterLv before the file is closed.
void VunLvGaebExpPutVertragRegEx(VunLvGaebExpHandle& handle, std::string_view text, VunLvGaebBlock block,
                                 bool newParagraph);
void VunLvGaebExpPutVertragReg(VunLvGaebExpHandle& handle, std::string_view text, VunLvGaebBlock block);

// Writes a line as it is, past the line hook.
void VunLvGaebExpWriteLine(VunLvGaebExpHandle& handle, std::string_view text, bool withLineNumber, bool count);

// The faults of the head or of the last element.
std::span<const VunLvGaebMessage> VunLvGaebExpGetErrorMsg(const VunLvGaebExpHandle& handle);
