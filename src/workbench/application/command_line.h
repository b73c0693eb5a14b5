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

    // "/" introduces an option only before the exact name of one; anything else is an absolute path.
    static CScanCommandLine Parse(std::span<const std::string> arguments);

    bool IsFirstStart() const { return initialisation && !batch; }
};
