#include "formatdb/records/converter.h"

#include "formatdb/format_db.h"
#include "formatdb/import_formats.h"
#include "scanline/form_record.h"

bool CKavroDbKonverter::Convert() {
    if (m_version != 1 && m_version != 2) {
        return false;
    }
    const int countBefore = m_database.GetCount();
    ReviseFormats();
    // An empty database gets no import formats; the first import adds the one it needs.
    const bool isEmpty = (m_version == 1 ? m_database.GetCount() : countBefore) == 0;
    return isEmpty || (AddImportFormat(true) && AddImportFormat(false));
}

void CKavroDbKonverter::ReviseFormats() {
    ScanFormRecord format;
    for (bool found = m_database.ReadFirst(); m_database.GetIf(found, format);) {
        const std::string_view name = format.name;
        if (name == ImportFormatName(true) || name == ImportFormatName(false)) {
            found = m_database.Delete() && m_database.Seek();
            continue;
        }
        if (m_version == 1) {
            format.ConvertFixedKinds();
            m_database.UpdateFormat(format);
        }
        found = m_database.ReadNext();
    }
}

bool CKavroDbKonverter::AddImportFormat(bool withPrices) {
    ScanFormRecord format;
    FillImportFormat(format, withPrices);
    // The user's own format may have the name in another spelling; it must not lock them out of the database.
    return m_database.ReadFormat(format) || m_database.InsertFormat(format);
}
