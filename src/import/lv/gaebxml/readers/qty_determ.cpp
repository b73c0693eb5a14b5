/*
 * Fills the quantity determination extensions of header and positions, and the plain fields that a
 * determination document has around them. ReadQtyDetermInfo and ReadItemQtyDeterm do the
 * extensions and can be called alone; the other public readers wrap them for whole documents. The
 * info entries stored with the header are what the rows of the positions are checked against, so
 * the header must be read before the positions.
 */
#include "import/lv/gaebxml/readers/qty_determ.h"

#include "import/lv/gaebxml/readers/descriptions.h"
#include "import/lv/gaebxml/readers/records.h"
#include "import/lv/gaebxml/texts.h"

namespace gaebxml {
namespace {

void ReadInfoEntries(const ReadContext& context, GaebNode boq, CVunLvQtyDetermHeader& data) {
    for (const GaebNode info : boq.Children("BVBS:Info")) {
        const chain id = info.Text("BVBS:InfoID");
        const LvInfoEntry entry{
            .type = "miscellaneous", .name = info.Text("BVBS:InfoName"), .description = info.Text("BVBS:InfoDescr")};
        // The first entry of an id stays; a later one with the same id is reported and dropped.
        if (!data.infoEntries.try_emplace(id, entry).second) {
            context.AddError(GaebXmlImportMsg::CatalogIdRepeated, id);
        }
    }
}

void ReadInfoAssignments(const ReadContext& context, GaebNode row, LvCatalogAssigns& list) {
    const auto& data = context.Header().qtyDeterm;
    for (const GaebNode assignment : row.Children("BVBS:InfoAssign")) {
        const chain id = assignment.Text("BVBS:InfoID");
        // Without a header extension there are no entries to refer to, so each assignment is then
        // reported as unknown. An id is kept only if the header lists it, so stored assignments
        // can be resolved.
        if (data && data->infoEntries.contains(id)) {
            list.push_back({.catalogId = id, .code = assignment.Text("BVBS:InfoCode")});
        } else {
            context.AddError(GaebXmlImportMsg::CatalogIdUnknown, id);
        }
    }
}

}  // namespace

void ReadQtyDetermHeader(const ReadContext& context, GaebNode data, CVunLvHeader& header) {
    ReadDp(data.Child("DP"), header);
    if (const GaebNode project = data.Child("PrjInfo")) {
        header.projectName = project.Text("RefPrjName");
        header.projectId = project.Text("RefPrjID");
    }
    ReadParties(data, header);
    ReadAddTexts(context, data, LvTextOrigin::Award, header.preliminaryRemarks);

    const GaebNode boq = data.Child("BoQ");
    header.id = boq.Attribute("ID");
    header.lvName = boq.Text("RefBoQName");
    header.boqId = boq.Text("RefBoQID");
    // Assignments to catalogues not yet in the context's header would be dropped, so the
    // catalogues have to be read before this call.
    ReadCatalogAssignments(context, boq, header.catalogAssigns);
    // The determination's description stands beside the BoQ, but its info entries stand inside it,
    // hence the two elements.
    ReadQtyDetermInfo(context, data.Child("QtyDetermInfo"), boq, header);
}

void ReadQtyDetermGruppe(const ReadContext& context, GaebNode category, CVunLvGruppe& group) {
    group.id = category.Attribute("ID");
    // Read before the attached data, because it makes this group the subject of messages that
    // reading those data may raise.
    group.oz = ReadOz(context, category);
    ReadAttachedData(context, category, group);
}

void ReadQtyDetermPosition(const ReadContext& context, GaebNode item, CVunLvPosition& position) {
    position.id = item.Attribute("ID");
    position.oz = ReadOz(context, item);
    // Unlike groups, positions take the catalogue assignments only, without vendor extras.
    ReadCatalogAssignments(context, item, position.catalogAssigns);
    ReadItemQtyDeterm(context, item.Child("QtyDeterm"), position);
}

void ReadQtyDetermInfo(const ReadContext& context, GaebNode info, GaebNode boq, CVunLvHeader& header) {
    if (!info) {
        return;
    }
    CVunLvQtyDetermHeader& data = header.qtyDeterm.Emplace();
    data.id = info.Attribute("ID");
    // A missing or unknown method counts as Reb1979.
    data.methodReb = FromGaebXmlWord(GaebXmlWord::kRebMethods, info.Text("MethodDescription"),
                                     CVunLvQtyDetermHeader::Method::Reb1979);
    data.orderDescription = info.Text("OrdDescr");
    data.projectDescription = info.Text("ProjDescr");
    data.periodFrom = Date(info, "ServiceProvisionStartDate");
    data.periodTo = Date(info, "ServiceProvisionEndDate");
    data.creator = ReadAddress(info.Child("Creator"));
    data.profiler = ReadAddress(info.Child("Profiler"));
    ReadCatalogAssignments(context, info, data.catalogAssigns);
    // Runs only when the info element exists, so info entries of a BoQ without it are not stored.
    ReadInfoEntries(context, boq, data);
}

void ReadItemQtyDeterm(const ReadContext& context, GaebNode determination, CVunLvPosition& position) {
    if (!determination) {
        return;
    }
    // Only the total may not repeat; QDetermItem makes one row for each occurrence.
    ReportRepeated(determination, std::to_array<std::string_view>({"Qty"}));
    CVunLvQtyDetermPosition& data = position.qtyDeterm.Emplace();
    data.quantity = Number(determination, "Qty");
    for (const GaebNode element : determination.Children("QDetermItem")) {
        // The reference holds until the next row is appended, so it is used only within this pass.
        LvListRecord& row = data.rows.emplace_back();
        row.row = element.Child("QTakeoff").Attribute("Row");
        row.explanation = element.Text("BVBS:Explanation");
        ReadCatalogAssignments(context, element, row.catalogAssigns);
        ReadInfoAssignments(context, element, row.infoAssigns);
    }
}

}  // namespace gaebxml
