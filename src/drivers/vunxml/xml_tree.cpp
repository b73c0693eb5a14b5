// The head of the XML export's tree: the program, the source, the project, the LV and the work.
#include "base/strings.h"
#include "base/system/version.h"
#include "base/texts/texts.h"
#include "drivers/vunxml/xml_export_shared.h"
#include "drivers/vunxml/xml_exporter.h"
#include "drivers/vunxml/xml_texts.h"
#include "lvmodel/memory_guard.h"
#include "platform/os/code_page.h"

namespace {

// Both bounds count as LV phases: OutHeader adds an error for 79 or 89, but none for 80 or 88.
constexpr int kFirstLvPhase = 80;
constexpr int kLastLvPhase = 88;
constexpr std::string_view kModuleTag = "VunMfc93";

// Not a range: 95 is no trade phase. A match alone does not select the trade branch, see
// OutHeader.
bool IsTradePhase(int phase) {
    return phase == 93 || phase == 94 || phase == 96 || phase == 97;
}

std::string_view SourceTypeName(LvSourceDocType type) {
    switch (type) {
        case LvSourceDocType::Gaeb90: return "GAEB90";
        case LvSourceDocType::Gaeb2000: return "GAEB2000";
        case LvSourceDocType::OenormB2063: return "ÖNORM B2063"_ansi;
        case LvSourceDocType::Sia451: return "SIA451";
        case LvSourceDocType::GaebDaXml: return "GAEB_DA_XML";
        case LvSourceDocType::OenormA2063: return "ÖNORM A2063"_ansi;
        default: return "ANDERE";
    }
}

}  // namespace

using xml_export::kMostShares;
using xml_export::Wide;

// Decides the branch first, because NoteUnheld and the choice between WriteLv and WriteWw depend
// on it. It needs m_containers[0] to exist already and leaves the new "lv" or "ww" element in
// m_containers[1]. A wrong data kind adds an error but does not stop the writing here.
bool CVunLvXmlExpDriver::OutHeader(const CVunLvHeader& header) {
    return UnlessOutOfMemory([&] {
        // All three conditions are needed. Phase 94 with an order gives Ww if the link accepts
        // order data; phase 94 without an order falls back to Lv, and since 94 lies outside 80 to
        // 88 the error below is added.
        const bool trade = GetLink().acceptOrderData && IsTradePhase(header.dp) && header.order;
        m_mode = trade ? Mode::Ww : Mode::Lv;
        if (!trade && (header.dp < kFirstLvPhase || header.dp > kLastLvPhase)) {
            AddError(VunResChainArgGet(XmlExportMsg::NoLvDataKind, header.dp));
        }
        m_ozMask = header.ozMask;
        // Has to follow the assignment of m_mode, which NoteUnheld reads to tell whether the order
        // is lost as a whole or only in parts.
        NoteUnheld(header);

        Element& root = *m_containers[0];
        // Indexed by the value of m_sourceKind, so the entries must keep the order of that enum,
        // and a new enumerator needs its own entry, or the index runs past the end.
        static constexpr std::string_view kTags[] = {"VUN-Kavro XML", "HAGEBAU", "123erfasst"};
        AddTextElement(root, u"kennung", true, kTags[static_cast<int>(m_sourceKind)]);
        WriteProgramInfo(root, header);
        WriteSource(root, header);
        WriteProject(root, header);
        // An empty remark leaves no element behind. Short and long text both come from the same
        // LvText, and formatting losses are booked under an empty group, as these remarks stand
        // outside the groups.
        for (const LvText& remark : header.preliminaryRemarks) {
            if (!remark.IsEmpty()) {
                Element* element = AddElement(root, u"vorbemerkung");
                WriteFormattedText(*element, u"kurztext", remark, LvTextContext::AddText, LvTextPart::Short);
                WriteFormattedText(*element, u"langtext", remark, LvTextContext::AddText, LvTextPart::Long);
                m_formatLosses.AddInGroup({}, remark);
            }
        }
        // WriteWw dereferences header.order without a test; only the trade condition guarantees
        // that it is set.
        m_containers[1] = trade ? WriteWw(root, header) : WriteLv(root, header);
        WriteAhead();
    });
}

// Both values have a fallback. Without a program the product name and version are used, ending in
// a blank. The module tag is always part of "progmodul": a history of "X" gives "X (VunMfc93)", an
// empty one just "VunMfc93".
void CVunLvXmlExpDriver::WriteProgramInfo(Element& root, const CVunLvHeader& header) {
    const chain& program = header.source.program;
    AddTextElement(root, u"progsystem", true,
                   program.IsEmpty() ? "VUN-Kavro " + CVunProductVersion().GetExtern() + ' ' : program);
    const chain& history = header.source.programName;
    AddTextElement(root, u"progmodul", false,
                   history.IsEmpty() ? chain(kModuleTag) : history + " (" + chain(kModuleTag) + ")");
}

void CVunLvXmlExpDriver::WriteSource(Element& root, const CVunLvHeader& header) {
    Element* source = AddElement(root, u"quelle");
    // May be null; then "datei" and "typ" are left out, while the date and the program are still
    // handled. The two tests are separate to keep the date between the two elements.
    const CVunLvUserKavroFileInfo* info = header.source.FileInfo();
    if (info) {
        AddTextElement(*source, u"datei", false, info->sourcePath);
    }
    AddDateElement(*source, u"erstellt_am", false, header.source.created, false);
    if (info) {
        AddTextElement(*source, u"typ", false, SourceTypeName(info->docType));
    }
    const chain& program = header.source.program;
    const chain& history = header.source.programName;
    // The separator appears only if both parts are set: "A" and "B" give "A / B". Otherwise the
    // program alone is passed, even if it is empty.
    AddTextElement(*source, u"progsystem", false,
                   !program.IsEmpty() && !history.IsEmpty() ? program + " / " + history : program);
}

