/*
 * Builds the `QtyDeterm` parts of a document from the header and the positions of an LV.
 * WriteQtyDetermDocument lays out the head and returns the `BoQ` for the caller to fill, calling
 * WriteQtyDetermInfo and WriteInfos on the way; WriteItemQtyDeterm then adds the takeoff rows of
 * one position through WriteRow. Texts with a length limit go through the context together with a
 * name for their place, so that a cut can be traced.
 */
#include "exportdriver/gaebxml/head/qty_determ.h"

#include "base/strings.h"
#include "exportdriver/gaebxml/head/award.h"
#include "exportdriver/gaebxml/shared_elements.h"

namespace gaebxml {
namespace {

// A takeoff row is a punched card of REB 23.003, and the schema counts its columns.
constexpr int kRowLength = 80;

// Both kinds of assignment share one cutter, which ties a shortened text to the position that the
// row came from.
void WriteRow(const ExportContext& context, GaebNode element, const LvListRecord& row, const TakeoffOf& position) {
    // Only output that follows the schema has its rows filled up: a row of 72 characters becomes
    // one of 80. A longer row passes unchanged, as cutting it would lose part of the takeoff.
    const bool isShort = context.FollowsSchema() && row.row.Len() < kRowLength;
    element.AddChild("QTakeoff").SetAttribute("Row", isShort ? VunStrAdjustLeft(row.row, kRowLength) : row.row);
    const auto addCut = [&](GaebNode parent, std::string_view name, std::string_view text, std::size_t length) {
        return context.AddRowCut(parent, name, text, length, position.number, position.oz);
    };
    WriteCtlgAssigns(element, row.catalogAssigns, "CtlgAssign", addCut);
    for (const LvCatalogAssign& assign : row.infoAssigns) {
        // The node is empty where the context writes no private data, and its two fields are then
        // left out with it.
        if (const GaebNode info = context.WritePrivateData(element, kBvbsPrefix, "InfoAssign")) {
            addCut(info, "BVBS:InfoID", assign.catalogId, 100);
            addCut(info, "BVBS:InfoCode", assign.code, 100);
        }
    }
    if (!row.explanation.IsEmpty()) {
        context.WritePrivateData(element, kBvbsPrefix, "Explanation", row.explanation);
    }
}

}  // namespace

// Requires `header.qtyDeterm` to be set. Elements appear in the order of these calls, so moving a
// call moves its element in the output.
GaebNode WriteQtyDetermDocument(ExportContext& context, GaebNode root) {
    const CVunLvHeader& header = context.header;
    const GaebNode document = root.AddChild("QtyDeterm");
    // `PrjInfo` is added only when it will have a child; a name or an id alone is enough.
    if (!header.projectName.IsEmpty() || !header.projectId.IsEmpty()) {
        const GaebNode project = document.AddChild("PrjInfo");
        context.AddIfAny(project, "RefPrjName", header.projectName, 60);
        AddIfAny(project, "RefPrjID", header.projectId);
    }
    WriteQtyDetermInfo(context, document, *header.qtyDeterm);
    document.AddText("DP", context.PhaseText());
    WriteParties(context, document);

    const GaebNode boq = document.AddChild("BoQ");
    context.ids.Identify(boq, header.id);
    context.AddIfAny(boq, "RefBoQName", header.lvName, 20);
    AddIfAny(boq, "RefBoQID", header.boqId);
    WriteCatalogs(boq, header.catalogs, HeadCuts(context, "BoQ Ctlg"));
    WriteCtlgAssigns(boq, header.catalogAssigns, "CtlgAssign", HeadCuts(context, "BoQ CtlgAssign"));
    WriteInfos(context, boq, *header.qtyDeterm);
    context.WriteUserAttributes(document, header.userAttributes);
    return boq;
}

// `Creator` and `Profiler` are added before WriteAddress looks at the address, so both stand here
// even for an empty one.
void WriteQtyDetermInfo(ExportContext& context, GaebNode parent, const CVunLvQtyDetermHeader& determination) {
    const GaebNode info = parent.AddChild("QtyDetermInfo");
    if (!determination.id.IsEmpty()) {
        context.ids.Identify(info, determination.id);
    }
    info.AddText("MethodDescription",
                 ToGaebXmlWord(GaebXmlWord::kRebMethods, determination.methodReb, GaebXmlWord::kRebMethods[0]));
    context.AddIfAny(info, "OrdDescr", determination.orderDescription, 40);
    context.AddIfAny(info, "ProjDescr", determination.projectDescription, 80);
    AddDate(info, "ServiceProvisionStartDate", determination.periodFrom);
    AddDate(info, "ServiceProvisionEndDate", determination.periodTo);
    WriteAddress(info.AddChild("Creator"), determination.creator, &context);
    WriteAddress(info.AddChild("Profiler"), determination.profiler, &context);
    WriteCtlgAssigns(info, determination.catalogAssigns, "CtlgAssign", HeadCuts(context, "QtyDetermInfo CtlgAssign"));
}

void WriteInfos(const ExportContext& context, GaebNode boq, const CVunLvQtyDetermHeader& determination) {
    for (const auto& [id, entry] : determination.infoEntries) {
        const GaebNode info = context.WritePrivateData(boq, kBvbsPrefix, "Info");
        info.AddText("BVBS:InfoID", id);
        context.AddCut(info, "BVBS:InfoName", entry.name, 40);
        context.AddCut(info, "BVBS:InfoDescr", entry.description, 100);
    }
}

// Adds the `QtyDeterm` even when there is neither a quantity nor a row; the caller decides whether
// the position has a determination at all.
void WriteItemQtyDeterm(const ExportContext& context, GaebNode item, const CVunLvQtyDetermPosition& determination,
                        const TakeoffOf& position) {
    const GaebNode element = item.AddChild("QtyDeterm");
    AddIfSet(element, "Qty", determination.quantity, kQuantityDecimals);
    for (const LvListRecord& row : determination.rows) {
        WriteRow(context, element.AddChild("QDetermItem"), row, position);
    }
}

}  // namespace gaebxml
