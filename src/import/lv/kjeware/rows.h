// The texts that the partner database import sends: connection string and selects, and the rows that come back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/lv/kjeware/odbc.h"

// The values of one row, fetched as text by their position in the column list that the select was built from, so
// that the order of the select and the order of reading cannot differ.
class KjeRow {
public:
    explicit KjeRow(std::vector<std::string_view> columns) : m_columns(std::move(columns)) {}

    // select <columns> from <table> [where <filter> = ?] [order by <order>]
    std::string Select(std::string_view table, std::string_view filter, std::string_view order = {}) const;
    bool Read(odbc::Statement& statement);
    // The value of a column of the list.
    const chain& operator[](std::string_view column) const;

private:
    std::vector<std::string_view> m_columns;
    std::vector<chain> m_values;
};

// Executes the select of the row and reads its first row. A failure has been shown; no row is shown as
// "Keine Daten gefunden" when asked for.
odbc::Result KjeSelectFirstRow(const odbc::Connection& connection, KjeRow& row, std::string_view table,
                               std::string_view filter, int id, bool showNoData);
// The message for a select without a row.
void KjeShowNoData(const odbc::Statement& statement);

// A value that holds a character with a meaning in a connection string, or blanks at its edges, goes in braces,
// with "}" doubled, so that it cannot add a key: a password "x;DRIVER=/a.so" stays a password.
std::string OdbcConnectionValue(std::string_view value);

// The partner's driver name stays; the keyword of the server depends on the driver: SERVER, DBQ, Database.
std::string KjeConnectionString(std::string_view user, std::string_view password, std::string_view serverKey,
                                std::string_view server);
