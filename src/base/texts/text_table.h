// The tables that hold texts by number. A subject has a header of named numbers,
//
//     namespace Msg {
//     constexpr TextId CannotWriteFile{9001};
//     }
//
// and a source file of rows in UTF-8, whose name ends in texts.cpp so that the build keeps it in a static library:
//
//     const TextTable kTexts(BaseTexts(), {
//         {Msg::CannotWriteFile, "Die Datei \"%s\" läßt sich nicht schreiben."},
//     });
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/chain.h"

using TextId = TIDS;

struct TextRow {
    TextId id;
    std::string_view utf8;  // a literal
};

// The texts and data blocks of one module. The same number may mean something else in another.
class TextModule {
public:
    // In ANSI; empty when the module lacks the text.
    std::string_view Find(TextId id) const;
    std::string_view FindBlob(std::string_view type, unsigned number) const;

    // The numbers that two tables give different texts.
    std::vector<unsigned> Conflicts() const;

private:
    friend class TextTable;
    friend class ResourceBlob;

    struct Text {
        std::string_view utf8;
        const void* table;
        mutable std::string ansi;  // converted at its first use
    };

    std::multimap<unsigned, Text> m_texts;
    std::map<std::pair<std::string_view, unsigned>, std::string_view> m_blobs;
};

// What all modules share: the texts of the libraries.
TextModule& BaseTexts();

// The main program's: workbench, imports, export run.
TextModule& AppTexts();

// Those of the plug-in or library that the calling code is linked into. They are seen only inside a TextScope.
[[gnu::visibility("hidden")]] inline TextModule& ThisModuleTexts() {
    static TextModule texts;
    return texts;
}

// Adds rows to a module while it lives.
class TextTable {
public:
    TextTable(TextModule& module, std::initializer_list<TextRow> rows);
    ~TextTable();
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;

private:
    TextModule& m_module;
};

// Adds a block of static data, such as a "SCHEMA", to a module while it lives.
class ResourceBlob {
public:
    ResourceBlob(TextModule& module, std::string_view type, unsigned number, std::string_view bytes);
    ~ResourceBlob();
    ResourceBlob(const ResourceBlob&) = delete;
    ResourceBlob& operator=(const ResourceBlob&) = delete;

private:
    TextModule& m_module;
    std::pair<std::string_view, unsigned> m_key;
};

// Opened by the entry points of a module, it puts that module's texts in front of the base texts while it lives.
// `name` is the module's section in a language file.
class TextScope {
public:
    explicit TextScope(const TextModule& module, std::string_view name = {});
    ~TextScope();
    TextScope(const TextScope&) = delete;
    TextScope& operator=(const TextScope&) = delete;

    // The innermost open scope, or null.
    static const TextScope* Current();

    const TextModule& Module() const { return m_module; }
    std::string_view Name() const { return m_name; }

private:
    const TextModule& m_module;
    std::string_view m_name;
    const TextScope* m_outer;
};
