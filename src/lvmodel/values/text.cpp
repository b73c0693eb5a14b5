/*
 * Keeps a text as plain characters, markup and RTF, and flags a form in `forms` once a non-empty
 * text is set. SetAscii cuts tagged input into plain characters and fields, recorded as offsets
 * into them; GetAsciiWithFields walks those to write the tags again. Fields and RTF share one
 * optional block, which the Replace methods do not create for empty values. Markup is packed
 * against the plain texts, which must not change between PackMarkup and UnpackMarkup.
 */
#include "lvmodel/values/text.h"

#include <utility>

#include "base/strings.h"
#include "lvmodel/values/packed_markup.h"
#include "platform/os/code_page.h"

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

// A field in the form [TB01:head[content]tail], and the text on both sides of it.
struct TaggedField {
    // The views point into the parsed text, so a field is usable only while that text lives.
    std::string_view before;
    bool bidder = false;
    std::string_view name;
    std::string_view head;
    std::string_view content;
    std::string_view tail;
    std::string_view behind;
};

// Moves what stands before the delimiter from `text` to `piece`, and drops the delimiter.
bool CutAt(std::string_view& text, std::string_view delimiter, std::string_view& piece) {
    const std::size_t position = text.find(delimiter);
    if (position == std::string_view::npos) {
        return false;
    }
    piece = text.substr(0, position);
    text.remove_prefix(position + delimiter.size());
    return true;
}

// Nothing when the first "[T" does not start a complete field; the search does not go on behind it.
std::optional<TaggedField> FirstTaggedField(std::string_view text) {
    TaggedField field;
    if (!CutAt(text, "[T", field.before) || text.size() < 4 || (text[0] != 'A' && text[0] != 'B') ||
        !IsDigit(text[1]) || !IsDigit(text[2]) || text[3] != ':') {
        return std::nullopt;
    }
    field.bidder = text[0] == 'B';
    field.name = text.substr(1, 2);
    text.remove_prefix(4);
    // The cuts depend on their order: "[TB01:ab[cd]ef]x" gives head "ab", content "cd" and tail
    // "ef", and leaves "x" behind.
    if (!CutAt(text, "[", field.head) || !CutAt(text, "]", field.content) || !CutAt(text, "]", field.tail)) {
        return std::nullopt;
    }
    field.behind = text;
    return field;
}

// Appends the field without its tag and records its pieces as inclusive indexes into the whole
// `text`. "[TB01:ab[cd]ef]" added to an empty text gives "ab'cd'ef" with start 0, openQuote 2,
// closeQuote 5 and end 7.
LvTextToken AppendField(chain& text, const TaggedField& field) {
    LvTextToken token{.kind = field.bidder ? LvTextToken::Kind::Bidder : LvTextToken::Kind::Client,
                      .name = field.name,
                      .start = text.GetLength()};
    text += field.head;
    token.openQuote = text.GetLength();
    // Content that brings its own quotes gets no second pair.
    const std::string_view quote = field.content.starts_with('\'') && field.content.ends_with('\'') ? "" : "'";
    text << quote << field.content << quote;
    token.closeQuote = text.GetLength() - 1;
    text += field.tail;
    token.end = text.GetLength() - 1;
    return token;
}

}  // namespace

bool IsRtfText(std::string_view text) {
    text = WithoutLeading(text, kWhiteSpace);
    return text.starts_with('{') && WithoutLeading(text.substr(1), kWhiteSpace).starts_with("\\rtf1");
}

// A flag alone does not count, since setting an empty text leaves an earlier flag standing; a form
// without its flag is ignored.
bool LvText::IsEmpty() const {
    return (!Has(LvTextForm::Ascii) || (shortAscii.IsEmpty() && longAscii.IsEmpty())) &&
           (!Has(LvTextForm::Markup) || m_markup.empty()) &&
           (!Has(LvTextForm::Rtf) || !m_extras || (m_extras->shortRtf.IsEmpty() && m_extras->longRtf.IsEmpty()));
}

const LvTextTokens& LvText::Fields(LvTextPart part) const {
    static const LvTextTokens kNone;
    if (!m_extras) {
        return kNone;
    }
    return part == LvTextPart::Short ? m_extras->shortFields : m_extras->longFields;
}

const chain& LvText::Rtf(LvTextPart part) const {
    static const chain kNone;
    if (!m_extras) {
        return kNone;
    }
    return part == LvTextPart::Short ? m_extras->shortRtf : m_extras->longRtf;
}

