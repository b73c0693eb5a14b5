// What can be wrong with a GAEB 90 file, and how the reader and the writer speak to their callers.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "base/chain.h"

enum class VunLvGaebFault : std::uint16_t {
    Missing = 1,
    BadFlag = 2,
    NotAnInteger = 3,
    NotANumber = 4,
    NotGaeb90 = 5,
    BadRecordType = 6,
    RepeatedRecord = 7,
    BadMask = 8,
    NoMask = 9,
    BadDataKind = 10,
    BadMark = 11,
    NoOz = 12,
    NoForeignOz = 13,
    NoLosEnd = 14,
    LosNumberDiffers = 15,
    NoGroupEnd = 16,
    GroupOzDiffers = 17,
    PositionOzDiffers = 18,
    TooManyLevels = 21,
    NoLosNumber = 24,
    NoSubNumber = 25,
    NoGroupLevels = 26,
    NoOpeningRecord = 27,
    ValueDoesNotFit = 28,
    NoEndRecord = 29,       // the file breaks off
    EndRecordMissing = 30,  // but the LV is closed
    EndRecordCut = 31,      // the file breaks off inside it
    FileError = 256,
};

struct VunLvGaebMessage {
    VunLvGaebFault fault = VunLvGaebFault::Missing;
    chain text;  // from the reader: the fault, a line feed and its place
    int lineNumber = 0;

    // Only filled by the reader.
    int recordType = 0;
    int firstColumn = 0;
    int lastColumn = 0;
    chain offendingText;
    chain line;
};

enum class VunLvGaebAnswer {
    GoOn = 0,
    Stop = 4,
    ShowBox = 5,   // to a message: let the user decide
    SkipLine = 6,  // from the writer's line hook
};

enum class VunLvGaebStage { LineRead = 1, RecordStarts = 2, LineToWrite = 3 };

// Both may be empty.
using VunLvGaebLineHook = std::function<VunLvGaebAnswer(std::string_view line, int lineNumber, VunLvGaebStage stage)>;
using VunLvGaebMessageCallback = std::function<VunLvGaebAnswer(const VunLvGaebMessage& message)>;
