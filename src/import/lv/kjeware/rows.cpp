#include "import/lv/kjeware/rows.h"

#include <algorithm>

#include "base/messages.h"

std::string KjeRow::Select(std::string_view table, std::string_view filter, std::string_view order) const {
    std::string text = "select ";
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        text.append(i > 0 ? ", " : "").append(m_columns[i]);
    }
    text.append(" from ").append(table);
    if (!filter.empty()) {
        text.append(" where ").append(filter).append(" = ?");
    }
    if (!order.empty()) {
        text.append(" order by ").append(order);
    }
    return text;
}

bool KjeRow::Read(odbc::Statement& statement) {
    m_values.assign(m_columns.size(), {});
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (!statement.GetText(static_cast<int>(i) + 1, m_values[i])) {
            return false;
        }
    }
    return true;
}

const chain& KjeRow::operator[](std::string_view column) const {
    static const chain kNone;
    const auto found = std::ranges::find(m_columns, column);
    const auto index = static_cast<std::size_t>(found - m_columns.begin());
    return index < m_values.size() ? m_values[index] : kNone;
}

odbc::Result KjeSelectFirstRow(const odbc::Connection& connection, KjeRow& row, std::string_view table,
                               std::string_view filter, int id, bool showNoData) {
    odbc::Statement statement(connection, "SqlExecSelectAndFetch");
    if (!statement.IsValid() || !statement.Execute(row.Select(table, filter), id)) {
        return odbc::Result::Failed;
    }
    const odbc::Result fetched = statement.Fetch();
    if (fetched == odbc::Result::NoData && showNoData) {
        KjeShowNoData(statement);
    }
    if (fetched != odbc::Result::Ok) {
        return fetched;
    }
    return row.Read(statement) ? odbc::Result::Ok : odbc::Result::Failed;
}

void KjeShowNoData(const odbc::Statement& statement) {
    VunMsgError(Msg::Verbatim, "Keine Daten gefunden zum SQL-Befehl \n\"" + statement.ShownText() + '"');
}

std::string OdbcConnectionValue(std::string_view value) {
    constexpr std::string_view kSpecial = "[]{}(),;?*=!@";
    const bool plain =
        value.find_first_of(kSpecial) == value.npos && (value.empty() || (value.front() != ' ' && value.back() != ' '));
    if (plain) {
        return std::string(value);
    }
    std::string braced = "{";
    for (const char c : value) {
        braced += c;
        if (c == '}') {
            braced += '}';
        }
    }
    return braced + '}';
}

std::string KjeConnectionString(std::string_view user, std::string_view password, std::string_view serverKey,
                                std::string_view server) {
    std::string text = "DRIVER={Microsoft ODBC for Oracle};";
    const auto add = [&](std::string_view key, std::string_view value) {
        if (!value.empty()) {
            text.append(key).append("=").append(OdbcConnectionValue(value)).append(";");
        }
    };
    add("UID", user);
    add("PWD", password);
    add(serverKey, server);
    return text;
}
