// Reads the checked fields of one record. A faulty field is reported and gives its normal value.
#pragma once

#include "base/gaeb90/read/fault_reporter.h"
#include "base/gaeb90/read/record.h"

namespace gaeb90 {

class FieldReader {
public:
    FieldReader(const Record& record, FaultReporter& reporter) : m_record(record), m_reporter(reporter) {}

    double Number(const NumberColumns& at) const;
    int Integer(Columns at) const;
    int Digit(int column, int highest) const;
    bool Flag(int column) const;
    char Mark(const MarkColumn& at) const;

    template <class Owner, std::size_t N>
    void ReadNumbers(const NumberField<Owner> (&fields)[N], Owner& owner) const {
        for (const NumberField<Owner>& field : fields) {
            owner.*field.member = Number(field.at);
        }
    }

    // With the field as the offending text.
    void Report(VunLvGaebFault fault, Columns at) const { m_reporter.Report(fault, m_record, at, m_record.Text(at)); }

private:
    const Record& m_record;
    FaultReporter& m_reporter;
};

}  // namespace gaeb90
