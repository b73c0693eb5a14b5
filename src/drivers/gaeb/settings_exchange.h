// Moves a driver's settings from its section of the profile or into it, so that one list of keys serves both ways.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/chain.h"

class SettingsExchange {
public:
    enum class Direction { Read, Write };

    // The path and the section must outlive the object.
    SettingsExchange(Direction direction, const std::filesystem::path& profile, std::string_view section)
        : m_direction(direction), m_profile(profile), m_section(section) {}

    bool IsReading() const { return m_direction == Direction::Read; }

    // A key that is missing reads as `initial`. No number is negative.
    void Number(std::string_view key, int& value, int initial) const;
    void Flag(std::string_view key, bool& value, bool initial) const;
    // A longer text is cut on reading.
    void Text(std::string_view key, chain& value, std::string_view initial, int maxLength = 2047) const;

    // Writes in either direction.
    void Put(std::string_view key, std::string_view value) const;
    void Remove(std::string_view key) const;

private:
    Direction m_direction;
    const std::filesystem::path& m_profile;
    std::string_view m_section;
};
