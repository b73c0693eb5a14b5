// The texts of positions that an export cuts to the widths of its fields, named once for each field.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "lvmodel/driver/position_list.h"

class FieldCuts {
public:
    // `label` names the field with its width, as "ArtNo (15 Zeichen)"; `number` counts the positions of the export in
    // their order.
    void Add(std::string_view label, std::size_t number, std::string_view oz);

    bool IsEmpty() const { return m_fields.empty(); }
    // "ArtNo (15 Zeichen): 01.0010 bis 01.0030" for each field, in the order of their first cut.
    std::vector<chain> Texts() const;

private:
    struct Field {
        chain label;
        PositionList positions;
        std::size_t last = 0;  // the number of the last position in `positions`
    };
    std::vector<Field> m_fields;
};
