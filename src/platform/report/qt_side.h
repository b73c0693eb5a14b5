// What of a report needs Qt: the layout of a text that the engine cannot lay out itself, a font that it cannot match
// without Qt, and the painting of recorded pages on a printer or the preview. It lives in the plug-in KavroReportQt,
// loaded when one of them is first needed: an export whose texts the engine lays out itself never loads Qt's GUI.
// Only the engine's own files and the plug-in include this.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/report/font_face.h"
#include "platform/report/geometry.h"
#include "platform/report/layout.h"
#include "platform/report/pdf_document.h"

class QPagedPaintDevice;

namespace report {

// A text as Qt's layout laid it out; only the plug-in makes and reads it.
class QtLayout {
public:
    virtual ~QtLayout() = default;
};

// A text as it was laid out: its lines, Qt's layout, which a printer and the preview draw, and its glyphs as the PDF
// of an export writes them. An export lays out single lines itself and has no layout of Qt's for them.
struct LaidText {
    struct Line {
        double y = 0;
        double height = 0;
        double naturalWidth = 0;
    };

    std::vector<Line> lines;
    std::unique_ptr<QtLayout> layout;
    std::optional<PdfText> glyphs;  // once the PDF has drawn the text
};

// What a page of a print shows, kept until the print ends: the pages of a printer and of the preview are laid out
// as those of a PDF are, and drawn on the device at its resolution.
struct PageItem {
    std::shared_ptr<LaidText> text;  // none for a line
    int line = -1;                   // of the text; -1 for all of them
    Point at;
    Segment rule;
    double width = 0;
};

using RecordedPage = std::vector<PageItem>;

struct QtSide {
    // Makes the program's QGuiApplication, without a display, where it has none yet: fonts need one.
    void (*start)();
    // The font that Qt's layout takes for a line of a digit in `font` (the default font for none), at the PDF's
    // resolution; none when Qt has no font at all.
    std::shared_ptr<FontFace> (*font)(const LayoutFont* font);
    // A text (UTF-16, lines broken at U+2028) laid out in `width` units of the PDF's device, its lines into `lines`.
    // A whole text is never broken; another is broken at words, and a word where it is wider than the width.
    std::unique_ptr<QtLayout> (*layOut)(std::u16string_view text, const LayoutFont* font, double width, bool whole,
                                        Alignment alignment, std::vector<LaidText::Line>& lines);
    // The glyphs of a layout, and where each of its lines begins.
    void (*glyphs)(const QtLayout& layout, std::vector<double>& tops, std::vector<GlyphRun>& runs);
    // Paints the pages, of the layout's size in millimetres, on a device, scaled down to fit where its paper is
    // smaller; false when that failed.
    bool (*paint)(QPagedPaintDevice& target, double pageWidth, double pageHeight,
                  const std::vector<const RecordedPage*>& pages);
};

// The plug-in's functions, loaded on the first call; none when it cannot be loaded.
const QtSide* QtSideOfReports();

}  // namespace report

// The plug-in's one entry.
extern "C" const report::QtSide* KavroReportQt();
