// Turns the sequence of an LV's elements into the nesting of a GAEB 90 file: keeps the open Los and groups, and
// ends each of them, with its sums, when something begins that lies outside it.
#pragma once

#include <array>

#include "base/gaeb90/write/record_writer.h"

namespace gaeb90 {

class StructureWriter {
public:
    StructureWriter(Output& output, VunLvGaebHeader header, bool longOz)
        : m_output(output), m_scheme(header.mask), m_records(output, std::move(header), longOz) {}

    void WriteHead(std::span<const VunLvGaebParagraph> regulations, const Attachments& attached) {
        m_records.WriteHead(regulations, attached);
    }
    void Write(const VunLvGaebPos& element, const Attachments& attached);
    void WriteEnd(std::span<const VunLvGaebParagraph> regulations);

private:
    // Its name is empty when nothing is open, or nothing was written for it.
    struct Open {
        chain name;
        VunLvGaebSums sums;
        double computed = 0;  // what its positions and inner groups add up to
    };

    chain OzOf(const VunLvGaebPos& element) const;
    void WriteGroup(const VunLvGaebPos& group, const Attachments& attached);
    void WritePosition(const VunLvGaebPos& position, const Attachments& attached);
    int ParentLevel(std::string_view oz, int level) const;
    void CloseGroups(int fromLevel);
    void CloseLos();
    // The sums as given, or, where the file needs them and none were given, the total computed.
    VunLvGaebSums SumsOf(const Open& open) const;
    // Where a position or a group that ends adds its total: the innermost of the open groups, the Los, the LV.
    double& InnermostComputed();

    Output& m_output;
    OzScheme m_scheme;
    RecordWriter m_records;
    Open m_los;
    std::array<Open, kVunLvGaebMaskParts> m_groups;  // [0] is the first level
    double m_lvComputed = 0;
};

}  // namespace gaeb90
