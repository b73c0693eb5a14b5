/*
 * Rebuilds a parsed rich text in a Qt text document, paragraph by paragraph and run by run, with a
 * single cursor that moves along as it inserts. Font names are resolved once at the start, and the
 * runs refer to them by index. Measures are converted and bounded on the way, since they come from
 * the file.
 */
#include "companions/viewer/document/rich_text.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>

#include "framework/ui/font.h"
#include "framework/ui/qt_text.h"

namespace {

using namespace richtext;

// A twip is 1/1440 inch, so at 96 pixels to the inch an indent of 720 twips becomes 48 pixels.
constexpr double kTwipsPerPixel = 15;
constexpr int kMaxTwips = 60000;
constexpr int kMaxHalfPoints = 1000;

double Pixels(int twips) {
    return std::clamp(twips, -kMaxTwips, kMaxTwips) / kTwipsPerPixel;
}

QTextBlockFormat BlockFormatOf(const ParagraphFormat& paragraph) {
    // The order must match the enum of the alignments, whose value is the index.
    constexpr Qt::AlignmentFlag kAlignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    QTextBlockFormat format;
    const double left = std::max(0.0, Pixels(paragraph.leftIndent));
    format.setAlignment(kAlignments[static_cast<int>(paragraph.alignment)]);
    format.setLeftMargin(left);
    format.setRightMargin(std::max(0.0, Pixels(paragraph.rightIndent)));
    // A hanging first line may reach back to the margin but not beyond it: with a left indent of
    // 48 pixels, -72 becomes -48.
    format.setTextIndent(std::max(-left, Pixels(paragraph.firstLineIndent)));
    QList<QTextOption::Tab> tabs;
    for (const int stop : paragraph.tabStops) {
        tabs << QTextOption::Tab(Pixels(stop), QTextOption::LeftTab);
    }
    format.setTabPositions(tabs);
    return format;
}

QTextCharFormat CharFormatOf(const Style& style, const QStringList& families) {
    constexpr QTextCharFormat::VerticalAlignment kScripts[] = {
        QTextCharFormat::AlignNormal, QTextCharFormat::AlignSuperScript, QTextCharFormat::AlignSubScript};
    QTextCharFormat format;
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    format.setFontStrikeOut(style.strikeOut);
    format.setVerticalAlignment(kScripts[static_cast<int>(style.script)]);
    // Without a size the text keeps the document's default. 24 half points make 12 points, and the
    // bound allows 500 points at most.
    if (style.halfPoints > 0) {
        format.setFontPointSize(std::min<int>(style.halfPoints, kMaxHalfPoints) / 2.0);
    }
    // value() gives an empty string for an index outside the list, so an unknown font also leaves
    // the default.
    if (const QString family = families.value(style.font); !family.isEmpty()) {
        format.setFontFamilies({family});
    }
    if (style.color >= 0) {
        format.setForeground(QColor::fromRgb(static_cast<QRgb>(style.color)));
    }
    return format;
}

void InsertPicture(QTextCursor& cursor, const Picture& picture, std::size_t index) {
    // Naming the format keeps Qt from trying every decoder it has on a stranger's bytes.
    constexpr const char* kFormats[] = {nullptr, "JPEG", "PNG", "GIF"};
    // The first format has no name here; its pictures are left out, as are those that cannot be
    // decoded.
    const char* format = kFormats[static_cast<int>(picture.format)];
    const QImage image = format ? QImage::fromData(QByteArrayView(picture.bytes), format) : QImage();
    if (image.isNull()) {
        return;
    }
    QTextImageFormat placement;
    // The name must be the same for the resource and the image format, as Qt finds the picture by
    // it. Made from the index, it is unique within the document.
    placement.setName("picture:" + QString::number(index));
    if (picture.width > 0 && picture.height > 0) {
        placement.setWidth(Pixels(picture.width));
        placement.setHeight(Pixels(picture.height));
    }
    cursor.document()->addResource(QTextDocument::ImageResource, QUrl(placement.name()), image);
    cursor.insertImage(placement);
}

void InsertParagraph(QTextCursor& cursor, const Document& source, const Paragraph& paragraph,
                     const QStringList& families) {
    QTextBlockFormat format = BlockFormatOf(paragraph.format);
    cursor.setBlockFormat(format);
    for (const Run& run : source.Runs(paragraph)) {
        if (run.kind == RunKind::Text) {
            cursor.insertText(QStringView(source.Text(run)).toString(), CharFormatOf(run.style, families));
        } else if (run.kind == RunKind::LineBreak) {
            // A line separator breaks the line inside the block, so indents and alignment go on.
            cursor.insertText(QChar(QChar::LineSeparator));
        } else if (run.kind == RunKind::Picture) {
            InsertPicture(cursor, source.pictures[run.index], run.index);
        } else if (run.kind == RunKind::PageBreak) {
            // Qt breaks pages only between blocks. A break in the middle of a paragraph therefore
            // splits it, while one at its start marks the present block and adds no empty one.
            if (!cursor.atBlockStart()) {
                cursor.insertBlock();
            }
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setBlockFormat(format);
        }
    }
}

}  // namespace

void FillTextDocument(QTextDocument& target, const Document& source) {
    QStringList families;
    for (const Font& font : source.fonts) {
        families << (font.fixedPitch ? FixedPitchFamily(ToQString(font.name)) : ToQString(font.name));
    }
    target.setUndoRedoEnabled(false);
    QTextCursor cursor(&target);
    cursor.beginEditBlock();
    for (const Paragraph& paragraph : source.paragraphs) {
        // An empty Qt document already has one block, which takes the first paragraph. A new block
        // inherits the format of the last, page break included, until InsertParagraph replaces it.
        if (&paragraph != &source.paragraphs.front()) {
            cursor.insertBlock();
        }
        InsertParagraph(cursor, source, paragraph, families);
    }
    cursor.endEditBlock();
}
