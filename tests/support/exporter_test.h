// Runs an LV exporter on objects that a test builds by hand.
#pragma once

#include <gmock/gmock.h>

#include "base/texts/text_table.h"
#include "exportdriver/exporter/registry.h"
#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"
#include "support/files.h"

namespace test {

// A test calls Begin, then Group, Position and Note in the order of the LV, and End for the
// finished file. kFamily is both the type under which the exporter is registered and the default
// for Begin.
template <class Exporter, LvExportType kFamily>
class ExporterTest : public testing::Test {
protected:
    ExporterTest() {
        m_export.RegisterBuiltin<Exporter>(kFamily);
        m_export.withPrices = true;
        m_header.dp = GaebPhase::kAward;
        // Make reads each OZ by this mask, so a test that needs another sets it before Begin and
        // before the first object.
        m_header.ozMask = LvOzMask::FromMaskText("1122PPPPI");
    }

    // The header is written only if the export could begin.
    bool Begin(LvExportType type = kFamily) { return m_export.Begin(m_path, type) && m_export.ExportHeader(m_header); }

    // Ends the export and gives the file.
    std::string End() {
        // A failed end shows the exporter's messages, and the file is read all the same.
        EXPECT_TRUE(m_export.End(true)) << Messages();
        return ReadFile(m_path);
    }

    // In UTF-8, one on each line.
    std::string Messages() const {
        std::string texts;
        for (const LvMessage& message : m_export.GetMessages()) {
            // Message texts are in the ANSI code page and are converted so that tests can compare
            // them with UTF-8 literals.
            texts += AnsiToUtf8(message.text) + '\n';
        }
        return texts;
    }

    template <class Object>
    Object Make(std::string_view oz) const {
        Object object;
        object.oz = LvOzValue::FromTextAndMask(oz, m_header.ozMask);
        return object;
    }
    bool Group(std::string_view oz) { return m_export.ExportGruppe(Make<CVunLvGruppe>(oz)); }
    bool Position(std::string_view oz) { return m_export.ExportPosition(Make<CVunLvPosition>(oz)); }

    bool Note(std::string_view shortText, std::string_view longText, int level = 0) {
        CVunLvHinweistext note;
        note.level = level;
        // Both parts go into the same text object, told apart by the part named.
        note.description.text.SetAscii(shortText, LvTextPart::Short);
        note.description.text.SetAscii(longText, LvTextPart::Long);
        return m_export.ExportHinweistext(std::move(note));
    }

    TextScope m_texts{ThisModuleTexts()};
    ScriptedHost m_host;
    TempDir m_folder;
    // Built from m_folder, which must therefore be declared before it.
    std::filesystem::path m_path = m_folder / "out";
    CVunLvHeader m_header;
    CVunLvExport m_export;
};

}  // namespace test
