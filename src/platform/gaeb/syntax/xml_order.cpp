/*
 * Turns a compact table of element names into lookups that tell in which order the children of a
 * given parent belong. Each row is text; on the first call of the lookup function all rows are
 * split into names with ranks and stored in hash tables, which later calls only read. Parents
 * listed in one row share a single order, found through an index. An item inside a quantity
 * determination is the one case where the parent's name alone does not decide, so it has an order
 * outside the table.
 */
#include "platform/gaeb/syntax/xml_order.h"

#include <algorithm>

namespace gaeb {
namespace {

// One line of the table, held as views of string literals. The hash tables built from it keep
// views too, so a row must point at text that lives as long as the program.
struct Row {
    // Separated by single spaces; each of these names gets the same order. A parent named in two
    // rows would keep the first, as the name table ignores a repeated name.
    std::string_view parents;
    // Long lists are made of adjacent literals that the compiler joins, so every piece but the
    // last must end in a space. Without it two names would merge into one that matches no element.
    std::string_view children;  // names joined by a bar may be mixed, and keep the order they were added in
};

// One order serves all exchange phases and versions: each uses a part of it. Lists (`Itemlist`) and texts have no row.
constexpr Row kRows[] = {
    {"AddText", "OutlineAddText DetailAddText"},
    {"Address AwardAgencyAdr Creator Profiler",
     "Name1 Name2 Name3 Name4 Street PCode City Country ILN CtlgAssign Contact Phone Fax Email VATID Bank"},
    {"Article", "Brand ArtNo Qty QU ArtOutline AddText"},
    {"Attachment", "Name Text Descrip Type Data"},
    {"Award", "DP AwardInfo IndivAgrInfo OWN Requester CTR CnstSite|NotifSite AddText BoQ WgChange"},
    {"AwardInfo",
     "BoQID Cat SpecialType Cur CurLbl BidDate OpenDate OpenTime EvalEnd SubmLoc CnstStart CnstEnd ContrNo ContrDate "
     "AcceptType AcceptDate WarrDur WarrUnit WarrEnd PerformPcnt WarrantPcnt COInfo MaintInfo MastAgrInfo CashDiscount "
     "CtlgAssign"},
    {"Bank", "LblBank BRNo AcctNo BIC IBAN"},
    {"BoQ", "BoQInfo RefBoQName RefBoQID BoQBkdn Ctlg BoQBody LotGrp CtlgAssign CtlgAttachment"},
    {"BoQBkdn CustomerBoQBkdn SupplierBoQBkdn", "Type LblBoQBkdn Length Num Alignment"},
    {"BoQBody", "BoQCtgy|Remark|PerfDescr Itemlist"},
    {"BoQCtgy",
     "LblTx CPVCode CONo COStatus ALNBGroupNo ALNBSerNo Accepted NotApplBoQ CtlgAssign BoQBody Totals AlterBidStatus"},
    {"BoQInfo",
     "Name LblBoQ CPVCode CONo COStatus Date OutlCompl BoQBkdn NoUPComps LblUPComp1 LblUPComp2 LblUPComp3 LblUPComp4 "
     "LblUPComp5 LblUPComp6 LblTime CtlgAssign Totals Ctlg CostType QtyDetermInfo"},
    {"COInfo", "CONo COPhase COStatus COInit COReas RefBoQCOInfo CODate"},
    {"CPVCode", "CPVNo CPVText"},
    {"CTR", "Address DPNo AwardNo AcctsPayNo BidderNo CntryType CntryName SectorType PrefBidType SCType InsAs AddText"},
    {"CashDiscount Terms", "CashDiscDays CashDiscDate DiscountPcnt"},
    {"CheckNote", "State CheckDate Annotation"},
    {"CnstSite", "Address CnstSiteIDNo CnstSiteName AddText"},
    {"CompleteText", "ComplTSA ComplTSB DetailTxt OutlineText"},
    {"ContrValCode", "Percent Number"},
    {"CostApproach", "CostApproachQty CostApproachQU Performance Value"},
    {"CostType", "CostDescription CostTypeUnit Markup"},
    {"Ctlg", "CtlgID CtlgType CtlgName CtlgAssignType"},
    {"CtlgAssign CustomerCtlgAssign SupplierCtlgAssign", "CtlgID CtlgCode Quantity"},
    {"CustomerInfo DeliveryPlaceInfo PlannerInfo", "IDNo Address"},
    {"Description", "STLBBau StLNo WICNo CompleteText OutlineText SubmissionComment CtlgAssign"},
    {"Dimension", "UM Height Width Length"},
    {"GAEB", "GAEBInfo PrjInfo Award Order Invoice QtyDeterm AddText"},
    {"GAEBInfo", "Version VersDate Date Time ProgSystem ProgName Certific"},
    {"IndivAgrInfo", "InfoPerson AttestPerson CnstSiteLoc"},
    {"InsAs", "InsAsName InsAsDate InsAsNo"},
    {"Invoice",
     "DP OWN Requester CTR CnstSite|NotifSite AddText BoQ InvoiceHeader InvoiceCreator InvoiceRecipient CheckNote "
     "BudgetDept BookingNo QuantityDeterminationRemark InvoiceShare Terms PaymentMade InvoiceMadeOut TotalGross"},
    {"InvoiceCreator InvoiceRecipient", "Address TaxNo"},
    {"InvoiceHeader",
     "RefInvoiceNo InvoiceNo InvoiceDate InvoiceType CreditNote SettlementType SequentialNo ServiceProvisionStartDate "
     "ServiceProvisionEndDate"},
    {"InvoiceInfo",
     "InvoiceNo InvoiceDate Cur CurLbl StandardText ValutaDate AddText Totals InvoiceTotalsGross CashDiscount"},
    {"InvoiceMadeOut", "TotalVAT Total InvoiceDate InvoiceType InvoiceNo"},
    {"InvoiceShare", "InvoiceShareType Description Total Percent CounterClaim"},
    {"Item",
     "NotOffered ALNGroupNo ALNSerNo Accepted Provis ProvisAccpt LumpSumItem NotAppl HourIt KeyIt UPBkdn MarkupIt CONo "
     "COStatus RefDescr RefRNo RefPerfNo HoldOutType UseDur UseDurLblTime RefBaseItem QtyTBD Qty QtySplit PredQty "
     "BillQty QU CtlgAssign UP UP110 UPComp1 UPComp2 UPComp3 UPComp4 UPComp5 UPComp6 DiscountPcnt UPFrom UPAvg UPTo "
     "UPWgFrom UPWgAvg UPWgTo IT VAT PriceInfo TimeQu Description BidComm SumDescr SubDescr Product CheckNote "
     "AlterBidStatus CostApproach QtyDeterm"},
    {"LotGrp", "LotGrNo RefLotNo Totals CtlgAssign"},
    {"MaintInfo", "MaintType ProcessType ContrTransDate ContrTransTime ContrLaw Deadline"},
    {"MarkupItem",
     "ALNGroupNo ALNSerNo Accepted Provis ProvisAccpt NotAppl HourIt KeyIt CONo COStatus RefDescr RefRNo RefPerfNo "
     "MarkupType MarkupSubQty ITMarkup Markup DiscountPcnt IT Description CtlgAssign CheckNote AlterBidStatus"},
    {"MarkupSubQty", "RefItem SubQty"},
    {"MastAgrInfo",
     "BidUpDown MastAgrLbl MastAgrNo Descrip MastAgrBeg MastAgrDur MastAgrEnd MastAgrDate MastAgrVers TotContrVal "
     "MinContrVal MinContrAwd MaxContrVal ContrValCode AwardAgencyAdr CostResponsible"},
    {"MetalResources", "Resource WeigthPartValue WPU BaseValue BU BaseDELQuotation CurDELQuotation"},
    {"NotifSite", "Address NotifSiteIDNo NotifSiteName AddText"},
    {"OWN", "Address DPNo AwardNo AcctRecNo CntryType CntryName AddText"},
    {"Order", "DP OrderInfo SupplierInfo CustomerInfo DeliveryPlaceInfo PlannerInfo InvoiceInfo OrderItem"},
    {"OrderInfo",
     "Inquiry CallOrder RepOrder InquiryNo OfferNo PartNo OrderConfNo TenderDate DeliveryType DeliveryWeek "
     "DeliveryDate DeliveryTime FixedPriceDate ModeOfShipment Cur CurLbl AddText OfferFixedPriceDate "
     "OfferFixedPriceWeek CustomerBoQBkdn SupplierBoQBkdn PriceModification VAT CashDiscount Quotation SpecialPayTime "
     "Ctlg CustomerReferenceNo SupplierReferenceNo DeliveryNo DeliveryNoteVoucherDate TotalWeight UW ProvisionDate "
     "CtlgAssign"},
    {"OrderItem",
     "ItemChara ItemType RepOrder RefItems DeliveryChara Service EAN ArtNoID ArtNo SupplierArtNoID SupplierArtNo "
     "CustomerArtNo CatalogArtNo CatalogNo Qty QU StorageGoods Description BidComm OfferPrice NetPrice PriceBasis AQU "
     "Address ModeOfShipment KindOfDate DeliveryDate DeliveryTime DeliveryWeek PriceModification PriceChara VAT "
     "ProvisionDate UserValue Dimension Weight UW TechnClarification OrderPosNo CountryOfOrigin Discountable "
     "MetalResources CtlgAssign"},
    {"OutlineText", "OutlTSA OutlTxt"},
    {"PaymentMade",
     "TotalVAT DiscountAmt DiscountVATAmt Total PaymentDate InvoiceType InvoiceNo PaymentNo PaymentNote"},
    {"PerfDescr", "PerfNo PerfLbl Description CONo AlterBidStatus CtlgAssign"},
    {"PriceModification",
     "Type SubQty Threshold Name Quotation DiscountPcnt DiscountAbs MarkupPcnt MarkupAbs Multiplicator"},
    {"PrjInfo",
     "RefPrjName RefPrjID NamePrj PrjID LblPrj Descrip Cur CurLbl BidCommPerm AlterBidPerm AddText UPFracDig "
     "CtlgAssign"},
    {"Product", "Address AddText Article"},
    {"QDetermItem", "QTakeoff CtlgAssign"},
    {"QtyDeterm", "PrjInfo QtyDetermInfo DP OWN CTR BoQ Qty QDetermItem"},
    {"QtyDetermInfo",
     "MethodDescription OrdDescr ProjDescr ServiceProvisionStartDate ServiceProvisionEndDate Creator Profiler "
     "CtlgAssign"},
    {"QtySplit", "QtyPcnt Qty CtlgAssign"},
    {"Quotation", "Kind PriceFrom PriceTo Cur CurLbl ConversionRate Weight UW WeightPart"},
    {"Remark", "Description CONo AlterBidStatus CtlgAssign"},
    {"Requester", "Address RequestIDNo RequestName AddText"},
    {"STLBBau", "STLBBauCtlg STLBBauID"},
    {"STLBBauCtlg", "CtlgName VersDate WCtg Group CostGrp"},
    {"STLBBauID", "ArtChrIdent ArtChIdx ChVIdent OutlTextPart"},
    {"SubDescr",
     "SubDNo Description QtySpec QtyTBD Qty QU UPSpec UPBkdn UP UPComp1 UPComp2 UPComp3 UPComp4 UPComp5 UPComp6 "
     "CtlgAssign"},
    {"SupplierInfo", "IDNo Address TaxNo RegNo"},
    {"TextComplement", "ComplCaption ComplBodyDec ComplBodyInt ComplBody ComplTail CtlgAssign"},
    {"TotalNetUpComp", "UpComp1 UpComp2 UpComp3 UpComp4 UpComp5 UpComp6"},
    {"Totals",
     "VATRate ItemTotal Total DiscountPcnt DiscountAmt TotAfterDisc TotalLSUM VAT TotalNet TotalNetUpComp VATPart "
     "VATAmount TotalGross"},
    {"UserValue", "Name Value"},
    {"VATPart", "TotalNetPart VATAmount"},
    {"WeightPart", "Weight UW Base UnitBase"},
    {"WgChange", "LblRefWage RedPriceComp RefBoQ|RefLotNo|RefLotGrNo|RefItem|WgChangeRate"},
};

// The row for Item cannot serve here: it puts CtlgAssign well before QtyDeterm, while this order
// has QtyDeterm at rank 1 and CtlgAssign at rank 2.
constexpr std::string_view kMeasuredItemChildren = "QtyDeterm CtlgAssign";

// Cuts the list at each space or bar and gives every name a rank, from 1 upwards. For the children
// of WgChange this yields LblRefWage 1, RedPriceComp 2 and then 3 for all five names joined by
// bars. An empty list gives no names. The results are views into the argument's text, not copies.
// Two separators in a row would produce an empty name, so exactly one belongs between names.
std::vector<std::pair<std::string_view, int>> ParseNames(std::string_view names) {
    std::vector<std::pair<std::string_view, int>> ranks;
    int rank = 1;
    while (!names.empty()) {
        // The last name has no separator after it; the search then gives npos, which the minimum
        // turns into the length of what is left.
        const std::size_t end = std::min(names.find_first_of(" |"), names.size());
        ranks.emplace_back(names.substr(0, end), rank);
        // Only a space moves on to the next rank; a bar or the end of the list leaves it. In
        // "BoQCtgy|Remark|PerfDescr Itemlist" the first three names get 1 and Itemlist gets 2.
        rank += names.substr(end).starts_with(' ') ? 1 : 0;
        // Skips the name and its separator. After the last name there is none: with "TaxNo" left,
        // 5 characters are removed and not 6, as going past the end of a view is undefined.
        names.remove_prefix(std::min(end + 1, names.size()));
    }
    return ranks;
}

// The orders of all rows, and for each parent the place of its order.
struct Orders {
    // In the sequence of the rows, one entry for each row however many parents it names.
    std::vector<ChildOrder> orders;
    // Holds indexes into the orders and not pointers, which would dangle when the vector grows or
    // is moved.
    NameTable<std::size_t> places;
};

// Collects the parents of all rows first and builds their table at the end, because a name table
// is filled once, in its constructor, and sized by the number of entries.
Orders ParseRows() {
    std::vector<ChildOrder> orders;
    std::vector<std::pair<std::string_view, std::size_t>> places;
    for (const Row& row : kRows) {
        // The ranks that come with the parents' names have no meaning here; only the splitting is
        // used.
        for (const auto& parent : ParseNames(row.parents)) {
            // The row's order is not added yet, so the current size is the index it will get.
            // AddText gets 0, and Address, AwardAgencyAdr, Creator and Profiler all get 1.
            places.emplace_back(parent.first, orders.size());
        }
        // Must come after the loop over the parents, and exactly once per row, or the indexes
        // noted above would point at the wrong order.
        orders.emplace_back(ParseNames(row.children));
    }
    return {std::move(orders), NameTable<std::size_t>(places)};
}

}  // namespace

// The parent's name must match exactly, including case and without a namespace prefix. A returned
// pointer stays valid until the program ends, so callers may keep it but do not own it.
const ChildOrder* FindChildOrder(std::string_view parent, bool inQuantityDetermination) {
    // Built on the first call and constant from then on. The language makes this initialisation
    // happen once even when several threads arrive together.
    static const Orders rows = ParseRows();
    static const ChildOrder measuredItem(ParseNames(kMeasuredItemChildren));
    // Has to be asked before the table, which also knows Item and would answer with its general
    // order. Other parents get the same order inside and outside a quantity determination.
    if (inQuantityDetermination && parent == "Item") {
        return &measuredItem;
    }
    const std::size_t* place = rows.places.Find(parent);
    // A parent without a row, such as Itemlist, ends here with null. That differs from an order
    // that lacks some child: there the order is returned, and looking up that child in it gives
    // null.
    return place ? &rows.orders[*place] : nullptr;
}

}  // namespace gaeb
