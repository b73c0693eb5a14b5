// Sets paragraphs and table rows of an RTF document in text columns.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/richtext/document.h"

// No page, indent, tab stop or cell edge lies beyond this: 250 columns.
inline constexpr int kRtfMaxTwips = 25'840;

// A column is an eighth of the screen pixels that the length takes at 96 dots per inch.
int RtfTwipsToColumns(int twips);

// Lengths are twips.
struct RtfPage {
    int paperWidth = 12240;
    int leftMargin = 1880;
    int rightMargin = 1880;
    int defaultTab = 720;
};

struct RtfParagraphFormat {
    richtext::Alignment alignment = richtext::Alignment::Left;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstLineIndent = 0;
    std::array<std::int16_t, 32> tabColumns{};
    std::size_t tabCount = 0;
};

// The text may hold tabs, and line feeds for line breaks.
struct RtfParagraph {
    std::string text;
    RtfParagraphFormat format;
};

struct RtfCellFormat {
    int rightEdge = 0;
    bool mergedIntoPrevious = false;
};

using RtfCell = std::vector<RtfParagraph>;
using RtfLines = std::vector<std::string>;

// Appends at least one line.
void LayOutRtfParagraph(const RtfParagraph& paragraph, const RtfPage& page, RtfLines& lines);

// Appends as many lines as the tallest cell needs. A cell without a usable edge is as wide as its text.
void LayOutRtfRow(std::span<const RtfCell> cells, std::span<const RtfCellFormat> formats, RtfLines& lines);
