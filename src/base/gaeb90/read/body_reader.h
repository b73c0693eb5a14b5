// Walks the body of a GAEB 90 file: decides which records make up the next element, and where it stands in the LV.
#pragma once

#include <initializer_list>

#include "base/gaeb90/read/element.h"
#include "base/gaeb90/read/group_ends.h"
#include "base/gaeb90/read/head_reader.h"

namespace gaeb90 {

class BodyReader {
public:
    BodyReader(Source& source, const Head& head);

    VunLvGaebResult Next(VunLvGaebPos& pos);
    const Element& Current() const { return m_element; }

private:
    using Types = std::initializer_list<RecordType>;

    void Dispatch(const Record& record);
    void ReadLos(const Record& record);
    void ReadGroup(const Record& record);
    void ReadPosition(const Record& record);
    void ReadPriceOnly(const Record& record);
    void ReadHint(const Record& record, VunLvGaebKind kind);
    void ReadSubDescription(const Record& record);
    void ReadExecution(const Record& record);
    void LeaveGroup(const Record& record);
    bool InferGroup(const Record& record);
    void EnterOz(VunLvGaebKind kind);

    void ReadAdjoining(Types details);
    void ReadRestOfPosition(Types details);
    void PlaceBesideNextPosition();
    const Record* FindAhead(Types types, std::size_t& at) const;

    void Finish();

    bool AtEnd() const { return m_next == m_records.size() || m_source.Reporter().Stopped(); }

    Source& m_source;
    std::span<const Record> m_records;
    const OzScheme& m_scheme;
    GroupEnds m_groupEnds;
    Element m_element;

    const std::size_t m_firstBody;
    std::size_t m_next;
    std::size_t m_elementStart;      // the first record that the last element looked at
    std::size_t m_nextLandmark = 0;  // where PlaceBesideNextPosition last stopped looking
    int m_depth = 1;
    chain m_lastOz;  // of the last group or position
    chain m_positionOz;
    chain m_losNumber;
};

}  // namespace gaeb90
