// The LV import driver for the invoice data that iTwo exports as XMLExportData2: a flat list of records ("FMB"),
// each a set of values ("Pl"), for the header, the groups and the positions.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "framework/xml/xml_dom.h"
#include "import/lv/xml/shared/element_walker.h"
#include "import/lv/xml/shared/parser_handler.h"
#include "lvmodel/driver/import_driver.h"

// What iTwo says of the header beyond the model. No other part of the suite reads it; it travels with the LV.
struct CVunLvTypeSpeciTwoXmlExpData2_Hdr final : CVunLvTypeSpec {
    chain ProjektAdresseOrt;
    chain ProjektAdresseKreisName;
    chain FirmaBueroAdresseFirma1;
    chain FirmaBueroAdresseAnsprechpartner;
    chain FirmaBueroAdresseRolle;
    chain AgAdresseRolle;
    chain BauherrenvertreterAdresseAnsprechpartner;
    chain BauherrenvertreterAdresseRolle;

    void Reset() override { *this = {}; }
    std::unique_ptr<CVunLvTypeSpec> Clone() const override {
        return std::make_unique<CVunLvTypeSpeciTwoXmlExpData2_Hdr>(*this);
    }
};

// The seven free characteristics of an iTwo group.
struct CVunLvTypeSpeciTwoXmlExpData2_Grp final : CVunLvTypeSpec {
    std::array<chain, 7> CzTbc;  // A to G

    void Reset() override { *this = {}; }
    std::unique_ptr<CVunLvTypeSpec> Clone() const override {
        return std::make_unique<CVunLvTypeSpeciTwoXmlExpData2_Grp>(*this);
    }
};

class CVunLviTwoXmlExpData2Imp final : public CVunLvImpDriver {
public:
    static constexpr std::string_view kName = "iTwo XMLExportData2";

    using CVunLvImpDriver::CVunLvImpDriver;
    ~CVunLviTwoXmlExpData2Imp() override;

    int Probe(const std::filesystem::path& path) override;
    bool Open(const std::filesystem::path& path, int slot, LvCodePageMode mode) override;
    void Close(bool ok) override;
    LvElement NextElement() override;
    int GetProgress() override;

    bool ReadHeader(CVunLvHeader& header) override;
    bool ReadGruppe(CVunLvGruppe& group) override;
    bool ReadPosition(CVunLvPosition& position) override;

private:
    // Names an element that the reader does not take, with the element that holds it, once for each name; a record
    // of a kind it does not read once for each kind.
    void NameUnread(const xercesc::DOMElement& element);
    void NameUnreadRecord(const std::u16string& kind);
    // A record without its OZ gets none, which the export then refuses: the missing value is named first.
    void NameIfUnnumbered(bool numbered);
    const xercesc::DOMElement* FindChild(const xercesc::DOMElement& element, std::u16string_view name, bool mandatory);
    std::optional<std::u16string> ReadAttribute(const xercesc::DOMElement& element, std::u16string_view name,
                                                bool mandatory);
    LvOzValue ReadFmbOz(const xercesc::DOMElement& record, LvOzValue::Kind kind);
    bool BuildOzMask();
    void ReadHeaderRecord(const xercesc::DOMElement& record, CVunLvHeader& header,
                          CVunLvTypeSpeciTwoXmlExpData2_Hdr& extension);

    std::unique_ptr<CVunXmlPlatform> m_platform;
    std::unique_ptr<CVunXmlDomParser> m_parser;
    std::unique_ptr<CVunLvXmlParserHandler> m_handler;
    const xercesc::DOMElement* m_root = nullptr;
    const xercesc::DOMElement* m_current = nullptr;
    std::optional<CVunXmlElementWalker> m_walker;
    LvOzMask m_mask;
    int m_elementCount = 0;
    std::set<std::u16string, std::less<>> m_unreadNamed;
    int m_visited = 0;
};

std::unique_ptr<CVunLvImpDriver> CreateITwoImpDriver(std::string_view name);
