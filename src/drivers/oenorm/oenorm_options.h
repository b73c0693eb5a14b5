// The settings of the ÖNORM B export, the rule that fits an OZ mask to the norm, and the mapping of the LV's price
// shares onto those of the norm. The option sheet edits an OenormSheet; batch runs and tests use the same rules.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/chain.h"
#include "onorm/lines/records.h"

struct OenormSettings {
    bool shortTextInLongText = false;  // "KurzInLangText"
    bool reduceBlanks = false;         // "BlanksReduce"
    bool wrap = true;                  // "Textumbruch"
    bool joinShortText = false;        // "KTextVerbinden"
    bool joinLongText = false;         // "LTextVerbinden"
    onorm::Norm norm = onorm::Norm::B2063;

    void Read(const std::filesystem::path& ini, std::string_view section);
    void Write(const std::filesystem::path& ini, std::string_view section) const;
    bool operator==(const OenormSettings&) const = default;
};

// Fits the mask to the norm, which may widen its levels. Returns the message when the norm cannot hold it.
std::optional<chain> ApplyOenormMaskRule(chain& mask, onorm::Norm norm);

// The way the LV's price shares (up to 6) go into the norm's (up to 3).
struct OenormShares {
    static constexpr int kLvShares = 6;
    static constexpr int kNormShares = 3;

    std::vector<chain> names;  // the LV's
    int designation = -1;      // into OenormDesignations(); -1: no split
    std::array<std::array<bool, kNormShares>, kLvShares> mapping{};

    // From the values of the element EPAnteile: their count, then their names.
    static OenormShares FromLv(const std::vector<chain>& values);
    // The designation that the names suggest.
    static int DesignationFor(const std::vector<chain>& names);
    void MapFor(int chosenDesignation);

    int NormShareCount() const;
    // '1' without a split.
    char Code() const;
    // The norm's share that LV share j (from 0) goes to, or -1.
    int TargetOf(int j) const;
};

// "Lohn | Sonstiges", "Lohn | Stoff | Gerät", "Anteil 1 | Anteil 2", "Anteil 1 | Anteil 2 | Anteil 3".
std::vector<chain> OenormDesignations();
// The parts of a designation, trimmed.
std::vector<chain> OenormShareNames(int designation);

// What the option sheet "Export ÖNORM B2062/2063" edits.
struct OenormSheet {
    std::filesystem::path lvPath;  // not edited
    std::filesystem::path sourcePath;
    std::filesystem::path companionPath;

    std::filesystem::path file;
    OenormSettings settings;
    OenormShares shares;

    // A typed name lies beside the LV, and gets the extension "dtn" unless it has one of 3 letters.
    void TakeFileName(const std::filesystem::path& typed);
    // The checks of OK, with their messages; false keeps the sheet open.
    bool ConfirmFile() const;
    // The names of the LV shares that go nowhere, joined by ", ".
    chain UnassignedShares() const;
};
