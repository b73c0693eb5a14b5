#include "exportdriver/protocol/field_cuts.h"

#include <algorithm>

void FieldCuts::Add(std::string_view label, std::size_t number, std::string_view oz) {
    auto field = std::ranges::find(m_fields, label, [](const Field& each) { return each.label.View(); });
    if (field == m_fields.end()) {
        field = m_fields.insert(m_fields.end(), Field{.label = chain(label)});
    } else if (field->last == number) {
        return;  // one position cut twice in the same field, as in two lines of an address
    }
    field->positions.Add(number, oz);
    field->last = number;
}

std::vector<chain> FieldCuts::Texts() const {
    std::vector<chain> texts;
    for (const Field& field : m_fields) {
        texts.push_back(chain(field.label) << ": " << field.positions.Text());
    }
    return texts;
}
