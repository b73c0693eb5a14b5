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

// The name stays unmangled for dlsym; both sides are C++, so the C++ return type is fine.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
extern "C" MakeSpeller VunMakeSpeller;
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
