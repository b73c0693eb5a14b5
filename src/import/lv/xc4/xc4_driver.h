// The LV import driver for XC4, the Czech exchange format of building budgets: a building ("stavba") with objects,
// construction parts and items, which become groups and positions.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/xml/xml_dom.h"
#include "import/lv/xc4/element_order.h"
#include "import/lv/xml/shared/parser_handler.h"
#include "lvmodel/driver/import_driver.h"

class CVunLvXC4ImpDriver final : public CVunLvImpDriver {
public:
    static constexpr std::string_view kName = "XC4";

    using CVunLvImpDriver::CVunLvImpDriver;
    ~CVunLvXC4ImpDriver() override;

    int Probe(const std::filesystem::path& path) override;
    bool Open(const std::filesystem::path& path, int slot, LvCodePageMode mode) override;
    void Close(bool ok) override;
    LvElement NextElement() override;
    int GetProgress() override;

    bool ReadHeader(CVunLvHeader& header) override;
    bool ReadGruppe(CVunLvGruppe& group) override;
    bool ReadPosition(CVunLvPosition& position) override;

private:
    // The text of a child; nothing when it is missing, with error 7924 where the child is mandatory.
    std::optional<std::u16string> Child(const xercesc::DOMElement& element, std::u16string_view name, bool mandatory);
    bool BuildElementList();
    // Names a child of the root or of the structure that the reader does not take, once for each name.
    void NameIfUnread(const xercesc::DOMElement& element);
    void SetTitle(CVunLvGruppe& group, std::u16string_view title);

    std::unique_ptr<CVunXmlPlatform> m_platform;
    std::unique_ptr<CVunXmlDomParser> m_parser;
    std::unique_ptr<CVunLvXmlParserHandler> m_handler;
    const xercesc::DOMElement* m_stavba = nullptr;

    LvOzMask m_mask;
    std::vector<CXC4Oz> m_elements;
    std::size_t m_taken = 0;
    const CXC4Oz* m_current = nullptr;
    bool m_held = false;     // the current element waits behind the implied groups above it
    std::u16string m_title;  // of the group read last, for the implied groups that follow it
    std::set<std::u16string, std::less<>> m_unreadNamed;
};

std::unique_ptr<CVunLvImpDriver> CreateXC4ImpDriver(std::string_view name);
