/*
 * Adds the `qvo:` elements and attributes to nodes that other writers have already built. Most
 * functions end without a trace unless the context is QVO, either by asking it directly or because
 * QvoUserObject then yields null, so callers need no test of their own. The plain text copies all
 * pass through WriteQvoTextContent, and they depend on the marked-up elements being in place
 * first, since those decide which copies are made.
 */
#include "exportdriver/gaebxml/qvo.h"

#include "base/base64.h"
#include "exportdriver/gaeb/source_texts.h"

namespace gaebxml {
namespace {

// Null in three cases: another dialect, no user object, or a user object of another class. One
// test of the result therefore covers them all.
template <class UserObject>
const UserObject* QvoUserObject(const ExportContext& context, const CVunLvObject& object) {
    return context.IsQvo() ? dynamic_cast<const UserObject*>(object.userObject) : nullptr;
}

// Drops control characters, tabs included, but keeps line breaks. The parameter is unsigned
// because a byte from 0x80 up, as in an umlaut, could otherwise be negative, count as less than a
// blank and be erased.
void FilterTextContent(chain& text) {
    std::erase_if(text.Str(), [](unsigned char c) { return c < ' ' && c != '\n' && c != '\r'; });
}

// Makes sure that each completion has all three parts, adding those that are missing.
void CompleteTextComplements(GaebNode textList) {
    for (const GaebNode complement : textList.Children("TextComplement")) {
        for (const std::string_view part : {"ComplCaption", "ComplBody", "ComplTail"}) {
            complement.EnsureChild(part);
        }
    }
}

// The copy goes inside the list itself, and an empty node means that there is no list to copy. The
// completions are filled up last.
void WriteTextListCopy(const ExportContext& context, GaebNode textList, std::string_view name, const LvText& text,
                       LvTextPart part) {
    if (textList) {
        WriteQvoTextContent(context, textList, name, text, LvTextContext::Description, part);
        CompleteTextComplements(textList);
    }
}

}  // namespace

// Only the forms F, S and U count. The dialect is not asked here, so the result is the same for
// every caller.
chain OenormFormOf(const CVunLvHeader& header) {
    const CVunLvUserKavroFileInfo* file = header.source.FileInfo();
    return file && std::string_view("FSU").find(file->lvForm) != std::string_view::npos ? chain(file->lvForm) : chain();
}

void WriteQvoInfo(const ExportContext& context, GaebNode gaebInfo) {
    if (!context.IsQvo()) {
        return;
    }
    gaebInfo.AddText("qvo:Version2", "1.0");
    gaebInfo.AddText("qvo:UrsprungGAEBVersion", SourceFormatText(context.header.source));
    AddIfAny(gaebInfo, "qvo:OENormLvForm", OenormFormOf(context.header));
    if (const auto* note = QvoUserObject<CVunLvUserQuendaObject>(context, context.header)) {
        AddIfAny(gaebInfo, "qvo:Aufmassbeschreibung", note->measurementDescription);
    }
}

// A group gets the first flag alone; the one for the long text is for other objects.
void WriteQvoChangeFlags(const ExportContext& context, GaebNode element, const CVunLvObject& object) {
    if (const auto* note = QvoUserObject<CVunLvUserQuendaObject>(context, object)) {
        element.SetAttribute("qvo:Geaendert", note->changed ? "1" : "0");
        if (object.GetType() != LvObjectType::Gruppe) {
            element.SetAttribute("qvo:LangtextGeaendert", note->longTextChanged ? "1" : "0");
        }
    }
}

void WriteQvoCapturedQuantity(const ExportContext& context, GaebNode element, const CVunLvObject& object) {
    if (const auto* note = QvoUserObject<CVunLvUserQuendaObject>(context, object)) {
        AddIfSet(element, "qvo:ErfassteMenge", note->capturedQuantity, kQuantityDecimals);
    }
}

// The two OZs are independent: the raw one needs only the dialect, the other a Kavro user object.
// For a group whose note starts with H the label is ULG1, with J it is ULG2; other letters get no
// label.
void WriteQvoSourceOzs(const ExportContext& context, GaebNode element, const CVunLvObject& object,
                       const LvOzValue& oz) {
    if (context.IsQvo()) {
        AddIfAny(element, "qvo:FremdOz", VunStrBase64Encode(oz.raw));
    }
    if (const auto* note = QvoUserObject<CVunLvUserKavroObject>(context, object)) {
        AddIfAny(element, "qvo:OENormOZ", note->text);
        const char level = note->text.Left();
        if (object.GetType() == LvObjectType::Gruppe && (level == 'H' || level == 'J')) {
            element.AddText("qvo:OENormLVStufenLbl", level == 'H' ? "ULG1" : "ULG2");
        }
    }
}

void WriteQvoTextContent(const ExportContext& context, GaebNode parent, std::string_view name, const LvText& text,
                         LvTextContext use, LvTextPart part) {
    if (!context.IsQvo()) {
        return;
    }
    chain plain;
    LvTextTokens fields;
    context.driver.MakeAsciiText(text, use, part, plain, fields);
    FilterTextContent(plain);
    context.WritePrivateData(parent, kQvoPrefix, name).AddText("qvo:textContent", plain);
}

void WriteQvoAddTextCopies(const ExportContext& context, GaebNode addText, const LvText& text) {
    if (addText.Child("OutlineAddText")) {
        WriteQvoTextContent(context, addText, "OutlineAddText2", text, LvTextContext::AddText, LvTextPart::Short);
    }
    if (addText.Child("DetailAddText")) {
        WriteQvoTextContent(context, addText, "DetailAddText2", text, LvTextContext::AddText, LvTextPart::Long);
    }
}

// Chooses where the outline is looked for. With a `CompleteText` and long texts wanted, both
// copies are made inside it. Otherwise the outline is expected directly below the description,
// provided that short texts are wanted; if not, the empty node runs through the Child calls and
// nothing is written.
void WriteQvoDescriptionCopies(const ExportContext& context, GaebNode description, const LvText& text) {
    if (!context.IsQvo()) {
        return;
    }
    GaebNode outlineParent = description.Child("CompleteText");
    if (outlineParent && Includes(context.textParts, LvTextPart::Long)) {
        WriteTextListCopy(context, outlineParent.Child("DetailTxt"), "Text2", text, LvTextPart::Long);
    } else {
        outlineParent = Includes(context.textParts, LvTextPart::Short) ? description : GaebNode();
    }
    WriteTextListCopy(context, outlineParent.Child("OutlineText").Child("OutlTxt"), "TextOutlTxt2", text,
                      LvTextPart::Short);
}

}  // namespace gaebxml
