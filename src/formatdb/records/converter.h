// Brings a format database of version 1 or 2 up to date.
#pragma once

class CKavroDbFormat;

class CKavroDbKonverter {
public:
    CKavroDbKonverter(CKavroDbFormat& database, int version) : m_database(database), m_version(version) {}

    // False for any other version.
    bool Convert();

private:
    void ReviseFormats();
    bool AddImportFormat(bool withPrices);

    CKavroDbFormat& m_database;
    int m_version;
};
