// The LV exporter for GAEB 2000 and the partner dialect DULM.
#pragma once

#include <optional>
#include <set>

#include "base/texts/text_table.h"
#include "exportdriver/exporter/exporter.h"
#include "exportdriver/gaeb/computed_total.h"
#include "exportdriver/gaeb/head_losses.h"
#include "exportdriver/gaeb/unit_losses.h"
#include "exportdriver/gaeb2000/composed_block.h"
#include "exportdriver/gaeb2000/group_path.h"
#include "exportdriver/gaeb2000/order_writer.h"
#include "exportdriver/protocol/format_losses.h"
#include "lvmodel/driver/position_list.h"
#include "platform/gaeb/gaeb_document.h"

// Builds the tree of an LV for award or of an order, and saves it at the end. What an LV for award has finished is
// written ahead.
class CVunLvGAEB2000ExpDriver : public CVunLvExpDriver {
public:
    using CVunLvExpDriver::CVunLvExpDriver;

protected:
    bool Open(const std::filesystem::path& path, LvExportType type) override;
    bool OutHeader(const CVunLvHeader& header) override;
    bool OutGruppe(const CVunLvGruppe& group) override;
    bool OutHinweistext(const CVunLvHinweistext& note) override;
    bool OutAusfBeschreibung(const CVunLvAusfBeschreibung& execution) override;
    bool OutPosition(const CVunLvPosition& position) override;
    bool OutZuschlagsPosition(const CVunLvZuschlagsPosition& position) override;
    bool OutUB(const CVunLvUB& subDescription) override;
    bool Close(bool ok) override;

private:
    bool IsAward() const { return GetDocumentKind() == LvDocumentKind::Award; }
    void SetContext(const CVunLvHeader& header);
    void BeginAward(const CVunLvHeader& header);
    void Clear();

    // Both give the null node, after an error, when the element's group is missing.
    GaebNode AddPosition(std::string_view name, const LvOzValue& oz);
    GaebNode AddText(std::string_view name, int level, TextId error);
    // The format's notes and execution descriptions have no catalogue assignments and no change order; what they
    // lose is named by their group, once.
    struct TextLosses {
        PositionList groups;
        std::set<std::size_t> numbers;  // of the groups named
    };
    void NoteTextLoss(int level, bool lost, TextLosses& losses);
    void ReportMissingGroup(const LvOzValue& oz);
    void WriteAheadThrough(GaebNode position);
    // A priced LV whose text gives no total gets the one its positions give, where its head has room for it.
    void AddComputedTotal();
    // A bid's group that gives no sum gets the one of what it holds, once it has ended.
    void AddComputedGroupSums();

    GaebDocument m_document{GaebSyntax::Gaeb2000};
    Losses m_losses;
    gaeb2000_export::WriteContext m_context{.driver = *this, .losses = m_losses};
    gaeb2000_export::GroupPath m_groups;
    std::optional<gaeb2000_export::OrderWriter> m_order;
    GaebNode m_lastPosition;  // null when it was left out
    // Its content, open for the sub-descriptions until the next position or the end.
    gaeb2000_export::ComposedElement m_composed;
    bool m_lastPositionIsLead = false;  // has its LeitBeschr
    bool m_mayWriteAhead = true;        // until there turned out to be no room for it
    GaebNode m_lvInfo;                  // stays in the tree until the end, where the LV has no total yet
    LvSums m_lvSums;
    ComputedTotal m_total;
    struct OpenGroup {
        chain oz;  // formatted
        GaebNode element;
        LvSums sums;
        bool isLos = false;
    };
    std::vector<OpenGroup> m_openGroups;  // only where a bid's groups get computed sums
    bool m_computesGroupSums = false;
    UnitLosses m_unitLosses;
    GaebHeadLosses m_headLosses;
    std::size_t m_positionCount = 0;  // of the positions written so far, for the runs of the notes
    chain m_lastPositionOz;           // as shown, to name a sub-description by
    bool m_lastPositionAssignsNamed = false;
    PositionList m_subDescriptionAssigns;  // the positions whose sub-descriptions lose their catalogue assignments
    TextLosses m_textAssigns;              // of the notes and execution descriptions
    TextLosses m_textChangeOrders;         // their change-order numbers
    // Its texts are RTF, but for the titles of groups and the texts of order items; the table form of markup goes.
    FormatLosses m_formatLosses;
    std::size_t m_formatElements = 0;  // groups and positions, for the runs of those that lose formatting
};
