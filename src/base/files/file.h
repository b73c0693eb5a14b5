// Buffered files: bytes and lines, with the character set and the line ends detected.
// A failure is shown as a numbered message unless the file is silent, and is kept in the handle.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/chain.h"
#include "base/files/text_detection.h"

namespace FileOpen {
enum : unsigned {
    Read = 0,
    Write = 1,
    ReadWrite = 2,
    Silent = 0x08,
    // Sharing is advisory: it holds among the programs of the suite.
    Exclusive = 0x10,
    DenyWrite = 0x20,
    DenyRead = 0x30,
    DenyNone = 0x40,
    KeepExisting = 0x100,  // for VunFileCreate
    Detect = 0x200,
    // Creates or empties the file. Should the run be aborted before it is closed, the file is removed.
    Create = 0x1000,
    // Writes beside the file; only a successful VunFileClose puts the new one in its place.
    Replace = 0x2000,

    ReadText = Read | DenyWrite,
    CreateExclusive = Create | Exclusive | Write,
};
}  // namespace FileOpen

// For VunFileStrGet: one conversion and any of the three switches. VunFileStrPut knows the first three.
namespace LineFlags {
enum : unsigned {
    Raw = 0,
    OemToAnsi = 1,
    AnsiToOem = 2,
    ToAnsi = 3,  // from the detected set
    ToOem = 4,
    KeepTabs = 0x40,
    BlankControls = 0x80,
    KeepNul = 0x100,  // else a NUL byte reads as a blank
    // A control character of the file stays itself where a conversion from OEM would make it a sign ("•" of 0x07),
    // so that BlankControls blanks what the file held as a control.
    KeepControls = 0x200,
};
}  // namespace LineFlags

// What LineFlags::BlankControls turns into blanks: every control character but tab, line feed, form feed and CR.
constexpr bool IsBlankedControl(char c) {
    return static_cast<unsigned char>(c) < ' ' && c != '\t' && c != '\n' && c != '\f' && c != '\r';
}

enum class LineResult { EndOfFile = -1, Line = 0, Error = 1 };
enum class FileOrigin { Start = 0, Current = 1, End = 2 };
enum class FileOption { FormFeedEndsLine = 1 };

struct VunFileHandle;

// Closes the file. A writer calls VunFileClose instead, since the last bytes are written only then.
struct VunFileCloser {
    void operator()(VunFileHandle* file) const;
};
using VunFilePtr = std::unique_ptr<VunFileHandle, VunFileCloser>;

VunFilePtr VunFileOpen(const std::filesystem::path& name, unsigned flags);
// Read-only files over the clipboard's text and over given bytes. Of the flags, Silent and Detect count.
VunFilePtr VunFileOpenClipboard(unsigned flags);
VunFilePtr VunFileOpenMemory(std::string bytes, unsigned flags = 0);
// False also when any earlier write failed. Leaves the pointer empty.
bool VunFileClose(VunFilePtr& file);

// The number of bytes read, -1 on failure.
std::int64_t VunFileRead(VunFileHandle& file, void* buffer, std::size_t size);
bool VunFileReadStrict(VunFileHandle& file, void* buffer, std::size_t size);
// Reads the rest of the file without keeping it, to learn whether it can be read to its end.
bool VunFileReadToEnd(VunFileHandle& file);
bool VunFileWrite(VunFileHandle& file, std::string_view bytes);

// The line is NUL-terminated and valid until the next call on the file.
LineResult VunFileStrGet(VunFileHandle& file, std::string_view& line, unsigned flags = LineFlags::Raw);
// False where the line last read holds no control character for certain: most lines, which need not be searched.
bool VunFileLineMayHoldControl(const VunFileHandle& file);
// Steps back one line, repeatedly if need be; EndOfFile at the start of the file.
LineResult VunFileStrUnget(VunFileHandle& file);
// Every LF becomes CR LF, and one more follows.
bool VunFileStrPut(VunFileHandle& file, std::string_view text, unsigned conversion = LineFlags::Raw);

// Neither makes a system call while the position stays inside the buffer.
std::int64_t VunFilePosGet(const VunFileHandle& file);
bool VunFilePosSet(VunFileHandle& file, std::int64_t offset, FileOrigin origin = FileOrigin::Start);
// The size of a file being read, in bytes, without moving; -1 on failure, which is not shown.
std::int64_t VunFileSizeGet(const VunFileHandle& file);
// A size of -1 is the current position.
bool VunFileChangeSize(VunFileHandle& file, std::int64_t size);

// Waits up to five seconds for another holder of the range.
bool VunFileLock(VunFileHandle& file, FileOrigin origin, std::int64_t length);
bool VunFileUnlock(VunFileHandle& file, FileOrigin origin, std::int64_t length);

CharSet VunFileGetCharSet(const VunFileHandle& file);
bool VunFileSetOption(VunFileHandle& file, FileOption option);
int VunFileGetErrorNr(const VunFileHandle& file);
const chain& VunFileGetErrorStr(const VunFileHandle& file);
