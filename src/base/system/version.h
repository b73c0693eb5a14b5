// The version of the suite, and what it runs on.
#pragma once

#include <string_view>

#include "base/chain.h"

// Major, minor, patch and a build number that tells alpha (below 1000), beta (1000 to 1999) and release (10000) apart.
class CVunProductVersion {
public:
    // The version that all modules of the suite have.
    CVunProductVersion() = default;
    // "7,5,0,10000": valid with exactly four parts; a part that is no number counts as 0.
    explicit CVunProductVersion(std::string_view text);

    bool IsValid() const { return m_valid; }
    unsigned Major() const { return m_major; }
    unsigned Minor() const { return m_minor; }
    unsigned Patch() const { return m_patch; }
    unsigned Build() const { return m_build; }

    bool IsAlpha() const { return m_build < kFirstBeta; }
    bool IsBeta() const { return m_build >= kFirstBeta && m_build <= kLastBeta; }
    bool IsRelease() const { return m_build == kRelease; }
    unsigned GetAlphaNumber() const { return IsAlpha() ? m_build : 0; }
    unsigned GetBetaNumber() const { return IsBeta() ? m_build - kFirstBeta : 0; }

    chain GetExtern() const;     // "5.2.1 Beta 12"
    chain GetGrouped() const;    // "5,2,1,1012"
    chain GetIntern() const;     // "052101012"
    chain GetOldIntern() const;  // "0521b12"

private:
    static constexpr unsigned kFirstBeta = 1000;
    static constexpr unsigned kLastBeta = 1999;
    static constexpr unsigned kRelease = 10000;

    bool m_valid = true;
    unsigned m_major = 7;
    unsigned m_minor = 5;
    unsigned m_patch = 0;
    unsigned m_build = kRelease;
};

// The code of the running system. Only versions of Windows have one, so it is 0 here.
constexpr unsigned VunVersionOsGet() {
    return 0;
}

struct BuildDate {
    int year;
    int month;
    int day;
};
BuildDate GetBuildDate();

// "VunResu32: 0093 09.11.2020 11:33", with the date and time at which the suite was built.
chain VunBuildText(std::string_view library, std::string_view variant, unsigned build);

// The base library's build number, date and time, for the about dialog.
chain GetVunResReleaseInfo();
