/*
 * Wraps the ODBC handles for environment, connection and statement behind two classes and turns
 * diagnostic records into messages. A connection goes through Allocate, then Connect; a Statement
 * then takes its handle from it, and Execute, Fetch and GetText follow in that order. A failed
 * step reports through ShowDiagnostics before it returns, except in Allocate. Text goes in and
 * comes out as UTF-16 and is converted here to and from the ANSI strings that the callers use.
 */
#include "import/lv/kjeware/odbc.h"

#include <sql.h>
#include <sqlext.h>

#include <array>

#include "base/messages.h"
#include "platform/os/code_page.h"

namespace odbc {

namespace {

// The casts between char16_t and SQLWCHAR below rely on this; where SQLWCHAR has four bytes, the
// build stops here.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));

// SQL_SUCCESS_WITH_INFO has to count as success: SQLGetData returns it for each piece that was cut
// to the buffer, and GetText goes on reading after it.
bool Succeeded(SQLRETURN result) {
    return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO;
}

std::u16string Wide(std::string_view ansi) {
    return AnsiToUtf16(ansi);
}

// The pointer holds only as long as the string lives and is not resized.
SQLWCHAR* WidePointer(std::u16string& text) {
    return reinterpret_cast<SQLWCHAR*>(text.data());
}

}  // namespace

void ShowDiagnostics(short handleType, void* handle, std::string_view module, std::string_view command,
                     std::string_view statementText) {
    if (!handle) {
        return;
    }
    // Diagnostic records count from 1, and the call stops succeeding once the number is past the
    // last one, which ends the loop.
    for (SQLSMALLINT record = 1;; ++record) {
        std::array<char16_t, 6> state{};
        std::array<char16_t, 512> text{};
        SQLINTEGER nativeError = 0;
        SQLSMALLINT length = 0;
        const SQLRETURN result =
            SQLGetDiagRecW(handleType, handle, record, reinterpret_cast<SQLWCHAR*>(state.data()), &nativeError,
                           reinterpret_cast<SQLWCHAR*>(text.data()), static_cast<SQLSMALLINT>(text.size()), &length);
        if (!Succeeded(result)) {
            return;
        }
        // The length reported is that of the full message, which can exceed the buffer: 700
        // becomes 511 here, the 512 places less the terminating zero. A negative length becomes 0.
        const std::size_t used = std::min<std::size_t>(std::max<SQLSMALLINT>(length, 0), text.size() - 1);
        std::string message = "Fehler " + Utf16ToAnsi(std::u16string_view(state.data())) + " (" +
                              std::to_string(nativeError) + ") beim Lesen des LVs aus der Datenbank:\n" +
                              Utf16ToAnsi(std::u16string_view(text.data(), used)) + "\nModul : " + std::string(module) +
                              "\nBefehl: " + std::string(command) + '\n';
        if (!statementText.empty()) {
            message += "SQL   : " + std::string(statementText);
        }
        VunMsgError(Msg::Verbatim, message);
    }
}

// Closing first keeps a second call from leaking the old handles. If only the connection handle
// fails, the environment stays until Close frees it.
bool Connection::Allocate() {
    Close();
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment))) {
        m_environment = nullptr;
        return false;
    }
    // The version has to be declared before a connection handle is requested, or the driver
    // manager refuses the request.
    SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_connection))) {
        m_connection = nullptr;
        return false;
    }
    return true;
}

bool Connection::Connect(std::string_view connectionString, std::string_view module) {
    std::u16string text = Wide(connectionString);
    std::array<SQLWCHAR, 1024> completed{};
    SQLSMALLINT length = 0;
    const SQLRETURN result =
        SQLDriverConnectW(m_connection, nullptr, WidePointer(text), static_cast<SQLSMALLINT>(text.size()),
                          completed.data(), static_cast<SQLSMALLINT>(completed.size()), &length, SQL_DRIVER_NOPROMPT);
    completed.fill(0);  // it may repeat the password
    text.assign(text.size(), u' ');
    m_connected = Succeeded(result);
    if (!m_connected) {
        ShowDiagnostics(SQL_HANDLE_DBC, m_connection, module, "SQLDriverConnect");
    }
    return m_connected;
}

