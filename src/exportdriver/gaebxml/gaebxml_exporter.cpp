/*
 * Turns the calls of an export into one GAEB DA XML tree and saves it at the end. OutHeader
 * creates the Document and writes the head, the Out methods pass each element on to the order
 * items or the BodyWriter, and Close completes and saves the tree. The document kind steers this:
 * it is None outside an export and decides which elements are written and which are only counted
 * as losses. Beside the writing, the Document collects what is lost of units and formatting, to be
 * reported after saving.
 */
#include "exportdriver/gaebxml/gaebxml_exporter.h"

#include <optional>

#include "base/texts/texts.h"
#include "exportdriver/gaeb/export_texts.h"
#include "exportdriver/gaeb/unit_losses.h"
#include "exportdriver/gaebxml/body/body_writer.h"
#include "exportdriver/gaebxml/elements.h"
#include "exportdriver/gaebxml/head/award.h"
#include "exportdriver/gaebxml/head/invoice.h"
#include "exportdriver/gaebxml/head/order.h"
#include "exportdriver/gaebxml/head/qty_determ.h"
#include "exportdriver/gaebxml/markup.h"
#include "exportdriver/gaebxml/qvo.h"
#include "exportdriver/gaebxml/schema/phase_rules.h"
#include "exportdriver/protocol/format_losses.h"
#include "lvmodel/gaeb_values.h"
#include "lvmodel/memory_guard.h"
#include "platform/gaeb/private_namespaces.h"

using namespace gaebxml;

namespace {

// Two phases outside the continuous range are allowed as well, but only from version 3.2 on.
bool FitsAward(const ExportContext& context) {
    const int phase = context.phase;
    return (phase >= GaebPhase::kWorkDescription && phase <= GaebPhase::kSupplement) ||
           (context.IsAtLeast32() && (phase == GaebPhase::kCalculation || phase == GaebPhase::kUniversal));
}

void MarkDialect(const ExportContext& context, GaebNode root) {
    if (context.IsQvo()) {
        root.SetAttribute("xmlns:qvo", gaeb::kQvoNamespace);
        root.SetPrefix(kQvoPrefix);
    } else if (context.dialect == Dialect::Dremona) {
        root.SetPrefix(kDremonaPrefix);
    }
}

}  // namespace

// The tree of one export.
class CVunLvGAEBDAXMLExpDriver::Document {
public:
    // Keeps its own copy of the header inside the context, whereas `driver` and `link` have to
    // live as long as the Document.
    Document(CVunLvDriver& driver, const CVunLvExportDriverLink& link, LvExportType type, const CVunLvHeader& header,
             std::filesystem::path target)
        : m_context(driver, link, type, header), m_target(std::move(target)) {
        // The markup of the source goes as it is, but for the dialect that writes plain text.
        if (m_context.dialect != Dialect::Dremona) {
            m_formatLosses = FormatLosses(FormatLosses::kAll, FormatLosses::kKeptBetweenForms);
        }
    }

    ExportContext& Context() { return m_context; }

    // The texts of each object written, for what of their formatting goes.
    void NoteGroup(const CVunLvGruppe& group) {
        // Remembered for the notes that follow, which carry no OZ of their own here. Before the
        // first group it is empty, as for the preliminary remarks.
        m_groupOz = group.oz.GetShownText();
        m_formatLosses.AddTitle(++m_elements, m_groupOz, group.title);
    }
    void NoteInGroup(const LvText& text) { m_formatLosses.AddInGroup(m_groupOz, text); }
    void NotePosition(const CVunLvPosition& position) {
        m_positionOz = position.oz.GetShownText();
        m_formatLosses.Add(++m_elements, m_positionOz, position.description.text);
    }
    void NoteSubDescription(const CVunLvUB& subDescription) {
        // Uses the number of the last position without advancing it, so that the losses of a
        // sub-description count with its position. NotePosition has to come first.
        m_formatLosses.Add(m_elements, m_positionOz, subDescription.description.text);
    }

