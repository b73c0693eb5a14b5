// The documents between a contractor and the trade (`Bestellung`, data kinds 93 to 97).
#pragma once

#include "exportdriver/gaeb2000/write_context.h"
#include "lvmodel/objects/header.h"
#include "lvmodel/objects/position.h"
#include "platform/gaeb/gaeb_node.h"

namespace gaeb2000_export {

// An order is a flat list of numbered articles.
class OrderWriter {
public:
    // Writes the head. The header must have its order data.
    OrderWriter(const WriteContext& context, GaebNode root, const CVunLvHeader& header);

    // Passes over a position without order data.
    void Write(const CVunLvPosition& position);

private:
    int NextNumber(const CVunLvPosition& position);

    const WriteContext& m_context;
    GaebNode m_order;
    bool m_ozIsNumber;
    int m_count = 0;
};

}  // namespace gaeb2000_export
