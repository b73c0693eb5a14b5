// Reads GAEB 2000 files, and their Dulm dialect, into the LV model.
#pragma once

#include <memory>

#include "import/lv/gaeb2000/element_walker.h"
#include "import/lv/gaeb2000/read_context.h"
#include "lvmodel/driver/import_driver.h"
#include "platform/gaeb/gaeb_document.h"

// Loads the whole file and hands out the elements of its LV in the order of the file.
class CVunLvGAEB2000ImpDriver final : public CVunLvImpDriver {
public:
    using CVunLvImpDriver::CVunLvImpDriver;

    int Probe(const std::filesystem::path& path) override;
    bool Open(const std::filesystem::path& path, int slot, LvCodePageMode mode) override;
    void Close(bool ok) override;
    LvElement NextElement() override;
    int GetProgress() override;

    bool ReadHeader(CVunLvHeader& header) override;
    bool ReadGruppe(CVunLvGruppe& group) override;
    bool ReadHinweistext(CVunLvHinweistext& note) override;
    bool ReadAusfBeschreibung(CVunLvAusfBeschreibung& description) override;
    bool ReadPosition(CVunLvPosition& position) override;
    bool ReadZuschlagsPosition(CVunLvZuschlagsPosition& position) override;
    bool ReadUB(CVunLvUB& subDescription) override;

private:
    bool ChooseData();
    void NameFurtherLvs();
    int LevelOfText();

    GaebDocument m_document{GaebSyntax::Gaeb2000};
    GaebNode m_data;  // Vergabe, Rechnung, LVKatalog or Bestellung
    gaeb2000::ReadContext m_context{.driver = *this};
    CVunLvGAEB2000IterObj m_walker;
    bool m_held = false;  // the walker's element is still owed, behind the groups that it implies
    long long m_elementTotal = 0;
    long long m_elementsRead = 0;
};

// Null, after the out-of-memory message, when there is no room for it.
std::unique_ptr<CVunLvImpDriver> CreateGAEB2000ImpDriver(std::string_view name);