LvTextTokens& LvText::EditFields(LvTextPart part) {
    Extras& extras = EditExtras();
    return part == LvTextPart::Short ? extras.shortFields : extras.longFields;
}

chain& LvText::EditRtf(LvTextPart part) {
    Extras& extras = EditExtras();
    return part == LvTextPart::Short ? extras.shortRtf : extras.longRtf;
}

void LvText::ReplaceFields(LvTextPart part, LvTextTokens fields) {
    // With a block present, empty fields are stored too, as they have to overwrite the old ones.
    if (m_extras || !fields.empty()) {
        EditFields(part) = std::move(fields);
    }
}

void LvText::ReplaceRtf(LvTextPart part, chain rtf) {
    if (m_extras || !rtf.IsEmpty()) {
        EditRtf(part) = std::move(rtf);
    }
}

void LvText::DropRtf() {
    if (!m_extras) {
        return;
    }
    // The block also holds the fields, so it can go as a whole only when neither part has any.
    if (m_extras->shortFields.empty() && m_extras->longFields.empty()) {
        m_extras.Clear();
    } else {
        m_extras->shortRtf = {};
        m_extras->longRtf = {};
    }
}

bool LvText::SetAscii(std::string_view tagged, LvTextPart part) {
    // Built on the side, since `tagged` may be the text that is replaced.
    chain text;
    LvTextTokens fields;
    // Each round goes on behind the last field; once none is found, the rest is kept as plain
    // text, an incomplete tag included.
    while (const std::optional<TaggedField> field = FirstTaggedField(tagged)) {
        text += field->before;
        fields.push_back(AppendField(text, *field));
        tagged = field->behind;
    }
    text += tagged;
    // Has to come before ReplaceFields below, as it empties the fields of this part.
    SetPlainAscii(std::move(text), part);
    const bool hasFields = !fields.empty();
    ReplaceFields(part, std::move(fields));
    return hasFields;
}

void LvText::SetPlainAscii(chain text, LvTextPart part) {
    if (!text.IsEmpty()) {
        forms |= LvTextForm::Ascii;
    }
    Ascii(part) = std::move(text);
    ReplaceFields(part, {});
}

void LvText::SetMarkup(std::string text) {
    SetMarkup(std::move(text), gaeb::AllTextsWritten());
}

void LvText::SetMarkup(std::string text, gaeb::AllTextsWritten written) {
    if (!text.empty()) {
        forms |= LvTextForm::Markup;
    }
    m_markup = std::move(text);
    m_markupPacked = false;
    m_textsWritten = written;
}

// Hands out the bytes as they are stored; packed markup has to go through UnpackMarkup first.
std::string LvText::TakeMarkup() {
    m_textsWritten = {};
    m_markupPacked = false;
    return std::exchange(m_markup, std::string());
}

void LvText::PackMarkup() {
    if (m_markupPacked || !Has(LvTextForm::Markup)) {
        return;
    }
    // An empty result means that packing saves too little; the markup then stays as it is, with
    // the flag false.
    if (std::string packed = markup_pack::Pack(m_markup, {shortAscii, longAscii}); !packed.empty()) {
        // Assigned, a few bytes would keep the room of the markup.
        m_markup.swap(packed);
        m_markupPacked = true;
    }
}

void LvText::UnpackMarkup() {
    if (m_markupPacked) {
        m_markup = markup_pack::Unpack(m_markup, {shortAscii, longAscii});
        m_markupPacked = false;
    }
}

void LvText::SetMarkup(std::u16string_view text) {
    SetMarkup(Utf16ToUtf8(text));
}

void LvText::SetRtf(std::string_view text, LvTextPart part) {
    if (!text.empty()) {
        forms |= LvTextForm::Rtf;
    }
    // White space is cut only in front of RTF; other text is stored with it.
    ReplaceRtf(part, IsRtfText(text) ? WithoutLeading(text, kWhiteSpace) : text);
}

chain LvText::GetAsciiWithFields(LvTextPart part) const {
    const chain& text = Ascii(part);
    chain tagged;
    // The tokens hold offsets into `text`, so the fields must be those recorded for exactly this
    // text.
    for (LvTextSegmentIter segment = Segments(part); segment.Next();) {
        if (segment.IsField()) {
            const LvTextToken& token = segment.GetToken();
            tagged += FormatLvTextToken(token.IsBidder(), token.name, token.GetHead(text), token.GetContent(text, true),
                                        token.GetTail(text));
        } else {
            tagged += segment.GetText();
        }
    }
    return tagged;
}
