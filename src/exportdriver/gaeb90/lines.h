// Cuts texts, catalogue references and user attributes into the lines of a GAEB 90 file.
#pragma once

#include <vector>

#include "base/gaeb90/records.h"
#include "lvmodel/driver/driver.h"
#include "lvmodel/objects/description.h"

// The most characters in a line of each kind of text.
constexpr int kGaeb90ShortTextWidth = 70;
constexpr int kGaeb90LongTextWidth = 55;
constexpr int kGaeb90TitleWidth = 40;
constexpr int kGaeb90RemarkWidth = 72;

constexpr int kGaeb90TitleLines = 9;

using Gaeb90TextLines = std::vector<VunLvGaebTextLine>;

// One part of a text, wrapped at `width`. A completion takes lines of its own, which carry its number and party.
// Adds to `formatting` what of the text's formatting the lines have no place for.
Gaeb90TextLines BuildGaeb90TextLines(CVunLvDriver& driver, const LvText& text, LvTextContext context, LvTextPart part,
                                     std::size_t width, richtext::Formatting* formatting = nullptr);

// The private records (79) that stand for a reference to the STLB-Bau catalogue.
std::vector<chain> BuildGaeb90StlbLines(const LvDescriptionStamp& stamp);

// The private records of a user attribute: 71 with a label, or the type that its name "ZA70" to "ZA89" asks for.
std::vector<chain> BuildGaeb90PrivateLines(const LvUserAttribute& attribute);
