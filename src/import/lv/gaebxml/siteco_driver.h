// Reads the Siteco dialect of GAEB DA XML.
#pragma once

#include "import/lv/gaebxml/driver.h"

// The file is an award that also carries order data, for the document and for each position, and ÖNORM OZs.
class CVunLvSitecoImpDriver final : public CVunLvGAEBDAXMLImpDriver {
public:
    using CVunLvGAEBDAXMLImpDriver::CVunLvGAEBDAXMLImpDriver;

    int Probe(const std::filesystem::path& path) override;
    bool ReadHeader(CVunLvHeader& header) override;
    bool ReadGruppe(CVunLvGruppe& group) override;
    bool ReadPosition(CVunLvPosition& position) override;
    bool ReadZuschlagsPosition(CVunLvZuschlagsPosition& position) override;

protected:
    // The order data of a position is made readable where it stands.
    bool RenamesWhileReading() const override { return true; }

private:
    void TakeOenormOz(CVunLvObject& object) const;
};
