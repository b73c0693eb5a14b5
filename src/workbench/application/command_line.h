// The arguments of the main program.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/chain.h"

struct CScanCommandLine {
    std::filesystem::path inputFile;   // -i, or a value on its own
    chain importType;                  // -I
    std::filesystem::path outputFile;  // -o
    chain exportDriver;                // -O
    chain format;                      // -F
    std::filesystem::path logFile;     // -log
    bool batch = false;                // -b
    bool initialisation = false;       // -VunInitialisierung
    bool startedFromSetup = false;     // -VunStartedFromSetup
    std::vector<chain> unknownOptions;

    // "-" or "/" and the exact name of an option introduce it, and anything else is a value; behind an option that
    // waits for its value, "/" begins a path, so "-o /log" writes to /log.
    static CScanCommandLine Parse(std::span<const std::string> arguments);

    bool IsFirstStart() const { return initialisation && !batch; }
};
