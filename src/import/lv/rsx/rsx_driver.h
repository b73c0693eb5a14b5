// The LV import driver for RSX, the Dutch RAW standard exchange format in XML: a bestek (tender) or a framework
// agreement whose section dl22 holds the groups, positions and sub-descriptions.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/xml/xml_dom.h"
#include "import/lv/rsx/rsx_names.h"
#include "import/lv/xml/shared/element_walker.h"
#include "import/lv/xml/shared/parser_handler.h"
#include "lvmodel/driver/import_driver.h"

class CVunLvRSXImpDriver final : public CVunLvImpDriver {
public:
    static constexpr std::string_view kName = "RSX";

    using CVunLvImpDriver::CVunLvImpDriver;
    ~CVunLvRSXImpDriver() override;

    int Probe(const std::filesystem::path& path) override;
    bool Open(const std::filesystem::path& path, int slot, LvCodePageMode mode) override;
    void Close(bool ok) override;
    LvElement NextElement() override;
    int GetProgress() override;

    bool ReadHeader(CVunLvHeader& header) override;
    bool ReadGruppe(CVunLvGruppe& group) override;
    bool ReadPosition(CVunLvPosition& position) override;
    bool ReadUB(CVunLvUB& subDescription) override;

private:
    using Element = xercesc::DOMElement;

    // Each records the error for a missing child or attribute when it is mandatory.
    const Element* FindChild(const Element* element, std::u16string_view name, bool mandatory);
    bool ReadText(const Element* element, std::u16string_view name, bool mandatory, chain& text);
    chain ReadText(const Element* element, std::u16string_view name, bool mandatory);
    LvNumber ReadNumber(const Element* element, std::u16string_view name, bool mandatory);
    std::optional<chain> ReadAttribute(const Element* element, std::u16string_view name, bool mandatory);
    LvOzValue MakeOz(const chain& number) const { return LvOzValue::FromTextAndMask(number, m_mask); }
    const RsxPositionNames* PositionNames(const Element& element) const;
    std::u16string_view GroupNumberName(const Element& element) const;
    // Whether the element is one that the reader takes as a child of a group, position or sub-description, or of
    // the section that holds them.
    bool IsReadChild(const Element& parent, const Element& child) const;
    // Names an element that is not read, once for each name, with the element that holds it; `inText` where that is
    // a text read as plain text.
    void NameUnread(const Element& element, bool inText = false);
    // The head's elements are those that the reader looked for or went through in an element it looked into: any
    // other child of such an element is not read. The container of the LV's elements is the walk's.
    void Take(const Element* element, const Element* parent);
    void NameUnreadInHead(const Element& parent);
    // The elements in a text that is read as plain text, which is read up to the first of them.
    void NameElementsIn(const Element& text);

    void ReadSection(const Element* section, CVunLvHeader& header);
    void ReadTenderForm(const Element& outer, const Element* inner, std::string_view heading, CVunLvHeader& header);
    bool ReadDescription(const Element& element, LvDescription& description);
    void AppendMarks(const Element& element, std::u16string_view quantityName, const chain& number, LvText& text);
    void ReadTextBlock(const Element& element, chain& text);
    void ReadAlinea(const Element& element, chain& text, bool rtf);
    chain ReadInlineText(const Element* element, bool rtf);
    void ReadRtfText(const Element* element, chain& text);
    bool PushTabStops(const Element& element);
    void PopTabStops();
    chain GetRtfTabStops() const;

    std::unique_ptr<CVunXmlPlatform> m_platform;
    std::unique_ptr<CVunXmlDomParser> m_parser;
    std::unique_ptr<CVunLvXmlParserHandler> m_handler;
    const Element* m_root = nullptr;
    const Element* m_container = nullptr;
    const Element* m_current = nullptr;
    std::optional<CVunXmlElementWalker> m_walker;
    chain m_versionCode;
    LvOzMask m_mask;
    chain m_paragraphPrefix;
    int m_elementCount = 0;
    int m_visited = 0;
    std::vector<chain> m_tabStops;
    std::set<std::u16string, std::less<>> m_unreadNamed;
    std::unordered_set<const Element*> m_taken;
    std::unordered_set<const Element*> m_lookedInto;
    const RsxNameSet* m_names = &kRsxBestek;
};

std::unique_ptr<CVunLvImpDriver> CreateRSXImpDriver(std::string_view name);
