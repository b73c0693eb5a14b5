// The markup of a description whose texts are plain paragraphs, read without a tree.
#pragma once

#include <string_view>

#include "platform/richtext/markup.h"

namespace richtext {

// Most texts of a tender are paragraphs of characters and nothing else. Their markup, as this program writes it:
//
//   <Description><CompleteText><DetailTxt><Text>…</Text></DetailTxt>
//   <OutlineText><OutlTxt><TextOutlTxt>…</TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description>
//
// with either part left out or empty, and each text a row of paragraphs `<p>` that hold characters and spans of
// characters: no attribute, no other element, no control character but tab, no reference but the five named ones.
// Such markup is read here straight from its string with the calls that the general reader makes of its tree, so
// that every flow gets the same of it. Markup in any other form is not taken: it is the general reader's.
class PlainMarkup {
public:
    // False unless the whole markup is in that form; then the markup must outlive the reading.
    bool Take(std::string_view markup, MarkupKind kind);

    // Reads one part of the markup taken into the flow, which the caller finishes.
    void Read(TextPart part, TextFlow& flow) const;

private:
    std::string_view m_texts[2];  // the content of each part's text, by TextPart
};

}  // namespace richtext
