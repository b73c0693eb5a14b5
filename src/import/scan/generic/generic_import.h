// The receiver of the bridge: it has every LV object that a driver delivers written as scanned lines.
#pragma once

#include <filesystem>

#include "lvmodel/driver/import.h"

class CGenericImportDriver;

class CGenericImport final : public CVunLvImport {
public:
    CGenericImport(CGenericImportDriver& bridge, const LvImportSetup& setup);

    // Of the running import and, after it, of the last one.
    const CVunLvHeader& Header() const { return m_header; }
    const CVunLvUserKavroFileInfo& FileInfo() const { return m_fileInfo; }

    // The driver keeps the message, and the bridge lists it at the end.
    bool OnError(const LvMessage& /*message*/) override { return true; }

private:
    bool OnBegin() override;
    bool OnHeader(CVunLvHeader& header) override;
    bool OnGruppe(CVunLvGruppe& group) override;
    bool OnHinweistext(CVunLvHinweistext& note) override;
    bool OnAusfBeschreibung(CVunLvAusfBeschreibung& description) override;
    bool OnPosition(CVunLvPosition& position) override;
    bool OnZuschlagsPosition(CVunLvZuschlagsPosition& position) override;
    bool OnUB(CVunLvUB& subDescription) override;

    void CheckKind(const CVunLvPosition& position);
    bool WriteRemark(const LvText& remark);
    bool WriteOrderInfo(const CVunLvOrderHeader& order);
    bool WriteAddress(const LvAddress& address, std::string_view label);

    CGenericImportDriver& m_bridge;
    std::filesystem::path m_profile;
    // The drivers leave in these what an LV object has no place for.
    CVunLvUserKavroFileInfo m_fileInfo;
    CVunLvUserKavroObject m_objectInfo;
};
