// One element of the LV as it is read, and the reading of each record that contributes to it.
#pragma once

#include <vector>

#include "base/gaeb90/read/source.h"

namespace gaeb90 {

class Element {
public:
    explicit Element(Source& source) : m_source(source) {}

    void Clear();

    // The records that start an element.
    void ReadLos(const Record& record);
    void ReadGroup(const Record& record);
    void ReadPosition(const Record& record);
    void ReadHint(const Record& record);
    void ReadSubDescription(const Record& record);
    void ReadExecution(const Record& record);

    // Any record that follows the start. A price may also start a position.
    void ReadDetail(const Record& record);

    void ReadLosEnd(const Record& record);
    void ReadGroupSums(const Record& record);

    bool HasPrice() const { return pos.read.Has(VunLvGaebRead::Estimate) || pos.read.Has(VunLvGaebRead::Price); }

    VunLvGaebPos pos;
    std::vector<VunLvGaebTextLine> shortText;
    std::vector<VunLvGaebTextLine> longText;
    std::vector<VunLvGaebMengen> quantities;
    std::vector<const Record*> privateLines;

private:
    FieldReader Take(const Record& record, VunLvGaebRead flag);
    bool TakeOnce(const Record& record, VunLvGaebRead flag);
    FieldReader Fields(const Record& record) const { return {record, m_source.Reporter()}; }

    chain RequiredOz(const Record& record);
    void ReadQuantity(const Record& record, const QuantityColumns& at);
    void ReadDescription(const Record& record, const DescriptionColumns& at);
    void ReadPrice(const Record& record);
    void ReadShortText(const Record& record);
    void ReadLongText(const Record& record);
    void ReadPartialQuantity(const Record& record);
    void ReadReference(const Record& record);
    void ReadShares(const Record& record);
    void ReadForeignOz(const Record& record);

    Source& m_source;
};

}  // namespace gaeb90