// ODBC prescribes this order: disconnect, free the connection, then the environment. The handles
// are null afterwards, so the destructor may follow an explicit Close.
void Connection::Close() {
    if (m_connection) {
        if (m_connected) {
            SQLDisconnect(m_connection);
        }
        SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
    }
    if (m_environment) {
        SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
    }
    m_connection = m_environment = nullptr;
    m_connected = false;
}

// The connection is kept by reference and SQLDisconnect drops its statements, so a Statement must
// be gone before its connection is closed.
Statement::Statement(const Connection& connection, std::string_view module)
    : m_connection(connection), m_module(module) {
    if (!connection.Handle() || !Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, connection.Handle(), &m_statement))) {
        m_statement = nullptr;
        // Without a statement handle, the reason for the failure can only be asked of the
        // connection.
        ShowDiagnostics(SQL_HANDLE_DBC, connection.Handle(), module, "SQLAllocStmt");
    }
}

Statement::~Statement() {
    if (m_statement) {
        SQLFreeHandle(SQL_HANDLE_STMT, m_statement);
    }
}

// For display only: "ID = ?" with the id 17 is shown as "ID = 17". Only the first marker is
// replaced.
std::string Statement::ShownText() const {
    std::string shown = m_text;
    if (const std::size_t marker = shown.find('?'); m_id && marker != shown.npos) {
        shown.replace(marker, 1, std::to_string(*m_id));
    }
    return shown;
}

void Statement::ShowError(std::string_view command) const {
    ShowDiagnostics(SQL_HANDLE_STMT, m_statement, m_module, command, ShownText());
}

bool Statement::Execute(std::string_view text, std::optional<int> id) {
    // Text and id are stored before anything can fail, because ShowError quotes them.
    m_text = text;
    m_id = id;
    if (!m_statement) {
        return false;
    }
    if (id) {
        // The driver reads the bound value through its address during execution, so it lives in a
        // member and not in a local variable.
        m_boundId = *id;
        const SQLRETURN bound =
            SQLBindParameter(m_statement, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &m_boundId, 0, nullptr);
        if (!Succeeded(bound)) {
            ShowError("SQLBindParameter");
            return false;
        }
    }
    std::u16string wide = Wide(text);
    const SQLRETURN result = SQLExecDirectW(m_statement, WidePointer(wide), static_cast<SQLINTEGER>(wide.size()));
    // SQL_NO_DATA is how ODBC 3 reports a statement that affected no rows, which is no error.
    if (!Succeeded(result) && result != SQL_NO_DATA) {
        ShowError("SQLExecDirect");
        return false;
    }
    return true;
}

Result Statement::Fetch() {
    const SQLRETURN result = SQLFetch(m_statement);
    if (result == SQL_NO_DATA) {
        return Result::NoData;
    }
    if (!Succeeded(result)) {
        ShowError("SQLFetch");
        return Result::Failed;
    }
    return Result::Ok;
}

bool Statement::GetText(int column, chain& value) {
    constexpr std::size_t kBufferBytes = 4096;
    std::array<char16_t, kBufferBytes / sizeof(char16_t)> buffer{};
    std::u16string wide;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN result = SQLGetData(m_statement, static_cast<SQLUSMALLINT>(column), SQL_C_WCHAR, buffer.data(),
                                            kBufferBytes, &indicator);
        if (result == SQL_NO_DATA) {
            break;  // all pieces taken
        }
        if (!Succeeded(result)) {
            ShowError("SQLGetData");
            return false;
        }
        // The null mark is a negative indicator, so it has to be caught before the indicator is
        // used as a length.
        if (indicator == SQL_NULL_DATA) {
            break;
        }
        // The terminating zero takes the last place of a piece that did not fit.
        const std::size_t room = buffer.size() - 1;
        // The indicator gives the bytes left before this call. With 5000 characters it is 10000,
        // then 5906, then 1812: two pieces of 2047 characters are taken, and the last 906 fit.
        // SQL_NO_TOTAL means the driver cannot tell, so the piece counts as full.
        const bool whole = indicator != SQL_NO_TOTAL && static_cast<std::size_t>(indicator) / 2 <= room;
        wide.append(buffer.data(), whole ? static_cast<std::size_t>(indicator) / 2 : room);
        if (whole) {
            break;
        }
    }
    // Converting only the joined text keeps a surrogate pair intact when its halves arrive in
    // different pieces.
    value = chain(Utf16ToAnsi(wide));
    return true;
}

}  // namespace odbc
