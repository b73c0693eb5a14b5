// Reads GAEB DA XML files, and their Qvo and Dremona dialects, into the LV model.
#pragma once

#include <optional>
#include <vector>

#include "import/lv/gaebxml/element_walker.h"
#include "import/lv/gaebxml/read_context.h"
#include "lvmodel/driver/import_driver.h"
#include "platform/gaeb/gaeb_document.h"

// Loads the whole file and hands out the elements of its award, order, invoice or quantity determination in the order
// of the file.
class CVunLvGAEBDAXMLImpDriver : public CVunLvImpDriver {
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

protected:
    // While a file is open.
    GaebNode Root() const { return m_document.Root(); }
    GaebNode Element() const { return m_walker.Element(); }
    gaebxml::ReadContext& Context() { return *m_context; }
    // Whether a reader renames elements below the one that it reads, which the walk must then come upon as they are
    // named anew; else the walk takes the steps that the survey of the file listed.
    virtual bool RenamesWhileReading() const { return false; }

private:
    bool CheckVersion() const;
    bool ChooseData();
    void NameFurtherLvs();
    GaebNode WalkStart() const;
    bool BuildOzMask(const gaebxml::ElementList& numbered);
    void Release();

    bool AcceptOz(LvElement kind);
    void DropLeftElements();
    bool AddDummyGroup();
    int LevelOfText() const;

    GaebDocument m_document{GaebSyntax::DaXml};
    GaebNode m_data;  // Award, Order, QtyDeterm or Invoice
    std::optional<gaebxml::ReadContext> m_context;
    gaebxml::WalkSteps m_steps;
    CVunLvGAEBDAXMLIterObj m_walker;
    bool m_held = false;  // the walker's element is still owed, behind the groups that it implies
    struct ReadElement {
        GaebNode element;
        int depth;  // the walker's when it handed the element out
    };
    std::vector<ReadElement> m_readElements;  // handed out, and holding the walker's element
    long long m_elementTotal = 0;
    long long m_elementsRead = 0;
};
