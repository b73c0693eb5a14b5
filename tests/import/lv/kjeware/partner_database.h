// A partner database in SQLite, reached over ODBC under the partner's driver name.
#pragma once

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/files.h"

namespace test {

// The driver manager reads odbcinst.ini once, so the folder is the same for every test of the process.
inline void UseSqliteForThePartnerDriver() {
    // Built before the lambda below runs, since the lambda writes into it. As a static it lasts
    // until the process ends, which the environment variable needs because it keeps pointing at
    // the folder.
    static const TempDir folder;
    static const bool done = [] {
        // The section name is the driver name that a connection string asks for; the Driver line
        // sends it to the SQLite library, given without a path so that the loader searches for it.
        WriteFile(folder / "odbcinst.ini", "[Microsoft ODBC for Oracle]\nDriver=libsqlite3odbc.so\n");
        // The last argument 1 replaces a value that the environment already holds.
        setenv("ODBCSYSINI", folder.Path().c_str(), 1);
        return true;
    }();
    (void)done;
}

// Keeps one SQLite connection open and fills the tables through it. Ids are counted here and not
// read back from the database: Text, Object, Group and Position return them, so that a test can
// pass a text's id on to Position or name a row in its own SQL.
class PartnerDatabase {
public:
    explicit PartnerDatabase(const std::filesystem::path& file) : m_file(file) {
        UseSqliteForThePartnerDriver();
        // Opening creates a file that does not exist yet. The tables are created without "if not
        // exists", so a file that already holds them makes the constructor throw.
        if (sqlite3_open(file.c_str(), &m_db) != SQLITE_OK) {
            throw std::runtime_error("cannot create " + file.string());
        }
        // One call runs the whole script. Object and Text insert into VUN_LV_OBJEKTE and
        // VUN_LV_LANGTEXT without a column list, so the number and order of columns in these two
        // must match their values.
        Exec(R"(
create table VUN_LV_HEADER (ID integer primary key, STATUS integer, LV_BEZ text, LV_DATUM text, PROJBEZ text,
  OZ_MASKE text, PROJNAME text, LV_SUMMEBRUTTO text, LV_SUMMENETTO text, AUFTRAGGEBER text, AUFTRAGNEHMER text,
  DATENART integer, ANZEPANTEILE integer, ZEITBEZ text, KURZLANG integer, UST text, WAEHRUNGK text, WAEHRUNGL text,
  NACHLASSPROZ text, NACHLASSABS text, SUMMENACHNL text, SUMMEPSCH text, KJE_TEXT text, LV_FORMAT integer,
  ERSTELLT_AM text, ORGDATEINAME text, TYP integer, EPANTEILBEZ1 text, EPANTEILBEZ2 text, EPANTEILBEZ3 text,
  EPANTEILBEZ4 text, EPANTEILBEZ5 text, EPANTEILBEZ6 text, WW_KUNDENNR text, WW_ANFRAGENR text, WW_ABGABE_BIS text,
  WW_ANGEBOTNR text, WW_PREISBINDUNG text, WW_VERSANDART text, WW_ANFRAGEART text);
create table VUN_LV_OBJEKTE (ID integer primary key, HEADERID integer, FOLGE integer, TYP text);
create table VUN_LV_GRUPPEN (OBJEKTID integer, OZ text, GRUPPENART integer, ZZGRUPPENNR integer, ZZLFDNR integer,
  NACHLASSPROZ text, NACHLASSABS text, SUMMENACHNL text, SUMMEPSCH text, ENTF integer, TEXTID integer, UST text,
  SUMMEBRUTTO text, SUMMENETTO text);
create table VUN_LV_HINWEIS (OBJEKTID integer, TEXTID integer);
create table VUN_LV_AUSFBESCH (OBJEKTID integer, AUSFNR text, AUSFBEZ text, TEXTID integer);
create table VUN_LV_POS (OBJEKTID integer, OZ text, EINHEIT text, MENGE text, TEXTID integer, EP text, ZEIT text,
  EPANTEIL1 text, EPANTEIL2 text, EPANTEIL3 text, EPANTEIL4 text, EPANTEIL5 text, EPANTEIL6 text,
  NACHLASSPROZ text, GB text, ZUSCHLAGART integer, GBZUSCHL text, ZUSCHLAG text, ZZGRUPPENR integer,
  ZZLFDNR integer, EPAUFGL integer, BEZUGOZ text, BEZUGAUSFNR text, ENTF integer, FRMENGE integer, BEZUSCHL integer,
  POSART integer, BEDARF integer, BIETFRMENGE text, BIETERTEXT text, WW_OZ text, WW_EAN text, WW_ARTNR text,
  WW_ARTNR_LIEF text, WW_LAGERWARE integer, WW_PREISBRUTTO text, WW_PREISNETTO text, WW_PREISBASIS text,
  WW_AME text, WW_KOMMENTAR text, ONRM_HERKUNFT text);
create table VUN_LV_UNTERBESCHREIBUNG (OBJEKTID integer, FRMENGE integer, UBNR text, TEXTID integer, MENGE text,
  EINHEIT text);
create table VUN_LV_VORBEMERKUNG (OBJEKTID integer, TEXTID integer);
create table VUN_LV_TEXT (ID integer primary key, STLNR text, LANGTEXTTA integer, LANGTEXTTB integer,
  LANGTEXTID integer, KURZTEXTTA integer, KURZTEXT text);
create table VUN_LV_LANGTEXT (ID integer, LFDNR integer, LANGTEXT text);
)");
    }
    ~PartnerDatabase() { sqlite3_close(m_db); }
    // A copy would hold the same handle and close it a second time.
    PartnerDatabase(const PartnerDatabase&) = delete;
    PartnerDatabase& operator=(const PartnerDatabase&) = delete;

