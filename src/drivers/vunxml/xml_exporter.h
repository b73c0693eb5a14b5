// Writes LV objects as a document of the suite's own LV XML format.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>
#include "exportdriver/exporter/exporter.h"
#include "exportdriver/protocol/format_losses.h"
#include "framework/xml/stream/xml_stream.h"
#include "lvmodel/driver/position_list.h"

// The document is written as it grows, beside the target, and put in place at Close; the target is not touched
// before. An element is written once no object to come can add to it.
class CVunLvXmlExpDriver final : public CVunLvExpDriver {
public:
    // The name chooses the producer tag: "hagebau" and "123ERFASST" have their own.
    explicit CVunLvXmlExpDriver(std::string_view name);
    ~CVunLvXmlExpDriver() override;

protected:
    bool Open(const std::filesystem::path& path, LvExportType type) override;
    bool OutHeader(const CVunLvHeader& header) override;
    bool OutGruppe(const CVunLvGruppe& group) override;
    bool OutHinweistext(const CVunLvHinweistext& note) override;
    bool OutAusfBeschreibung(const CVunLvAusfBeschreibung& description) override;
    bool OutPosition(const CVunLvPosition& position) override;
    bool OutZuschlagsPosition(const CVunLvZuschlagsPosition& position) override;
    bool OutUB(const CVunLvUB& subDescription) override;
    bool Close(bool ok) override;

private:
    using Element = CXmlStreamDocument::Node;
    enum class Mode { None, Lv, Ww };
    enum class SourceKind { Own, Hagebau, Erfasst };
    // What of the head the format has no place for, in the order of their names.
    enum class HeadLoss {
        CatalogAssigns,
        ProjectCatalogAssigns,
        AwardCatalogAssigns,
        ChangeOrder,
        ChangeOrders,
        Catalogs,
        Bidder,
        BidderNumbers,
        ClientAccount,
        AwardPeriodEnd,
        SubmissionPlace,
        BidComments,
        CostTypes,
        Invoice,
        QtyDeterm,
        Order,
        AddressDetails,
        ForeignData,
        OrderNumbers,
        OrderText,
        OfferFixedPrice,
        OrderMasks,
        PriceModifications,
        CashDiscounts,
        SpecialPayTime,
        Planner,
        InvoiceRecipient,
    };
    // What of the body the format has no place for, in the order of their names; each is named with the positions
    // that lose it, the last four with the groups whose texts lose it, or the groups themselves.
    enum class BodyLoss {
        BidderComments,
        PredictedQuantity,
        CostApproaches,
        QtyDeterm,
        Order,
        LeadDescription,
        SubDescriptionValues,
        StandardTexts,
        ForeignData,
        TradeWithoutOrder,
        TradeSubDescriptions,
        ItemDetails,
        TextData,
        TradeTexts,
        TradeGroups,
        GroupForeignData,
        Count,
    };
    // The group that a note or an execution description is named by: its number among the groups, for the runs, and
    // its OZ as shown.
    struct Holder {
        std::size_t number = 0;
        chain oz;
    };

    // ---- element writers ----
    Element* AddElement(Element& parent, std::u16string_view name);
    Element* AddTextElement(Element& parent, std::u16string_view name, bool mandatory, std::string_view text,
                            int maximum = -1);
    Element* AddIntElement(Element& parent, std::u16string_view name, bool mandatory, long long value);
    Element* AddNumberElement(Element& parent, std::u16string_view name, bool mandatory, const LvNumber& number,
                              int decimals);
    Element* AddDateElement(Element& parent, std::u16string_view name, bool mandatory, const LvDateTime& date,
                            bool dateOnly);
    Element* AddAddress(Element& parent, std::u16string_view name, bool mandatory, const LvAddress& address);
    void AddFlag(Element& parent, std::u16string_view name, bool flag);
    void SetAttribute(Element& element, std::u16string_view name, std::string_view text);
    // `made`: the part's RTF where it is made already.
    void WriteFormattedText(Element& parent, std::u16string_view name, const LvText& text, LvTextContext context,
                            LvTextPart part, chain* made = nullptr);
    void WriteSums(Element& parent, const LvSums& sums, bool withVat);
    void WriteOz(Element& parent, const LvOzValue& oz);
    void WriteDescription(Element& parent, std::u16string_view name, const LvDescription& description);
    void WriteKinds(Element& parent, const LvAusfArt& ausfArt, const LvBedarfArt* bedarfArt);
    chain IdForm(const chain& id);

    // ---- the parts of the tree ----
    void WriteProgramInfo(Element& root, const CVunLvHeader& header);
    void WriteSource(Element& root, const CVunLvHeader& header);
    void WriteProject(Element& root, const CVunLvHeader& header);
    Element* WriteLv(Element& root, const CVunLvHeader& header);
    Element* WriteWw(Element& root, const CVunLvHeader& header);
    bool WriteMaterialPosition(const CVunLvPosition& position);

