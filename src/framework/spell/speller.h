// The engine behind a spelling session, in a library of its own that the first session to check loads: a run that
// checks no spelling loads no speller.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Speller {
public:
    virtual ~Speller() = default;
    // Words in UTF-8.
    virtual bool Spells(const std::string& word) = 0;
    virtual std::vector<std::string> Suggest(const std::string& word) = 0;
};

inline constexpr char kSpellerLibrary[] = "libVunSpeller.so";
inline constexpr char kMakeSpeller[] = "VunMakeSpeller";

// The speller of a dictionary (.dic) and its affixes (.aff).
using MakeSpeller = std::unique_ptr<Speller>(const char* affixes, const char* dictionary);

extern "C" MakeSpeller VunMakeSpeller;