    const std::filesystem::path& File() const { return m_file; }

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // Copied before the free, as SQLite owns the memory of the message.
            const std::string text = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(text + " in " + sql);
        }
    }

    // Gives the first column as text. Each row overwrites the one before it, so of several rows
    // the last counts; no row gives an empty string, and a null gives the word NULL.
    std::string Value(const std::string& select) {
        std::string value;
        sqlite3_exec(
            m_db, select.c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
                // Any other result would make SQLite stop after this row.
                return 0;
            },
            &value, nullptr);
        return value;
    }

    // Objects are numbered in the order they are added, and come in that order.
    int Object(int lv, char type) {
        // Counts before inserting, so ids start at 1 and run on across the LVs: the third object
        // gets ID 3 and FOLGE 30, whichever LV it belongs to.
        ++m_objects;
        Exec("insert into VUN_LV_OBJEKTE values (" + std::to_string(m_objects) + ", " + std::to_string(lv) + ", " +
             std::to_string(m_objects * 10) + ", '" + type + "')");
        return m_objects;
    }

    // A text with a short text and a long text of the given pieces; its id.
    int Text(const std::string& shortText, const std::vector<std::string>& pieces = {}) {
        // The long text shares the id of its text. If the fourth text has the pieces "a" and "b",
        // its LANGTEXTID is 4 and the rows are (4, 1, 'a') and (4, 2, 'b'). Without pieces
        // LANGTEXTID is 0, an id that is not given out here.
        ++m_texts;
        const std::string id = std::to_string(m_texts);
        Exec("insert into VUN_LV_TEXT (ID, KURZTEXT, LANGTEXTID) values (" + id + ", '" + shortText + "', " +
             (pieces.empty() ? "0" : id) + ")");
        for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
            Exec("insert into VUN_LV_LANGTEXT values (" + id + ", " + std::to_string(piece + 1) + ", '" +
                 pieces[piece] + "')");
        }
        return m_texts;
    }

    int Group(int lv, const std::string& oz, const std::string& title) {
        const int object = Object(lv, 'G');
        // The title becomes a text of its own without a long text; the id returned is the
        // object's, not the text's.
        Exec("insert into VUN_LV_GRUPPEN (OBJEKTID, OZ, TEXTID) values (" + std::to_string(object) + ", '" + oz +
             "', " + std::to_string(Text(title)) + ")");
        return object;
    }

    // The fields are further columns and values of VUN_LV_POS, such as ", MENGE, EINHEIT" and ", '2', 'm'".
    int Position(int lv, const std::string& oz, int text, const std::string& columns = {},
                 const std::string& values = {}, char type = 'P') {
        // The type goes only into VUN_LV_OBJEKTE; whatever it is, the details land in VUN_LV_POS.
        // Columns and values are appended as they stand, so both need their leading comma and the
        // same count.
        const int object = Object(lv, type);
        Exec("insert into VUN_LV_POS (OBJEKTID, OZ, TEXTID" + columns + ") values (" + std::to_string(object) + ", '" +
             oz + "', " + std::to_string(text) + values + ")");
        return object;
    }

private:
    std::filesystem::path m_file;
    sqlite3* m_db = nullptr;
    // The last ids given out. A row that a test inserts through Exec with an id of its own must
    // not take one that Object or Text will reach later, as the primary key refuses it.
    int m_objects = 0;
    int m_texts = 0;
};

}  // namespace test
