// The few calls of the ODBC driver manager that the partner database import makes, with the handles freed where
// they go out of scope. Texts cross the driver manager as UTF-16, so no driver's idea of a code page matters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/chain.h"

namespace odbc {

enum class Result { Ok, NoData, Failed };

// Environment and connection.
class Connection {
public:
    Connection() = default;
    ~Connection() { Close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // False when the driver manager gives no handles; nothing is shown then.
    bool Allocate();
    // Never prompts. A failure shows the diagnostics under the module name, never the connection string.
    bool Connect(std::string_view connectionString, std::string_view module);
    void Close();

    void* Handle() const { return m_connection; }

private:
    void* m_environment = nullptr;
    void* m_connection = nullptr;
    bool m_connected = false;
};

// One statement with at most one integer parameter, which is bound, never written into the text.
class Statement {
public:
    // Shows the connection's diagnostics under the module name when no handle can be allocated.
    Statement(const Connection& connection, std::string_view module);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool IsValid() const { return m_statement != nullptr; }
    // The text holds one "?" when an id is given. A failure shows the diagnostics.
    bool Execute(std::string_view text, std::optional<int> id = std::nullopt);
    // NoData after the last row; a failure shows the diagnostics.
    Result Fetch();
    // A column of the current row, 1-based, fetched in pieces until it is whole; NULL gives the empty text.
    // Letters that Windows-1252 lacks become the nearest one. A failure shows the diagnostics.
    bool GetText(int column, chain& value);

    // The text as it was executed, the bound id in place of its marker.
    std::string ShownText() const;

private:
    void ShowError(std::string_view command) const;

    void* m_statement = nullptr;
    const Connection& m_connection;
    std::string m_module;
    std::string m_text;
    std::optional<int> m_id;
    long m_boundId = 0;
};

// One message 9991 for each diagnostic record of the handle; nothing for a null handle.
void ShowDiagnostics(short handleType, void* handle, std::string_view module, std::string_view command,
                     std::string_view statementText = {});

}  // namespace odbc
