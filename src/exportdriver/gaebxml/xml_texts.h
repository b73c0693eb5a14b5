// The messages of the GAEB DA XML exporter.
#pragma once

#include "base/text_table.h"

namespace GaebXmlExportMsg {
constexpr TextId PhaseIsNoAward{9723};            // phase
constexpr TextId ReferencedPositionMissing{9781};  // OZ, referenced OZ
constexpr TextId ReferencedDescriptionMissing{9782};  // OZ, number
constexpr TextId NoGroupForOz{9783};              // OZ, level
constexpr TextId NoGroupForNote{9784};            // level
constexpr TextId NoGroupForDescription{9785};     // level
constexpr TextId SeveralBidderComments{9786};     // OZ
}  // namespace GaebXmlExportMsg