    void WriteHead() {
        const GaebNode root = m_tree.Root();
        WriteGAEBInfo(m_context, root);
        // A quantity determination ends here: it has neither project information nor additional
        // texts.
        if (m_context.kind == LvDocumentKind::QtyDeterm) {
            m_body.emplace(m_context, WriteQtyDetermDocument(m_context, root), m_tree, m_target);
            return;
        }
        WritePrjInfo(m_context, root);
        if (m_context.kind == LvDocumentKind::Order) {
            // Order and invoice only keep their element in m_data for now; an award has its body
            // from the start.
            m_data = WriteOrderDocument(m_context, root);
        } else if (m_context.kind == LvDocumentKind::Invoice) {
            m_data = WriteInvoiceDocument(m_context, root);
        } else {
            m_body.emplace(m_context, WriteAwardDocument(m_context, root), m_tree, m_target);
        }
        WriteAddTexts(m_context, root, LvTextOrigin::Document);
        if (m_context.kind == LvDocumentKind::Order) {
            WriteAddTexts(m_context, root, LvTextOrigin::Award);
        }
    }

    // Not for an order. An invoice gets its `BoQ` with the first element of it.
    BodyWriter& Body() {
        // An invoice without any group or position never comes here and so gets no `BoQ`; Save
        // then takes 0 as its sum.
        return m_body ? *m_body : m_body.emplace(m_context, WriteBoQ(m_context, m_data), m_tree, m_target);
    }

    void WritePosition(const CVunLvPosition& position) {
        if (m_context.kind == LvDocumentKind::Order) {
            WriteOrderItem(m_context, m_data, position);
        } else {
            Body().WritePosition(position);
        }
        // Where units are written whole nothing is lost, so nothing is collected.
        if (CutsUnits()) {
            m_unitLosses.AddPosition(position);
        }
    }

    void WriteSubDescription(const CVunLvUB& subDescription) {
        Body().WriteSubDescription(subDescription);
        if (CutsUnits()) {
            m_unitLosses.AddSubDescription(subDescription);
        }
    }

    bool Save(const std::filesystem::path& path) {
        // Finish closes the open groups and yields the sum of the LV, which the shares of the
        // invoice are computed from, so it has to come first.
        const double sum = m_body ? m_body->Finish() : 0;
        if (m_context.kind == LvDocumentKind::Invoice) {
            CompleteInvoiceShares(m_context, m_data, sum);
        }
        // All elements must have been identified by now: Finish goes through the new ids once, and
        // a later one would stay unsettled. It also needs the complete set of kept ids to avoid
        // them.
        m_context.ids.Finish(m_tree);
        if (m_body) {
            m_body->FinishWritingAhead();
        }
        // Before saving, so that the file has the tree as the phase allows it, and before
        // ReportCutTexts, which leaves out the elements removed here.
        PhaseRuleApplier(m_context).Apply(m_tree.Root());
        MarkDialect(m_context, m_tree.Root());
        m_tree.SetXmlVersion(m_context.version);
        // The result is only returned after the reports, so the notes reach the user even if
        // saving fails.
        const bool saved = m_tree.Save(path);
        m_context.losses.Report(m_context.driver, m_context.PhaseText());
        m_unitLosses.Report(m_context.driver, "GAEB DA XML", UnitLosses::LumpSums::Marked);
        m_context.ReportMendedTexts();
        m_context.ReportCutTexts(m_tree.Root());
        m_context.ReportItemCuts();
        for (const chain& text : m_formatLosses.Texts(GaebExportMsg::DaXmlFormattingLost)) {
            m_context.driver.AddNote(text);
        }
        CopyKitMessages(m_context.driver, m_tree);
        return saved;
    }

private:
    // An order's items hold four characters of a unit as the LV's positions do; only an XC4 source keeps them whole.
    bool CutsUnits() const { return m_context.kind == LvDocumentKind::Order || m_context.UnitLength() != kUnlimited; }

    // The body is built from the tree, the context and the target. Being declared after them, it
    // is destroyed before them.
    GaebDocument m_tree{GaebSyntax::DaXml};
    ExportContext m_context;
    std::filesystem::path m_target;
    GaebNode m_data;  // the `Order` or `Invoice`
    std::optional<BodyWriter> m_body;
    UnitLosses m_unitLosses;
    FormatLosses m_formatLosses;
    std::size_t m_elements = 0;  // groups and positions
    chain m_groupOz;             // of the last group, which names the notes and execution descriptions in it
    chain m_positionOz;          // of the last position, which names its sub-descriptions
};

CVunLvGAEBDAXMLExpDriver::CVunLvGAEBDAXMLExpDriver(std::string_view name) : CVunLvExpDriver(name) {}

// Defined here because the unique_ptr needs the complete Document to delete it.
CVunLvGAEBDAXMLExpDriver::~CVunLvGAEBDAXMLExpDriver() = default;

