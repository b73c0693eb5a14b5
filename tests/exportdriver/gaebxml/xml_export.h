// Runs the GAEB DA XML exporter on objects of the test's own or on an imported file, and loads what it has written.
// The GAEB 2000 and GAEB 90 exporters run too, for what the three formats share; their files stay unloaded.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "base/texts/text_table.h"
#include "exportdriver/exporter/registry.h"
#include "exportdriver/gaeb2000/gaeb2000_exporter.h"
#include "exportdriver/gaeb90/gaeb90_exporter.h"
#include "exportdriver/gaebxml/gaebxml_exporter.h"
#include "import/lv/gaeb2000/gaeb2000_driver.h"
#include "import/lv/gaeb90/driver.h"
#include "import/lv/gaebxml/factories.h"
#include "lvmodel/driver/import.h"
#include "platform/gaeb/gaeb_document.h"
#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/process.h"

class XmlExport : public CVunLvExport {
public:
    explicit XmlExport(LvExportType type = LvExportType::GaebDaXml, int phase = GaebPhase::kAward) {
        RegisterBuiltin<CVunLvGAEBDAXMLExpDriver>(LvExportType::GaebDaXml);
        RegisterBuiltin<CVunLvGAEB2000ExpDriver>(LvExportType::Gaeb2000);
        RegisterBuiltin<CVunLvGAEB90ExpDriver>(LvExportType::Gaeb90);
        m_isXml = LvExportTypeFamily(type) == LvExportType::GaebDaXml;
        acceptOrderData = acceptQtyDeterm = acceptInvoiceData = withPrices = true;
        header.dp = phase;
        header.ozMask = LvOzMask::FromMaskText("1122PPPPI");
        EXPECT_TRUE(Begin(path, type));
    }

    CVunLvGruppe Group(std::string_view oz) const {
        CVunLvGruppe group;
        group.oz = LvOzValue::FromTextAndMask(oz, header.ozMask);
        return group;
    }
    CVunLvPosition Position(std::string_view oz, LvNumber total = {}) const {
        CVunLvPosition position;
        position.oz = LvOzValue::FromTextAndMask(oz, header.ozMask);
        position.total = total;
        return position;
    }

    // Saves and loads the file.
    GaebNode Finish() {
        EXPECT_TRUE(End(true));
        EXPECT_TRUE(!m_isXml || m_written.Load(path));
        return m_written.Root();
    }
    // The first element of that name, wherever it is.
    GaebNode Find(std::string_view name) const {
        GaebNode node = m_written.Root();
        while (node && !node.Is(name)) {
            node = node.NextBelow(m_written.Root());
        }
        return node;
    }
    std::string MessageTexts() const {
        std::string texts;
        for (const LvMessage& message : GetMessages()) {
            texts += AnsiToUtf8(message.text) + '\n';
        }
        return texts;
    }
    // Empty for a valid file, and where the schemas are absent (the test then counts as skipped).
    std::string SchemaFaults() const {
        return test::LvCheckRuns() ? test::LvCheckFaults({"validate", path}).substr(0, 600) : "";
    }

    ScriptedHost host;
    test::TempDir folder;
    std::filesystem::path path = folder / "lv.xml";
    CVunLvHeader header;

private:
    TextScope m_texts{ThisModuleTexts(), "KavroGaebDaXml"};
    bool m_isXml = true;
    GaebDocument m_written{GaebSyntax::DaXml};
};

// Hands every object of a file straight to the exporter.
class ImportInto : public CVunLvImport {
public:
    using HeaderChange = std::function<void(CVunLvHeader&)>;

    explicit ImportInto(XmlExport& target, HeaderChange change = {})
        : CVunLvImport({CreateGAEB90ImpDriver, CreateGAEB2000ImpDriver, CreateGAEBDAXMLImpDriver, {}}, false),
          m_target(target),
          m_change(std::move(change)) {
        acceptOrderData = acceptQtyDeterm = acceptInvoiceData = true;
    }

private:
    bool OnHeader(CVunLvHeader& header) override {
        m_target.header = header;
        if (m_change) {
            m_change(m_target.header);
        }
        return m_target.ExportHeader(m_target.header);
    }
    bool OnGruppe(CVunLvGruppe& group) override { return m_target.ExportGruppe(group); }
    bool OnHinweistext(CVunLvHinweistext& note) override { return m_target.ExportHinweistext(note); }
    bool OnAusfBeschreibung(CVunLvAusfBeschreibung& read) override { return m_target.ExportAusfBeschreibung(read); }
    bool OnPosition(CVunLvPosition& read) override { return m_target.ExportPosition(read); }
    bool OnZuschlagsPosition(CVunLvZuschlagsPosition& read) override { return m_target.ExportZuschlagsPosition(read); }
    bool OnUB(CVunLvUB& read) override { return m_target.ExportUB(read); }

    XmlExport& m_target;
    HeaderChange m_change;
};
