// The LV import driver for GAEB 90 and the partner dialects of it.
#pragma once

#include <memory>
#include <string_view>

#include "base/gaeb90/reader.h"
#include "lvmodel/driver/import_driver.h"

// Turns the records of the GAEB 90 reader into LV objects. A Los becomes the first level of the OZ.
class CVunLvGAEB90ImpDriver final : public CVunLvImpDriver {
public:
    using CVunLvImpDriver::CVunLvImpDriver;

    int Probe(const std::filesystem::path& path) override;
    bool Open(const std::filesystem::path& path, int slot, LvCodePageMode mode) override;
    void Close(bool ok) override;
    LvElement NextElement() override;
    int GetProgress() override { return m_element.progress; }

    bool ReadHeader(CVunLvHeader& header) override;
    bool ReadGruppe(CVunLvGruppe& group) override;
    bool ReadHinweistext(CVunLvHinweistext& note) override;
    bool ReadAusfBeschreibung(CVunLvAusfBeschreibung& description) override;
    bool ReadPosition(CVunLvPosition& position) override;
    bool ReadZuschlagsPosition(CVunLvZuschlagsPosition& position) override;
    bool ReadUB(CVunLvUB& subDescription) override;

private:
    static constexpr int kLosWidth = 2;

    VunLvGaebAnswer OnReaderMessage(const VunLvGaebMessage& message);
    LvOzValue MakeOz(std::string_view text) const;
    int Level() const { return m_element.depth + (m_head.hasLose ? 1 : 0); }

    LvOzMask MakeOzMask() const;
    void ReadVertragReg(std::vector<LvText>& remarks, VunLvGaebBlock block);

    LvOzValue ReadOz(LvElement element);
    LvAusfArt ReadAusfArt(const LvOzValue& oz);
    void ReadPrices(CVunLvPosition& position) const;
    LvNumber ReadQuantity() const;
    void ReadDescription(LvDescription& description);
    void ReadText(VunLvGaebTextList list, LvText& text, LvTextPart part) const;

    VunLvGaebImpPtr m_reader;
    VunLvGaebHeader m_head;
    VunLvGaebPos m_element;
    LvOzMask m_mask;
    LvOzValue m_oz;  // of the current group or position
    chain m_losNumber;
};

std::unique_ptr<CVunLvImpDriver> CreateGAEB90ImpDriver(std::string_view name);
