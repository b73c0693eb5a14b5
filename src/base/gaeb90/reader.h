// Reads a GAEB 90 file: open it, read the head once, then element after element until the end.
// What the getters hand out belongs to the handle and lasts until the next element is read.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "base/gaeb90/faults.h"
#include "base/gaeb90/records.h"

enum class VunLvGaebFileKind { None = 0, Gaeb90 = 1, Wyx = 3, Ostrel = 4 };

// Looks at the first lines only, and shows nothing.
VunLvGaebFileKind VunLvGaebImpTestFileEx(const std::filesystem::path& path);
bool VunLvGaebImpTestFile(const std::filesystem::path& path);

enum class VunLvGaebImpConversion { None = 0, OemToAnsi = 1, AnsiToOem = 2, DetectToAnsi = 4, DetectToOem = 8 };

struct VunLvGaebImpOptions {
    VunLvGaebImpConversion conversion = VunLvGaebImpConversion::None;
    bool longOz = false;    // take the mask and the OZs from records 77 where the file has them
    bool dialects = false;  // recognise the partner dialects; implies longOz

    // Sees every line once while the head is read (LineRead), and again when its record is taken (RecordStarts).
    VunLvGaebLineHook lineHook{};
    // Is asked about every fault. GoOn overrules even the faults that end the reading. Without it the user is asked.
    VunLvGaebMessageCallback onMessage{};
};

struct VunLvGaebImpHandle;
struct VunLvGaebImpCloser {
    void operator()(VunLvGaebImpHandle* handle) const;
};
using VunLvGaebImpPtr = std::unique_ptr<VunLvGaebImpHandle, VunLvGaebImpCloser>;

// Null when the file cannot be opened; the user has been told.
VunLvGaebImpPtr VunLvGaebImpOpen(const std::filesystem::path& path, VunLvGaebImpOptions options);
// Never shows a box, and goes on after every fault that allows it.
VunLvGaebImpPtr VunLvGaebImpOpenSilent(const std::filesystem::path& path, VunLvGaebImpOptions options, chain& error);
void VunLvGaebImpClose(VunLvGaebImpPtr& handle);

// End for a file without record 00.
VunLvGaebResult VunLvGaebImpHeader(VunLvGaebImpHandle& handle, VunLvGaebHeader& header);
VunLvGaebResult VunLvGaebImpPos(VunLvGaebImpHandle& handle, VunLvGaebPos& element);
// The next VunLvGaebImpPos gives this element and the last result again. False when one is waiting already.
bool VunLvGaebImpPosUnget(VunLvGaebImpHandle& handle, const VunLvGaebPos& element);

// Null when there is no such line. In Both the long text follows the short text.
const VunLvGaebTextLine* VunLvGaebImpGetText(const VunLvGaebImpHandle& handle, VunLvGaebTextList list,
                                             std::size_t index);
std::span<const VunLvGaebMengen> VunLvGaebImpGetMengen(const VunLvGaebImpHandle& handle);
// The records 70 to 89 of the head or the element, columns 1 to 74; type 0 takes all.
std::vector<std::string_view> VunLvGaebImpGetPrivateZA(const VunLvGaebImpHandle& handle, int recordType = 0);
// The faults found in the head or the element.
std::span<const VunLvGaebMessage> VunLvGaebImpGetErrorMsg(const VunLvGaebImpHandle& handle);

// The contract regulations, in paragraphs or as bare lines. They last as long as the handle.
std::span<const VunLvGaebParagraph> VunLvGaebImpGetVertragRegEx(const VunLvGaebImpHandle& handle, VunLvGaebBlock block);
std::vector<std::string_view> VunLvGaebImpGetVertragReg(const VunLvGaebImpHandle& handle, VunLvGaebBlock block);

// For the line hook: the line it was given is read as this text instead.
void VunLvGaebImpReplaceLineRead(VunLvGaebImpHandle& handle, std::string_view text);
