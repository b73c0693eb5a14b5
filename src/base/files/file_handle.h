// The state behind an open file; for the sources of base/files/file.h only.
#pragma once

#include "base/files/file.h"
#include "base/files/file_texts.h"
#include "platform/os/safe_file.h"

struct VunFileHandle {
    const os::Descriptor& File() const { return replacement.IsOpen() ? replacement.File() : descriptor; }
    std::int64_t Position() const { return windowStart + static_cast<std::int64_t>(cursor); }

    // The bytes from the position on, refilled where there are none. Empty at the end and on failure.
    std::string_view Ahead();
    // Fills the window with the bytes around an offset, and puts the position at its start.
    bool Load(std::int64_t offset);
    bool MoveTo(std::int64_t offset);
    // Writes what is pending and forgets what was read ahead.
    bool Flush();
    void Detect();
    // Records the failure with the reason in errno, shows it unless silent, and answers false.
    bool Fail(TextId number);

    std::filesystem::path name;
    os::Descriptor descriptor;
    os::SafeFile replacement;
    os::UnfinishedFile created;
    bool inMemory = false;
    bool seekable = true;
    bool writable = false;
    bool silent = false;
    bool formFeedEndsLine = false;

    // Bytes read ahead or, while `pending`, bytes to be written. A file in memory is all window.
    std::string window;
    std::int64_t windowStart = 0;
    std::size_t cursor = 0;
    bool pending = false;
    bool readFailed = false;  // by the last refill
    bool writeFailed = false;

    chain line;
    bool lineMayHoldControl = true;  // false for a line known to hold no control character
    std::string narrowed;
    CharSet charSet = CharSet::NotDetected;
    LineEnd lineEnd = LineEnd::NotDetected;

    int errorNumber = 0;
    chain errorText;
};
