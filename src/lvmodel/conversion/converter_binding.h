#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lvmodel/values/text.h"
#include "platform/gaeb/syntax/written_texts.h"
#include "platform/richtext/markup.h"
#include "platform/richtext/plain_markup.h"

// Binds one LV text to the built-in text converter and makes any of its forms from the best one it has.
// Each part of the markup is read straight into the form wanted; the markup is parsed once, however many forms are
// taken, and plain paragraphs not at all. The text must outlive the binding.
class GtcConverterBinding {
public:
    GtcConverterBinding(const LvText& text, LvTextContext context)
        : m_text(text), m_forms(text.forms), m_context(context) {}
    // Where the markup is that of an element of a loaded tree, which outlives the binding too, it is read from there.
    GtcConverterBinding(const LvText& text, LvTextContext context, pugi::xml_node_struct* element)
        : m_text(text), m_forms(text.forms), m_context(context), m_element(element) {}

    void MakeAscii(LvTextPart part, chain& ascii, LvTextTokens& fields);
    // What of the formatting of the texts that MakeAscii() read it had no place for; the text's own where it had a
    // plain form.
    richtext::Formatting FoundFormatting() const { return m_formatting; }
    bool FoundInRtf() const { return m_formattingFromRtf; }
    chain MakeRtf(LvTextPart part);
    // Whether MakeRtf() tells no error whatever it reads: the text has RTF, or no markup, or plain markup.
    bool MakesRtfWithoutError();
    // With `written`, also where the markup holds texts in the DA XML writer's own form.
    std::string MakeMarkup(LvTextPart parts, std::vector<gaeb::WrittenText>* written = nullptr) const;

    // Why the markup could not be read; empty when all is well. Both parts of the markup count, as they did when
    // each conversion read them both.
    std::string_view Error();

private:
    bool Has(LvTextForm form) const { return Includes(m_forms, form); }
    richtext::MarkupKind Kind() const;
    // Whether the markup is plain paragraphs (richtext::PlainMarkup), which are read straight from it.
    bool IsPlain();
    // False where the markup is not plain; the flow is left as it was then.
    bool ReadPlain(richtext::TextPart part, richtext::TextFlow& flow);
    // False where the element reads differently from its markup, or there is none; the flow may hold some text then.
    bool ReadLoaded(richtext::TextPart part, richtext::TextFlow& flow);
    void ReadParsed(richtext::TextPart part, richtext::TextFlow& flow);

    const LvText& m_text;
    LvTextForm m_forms;  // as they were: a form that was just made is no source for the next
    LvTextContext m_context;
    pugi::xml_node_struct* m_element = nullptr;
    std::optional<bool> m_isPlain;  // known once asked
    richtext::PlainMarkup m_plain;
    std::optional<richtext::ParsedMarkup> m_parsed;
    std::string m_error;
    bool m_read[2] = {};  // by richtext::TextPart
    richtext::Formatting m_formatting = richtext::Formatting::None;
    bool m_formattingFromRtf = false;
};
