/*
 * Derives from the export type and the header which version, dialect, phase and kind of document
 * one export writes, and then serves the writers as their shared state. Texts of limited length
 * pass through the methods that cut them and collect what was cut in mutable lists, since these
 * methods are const. At the end the Report methods turn the lists into notes of the driver.
 * Private data takes another form in the Qvo dialect than in the others.
 */
#include "exportdriver/gaebxml/export_context.h"

#include <algorithm>

#include "base/base64.h"
#include "base/texts/texts.h"
#include "exportdriver/gaebxml/elements.h"
#include "exportdriver/gaebxml/xml_texts.h"

namespace gaebxml {
namespace {

// Qvo has no case of its own and gets 3.3 by the default.
GaebXmlVersion VersionOf(LvExportType type) {
    switch (type) {
        case LvExportType::GaebDaXml30: return GaebXmlVersion::V30;
        case LvExportType::GaebDaXml31: return GaebXmlVersion::V31;
        case LvExportType::GaebDaXml32:
        case LvExportType::Dremona: return GaebXmlVersion::V32;
        default: return GaebXmlVersion::V33;
    }
}

Dialect DialectOf(LvExportType type) {
    switch (type) {
        case LvExportType::Qvo: return Dialect::Qvo;
        case LvExportType::Dremona: return Dialect::Dremona;
        default: return Dialect::Standard;
    }
}

// The phase of the header counts only for the standard dialect; the other two replace it.
int PhaseOf(Dialect dialect, const CVunLvHeader& header) {
    switch (dialect) {
        case Dialect::Qvo: return GaebPhase::kAward;
        case Dialect::Dremona: return GaebPhase::kUniversal;
        default: return header.dp;
    }
}

// Each special kind needs three things at once: the link accepts its data, the phase fits and the
// header holds the data. Where one of them is missing the result is Award, even for the phase of
// an invoice, so the caller still has to check that the phase suits an award.
LvDocumentKind KindOf(int phase, const CVunLvHeader& header, const CVunLvDriverLink& link) {
    if (link.acceptOrderData && GaebPhase::IsTrade(phase) && header.order) {
        return LvDocumentKind::Order;
    }
    if (link.acceptQtyDeterm && phase == GaebPhase::kQtyDeterm && header.qtyDeterm) {
        return LvDocumentKind::QtyDeterm;
    }
    if (link.acceptInvoiceData && phase == GaebPhase::kInvoice && header.invoice) {
        return LvDocumentKind::Invoice;
    }
    return LvDocumentKind::Award;
}

// A bid gets its long texts only, whatever text version the header asks for.
LvTextPart TextPartsOf(int phase, LvTextVersion version) {
    if (phase == GaebPhase::kBid || version == LvTextVersion::LongOnly) {
        return LvTextPart::Long;
    }
    return version == LvTextVersion::ShortOnly ? LvTextPart::Short : LvTextPart::Both;
}

// "OWN Name1 (40 Zeichen)": the element, after the party or place that it belongs to where there is one.
chain CutLabel(std::string_view holder, std::string_view name, std::size_t length) {
    return (holder.empty() ? chain() : chain(holder) << ' ') << name << " (" << static_cast<int>(length) << " Zeichen)";
}

}  // namespace

// Members are initialised in the order of their declaration, and later ones read earlier ones:
// `phase` needs `dialect` and `header`, `kind` needs `phase`, and `ids` needs `dialect` through
// IsQvo. The struct has to keep that order. `header` is a copy, but `driver` and `link` are
// references, so what they refer to must outlive the context.
ExportContext::ExportContext(CVunLvDriver& exporter, const CVunLvExportDriverLink& settings, LvExportType type,
                             const CVunLvHeader& lvHeader)
    : driver(exporter),
      link(settings),
      header(lvHeader),
      version(VersionOf(type)),
      dialect(DialectOf(type)),
      phase(PhaseOf(dialect, header)),
      kind(KindOf(phase, header, link)),
      textParts(TextPartsOf(phase, header.textVersion)),
      mask(header.ozMask),
      ids(IsQvo() ? ElementIds::Style::Guid : ElementIds::Style::Counter) {}

std::size_t ExportContext::UnitLength() const {
    const CVunLvUserKavroFileInfo* file = header.source.FileInfo();
    return file && file->docType == LvSourceDocType::Xc4 ? kUnlimited : kUnitLength;
}

GaebNode ExportContext::WritePrivateData(GaebNode parent, std::string_view prefix, std::string_view name,
                                         std::string_view text) const {
    // Qvo carries private data even when the settings do not ask for it.
    if (!link.privateDataWanted && !IsQvo()) {
        return {};
    }
    if (!IsQvo() || prefix == kQvoPrefix) {
        // A colon within the prefix would put a second one into the element's name: prefix "a:b"
        // and name "c" give "a_b:c".
        const GaebNode element = parent.AddChild(chain(prefix).CharReplace(':', '_') << ':' << name);
        if (!text.empty()) {
            element.SetText(text);
        }
        // The schemas admit no foreign element anywhere, not even those of the trade association's info extension.
        if (FollowsSchema()) {
            element.HideFromSchema();
        }
        return element;
    }
    // Qvo takes data of other prefixes as a wrapper of schema, name and Base64 content. The caller
    // gets null for it, as for the dropped FremdOz, because the wrapper is no place for children.
    if (prefix != kOwnPrefix || name != "FremdOz") {
        const GaebNode wrapper = parent.AddChild("qvo:PrivateData");
        wrapper.AddText("qvo:schema", prefix);
        wrapper.AddText("qvo:name", name);
        wrapper.AddText("qvo:content", VunStrBase64Encode(text));
    }
    return {};
}

void ExportContext::WriteUserAttributes(GaebNode parent, const LvUserAttributes& attributes) const {
    // FremdOz is dropped only if `parent` already has that child, so the current one has to be
    // written before this call.
    for (const LvUserAttribute& attribute : attributes) {
        const std::string_view prefix = attribute.group.IsEmpty() ? kOwnPrefix : attribute.group.View();
        // An OZ that an earlier export left in the source may be out of date, and would multiply.
        const bool isEarlierOz = prefix == kOwnPrefix && (attribute.name == "OZ" ||
                                                          (attribute.name == "FremdOz" && parent.Child("VUN:FremdOz")));
        if (!isEarlierOz) {
            WritePrivateData(parent, prefix, attribute.name, attribute.value);
        }
    }
}

GaebNode ExportContext::AddCut(GaebNode parent, std::string_view name, std::string_view text, std::size_t length,
                               std::string_view holder) const {
    const GaebNode element = gaebxml::AddCut(parent, name, text, length);
    // A text of exactly `length` characters is complete and is not noted.
    if (element && text.size() > length) {
        CutText& cut = cutTexts.emplace_back();
        cut.label = CutLabel(holder, name, length);
        // Stops below the root, which has no parent; ReportCutTexts begins its descent there.
        // Names are kept instead of the node because the element may be gone by then.
        for (GaebNode node = element; node.Parent(); node = node.Parent()) {
            cut.path.emplace_back(node.Name());  // with its prefix, as private data has one
        }
        std::ranges::reverse(cut.path);
    }
    return element;
}

// Unlike AddCut it keeps no path, so the cut is reported even if the element is taken out later.
// The same holds for AddRowCut and AddBodyCut.
GaebNode ExportContext::AddItemCut(GaebNode parent, std::string_view name, std::string_view text, std::size_t length,
                                   std::string_view oz, std::string_view holder) const {
    const GaebNode element = gaebxml::AddCut(parent, name, text, length);
    if (element && text.size() > length) {
        itemCuts.Add(CutLabel(holder, name, length), orderItems, oz);
    }
    return element;
}

GaebNode ExportContext::AddRowCut(GaebNode parent, std::string_view name, std::string_view text, std::size_t length,
                                  std::size_t number, std::string_view oz) const {
    const GaebNode element = gaebxml::AddCut(parent, name, text, length);
    if (element && text.size() > length) {
        rowCuts.Add(CutLabel({}, name, length), number, oz);
    }
    return element;
}

GaebNode ExportContext::AddBodyCut(GaebNode parent, std::string_view name, std::string_view text, std::size_t length,
                                   std::string_view holder, std::string_view oz) const {
    const GaebNode element = gaebxml::AddCut(parent, name, text, length);
    if (element && text.size() > length) {
        chain place(oz);
        // Without an OZ from the caller, the outer loop looks for the nearest group or position,
        // and the inner one puts the parts of all groups around it in front. For item 0010 in
        // group 02 of group 01, `place` grows from 0010 to 02.0010 and 01.02.0010, which also ends
        // the outer loop. A text outside all groups and positions is noted under "LV".
        for (GaebNode node = parent; place.IsEmpty() && node; node = node.Parent()) {
            if (node.Is("Item") || node.Is("MarkupItem") || node.Is("BoQCtgy")) {
                for (GaebNode above = node; above; above = above.Parent()) {
                    if (above.Is("Item") || above.Is("MarkupItem") || above.Is("BoQCtgy")) {
                        place = place.IsEmpty() ? above.Attribute("RNoPart") : above.Attribute("RNoPart") + "." + place;
                    }
                }
            }
        }
        bodyCuts.Add(CutLabel(holder, name, length), bodyElements, place.IsEmpty() ? chain("LV") : place);
    }
    return element;
}

void ExportContext::AddIfAny(GaebNode parent, std::string_view name, std::string_view text, std::size_t length,
                             std::string_view holder) const {
    if (!text.empty()) {
        AddCut(parent, name, text, length, holder);
    }
}

void ExportContext::AddMandatory(GaebNode parent, std::string_view name, std::string_view text, std::size_t length,
                                 std::string_view holder) const {
    AddCut(parent, name, text.empty() ? kNotStated : text, length, holder);
}

void ExportContext::ReportMendedTexts() const {
    // A file of another program repeats its fault in every text, so the list names only the first places.
    constexpr std::size_t kMostNamed = 20;
    if (mendedTexts.empty()) {
        return;
    }
    chain places;
    // Of 23 places 20 are named and " und 3 weitere" follows; with exactly 20 nothing follows.
    for (std::size_t i = 0; i < std::min(mendedTexts.size(), kMostNamed); ++i) {
        places << (i > 0 ? ", " : "") << mendedTexts[i];
    }
    if (mendedTexts.size() > kMostNamed) {
        places << " und " << static_cast<int>(mendedTexts.size() - kMostNamed) << " weitere";
    }
    driver.AddNote(VunResChainArgGet(GaebXmlExportMsg::MarkupMended, places));
}

// Has to run after the phase rules have changed the tree. A path that breaks off on the way down
// belongs to an element that was removed, and its cut is passed over. A label that occurs at
// several places is listed once.
void ExportContext::ReportCutTexts(GaebNode root) const {
    std::vector<chain> named;
    chain list;
    for (const auto& [path, label] : cutTexts) {
        GaebNode node = root;
        for (auto name = path.begin(); node && name != path.end(); ++name) {
            node = node.Child(*name);
        }
        if (node && std::ranges::find(named, label) == named.end()) {
            named.push_back(label);
            list << (list.IsEmpty() ? "" : ", ") << label;
        }
    }
    if (!list.IsEmpty()) {
        driver.AddNote(VunResChainArgGet(GaebXmlExportMsg::HeaderTextsCut, list));
    }
}

// Order items give a note for each collected text, while rows and body are each joined by
// semicolons into a single note, or none when nothing was cut.
void ExportContext::ReportItemCuts() const {
    for (const chain& cut : itemCuts.Texts()) {
        driver.AddNote(VunResChainArgGet(GaebXmlExportMsg::ItemTextsCut, cut));
    }
    chain rows;
    for (const chain& cut : rowCuts.Texts()) {
        rows << (rows.IsEmpty() ? "" : "; ") << cut;
    }
    if (!rows.IsEmpty()) {
        driver.AddNote(VunResChainArgGet(GaebXmlExportMsg::RowTextsCut, rows));
    }
    chain body;
    for (const chain& cut : bodyCuts.Texts()) {
        body << (body.IsEmpty() ? "" : "; ") << cut;
    }
    if (!body.IsEmpty()) {
        driver.AddNote(VunResChainArgGet(GaebXmlExportMsg::BodyTextsCut, body));
    }
}

}  // namespace gaebxml
