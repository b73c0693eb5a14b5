// The units of measure that recognition knows. A number without one of them is no quantity.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Its file has one unit on each line, in Windows-1252 or UTF-8. Case counts for nothing.
class UnitList {
public:
    // Loads nothing yet.
    void SetFile(std::filesystem::path file) { m_file = std::move(file); }
    const std::filesystem::path& GetFile() const { return m_file; }

    // Offers to create a missing file with the supplied units. A failure is reported and leaves the list as it was.
    bool LoadUnits();
    // Appends the unit to the file and loads that again. A blank text adds nothing.
    bool AddUnit(std::string_view unit);
    // The same for many, with one write.
    bool AddUnits(const std::vector<std::string>& units);

    // The length of the unit that the trimmed text is, or 0. With a variable margin a blank and more text may follow,
    // and of several such units the first in the file wins.
    int FindUnit(std::string_view text, bool variableMargin) const;

private:
    struct Unit {
        std::string text;
        int place;  // in the file
    };

    bool HasFileName() const;
    void SetUnits(std::string_view bytes);

    std::filesystem::path m_file;
    // By their lower-case initial, so that most lines are ruled out without a comparison, and sorted, because a single
    // import may add thousands.
    std::array<std::vector<Unit>, 256> m_units;
    std::size_t m_longest = 0;
};
