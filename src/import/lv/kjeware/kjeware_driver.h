// The LV import driver for the partner database "KJEware": a small hand-off file names an LV in the partner's
// database, and the driver reads it from there over ODBC.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "import/lv/kjeware/hand_off/hand_off.h"
#include "import/lv/kjeware/odbc.h"
#include "import/lv/kjeware/rows.h"
#include "import/scan/generic/generic_import_driver.h"
#include "lvmodel/driver/import_driver.h"

class CVunLvKjeWareImpDriver final : public CVunLvImpDriver, public LvSourceDescription {
public:
    static constexpr std::string_view kName = kKjeWareName;

    using CVunLvImpDriver::CVunLvImpDriver;

    void LoadSettings(const std::filesystem::path& profile, std::string_view section) override;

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

    // What the bridge shows of the last import; they outlive Close.
    int GetHeaderId() const { return m_headerId; }
    const LvDateTime& GetErstelltAm() const { return m_erstelltAm; }
    const chain& GetKjeText() const { return m_kjeText; }
    const chain& GetOrgDateiName() const { return m_orgDateiName; }
    std::vector<std::pair<chain, chain>> GetSourceLines() const override;

private:
    enum class ObjectKind { None, Remark, Group, Note, Execution, Position, Surcharge, SubDescription };

    bool Connect(const std::filesystem::path& handOff);
    bool ChooseLv();
    bool CountObjects();
    std::string ObjectSelect() const;
    bool OpenObjects(odbc::Statement& statement) const;
    ObjectKind ReadObjektRow(const KjeRow& row);
    static LvElement ElementOf(ObjectKind kind);
    bool GetVorbemerkungen(CVunLvHeader& header);

    // The row of the current object in the table of its kind, or nothing with the reason shown.
    std::optional<KjeRow> SelectElementRow(LvElement element);
    static std::vector<std::string_view> HeaderColumns();
    bool ReadHeaderRow(const KjeRow& row, CVunLvHeader& header);
    bool ReadPositionRow(const KjeRow& row, CVunLvPosition& position);
    std::vector<std::string_view> PositionColumns() const;
    bool ReadText(int textId, LvDescription& description, LvTextContext context = LvTextContext::Description);
    bool GetLangText(int longTextId, LvText& text);
    void AppendBidderText(const chain& bidderText, LvText& text);

    int IntOf(const chain& text) const { return text.ToInt(); }
    LvNumber NumberOf(const chain& text) const;
    LvDateTime DateOf(const chain& text);
    LvOzValue OzOf(const chain& text) const;

    chain m_serverKey = "SERVER";

    LvDateTime m_erstelltAm;
    chain m_orgDateiName;
    chain m_kjeText;
    int m_headerId = 0;

    odbc::Connection m_connection;
    std::unique_ptr<odbc::Statement> m_objectStatement;

    int m_objektId = 0;
    int m_objectCount = 0;
    int m_objectsRead = 0;
    LvOzMask m_ozMask;
    bool m_merchandise = false;
    int m_merchandiseNumber = 0;
    bool m_failed = false;        // a read went wrong, so the LV is not marked as taken over
    std::optional<KjeRow> m_row;  // of the header after Open, then of the element that NextElement found
};

std::unique_ptr<CVunLvImpDriver> CreateKjeWareImpDriver(std::string_view name);