    // ---- placement ----
    // A group made up for a level is named by the group above it.
    bool WriteGroup(const LvOzValue& oz, const CVunLvGruppe* group, bool madeUp = false);
    // Makes up the groups between the current level and `level`, so that an element of that level has a parent.
    bool WriteAutoGroups(int level);
    Element* GetPositionList();
    // Writes what no object to come can change.
    void WriteAhead();
    // The element that holds an object of that level: the LV's or a group's, or the position list on the position
    // level.
    Element* ParentOfLevel(int level);
    int PositionLevel() const { return std::max(m_ozMask.GetPositionLevel(), 1); }
    // The format has no numbers of alternative groups and no positions that are not applicable.
    void NoteLosses(const LvOzValue& oz, const LvAusfArt& ausfArt, bool notApplicable);
    void NoteReference(const CVunLvPosition& position);
    void NoteUnheld(const chain& changeOrderNo, bool hasAssigns);
    void NoteUnheld(const CVunLvPosition& position);
    void NoteSplit(const CVunLvPosition& position);
    void NoteUnheldData(const CVunLvPosition& position);
    void NoteUnheldData(const CVunLvUB& subDescription);
    void NoteUnheldData(int level, const CVunLvObject& text, const chain& changeOrderNo,
                        std::span<const LvDescription> descriptions);
    void NoteTradeItem(const CVunLvPosition& position);
    // A lead description that no sub-description follows.
    void NoteLead();
    void AddUnheld(BodyLoss loss, std::size_t number, const chain& oz);
    // On the position level a text stands in the list of the current group, above it in the group of the level above.
    const Holder& HolderOf(int level) const;
    void ReportUnheld();
    // Of the head, which has no OZ: named by what they are.
    void NoteUnheld(const CVunLvHeader& header);
    // Notes and execution descriptions have no OZ: they are named by the group that holds them.
    void NoteTextAssigns(int level, bool hasAssigns);
    void ReportLosses();

    SourceKind m_sourceKind = SourceKind::Own;
    LvOzMask m_ozMask;
    LvOzValue m_lastGroupOz;
    Mode m_mode = Mode::None;
    int m_groupLevel = 0;
    std::unique_ptr<CXmlStreamFile> m_file;
    std::unique_ptr<CXmlStreamDocument> m_document;
    // Entry 0 the root, entry 1 `lv` or `ww`, entry k + 1 the group written last on level k.
    std::vector<Element*> m_containers;
    std::vector<Element*> m_positionLists;  // of the containers
    std::vector<Element*> m_held;
    Element* m_lastPosition = nullptr;
    std::vector<chain> m_numberedAlternatives;  // the OZs of groups and positions whose alternative numbers go
    std::vector<chain> m_notApplicable;
    std::vector<chain> m_notApplicableGroups;  // written with their positions, without the mark
    std::vector<chain> m_changeOrders;         // the groups and positions whose change order number goes
    std::vector<chain> m_catalogAssigns;  // and those of their sub-descriptions and partial quantities, by their OZ
    std::vector<chain> m_surchargeLists;  // the surcharge positions whose list of positions goes
    std::vector<chain> m_references;   // the positions whose reference to another or to an execution description goes
    std::size_t m_positionNumber = 0;  // of the positions and surcharge positions so far, for the runs of the notes
    PositionList m_splitQuantities;    // the positions whose partial quantities go
    // The group on each level that a note or an execution description on the level below is named by. Entry 0 is the
    // LV; a group made up is named by the one above.
    std::vector<Holder> m_holders;
    std::size_t m_groupNumber = 0;
    std::set<std::size_t> m_textAssignHolders;
    PositionList m_textAssigns;  // the groups whose notes or execution descriptions lose catalogue assignments
    // Its texts are RTF, which the table form of markup does not reach.
    FormatLosses m_formatLosses{FormatLosses::kKeptBetweenForms, FormatLosses::kAll};
    std::size_t m_formatElements = 0;  // groups and positions written
    std::vector<HeadLoss> m_headLosses;
    PositionList m_unheld[static_cast<int>(BodyLoss::Count)];
    std::set<std::pair<BodyLoss, std::size_t>> m_unheldNamed;    // to name each position or group once for each loss
    std::optional<std::pair<std::size_t, chain>> m_pendingLead;  // a lead description not yet followed
    Holder m_tradeGroup;                                      // the last group of a trade document, which writes none
    chain m_currentOz;                                        // of the element being written; empty in the head
    std::map<std::u16string, std::vector<chain>> m_cutTexts;  // element names and the OZs whose text was cut
    std::set<std::string> m_ids;
    unsigned m_nextId = 0;
};
