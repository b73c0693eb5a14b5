// The short and long text of an LV object in its three forms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/chain.h"
#include "lvmodel/objects/copy_ptr.h"
#include "lvmodel/values/text_token.h"
#include "platform/gaeb/syntax/written_texts.h"
#include "platform/richtext/document.h"

// The forms of a text, as flags.
enum class LvTextForm : std::uint16_t { None = 0, Ascii = 1, Markup = 2, Rtf = 4, All = 7 };

constexpr LvTextForm operator|(LvTextForm left, LvTextForm right) {
    return static_cast<LvTextForm>(static_cast<unsigned>(left) | static_cast<unsigned>(right));
}
constexpr LvTextForm& operator|=(LvTextForm& left, LvTextForm right) {
    return left = left | right;
}
constexpr bool Includes(LvTextForm forms, LvTextForm form) {
    return (static_cast<unsigned>(forms) & static_cast<unsigned>(form)) != 0;
}

// Short text (Kurztext) and long text (Langtext). Only the conversions take Both.
enum class LvTextPart : std::uint8_t { Short = 1, Long = 2, Both = 3 };

constexpr bool Includes(LvTextPart parts, LvTextPart part) {
    return (static_cast<unsigned>(parts) & static_cast<unsigned>(part)) != 0;
}

// What a text is for. It decides the root element of the markup form.
enum class LvTextContext : int {
    Description = 256,         // <Description>: short and long text of positions, notes and descriptions
    AddText = 512,             // <AddText>: short and long part of a preliminary remark
    ChangeOrderReason = 769,   // <COReas>: long text only
    ProjectDescription = 770,  // <Descrip>: long text only
    ArticleOutline = 1025,     // <ArtOutline>: short text only
    GroupLabel = 1026,         // <LblTx>: short text only
    BidderComment = 1027,      // <BidComm>: short text only
};

// The part of a GAEB file that an additional text (a preliminary remark) belongs to.
enum class LvTextOrigin : std::uint8_t { Document = 1, Project = 2, Award = 3 };

// Whether the text begins like an RTF document.
bool IsRtfText(std::string_view text);

// A text as plain Windows-1252 lines with fields ("ASCII"), as GAEB DA XML markup and as RTF. A file delivers one
// form and the driver base builds the others. A form whose flag is clear is absent, whatever its members hold.
class LvText {
public:
    LvTextOrigin origin = LvTextOrigin::Award;
    LvTextForm forms = LvTextForm::None;

private:
    gaeb::AllTextsWritten m_textsWritten;  // of m_markup, in room that the members before it leave

public:
    // Where the plain form was made from the markup or the RTF form: what of their formatting it has no place for,
    // and whether it came from the RTF form. In the same room.
    richtext::Formatting formatting = richtext::Formatting::None;
    bool formattingFromRtf = false;

private:
    bool m_markupPacked = false;  // in the same room

public:
    chain shortAscii;  // lines are separated by line feeds
    chain longAscii;

    // UTF-8: one element that holds both parts. Not while it is packed.
    const std::string& Markup() const { return m_markup; }
    // What the markup's maker knew of its texts: it holds for this markup and goes with any change of it.
    gaeb::AllTextsWritten MarkupTextsWritten() const { return m_textsWritten; }

    bool Has(LvTextForm form) const { return Includes(forms, form); }
    // Whether no form that is present holds any text.
    bool IsEmpty() const;

    chain& Ascii(LvTextPart part) { return part == LvTextPart::Short ? shortAscii : longAscii; }
    const chain& Ascii(LvTextPart part) const { return part == LvTextPart::Short ? shortAscii : longAscii; }
    // The fields of the plain form and the RTF form; empty ones where the text has none, and reading makes none.
    const LvTextTokens& Fields(LvTextPart part) const;
    const chain& Rtf(LvTextPart part) const;
    // The same to write to, made on first use.
    LvTextTokens& EditFields(LvTextPart part);
    chain& EditRtf(LvTextPart part);
    // Replace those of a part as they stand, without raising a flag; empty ones make no room.
    void ReplaceFields(LvTextPart part, LvTextTokens fields);
    void ReplaceRtf(LvTextPart part, chain rtf);
    // Lets go of the RTF of both parts, and of their room where it holds no fields; the flag of the form stays.
    void DropRtf();
    LvTextSegmentIter Segments(LvTextPart part) const { return {Ascii(part), Fields(part)}; }

    // Each setter raises the flag of its form unless the text is empty.

    // Takes a text whose fields are in tagged form, [TB01:head[content]tail]; true when it had any.
    bool SetAscii(std::string_view tagged, LvTextPart part);
    // Takes a text as it stands, without looking for fields.
    void SetPlainAscii(chain text, LvTextPart part);
    void SetMarkup(std::string text);  // UTF-8
    void SetMarkup(std::u16string_view text);
    // The same, for markup whose maker knows that all its texts are in the DA XML writer's own form.
    void SetMarkup(std::string text, gaeb::AllTextsWritten written);
    // Hands out the markup, for its room to be used again; the text holds none then.
    std::string TakeMarkup();
    void SetShortRtf(std::string_view text) { SetRtf(text, LvTextPart::Short); }
    void SetLongRtf(std::string_view text) { SetRtf(text, LvTextPart::Long); }
    void SetRtf(std::string_view text, LvTextPart part);

    // For a text that is kept long and read once: its markup in fewer bytes, which lean on the plain form where it
    // holds the same characters, so that neither may change until it is unpacked. Where that saves no room, the
    // markup stays as it is.
    void PackMarkup();
    void UnpackMarkup();
    bool IsMarkupPacked() const { return m_markupPacked; }

    // The plain text with its fields in tagged form.
    chain GetAsciiWithFields(LvTextPart part) const;

private:
    // What few texts have: fields and an RTF form. Most texts are plain or markup alone, and their objects are
    // held for the whole LV.
    struct Extras {
        LvTextTokens shortFields;
        LvTextTokens longFields;
        chain shortRtf;
        chain longRtf;
    };

    Extras& EditExtras() { return m_extras ? *m_extras : m_extras.Emplace(); }

    TCVunCopyPtr<Extras> m_extras;
    std::string m_markup;
};