// Drops what an earlier export may have left. The path is not needed yet: OutHeader and Close ask
// for it through GetExportPath.
bool CVunLvGAEBDAXMLExpDriver::Open(const std::filesystem::path& /*path*/, LvExportType /*type*/) {
    m_document.reset();
    SetDocumentKind(LvDocumentKind::None);
    return true;
}

bool CVunLvGAEBDAXMLExpDriver::OutHeader(const CVunLvHeader& header) {
    // Without a mask no Document is created and the kind is not set, so the Out methods that
    // follow write nothing.
    if (header.ozMask.IsEmpty()) {
        CheckOzMaskForExport(header.ozMask, GetExportType(), true);
        return false;
    }
    return UnlessOutOfMemory([&] {
        m_document = std::make_unique<Document>(*this, GetLink(), GetExportType(), header, GetExportPath());
        const ExportContext& context = m_document->Context();
        // Set only after the Document exists: if its construction throws, the kind stays as it
        // was. HasFullBody can therefore stand for a Document that is there, and OutGruppe relies
        // on that without testing the pointer.
        SetDocumentKind(context.kind);
        if (context.kind == LvDocumentKind::Award && !FitsAward(context)) {
            // The error does not stop the export; the head is written all the same.
            AddError(VunResChainArgGet(GaebExportMsg::NoAwardDataKind, context.phase));
        }
        m_document->WriteHead();
        for (const LvText& remark : header.preliminaryRemarks) {
            m_document->NoteInGroup(remark);
        }
    });
}

bool CVunLvGAEBDAXMLExpDriver::OutGruppe(const CVunLvGruppe& group) {
    // A quantity determination has groups but no full body. For an order, groups are passed over
    // and count as success.
    const bool hasGroups = HasFullBody() || GetDocumentKind() == LvDocumentKind::QtyDeterm;
    if (hasGroups) {
        m_document->NoteGroup(group);
    }
    return !hasGroups || m_document->Body().WriteGroup(group);
}

bool CVunLvGAEBDAXMLExpDriver::OutHinweistext(const CVunLvHinweistext& note) {
    if (Takes(Loss::Notes)) {
        m_document->Body().WriteNote(note);
        m_document->NoteInGroup(note.description.text);
    }
    return true;
}

bool CVunLvGAEBDAXMLExpDriver::OutAusfBeschreibung(const CVunLvAusfBeschreibung& description) {
    if (Takes(Loss::Notes)) {
        m_document->Body().WriteExecutionDescription(description);
        for (const LvDescription& part : description.descriptions) {
            m_document->NoteInGroup(part.text);
        }
    }
    return true;
}

// Needs no test of the kind, as each kind takes positions: an order as its items, the others in
// their body.
bool CVunLvGAEBDAXMLExpDriver::OutPosition(const CVunLvPosition& position) {
    if (m_document) {
        m_document->WritePosition(position);
        m_document->NotePosition(position);
    }
    return true;
}

// Returns true even where the position is left out, since that is recorded as a loss and is no
// failure. Notes and sub-descriptions are handled the same way.
bool CVunLvGAEBDAXMLExpDriver::OutZuschlagsPosition(const CVunLvZuschlagsPosition& position) {
    if (Takes(Loss::SurchargePositions)) {
        m_document->Body().WriteSurchargePosition(position);
        m_document->NotePosition(position);
    }
    return true;
}

bool CVunLvGAEBDAXMLExpDriver::OutUB(const CVunLvUB& subDescription) {
    if (Takes(Loss::SubDescriptions)) {
        m_document->WriteSubDescription(subDescription);
        m_document->NoteSubDescription(subDescription);
    }
    return true;
}

// The Document is moved into a local variable and so is freed on every way out, saved or not. With
// `ok` false nothing is written here.
bool CVunLvGAEBDAXMLExpDriver::Close(bool ok) {
    SetDocumentKind(LvDocumentKind::None);
    const std::unique_ptr<Document> document = std::move(m_document);
    return ok && document && document->Save(GetExportPath());
}

// Tells whether the element is to be written and, if not, records `otherwise` for the report.
// Without a Document there is nothing to record in, and the kind None gives false.
bool CVunLvGAEBDAXMLExpDriver::Takes(Loss otherwise) {
    if (m_document) {
        m_document->Context().losses.AddIf(!HasFullBody(), otherwise);
    }
    return HasFullBody();
}

bool CVunLvGAEBDAXMLExpDriver::HasFullBody() const {
    return GetDocumentKind() == LvDocumentKind::Award || GetDocumentKind() == LvDocumentKind::Invoice;
}
