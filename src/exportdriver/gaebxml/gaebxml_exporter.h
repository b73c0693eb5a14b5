// The exporter of GAEB DA XML 3.0 to 3.3 and its two partner dialects.
#pragma once

#include <memory>

#include "exportdriver/exporter/exporter.h"
#include "exportdriver/gaeb/losses.h"

// Builds an award, order, invoice or quantity determination in memory, as the header asks, and saves it at the end.
class CVunLvGAEBDAXMLExpDriver final : public CVunLvExpDriver {
public:
    explicit CVunLvGAEBDAXMLExpDriver(std::string_view name);
    ~CVunLvGAEBDAXMLExpDriver() override;

protected:
    bool Open(const std::filesystem::path& path, LvExportType type) override;
    bool OutHeader(const CVunLvHeader& header) override;
    bool OutGruppe(const CVunLvGruppe& group) override;
    bool OutHinweistext(const CVunLvHinweistext& note) override;
    bool OutAusfBeschreibung(const CVunLvAusfBeschreibung& description) override;
    bool OutPosition(const CVunLvPosition& position) override;
    bool OutZuschlagsPosition(const CVunLvZuschlagsPosition& position) override;
    bool OutUB(const CVunLvUB& subDescription) override;
    bool Close(bool ok) override;

private:
    class Document;

    // Orders and quantity determinations have nothing but positions and their groups.
    bool HasFullBody() const;
    // Whether the document has a place for any other object; if not, its loss is recorded.
    bool Takes(Loss otherwise);

    std::unique_ptr<Document> m_document;  // from the header to the end of an export
};
