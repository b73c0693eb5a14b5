#include "exportdriver/gaebxml/markup.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "exportdriver/gaebxml/qvo.h"
#include "exportdriver/gaebxml/shared_elements.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"

namespace gaebxml {
namespace {

constexpr std::size_t kStlnrDigits = 17;

struct TextElement {
    std::string_view name;
    LvTextPart parts;
};

TextElement ElementFor(const ExportContext& context, LvTextContext use) {
    switch (use) {
        case LvTextContext::Description: return {"Description", context.textParts};
        case LvTextContext::AddText: return {"AddText", LvTextPart::Both};
        case LvTextContext::ChangeOrderReason: return {"COReas", LvTextPart::Long};
        case LvTextContext::ProjectDescription: return {"Descrip", LvTextPart::Long};
        case LvTextContext::ArticleOutline: return {"ArtOutline", LvTextPart::Short};
        case LvTextContext::GroupLabel: return {"LblTx", LvTextPart::Short};
        case LvTextContext::BidderComment: break;
    }
    return {"BidComm", LvTextPart::Short};
}

std::string PrepareText(const ExportContext& context, const LvText& text, LvTextContext use, LvTextPart parts,
                        std::vector<gaeb::WrittenText>& written) {
    std::string markup;
    if (context.dialect == Dialect::Dremona) {
        LvText plain = text;
        context.driver.ConvertText(plain, use, LvTextForm::Ascii, parts);
        plain.forms = LvTextForm::Ascii;
        context.driver.MakeXmlText(plain, use, parts, markup, &written);
    } else {
        context.driver.MakeXmlText(text, use, parts, markup, &written);
    }
    return markup;
}

// What the elements of kept markup call for. Their names decide, and a tag begins with its name.
struct KeptElements {
    bool prefixed = false;         // private elements, or other programs' copies
    bool completionParts = false;  // ComplCaption, ComplBody, ComplTail
};

bool EndsName(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>' || c == '<';
}

std::string_view NameAt(std::string_view markup, std::size_t start) {
    std::size_t end = start;
    while (end < markup.size() && !EndsName(markup[end])) {
        ++end;
    }
    return markup.substr(start, end - start);
}

bool HasPrefixedName(std::string_view markup) {
    for (std::size_t at = markup.find('<'); at != markup.npos; at = markup.find('<', at + 1)) {
        if (NameAt(markup, at + 1).find(':') != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// Looking for the names rather than for each tag: a capital C is rare in a text.
bool HasCompletionPart(std::string_view markup) {
    for (std::size_t at = markup.find("Compl"); at != markup.npos; at = markup.find("Compl", at + 1)) {
        if (const std::string_view name = NameAt(markup, at);
            at > 0 && markup[at - 1] == '<' && (name == "ComplCaption" || name == "ComplBody" || name == "ComplTail")) {
            return true;
        }
    }
    return false;
}

// Most texts hold no colon at all.
KeptElements ElementsOf(std::string_view markup) {
    return {.prefixed = markup.find(':') != markup.npos && HasPrefixedName(markup),
            .completionParts = HasCompletionPart(markup)};
}

// Imported markup may bring private elements along. The plain copies of the dialect QVO are made anew where wanted.
void SettleForeignElements(const ExportContext& context, GaebNode parent) {
    for (GaebNode next = parent.FirstChild(); next;) {
        const GaebNode child = std::exchange(next, next.NextSibling());
        const std::string_view prefix = child.Prefix();
        if (prefix.empty()) {
            SettleForeignElements(context, child);
        } else if (prefix == kQvoPrefix) {
            child.Remove();
        } else if (context.FollowsSchema()) {
            child.HideFromSchema();
        }
    }
}

// Versions 3.0 and 3.1 let the parts of a text completion hold plain characters, which later ones want in spans.
void SpanCompletionParts(GaebNode element) {
    for (GaebNode part = element.NextBelow(element); part; part = part.NextBelow(element)) {
        if (!part.Is("ComplCaption") && !part.Is("ComplBody") && !part.Is("ComplTail")) {
            continue;
        }
        for (GaebNode run = part.FirstContent(); run;) {
            const GaebNode next = run.NextContent();
            if (const std::string characters = run.Utf8Text();
                run.IsCharacters() && !Trimmed(characters, " \t\r\n").empty()) {
                const GaebNode span = part.AddChild("span");
                span.SetUtf8Text(characters);
                span.MoveBefore(run);
                run.Remove();
            }
            run = next;
        }
    }
}

void WriteSTLBBau(GaebNode element, const LvDescriptionStamp& stlb) {
    const GaebNode catalog = element.AddChild("STLBBauCtlg");
    AddMandatory(catalog, "CtlgName", stlb.catalogName, 10);
    if (!stlb.versionDate.IsEmpty()) {
        catalog.AddText("VersDate", stlb.versionDate.FormatIso().Left(7));
    }
    AddIfAny(catalog, "WCtg", stlb.workCategory, 3);
    catalog.AddInt("Group", stlb.group);
    AddIfAny(catalog, "CostGrp", stlb.costGroup, 20);
    for (const LvStlbIdentifier& identifier : stlb.identifiers) {
        const GaebNode entry = element.AddChild("STLBBauID");
        entry.AddInt("ArtChrIdent", identifier.characteristicIdent);
        if (!identifier.noIndex) {
            entry.AddInt("ArtChIdx", identifier.characteristicIndex);
            entry.AddInt("ChVIdent", identifier.valueIdent);
        }
        AddYesIf(entry, "OutlTextPart", identifier.outlineTextPart);
    }
}

// The schema wants digits only, while printed LVs set the number in groups.
void WriteStandardTextNumber(const ExportContext& context, GaebNode element, chain number) {
    if (context.FollowsSchema()) {
        std::erase_if(number.Str(), [](char c) { return !IsDigit(c); });
        number = number.Left(kStlnrDigits);
    }
    AddIfAny(element, "StLNo", number);
}

// Markup that was imported brings these along already.
void WriteCatalogReferences(const ExportContext& context, GaebNode element, const LvDescription& description) {
    if (!element.Child("STLBBau") && !element.Child("StLNo")) {
        if (description.Details().stlb && !description.Details().stlb->catalogName.IsEmpty()) {
            WriteSTLBBau(element.AddChild("STLBBau"), *description.Details().stlb);
        } else {
            WriteStandardTextNumber(context, element, description.Details().stlnr);
        }
    }
    if (!element.Child("WICNo")) {
        AddIfAny(element, "WICNo", description.Details().wicNo, 40);
    }
    if (element.Parent().Is("PerfDescr") && !element.Child("CtlgAssign")) {
        WriteCtlgAssigns(element, description.catalogAssigns, "CtlgAssign",
                         [&](GaebNode parent, std::string_view name, std::string_view text, std::size_t length) {
                             return context.AddBodyCut(parent, name, text, length, "PerfDescr Description CtlgAssign");
                         });
    }
}

// Where a text stands, for the note on mended markup: the OZ of its position or group, and the element that holds it
// where that is neither.
chain PlaceOf(GaebNode text) {
    const GaebNode owner = text.Parent();
    chain oz;
    std::string_view kind;
    for (GaebNode node = owner; node; node = node.Parent()) {
        if (node.Is("Item") || node.Is("MarkupItem") || node.Is("BoQCtgy")) {
            kind = kind.empty() ? (node.Is("BoQCtgy") ? "Gruppe" : "Position") : kind;
            oz = oz.IsEmpty() ? node.Attribute("RNoPart") : node.Attribute("RNoPart") + "." + oz;
        }
    }
    if (oz.IsEmpty()) {
        return chain(text.Is("Description") && owner ? owner.LocalName() : text.LocalName());
    }
    const bool ownsIt = owner.Is("Item") || owner.Is("MarkupItem") || owner.Is("BoQCtgy");
    return ownsIt ? chain(kind) + " " + oz : chain(owner.LocalName()) + " in " + oz;
}

// Other programs' markup may break the schema where this program's never does. Versions 3.0 and 3.1 let texts hold
// plain characters.
void MendMarkup(const ExportContext& context, GaebNode element) {
    if (context.IsAtLeast32() && element.RepairFormattedText()) {
        context.mendedTexts.push_back(PlaceOf(element));
    }
}

// The first child of that name of an element that was just built: a walk, which the few children make short, asks
// nothing of the index that readers keep and that each change of the tree empties.
GaebNode BuiltChild(GaebNode element, std::string_view name) {
    const GaebNode first = element.FirstChild();
    return first.Is(name) ? first : first.NextSibling(name);
}

}  // namespace

GaebNode WriteMarkup(const ExportContext& context, GaebNode parent, const LvText& text, LvTextContext use) {
    const auto [name, parts] = ElementFor(context, use);
    const GaebNode element = parent.AddChild(name);
    // Markup that is kept goes in as it stands, without a copy; the content of its texts is read unless the import
    // knew all of them to be in the writer's form. Markup that is made here says where it holds texts that need no
    // reading.
    const bool asKept = context.dialect != Dialect::Dremona && text.Has(LvTextForm::Markup) && !text.Markup().empty();
    // Room kept from text to text; it holds the places of `prepared` alone.
    thread_local std::vector<gaeb::WrittenText> written;
    written.clear();
    const std::string prepared = asKept ? std::string() : PrepareText(context, text, use, parts, written);
    const std::string_view markup = asKept ? std::string_view(text.Markup()) : std::string_view(prepared);
    const KeptElements kept = text.Has(LvTextForm::Markup) ? ElementsOf(markup) : KeptElements();
    const bool settle = kept.prefixed;
    const bool span = context.IsAtLeast32() && kept.completionParts;
    if (!settle && !span) {
        // Nothing changes the text any more: it is written as it stands where it can be.
        bool mended = false;
        element.AppendUtf8MarkupToWrite(markup, written, asKept ? text.MarkupTextsWritten() : gaeb::AllTextsWritten(),
                                        context.IsAtLeast32() ? &mended : nullptr);
        if (mended) {
            context.mendedTexts.push_back(PlaceOf(element));
        }
        return element;
    }
    element.AppendUtf8Markup(markup);
    if (settle) {
        SettleForeignElements(context, element);
    }
    if (span) {
        SpanCompletionParts(element);
    }
    MendMarkup(context, element);
    return element;
}

void WriteAddText(const ExportContext& context, GaebNode parent, const LvText& text) {
    if (text.IsEmpty()) {
        parent.AddChild("AddText");
        return;
    }
    const GaebNode element = WriteMarkup(context, parent, text, LvTextContext::AddText);
    WriteQvoAddTextCopies(context, element, text);
}

void WriteAddTexts(const ExportContext& context, GaebNode parent, LvTextOrigin origin) {
    for (const LvText& text : context.header.preliminaryRemarks) {
        if (text.origin == origin) {
            WriteAddText(context, parent, text);
        }
    }
}

// Some programs leave the long text out when there is none, but the schema wants it in every complete text.
void CompleteTheLongText(GaebNode description) {
    if (const GaebNode complete = BuiltChild(description, "CompleteText");
        complete && !BuiltChild(complete, "DetailTxt")) {
        complete.AddChild("DetailTxt").AddChild("Text");
    }
}

void WriteDescription(ExportContext& context, GaebNode parent, const LvDescription& description) {
    const GaebNode element = WriteMarkup(context, parent, description.text, LvTextContext::Description);
    CompleteTheLongText(element);
    if (!description.id.IsEmpty()) {
        context.ids.Identify(element, description.id);
    }
    WriteCatalogReferences(context, element, description);
    WriteQvoDescriptionCopies(context, element, description.text);
}

}  // namespace gaebxml
