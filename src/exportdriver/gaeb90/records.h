// Which value of an LV object goes into which field of the GAEB 90 writer's records. Texts are not their business.
#pragma once

#include "base/gaeb90/records.h"
#include "lvmodel/objects/objects.h"

constexpr int kLosNumberWidth = 2;

// How an LV is written.
struct Gaeb90RecordOptions {
    bool withPrices = false;
    bool isCostEstimate = false;   // its price records have no discount
    bool keepUnderscores = false;  // a level of nothing but '_' is a name, not an omitted level
    bool withLose = false;         // the first level of the mask numbers Lose, which have records of their own
};

VunLvGaebHeader MakeGaeb90Header(const CVunLvHeader& header, const Gaeb90RecordOptions& options);
VunLvGaebPos MakeGaeb90Group(const CVunLvGruppe& group, const LvOzMask& mask, const Gaeb90RecordOptions& options);
VunLvGaebPos MakeGaeb90Position(const CVunLvPosition& position, const Gaeb90RecordOptions& options);
VunLvGaebPos MakeGaeb90Surcharge(const CVunLvZuschlagsPosition& position, const Gaeb90RecordOptions& options);
VunLvGaebPos MakeGaeb90SubDescription(const CVunLvUB& subDescription);
VunLvGaebMengen MakeGaeb90Quantity(const LvTeilMenge& part, const CVunLvPosition& position);

// Whether the assignment number (three digits for the set of alternatives, one for the member) holds its kind's
// numbers.
bool Gaeb90HoldsAssignment(const LvAusfArt& art);

// DD.MM.YY; empty for the empty date.
chain Gaeb90DateText(const LvDateTime& date);
