// The fields of a QVO record and what is read from them: its number, dates, times, OZ and numbers.
#include <algorithm>

#include "base/texts/texts.h"
#include "import/scan/qvo/qvo_import_driver.h"
#include "import/scan/scan_import_texts.h"
#include "lvmodel/values/oz_value.h"

int CQvoLine::GetRecordNumber() const {
    // Only a letter with up to two digits has a number: the readers of "P25" and its kind take the record by its type,
    // and one that only ends in those digits would be handed back to them for ever.
    const std::string_view digits = GetType().View().substr(std::min(GetType().View().size(), std::size_t{1}));
    if (digits.size() > 2 || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return digits.empty() ? 0 : chain(digits).ToInt();
}

chain CQvoLine::GetDate(int index) const {
    const chain& field = GetField(index);
    return field.Len() == 8 ? field.Left(2) + '.' + field.Mid(2, 2) + '.' + field.Mid(4) : chain();
}

chain CQvoLine::GetTime(int index) const {
    const chain& field = GetField(index);
    return field.Len() == 4 ? field.Left(2) + ':' + field.Mid(2) : chain();
}

void CQvoImportDriver::TakeOz(ScanImpItem& item, const CQvoLine& record, int field) const {
    const chain& oz = record.GetField(field);
    if (oz.IsEmpty() || m_sourceType == DocTypeCode::Onorm) {
        item.oz = FormatOz(record.GetField(1));
        item.oenormOz = oz;
    } else {
        item.oz = oz;
    }
}

chain CQvoImportDriver::FormatOz(std::string_view raw) const {
    return LvOzValue::FromTextAndMask(raw, m_ozMask).formatted;
}

LvDateTime CQvoImportDriver::GetDateOrWarn(const CQvoLine& record, int field) {
    LvDateTime date;
    if (!record.IsFieldEmpty(field) && !date.Parse(record.GetDate(field))) {
        AddMessage(
            VunResChainArgGet(QvoMsg::InvalidCharacters, chain(m_file.GetPosition()), record.GetField(field), "Datum"));
    }
    return date;
}

LvNumber CQvoImportDriver::GetNumberOrWarn(const CQvoLine& record, int field, int decimals) {
    double value = 0;
    switch (record.GetNumber(field, decimals, value)) {
        case CsvNumber::Valid: return LvNumber(value);
        case CsvNumber::Empty: return {};
        case CsvNumber::Invalid: break;
    }
    AddMessage(
        VunResChainArgGet(QvoMsg::InvalidCharacters, chain(m_file.GetPosition()), record.GetField(field), "Zahl"));
    return {};
}
