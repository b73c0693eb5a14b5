/*
 * Builds the LV header from the parts of the tree outside the LV elements. ReadHeader takes
 * source, preliminary remarks and project from the root, then branches: orders go to
 * ReadOrderHeader, all other kinds to ReadLvData, which reads award, parties, LV information and
 * catalogues. Remarks from the document, the project and the data block go into the same list, in
 * that order of calls. At the end the OZ mask is copied into the context, where the element
 * readers and the driver use it.
 */
#include "import/lv/gaeb2000/header_reader.h"

#include "import/lv/gaeb2000/block_values.h"
#include "import/lv/gaeb2000/order_readers.h"
#include "import/lv/gaeb2000/text_readers.h"
#include "import/lv/gaeb2000/value_readers.h"

namespace gaeb2000 {
namespace {

// What the header is read from, but for the lists, sums, currencies and addresses.
constexpr BlockKeys kSourceInfo{
    std::to_array<std::string_view>({"Version", "VersMon", "VersJahr", "Datum", "Uhrzeit", "ProgSystem", "ProgName",
                                     "Zeichensatz", "_VUN_UrsprungGAEBVersion"})};
constexpr BlockKeys kProject{std::to_array<std::string_view>({"Name", "Bez", "Beschreib", "Wae", "WaeBez"})};
constexpr BlockKeys kChangeOrder{std::to_array<std::string_view>(
    {"NachtrNr", "NachtrPhase", "NachtrStatus", "NaErsteller", "NaGrund", "BezugsLV", "NaDatum"})};
constexpr BlockKeys kAwardInfo{std::to_array<std::string_view>(
    {"ErDatum", "ErUhrzeit", "ZusEnde", "AbgabeOrt", "AusfBeginn", "AusfEnde", "AuftrNr"})};
// Shared by client and bidder, although ReadParties takes BieterNr from the bidder only.
constexpr BlockKeys kParty{std::to_array<std::string_view>({"VergNr", "DVNr", "BieterNr"})};
constexpr BlockKeys kLevel{std::to_array<std::string_view>({"Typ", "Bez", "Laenge"})};
constexpr BlockKeys kLvInfo{
    std::to_array<std::string_view>({"KurzLang", "Name", "Bez", "Datum", "AnzEPAnteile", "BezZeit", "BezEPAnteil1",
                                     "BezEPAnteil2", "BezEPAnteil3", "BezEPAnteil4", "BezEPAnteil5", "BezEPAnteil6"})};
// The LV itself is no key: further LVs are named as such.
constexpr BlockKeys kData{
    std::to_array<std::string_view>({"DP", "VergabeInfo", "ReInfo", "LVKatInfo", "AG", "AN", "AusfOrt"})};
// Has LVInfo alone, since the groups and positions beside it may well occur many times.
constexpr BlockKeys kLv{std::to_array<std::string_view>({"LVInfo"})};

// Compares in UTF-8, because one of the names has a letter beyond ASCII that has to match the
// literal.
LvSourceDocType ReadOrigin(GaebNode info) {
    return Decode<LvSourceDocType>(info.Child("_VUN_UrsprungGAEBVersion").Utf8Text(),
                                   {{"GAEB90", LvSourceDocType::Gaeb90},
                                    {"GAEB2000", LvSourceDocType::Gaeb2000},
                                    {"GAEB_DA_XML", LvSourceDocType::GaebDaXml},
                                    {"ÖNORM", LvSourceDocType::OenormB2063},
                                    {"SIA", LvSourceDocType::Sia451}});
}

// Driver and format are known without the file's help and are set even if GAEBInfo is missing; all
// else then stays as it was.
void ReadSourceInfo(const ReadContext& context, GaebNode info, LvSourceInfo& source) {
    source.driver = context.driver.GetIndex();
    source.format = context.IsDulm() ? "DULM" : "GAEB2000";
    if (!info) {
        return;
    }
    ReportRepeated(info, kSourceInfo);
    source.version = info.Text("Version");
    source.versionDate = ReadVersionDate(info, "VersMon");
    source.created = ReadDate(info, "Datum", "Uhrzeit");
    source.program = info.Text("ProgSystem");
    source.programName = info.Text("ProgName");
    source.charset = info.Text("Zeichensatz");
    ReadUserAttributes(info, source.userAttributes);
    // The origin is read for the Dulm dialect only, and only if the source has a file info to hold
    // it.
    if (context.IsDulm() && source.FileInfo()) {
        source.FileInfo()->docType = ReadOrigin(info);
    }
}

void ReadProject(const ReadContext& context, GaebNode project, CVunLvHeader& header) {
    ReportRepeated(project, kProject);
    header.projectName = project.Text("Name");
    header.projectLabel = project.Text("Bez");
    // Tabs are expanded before the text is stored as plain long text; ReadNaInfo does the same
    // with the reason of a change order.
    SetPlainText(context, ExpandTabs(project.Text("Beschreib")), LvTextPart::Long, LvTextContext::ProjectDescription,
                 header.projectDescription);
    header.currency = project.Text("Wae");
    header.currencyLabel = project.Text("WaeBez");
    ReadZusTexts(context, project, LvTextOrigin::Project, header.preliminaryRemarks);
}

// Returns one change order by value. ReadAwardInfo calls this for each NaInfo, so nothing here may
// touch the header itself.
LvSupplementInfo ReadNaInfo(const ReadContext& context, GaebNode element) {
    using Phase = LvSupplementInfo::Phase;
    using Initiator = LvSupplementInfo::Initiator;
    ReportRepeated(element, kChangeOrder);
    LvSupplementInfo info;
    info.number = element.Text("NachtrNr");
    info.phase = Decode<Phase>(
        element.Text("NachtrPhase"),
        {{"A", Phase::CallForChangeOrder}, {"N", Phase::SupplementBid}, {"V", Phase::SupplementAgreement}});
    info.status = ParseStatus(element.Child("NachtrStatus"));
    info.initiator =
        Decode<Initiator>(element.Text("NaErsteller"), {{"AG", Initiator::Owner}, {"AN", Initiator::Contractor}});
    SetPlainText(context, ExpandTabs(element.Text("NaGrund")), LvTextPart::Long, LvTextContext::ChangeOrderReason,
                 info.reason);
    info.reference = element.Text("BezugsLV");
    info.date = ReadDate(element, "NaDatum");
    return info;
}

void ReadAwardInfo(const ReadContext& context, GaebNode info, CVunLvHeader& header) {
    ReportRepeated(info, kAwardInfo);
    ReadCurrency(info, header);
    header.openingDate = ReadDate(info, "ErDatum", "ErUhrzeit");
    header.awardPeriodEnd = ReadDate(info, "ZusEnde");
    header.submissionPlace = info.Text("AbgabeOrt");
    header.constructionStart = ReadDate(info, "AusfBeginn");
    header.constructionEnd = ReadDate(info, "AusfEnde");
    header.contractNo = info.Text("AuftrNr");
    // NaInfo is missing from kAwardInfo because it may repeat; each one is appended in turn.
    for (const GaebNode element : info.Children("NaInfo")) {
        header.changeOrders.push_back(ReadNaInfo(context, element));
    }
}

// Both parties have the same layout but separate fields in the header, so VergNr and DVNr each end
// up in two places, depending on whether they stand below AG or AN.
void ReadParties(GaebNode data, CVunLvHeader& header) {
    const GaebNode client = data.Child("AG");
    ReportRepeated(client, kParty);
    ReadAddress(client, header.client);
    header.clientAwardNo = client.Text("VergNr");
    header.clientDpNo = client.Text("DVNr");

    const GaebNode bidder = data.Child("AN");
    ReportRepeated(bidder, kParty);
    ReadAddress(bidder, header.bidder);
    header.bidderAwardNo = bidder.Text("VergNr");
    header.bidderDpNo = bidder.Text("DVNr");
    header.bidderNo = bidder.Text("BieterNr");
}

// The order of the LVGlied elements becomes the order of the levels. Three of them with Laenge 2,
// 2 and 4 give three entries with these widths, from which the mask is built.
LvOzMask BuildOzMask(GaebNode info) {
    using Type = LvOzBreakdownEntry::Type;
    std::vector<LvOzBreakdownEntry> levels;
    for (const GaebNode level : info.Children("LVGlied")) {
        ReportRepeated(level, kLevel);
        levels.push_back(
            {.type = Decode<Type>(level.Text("Typ"),
                                  {{"Position", Type::Position}, {"Index", Type::Index}, {"Los", Type::Lot}}),
             .label = level.Text("Bez"),
             .width = level.Child("Laenge").Int()});
    }
    return LvOzMask::FromBreakdown(levels);
}

// Anything but 2 or 3 counts as short and long text together.
LvTextVersion ReadTextVersion(GaebNode info) {
    switch (info.Child("KurzLang").Int()) {
        case 2: return LvTextVersion::ShortOnly;
        case 3: return LvTextVersion::LongOnly;
        default: return LvTextVersion::ShortAndLong;
    }
}

// Runs only if the LV has an LVInfo. Without one the header keeps the mask, text version and names
// that it came with.
void ReadLvInfo(GaebNode info, CVunLvHeader& header) {
    ReportRepeated(info, kLvInfo);
    header.textVersion = ReadTextVersion(info);
    header.ozMask = BuildOzMask(info);
    header.lvName = info.Text("Name");
    header.lvLabel = info.Text("Bez");
    header.lvDate = ReadDate(info, "Datum");
    header.upShareCount = info.Child("AnzEPAnteile").Int();
    header.timeUnit = info.Text("BezZeit");
    for (std::size_t share = 1; share <= LvUnitPriceShares().size(); ++share) {
        header.upShareNames << info.Text("BezEPAnteil" + chain(share)) << '\n';
    }
    ReadKatZuord(info, header.catalogAssigns);
    header.sums = ReadSums(info);
    ReadUserAttributes(info, header.userAttributes);
}

// GAEB 2000 has no list of catalogues: each assignment names its own. The receiver gets the header first, so they are
// collected ahead.
void ReadCatalogs(std::span<const GaebNode> assigns, CVunLvHeader& header) {
    for (const GaebNode node : assigns) {
        // The first assignment that names a catalogue supplies its description. Later ones with
        // the same KatNam are passed over, even if their KatBez differs.
        if (const chain name = node.Text("KatNam"); !header.catalogs.contains(name)) {
            header.catalogs[name] = {.type = "miscellaneous", .name = name, .description = node.Text("KatBez")};
        }
    }
}

// Handles every kind but orders, which ReadHeader sends elsewhere. Only an award has award details
// and a building site; an award and an invoice both have parties; the default case, the catalogue,
// adds nothing but its currency.
void ReadLvData(const ReadContext& context, GaebNode data, std::span<const GaebNode> catalogAssigns,
                CVunLvHeader& header) {
    ReportRepeated(data, kData);
    switch (context.driver.GetDocumentKind()) {
        case LvDocumentKind::Award:
            ReadAwardInfo(context, data.Child("VergabeInfo"), header);
            ReadParties(data, header);
            ReadAddress(data.Child("AusfOrt"), header.site);
            break;
        case LvDocumentKind::Invoice:
            ReadCurrency(data.Child("ReInfo"), header);
            ReadParties(data, header);
            break;
        default: ReadCurrency(data.Child("LVKatInfo"), header); break;
    }
    ReadZusTexts(context, data, LvTextOrigin::Award, header.preliminaryRemarks);

    const GaebNode lv = data.Child("LV");
    ReportRepeated(lv, kLv);
    if (const GaebNode info = lv.Child("LVInfo")) {
        ReadLvInfo(info, header);
    }
    // Adds to the same list that ReadLvInfo fills from LVInfo, so attributes of both elements end
    // up together in the header.
    ReadUserAttributes(lv, header.userAttributes);
    ReadCatalogs(catalogAssigns, header);
}

}  // namespace

// Takes the context as changeable, unlike the functions it calls, because it stores the mask
// there. The assignments come from the walker, so that has to be built before this call.
void ReadHeader(ReadContext& context, GaebNode root, GaebNode data, std::span<const GaebNode> catalogAssigns,
                CVunLvHeader& header) {
    ReadSourceInfo(context, root.Child("GAEBInfo"), header.source);
    ReadZusTexts(context, root, LvTextOrigin::Document, header.preliminaryRemarks);
    ReadProject(context, root.Child("PrjInfo"), header);
    header.dp = data.Child("DP").Int();
    if (context.driver.GetDocumentKind() == LvDocumentKind::Order) {
        ReadOrderHeader(context, data, header);
    } else {
        ReadLvData(context, data, catalogAssigns, header);
    }
    // Must follow both branches, as the mask in the header is filled only while they run. An
    // earlier copy would leave the context with the mask from before the file's own levels were
    // read.
    context.mask = header.ozMask;
}

}  // namespace gaeb2000
