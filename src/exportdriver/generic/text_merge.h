// Decides between the text of an imported object and the scanned one. The imported text has formatting that the scan
// cannot carry, and so it stays for as long as the user has not changed a word of it.
#pragma once

#include <string_view>
#include <vector>

#include "lvmodel/objects/description.h"
#include "lvmodel/objects/header.h"

// Whether `scanned` is what an LV import would have put into the document for `imported`.
bool IsSameText(std::string_view scanned, std::string_view imported);

// `parts` are the texts that are compared.
void MergeDescription(LvDescription&& scanned, LvDescription& imported, LvTextPart parts);

// The parts of an execution description stay or go together.
void MergeAusfDescriptions(std::vector<LvDescription>&& scanned, std::vector<LvDescription>& imported);

// The preamble of the scanned text stands for all preliminary remarks of the header and the text of its order data.
void MergeVorbemerkung(LvText&& scanned, CVunLvHeader& header);