void CVunLvXmlExpDriver::WriteProject(Element& root, const CVunLvHeader& header) {
    Element& project = *AddElement(root, u"projekt");
    AddTextElement(project, u"name", false, header.projectName, 60);
    AddTextElement(project, u"bezeichnung", false, header.projectLabel, 100);
    WriteFormattedText(project, u"beschreibung", header.projectDescription, LvTextContext::ProjectDescription,
                       LvTextPart::Long);
    AddTextElement(project, u"waehrung", false, header.currency, 4);
    AddDateElement(project, u"eroeffnungstermin", false, header.openingDate, false);
    AddAddress(project, u"auftraggeber", false, header.client);
    AddTextElement(project, u"auftraggeber_dvnr", false, header.clientDpNo, 60);
    AddTextElement(project, u"auftraggeber_vergabenr", false, header.clientAwardNo, 60);
    AddTextElement(project, u"auftragsnr", false, header.contractNo, 20);
    AddDateElement(project, u"baubeginn", false, header.constructionStart, true);
    AddDateElement(project, u"bauende", false, header.constructionEnd, true);
    AddAddress(project, u"baustelle", false, header.site);
}

// Returns the "lv" element itself, not "lvinfo", because OutHeader keeps it as the container for
// what follows the head.
CVunLvXmlExpDriver::Element* CVunLvXmlExpDriver::WriteLv(Element& root, const CVunLvHeader& header) {
    Element* lv = AddElement(root, u"lv");
    AddIntElement(*lv, u"dp", true, header.dp);
    Element& info = *AddElement(*lv, u"lvinfo");
    AddTextElement(info, u"lvname", true, header.lvName, 20);
    AddTextElement(info, u"lvbezeichnung", true, header.lvLabel, 60);
    AddDateElement(info, u"lvdatum", false, header.lvDate, true);
    AddTextElement(*AddElement(info, u"ozmaske"), u"gaeb90", true, header.ozMask.ToSimpleMaskText());
    // Without unit price shares neither their count nor their names are written, even if names are
    // set.
    if (header.upShareCount > 0) {
        AddIntElement(info, u"anz_epanteile", true, header.upShareCount);
        const std::vector<std::string_view> names = Split(header.upShareNames, '\n');
        // The number of names limits the loop, not upShareCount, so fewer names than shares cannot
        // run past the vector. Element numbers start at 1, the vector at 0: "Lohn\nStoff" gives
        // bez_epanteil1 with "Lohn" and bez_epanteil2 with "Stoff". Names beyond kMostShares are
        // dropped.
        for (int n = 1; n <= std::min<int>(kMostShares, std::ssize(names)); ++n) {
            // The attribute is set only if AddTextElement returned an element; a null result is
            // skipped.
            if (Element* name =
                    AddTextElement(info, u"bez_epanteil" + Wide(std::to_string(n)), false, names[n - 1], 20)) {
                SetAttribute(*name, u"typ", "Unknown");
            }
        }
    }
    AddTextElement(info, u"zeiteinheit", false, header.timeUnit, 20);
    WriteSums(info, header.sums, true);
    return lv;
}

// The counterpart of WriteLv for trade documents; header.order must be set.
CVunLvXmlExpDriver::Element* CVunLvXmlExpDriver::WriteWw(Element& root, const CVunLvHeader& header) {
    Element* ww = AddElement(root, u"ww");
    AddIntElement(*ww, u"dp", true, header.dp);
    Element& info = *AddElement(*ww, u"wwinfo");
    const CVunLvOrderHeader& order = *header.order;
    AddTextElement(info, u"anfrageart", false, order.inquiryKind);
    AddTextElement(info, u"anfrage_nr", false, order.inquiryNo, 15);
    AddTextElement(info, u"angebots_nr", false, order.offerNo, 15);
    AddDateElement(info, u"submissionstermin", false, order.tenderDate, true);
    AddTextElement(info, u"lieferart", false, order.deliveryKind);
    // The date takes precedence over the week: with a date and week 12 only "liefertermin" is
    // written. Week 0 counts as not given, so without a date neither element appears.
    if (!order.deliveryDate.IsEmpty()) {
        AddDateElement(info, u"liefertermin", true, order.deliveryDate, false);
    } else if (order.deliveryWeek != 0) {
        AddIntElement(info, u"lieferwoche", true, order.deliveryWeek);
    }
    AddDateElement(info, u"preisbindung", false, order.fixedPriceDate, true);
    AddTextElement(info, u"versandart", false, order.shipping);
    // Only the VAT value is taken from the sums here; the LV branch hands them to WriteSums as a
    // whole.
    AddNumberElement(info, u"mwst", false, header.sums.mwst, 2);
    AddAddress(info, u"kunde", false, order.customer.address);
    AddTextElement(info, u"kunden_nr", false, order.customer.number, 20);
    AddAddress(info, u"lieferant", false, order.supplier.address);
    AddTextElement(info, u"lieferanten_nr", false, order.supplier.number, 20);
    AddAddress(info, u"lieferort", false, order.deliveryPlace.address);
    return ww;
}
