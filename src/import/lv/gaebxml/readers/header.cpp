/*
 * Fills the LV header from the parts of the file that concern the LV as a whole. ReadHeader takes
 * the catalogues first, then the source, the document's texts and the project, and finally
 * branches by document kind into the award, order, invoice or quantity determination. Awards and
 * invoices share ReadBoQ, which reads the LV's own data, its cost types and its totals. Several
 * steps write to the same header fields, so their order decides which value remains.
 */
#include "import/lv/gaebxml/readers/header.h"

#include "import/lv/gaebxml/readers/descriptions.h"
#include "import/lv/gaebxml/readers/invoice.h"
#include "import/lv/gaebxml/readers/order.h"
#include "import/lv/gaebxml/readers/qty_determ.h"
#include "import/lv/gaebxml/readers/records.h"
#include "import/lv/gaebxml/texts.h"
#include "platform/os/code_page.h"

namespace gaebxml {
namespace {

// The names are compared whole and byte by byte, so the shorter ÖNORM entry cannot catch ÖNORM
// A2063 and the order of entries does not matter. The umlaut has to be in the code page of the
// text read from the file, hence _ansi.
constexpr std::pair<std::string_view, LvSourceDocType> kQvoOrigins[] = {
    {"GAEB90", LvSourceDocType::Gaeb90},          {"GAEB2000", LvSourceDocType::Gaeb2000},
    {"GAEB_DA_XML", LvSourceDocType::GaebDaXml},  {"ÖNORM A2063"_ansi, LvSourceDocType::OenormA2063},
    {"ÖNORM"_ansi, LvSourceDocType::OenormB2063}, {"SIA", LvSourceDocType::Sia451},
};

LvSourceDocType QvoOrigin(std::string_view name) {
    const auto found = std::ranges::find(kQvoOrigins, name, [](const auto& origin) { return origin.first; });
    return found == std::end(kQvoOrigins) ? LvSourceDocType::Unknown : found->second;
}

void ReadSourceInfo(const ReadContext& context, GaebNode info, LvSourceInfo& source) {
    source.driver = context.driver.GetIndex();
    // The format is set for the plain GAEB DA XML driver and for the two partner formats; with
    // another driver it stays as it was.
    if (source.driver == LvImportSlot::kGaebDaXml) {
        source.format = "GAEB DA XML";
    } else if (context.IsQvo() || context.IsDremona()) {
        source.format = ImportDriverName(source.driver);
    }
    source.version = info.Text("Version");
    source.versionDate = Date(info, "VersDate");
    source.created = Date(info, "Date", "Time");
    source.program = info.Text("ProgSystem");
    source.programName = info.Text("ProgName");
    ReadVendorExtras(context, info, source.userAttributes);

    // There may be no file info to fill, so each use below tests the pointer. The fields of the
    // source itself are set either way.
    CVunLvUserKavroFileInfo* file = source.FileInfo();
    if (file && context.IsQvo()) {
        file->docType = QvoOrigin(info.Text("qvo:UrsprungGAEBVersion"));
        file->lvForm = info.Text("qvo:OENormLvForm").Left();
    } else if (file && context.IsDremona()) {
        file->lvForm = info.Text("VUN:OnrmLvForm").Left();
    }
}

void ReadProject(const ReadContext& context, GaebNode project, CVunLvHeader& header) {
    header.projectName = project.Text("NamePrj");
    header.projectId = project.Text("PrjID");
    header.projectLabel = project.Text("LblPrj");
    if (const GaebNode description = project.Child("Descrip")) {
        header.projectDescription = ReadText(context, description, LvTextContext::ProjectDescription);
    }
    header.currency = project.Text("Cur");
    header.currencyLabel = project.Text("CurLbl");
    header.bidCommentsAllowed = IsYes(project, "BidCommPerm");
    // Document, project and award texts are appended to this one list in that order; only the
    // origin of each text tells them apart afterwards.
    ReadAddTexts(context, project, LvTextOrigin::Project, header.preliminaryRemarks);
    ReadCatalogAssignments(context, project, header.projectCatalogAssigns);
}

LvSupplementInfo ReadSupplement(const ReadContext& context, GaebNode info) {
    return {
        .number = info.Text("CONo"),
        .phase = FromGaebXmlWord(GaebXmlWord::kChangeOrderPhases, info.Text("COPhase"), LvSupplementInfo::Phase::None),
        .status = GaebXmlCoStatus(info.Child("COStatus")),
        .initiator = FromGaebXmlWord(GaebXmlWord::kChangeOrderInitiators, info.Text("COInit"),
                                     LvSupplementInfo::Initiator::None),
        .reason = ReadText(context, info.Child("COReas"), LvTextContext::ChangeOrderReason),
        .reference = info.Text("RefBoQCOInfo"),
        .date = Date(info, "CODate")};
}

void ReadAwardInfo(const ReadContext& context, GaebNode info, CVunLvHeader& header) {
    header.boqId = info.Text("BoQID");
    // ReadProject has already stored the project's currency in the same header when this runs.
    ReadCurrency(info, header);
    header.openingDate = Date(info, "OpenDate", "OpenTime");
    header.awardPeriodEnd = Date(info, "EvalEnd");
    header.submissionPlace = info.Text("SubmLoc");
    header.constructionStart = Date(info, "CnstStart");
    header.constructionEnd = Date(info, "CnstEnd");
    header.contractNo = info.Text("ContrNo");
    for (const GaebNode changeOrder : info.Children("COInfo")) {
        header.changeOrders.push_back(ReadSupplement(context, changeOrder));
    }
    ReadCatalogAssignments(context, info, header.awardCatalogAssigns);
    // The acceptance type and the warranty are not stored in the header. Each is passed on as a
    // note with its value, the warranty with its unit, so that a WarrDur of 5 and a WarrUnit of
    // Years read as 5 Years.
    if (const chain type = info.Text("AcceptType"); !type.IsEmpty()) {
        context.AddNote(GaebXmlImportMsg::AcceptTypeNotTaken, type);
    }
    if (const chain warranty = info.Text("WarrDur"); !warranty.IsEmpty()) {
        context.AddNote(GaebXmlImportMsg::WarrantyNotTaken, warranty + " " + info.Text("WarrUnit"));
    }
}

void ReadCostTypes(const ReadContext& context, GaebNode info, CVunLvHeader& header) {
    for (const GaebNode element : info.Children("CostType")) {
        const chain key = element.Attribute("Key");
        LvCostType type{.unit = element.Text("CostTypeUnit"), .markupPercent = Number(element, "Markup")};
        type.description.SetMarkup(element.Child("CostDescription").Utf8Markup());
        // The first definition of a key wins: try_emplace leaves the existing entry alone, and the
        // repeated one is reported and dropped. ReadCostApproaches later checks its keys against
        // this map.
        if (!header.costTypes.try_emplace(key, std::move(type)).second) {
            context.AddError(GaebXmlImportMsg::CostTypeRepeated, key);
        }
    }
}

void ReadBoQInfo(const ReadContext& context, GaebNode info, CVunLvHeader& header) {
    // Without a known OutlCompl the LV counts as having short and long texts.
    header.textVersion =
        FromGaebXmlWord(GaebXmlWord::kTextVersions, info.Text("OutlCompl"), LvTextVersion::ShortAndLong);
    header.lvName = info.Text("Name");
    header.lvLabel = info.Text("LblBoQ");
    header.changeOrderNo = info.Text("CONo");
    header.changeOrderStatus = GaebXmlCoStatus(info.Child("COStatus"));
    header.lvDate = Date(info, "Date");
    header.upShareCount = Int(info, "NoUPComps");
    header.timeUnit = info.Text("LblTime");
    // Writes a line for each of the six names, even an empty one, so that the line number is the
    // number of the share. If only LblUPComp2 is given, the first line is empty and the name
    // stands on the second.
    for (const auto* name : {"LblUPComp1", "LblUPComp2", "LblUPComp3", "LblUPComp4", "LblUPComp5", "LblUPComp6"}) {
        header.upShareNames << info.Text(name) << '\n';
    }
    header.sums = ReadTotals(info.Child("Totals"));
    ReadCostTypes(context, info, header);
    ReadAttachedData(context, info, header);
}

// The LV of an award or an invoice.
void ReadBoQ(const ReadContext& context, GaebNode boq, CVunLvHeader& header) {
    header.id = boq.Attribute("ID");
    // May be empty. The LV's ID, its vendor extras and, if asked for, its quantity determinations
    // are then still read.
    const GaebNode info = boq.Child("BoQInfo");
    if (info) {
        ReadBoQInfo(context, info, header);
    }
    if (context.driver.GetLink().acceptQtyDeterm) {
        ReadQtyDetermInfo(context, info.Child("QtyDetermInfo"), boq, header);
    }
    ReadVendorExtras(context, boq, header.userAttributes);
}

// A partner's file is read by the rules of the phase it states, and keeps the LV's own phase in a private element.
void ReadPartnerDp(const ReadContext& context, GaebNode award, CVunLvHeader& header) {
    // Has to come before the second ReadDp, which reads the LV's own phase into the header that
    // still holds the stated one. In the reverse order the driver would be given the wrong phase.
    context.driver.SetDataKind(header.dp);
    ReadDp(context.IsQvo() ? award.Child("qvo:DP2") : award.Child("AwardInfo").Child("VUN:DPOriginal"), header);
}

void ReadAwardHeader(const ReadContext& context, GaebNode award, CVunLvHeader& header) {
    // ReadPartnerDp needs the phase that this puts into the header.
    ReadDp(award.Child("DP"), header);
    if (context.IsQvo() || context.IsDremona()) {
        ReadPartnerDp(context, award, header);
    }
    ReadAwardInfo(context, award.Child("AwardInfo"), header);
    ReadAddTexts(context, award, LvTextOrigin::Award, header.preliminaryRemarks);
    ReadParties(award, header);
    header.site = ReadAddress(award.Child("CnstSite").Child("Address"));
    ReadBoQ(context, award.Child("BoQ"), header);
}

}  // namespace

// The place depends on the kind of file: OrderInfo for an order, the BoQ itself for a QtyDeterm,
// and the BoQInfo below the BoQ for an award or an invoice.
GaebNode DefinitionsOf(GaebNode data) {
    if (data.Is("Order")) {
        return data.Child("OrderInfo");
    }
    return data.Is("QtyDeterm") ? data.Child("BoQ") : data.Child("BoQ").Child("BoQInfo");
}

void ReadHeader(ReadContext& context, GaebNode data, CVunLvHeader& header) {
    // GAEBInfo and PrjInfo are siblings of the data element, so they are reached through its
    // parent.
    const GaebNode root = data.Parent();
    header.ozMask = context.mask;
    // The file assigns its project and its award to catalogues before it defines them.
    ReadCatalogs(context, DefinitionsOf(data), header);
    ReadSourceInfo(context, root.Child("GAEBInfo"), header.source);
    ReadAddTexts(context, root, LvTextOrigin::Document, header.preliminaryRemarks);
    ReadProject(context, root.Child("PrjInfo"), header);

    switch (context.driver.GetDocumentKind()) {
        case LvDocumentKind::Order: ReadOrderHeader(context, data, header); break;
        case LvDocumentKind::QtyDeterm: ReadQtyDetermHeader(context, data, header); break;
        case LvDocumentKind::Invoice:
            // First the LV, because the invoice's gross total takes the place of the LV's.
            ReadBoQ(context, data.Child("BoQ"), header);
            ReadInvoiceHeader(context, data, header);
            break;
        // Document kinds without a case of their own are read as awards.
        default: ReadAwardHeader(context, data, header);
    }
}

}  // namespace gaebxml
