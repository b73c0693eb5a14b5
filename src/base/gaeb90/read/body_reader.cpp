#include "base/gaeb90/read/body_reader.h"

namespace gaeb90 {
namespace {

using enum RecordType;
using Fault = VunLvGaebFault;
using Kind = VunLvGaebKind;

bool IsOneOf(RecordType type, std::initializer_list<RecordType> types) {
    return std::ranges::find(types, type) != types.end();
}

bool IsPrice(RecordType type) {
    return type == Estimate || type == Price;
}

bool EndsPosition(RecordType type) {
    return IsOneOf(
        type, {Los, Group, Hint, Position, SubDescription, GroupEnd, GroupSums, LosEnd, Execution, ExecutionText, End});
}

// A skipped level, which is blank, differs from one that the OZ does not reach.
bool SamePart(std::string_view a, std::string_view b) {
    return a.empty() == b.empty() && WithoutTrailingBlanks(a) == WithoutTrailingBlanks(b);
}

}  // namespace

BodyReader::BodyReader(Source& source, const Head& head)
    : m_source(source),
      m_records(source.Records()),
      m_scheme(head.scheme),
      m_groupEnds(source),
      m_element(source),
      m_firstBody(head.firstBodyRecord),
      m_next(m_firstBody),
      m_elementStart(m_firstBody) {}

// The walk looks ahead but never back, and an element owns what it has read: the records before the last element go.
VunLvGaebResult BodyReader::Next(VunLvGaebPos& pos) {
    m_source.LetGo(m_firstBody, std::exchange(m_elementStart, m_next));
    m_source.Reporter().Reset();
    m_element.Clear();
    while (m_element.pos.kind == Kind::None && !AtEnd()) {
        Dispatch(m_records[m_next++]);
    }
    const bool found = m_element.pos.kind != Kind::None;
    Finish();
    pos = std::move(m_element.pos);  // Clear() begins the next element anew
    if (m_source.Reporter().Stopped()) {
        return VunLvGaebResult::Stopped;
    }
    return found ? VunLvGaebResult::Ok : VunLvGaebResult::End;
}

void BodyReader::Dispatch(const Record& record) {
    if (IsOneOf(record.type, {Group, Position, Estimate, Price}) && InferGroup(record)) {
        --m_next;
        return;
    }
    switch (record.type) {
        case Los: ReadLos(record); break;
        case Group: ReadGroup(record); break;
        case Position: ReadPosition(record); break;
        case Estimate:
        case Price: ReadPriceOnly(record); break;
        case Hint: ReadHint(record, Kind::Hint); break;
        case ExecutionText: ReadHint(record, Kind::ExecutionText); break;
        case SubDescription: ReadSubDescription(record); break;
        case Execution: ReadExecution(record); break;
        case GroupEnd:
        case GroupSums: LeaveGroup(record); break;
        case LosEnd: m_losNumber.Empty(); break;
        default: break;
    }
}

void BodyReader::ReadLos(const Record& record) {
    m_element.pos.kind = Kind::Los;
    m_element.ReadLos(record);
    m_losNumber = m_element.pos.losNumber;
    m_lastOz.Empty();
    m_depth = 1;
    if (m_losNumber.IsEmpty()) {
        return;
    }
    ReadAdjoining({});
    std::size_t ahead = m_next;
    const Record* end = FindAhead({LosEnd, Los, End}, ahead);
    if (end && end->type == LosEnd) {
        m_element.ReadLosEnd(*end);
    } else {
        m_source.Reporter().Report(Fault::NoLosEnd, record, kLosNumber, m_losNumber);
    }
}

void BodyReader::ReadGroup(const Record& record) {
    m_element.ReadGroup(record);
    EnterOz(Kind::Group);
    ReadAdjoining({GroupTitle});
    const GroupEnds::Match match = m_groupEnds.FindEnd(record, m_element.pos.oz);
    if (!match.end) {
        m_source.Reporter().Report(Fault::NoGroupEnd, record, kOz, m_element.pos.oz);
        return;
    }
    m_element.pos.read.Add(VunLvGaebRead::GroupEnd);
    if (match.sums) {
        m_element.ReadGroupSums(*match.sums);
    }
}

void BodyReader::ReadPosition(const Record& record) {
    VunLvGaebPos& pos = m_element.pos;
    m_element.ReadPosition(record);
    if (pos.positionKind == 'H') {
        EnterOz(Kind::Hint);
        pos.read.Remove(VunLvGaebRead::Position);
        pos.read.Add(VunLvGaebRead::Hint);
        PlaceBesideNextPosition();
        ReadAdjoining({ShortText, LongText});
        return;
    }
    EnterOz(Kind::Position);
    ReadRestOfPosition({Estimate, Price, ShortText, LongText, PartialQuantity, Reference, Shares});
}

// A bid (data kind 84) repeats nothing of the tender but the OZs.
void BodyReader::ReadPriceOnly(const Record& record) {
    m_element.ReadDetail(record);
    EnterOz(Kind::Position);
    ReadRestOfPosition({LongText, Shares});
}

void BodyReader::ReadHint(const Record& record, Kind kind) {
    m_element.pos.kind = kind;
    m_element.ReadHint(record);
    PlaceBesideNextPosition();
    ReadAdjoining({ShortText, LongText});
}

void BodyReader::ReadSubDescription(const Record& record) {
    m_element.pos.kind = Kind::SubDescription;
    m_element.pos.oz = m_positionOz;
    m_element.ReadSubDescription(record);
    ReadAdjoining({ShortText, LongText, Reference});
}

void BodyReader::ReadExecution(const Record& record) {
    m_element.pos.kind = Kind::Execution;
    m_element.ReadExecution(record);
    PlaceBesideNextPosition();
    ReadAdjoining({});
}

void BodyReader::LeaveGroup(const Record& record) {
    const FieldReader fields = m_source.Take(record);
    const chain oz = m_source.OzOf(record);
    if (!oz.IsEmpty()) {
        m_depth = m_scheme.PartsOf(oz);
    } else if (record.type == GroupEnd) {
        fields.Report(Fault::NoOz, kOz);
        m_depth = std::max(m_depth - 1, 1);
    }
}

// Delivers the first group that the record's OZ lies in but that no record 11 has opened.
bool BodyReader::InferGroup(const Record& record) {
    const chain oz = m_source.OzOf(record);
    const int parents = std::min(m_scheme.PartsOf(oz) - 1, m_scheme.GroupLevels());
    int level = 0;
    while (level < parents && SamePart(m_scheme.Part(oz, level), m_scheme.Part(m_lastOz, level))) {
        ++level;
    }
    if (level >= parents) {
        return false;
    }
    m_element.pos.oz = oz.View().substr(0, m_scheme.Length(level + 1));
    const bool isSkipped = IsBlank(m_scheme.Part(oz, level));
    const Record* sums = isSkipped ? nullptr : m_groupEnds.FindSums(record, WithoutTrailingBlanks(m_element.pos.oz));
    EnterOz(sums ? Kind::Group : Kind::InferredGroup);
    if (sums) {
        m_element.ReadGroupSums(*sums);
    }
    return true;
}

void BodyReader::EnterOz(Kind kind) {
    m_element.pos.kind = kind;
    m_lastOz = m_element.pos.oz;
    m_depth = std::max(m_scheme.PartsOf(m_lastOz), 1);
    if (kind == Kind::Position) {
        m_positionOz = m_lastOz;
    }
}

// Takes records of these types, and private ones, as long as they follow one another.
void BodyReader::ReadAdjoining(Types details) {
    while (!AtEnd() && (IsOneOf(m_records[m_next].type, details) || IsPrivate(m_records[m_next].type))) {
        m_element.ReadDetail(m_records[m_next++]);
    }
}

// Unlike other elements, a position reaches across records that mean nothing to it.
void BodyReader::ReadRestOfPosition(Types details) {
    for (; !AtEnd(); ++m_next) {
        const Record& record = m_records[m_next];
        if (EndsPosition(record.type) || (IsPrice(record.type) && m_element.HasPrice())) {
            return;
        }
        if (IsOneOf(record.type, details) || IsPrivate(record.type)) {
            m_element.ReadDetail(record);
        }
    }
}

// A text has no OZ to tell its level: in front of a position it is on that position's level.
void BodyReader::PlaceBesideNextPosition() {
    m_nextLandmark = std::max(m_nextLandmark, m_next);
    const Record* next = FindAhead({Position, Estimate, Price, Group, GroupEnd, LosEnd, End}, m_nextLandmark);
    if (next && (next->type == Position || IsPrice(next->type))) {
        m_depth = m_scheme.GroupLevels() + 1;
    }
}

const Record* BodyReader::FindAhead(Types types, std::size_t& at) const {
    while (at < m_records.size() && !IsOneOf(m_records[at].type, types)) {
        ++at;
    }
    return at < m_records.size() ? &m_records[at] : nullptr;
}

void BodyReader::Finish() {
    VunLvGaebPos& pos = m_element.pos;
    const int parts = m_scheme.PartsOf(pos.oz);
    for (int i = 0; i < parts; ++i) {
        const std::string_view part = m_scheme.Part(pos.oz, i);
        if (i < m_scheme.GroupLevels() && IsBlank(part)) {
            std::fill_n(pos.oz.Str().data() + m_scheme.Length(i), part.size(), '_');
        }
        pos.dottedOz << (i > 0 ? "." : "") << part;
    }
    pos.losNumber = m_losNumber;
    pos.depth = std::min(m_depth, m_scheme.GroupLevels() + 1);
    pos.shortTextLines = static_cast<int>(m_element.shortText.size());
    pos.longTextLines = static_cast<int>(m_element.longText.size());
    pos.quantityRows = static_cast<int>(m_element.quantities.size());
    if (m_next > 0) {
        pos.progress = static_cast<int>(m_records[m_next - 1].lineNumber * 100LL / m_source.LineCount());
    }
    if (pos.kind == Kind::Group || pos.kind == Kind::InferredGroup) {
        ++m_depth;
    }
}

}  // namespace gaeb90
