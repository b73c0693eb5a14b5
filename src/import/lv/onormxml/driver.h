// The LV import driver for ÖNORM A2063.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "lvmodel/driver/import_driver.h"
#include "onorm/a2063/onorm_xml.h"

// Turns the records of the ÖNORM A2063 library into LV objects. A group is followed by a note that holds its
// preliminary remark, and a follow-on position takes the text of its basic text in front of its own.
class CVunLvOnrmXmlImpDriver final : public CVunLvImpDriver {
public:
    explicit CVunLvOnrmXmlImpDriver(std::string_view name);
    ~CVunLvOnrmXmlImpDriver() override;

    int Probe(const std::filesystem::path& path) override;
    bool Open(const std::filesystem::path& path, int slot, LvCodePageMode mode) override;
    void Close(bool ok) override;
    LvElement NextElement() override;
    int GetProgress() override;

    bool ReadHeader(CVunLvHeader& header) override;
    bool ReadGruppe(CVunLvGruppe& group) override;
    bool ReadHinweistext(CVunLvHinweistext& note) override;
    bool ReadPosition(CVunLvPosition& position) override;

private:
    // True when there was an error among them.
    bool TakeMessages();
    void AddLibraryMessage(const VunOnrmXmlError& error);
    void SetVersion(std::uint16_t kind);
    void ReadShortText(LvText& text) const;
    // With a prefix, that comes first and a line of hyphens after it.
    void ReadLongText(LvText& text, const LvText* prefix);
    LvOzValue Oz() const;

    COnrmXmlImp* m_handle = nullptr;
    chain m_version;
    VunOnrmXmlPosition m_element;
    LvOzMask m_mask;
    int m_total = 0;
    int m_count = 0;
    bool m_twoShares = false;
    LvText m_basicText;
    LvOzValue m_basicTextOz;
    bool m_notePending = false;
    LvText m_groupText;
    std::map<std::u16string, int> m_allocationGroups;
};

std::unique_ptr<CVunLvImpDriver> CreateOnrmXmlImpDriver(std::string_view name);
