// The part of the report engine that works with Qt's GUI: fonts that the engine cannot match itself, Qt's layout of
// the texts that it cannot lay out itself, and the painting of recorded pages.
#include "platform/report/qt_side.h"

#include <QBuffer>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace report::qt {

namespace {

constexpr int kPdfResolution = 600;

void Start() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    static int argc = 3;
    static char name[] = "VunKavro";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    // Qt takes the fonts' configuration that the engine has read, or reads it for both.
    LendFontConfiguration();
    // A batch run says on standard error only what it has to say about the export.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static const std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(argc, argv);
}

// The device that every text is laid out for: a PDF at its resolution.
QPaintDevice* Device() {
    static QBuffer buffer;
    static const std::unique_ptr<QPdfWriter> pdf = [] {
        Start();
        buffer.open(QIODevice::WriteOnly);
        auto writer = std::make_unique<QPdfWriter>(&buffer);
        writer->setResolution(kPdfResolution);
        return writer;
    }();
    return pdf.get();
}

// The layout's fonts as Qt takes them, each made once.
const QFont& QtFont(const LayoutFont* font) {
    struct Known {
        LayoutFont font;
        QFont qt;
    };
    static std::vector<Known> known;
    static const QFont standard;
    if (font == nullptr) {
        return standard;
    }
    for (const Known& made : known) {
        if (made.font.family == font->family && made.font.points == font->points && made.font.bold == font->bold &&
            made.font.italic == font->italic) {
            return made.qt;
        }
    }
    QFont qt(QString::fromUtf8(font->family));
    qt.setPointSizeF(font->points);
    qt.setBold(font->bold);
    qt.setItalic(font->italic);
    // Without shaping "fi" and "fl" stay two letters: a ligature is not found when a reader of the PDF searches for
    // the word.
    qt.setStyleStrategy(QFont::PreferNoShaping);
    return known.emplace_back(Known{*font, qt}).qt;
}

class QtFace final : public FontFace {
public:
    QtFace(const QRawFont& font, std::int32_t ascent, double lineHeight) : m_raw(font) {
        m_family = font.familyName().toStdString();
        m_style = font.styleName().toStdString();
        m_weight = font.weight();
        m_slant = static_cast<int>(font.style());
        m_pixels = font.pixelSize();
        m_ascent = ascent;
        m_lineHeight = lineHeight;
    }

    const QRawFont& Raw() const { return m_raw; }
    void SetLine(std::int32_t ascent, double lineHeight) {
        m_ascent = ascent;
        m_lineHeight = lineHeight;
    }

    std::uint32_t GlyphOf(char32_t character) const override {
        if (character > 0xFFFF) {
            return 0;
        }
        quint32 index = 0;
        int count = 1;
        const QChar c(static_cast<char16_t>(character));
        return m_raw.glyphIndexesForChars(&c, 1, &index, &count) && count == 1 ? index : 0;
    }
    std::int32_t Advance(std::uint32_t glyph) const override {
        QPointF advance;
        const quint32 index = glyph;
        return m_raw.advancesForGlyphIndexes(&index, &advance, 1)
                   ? static_cast<std::int32_t>(std::lround(advance.x() * 64))
                   : 0;
    }
    std::string Table(const char* tag) const override { return m_raw.fontTable(tag).toStdString(); }
    std::string File() const override { return {}; }

private:
    QRawFont m_raw;
};

// One face for each font that Qt hands out, so that a document knows it again; with the line of a layout's font
// once it has been asked for as one.
std::shared_ptr<QtFace> FaceOf(const QRawFont& font) {
    static std::vector<std::shared_ptr<QtFace>> faces;
    for (const std::shared_ptr<QtFace>& face : faces) {
        if (face->Raw() == font) {
            return face;
        }
    }
    return faces.emplace_back(std::make_shared<QtFace>(font, 0, 0));
}

std::shared_ptr<FontFace> Font(const LayoutFont* font) {
    // The font and the line's metrics are those Qt takes for a line of a digit.
    QTextLayout probe(QStringLiteral("0"), QtFont(font), Device());
    probe.beginLayout();
    QTextLine line = probe.createLine();
    if (!line.isValid()) {
        probe.endLayout();
        return nullptr;
    }
    line.setPosition(QPointF(0, 0));
    probe.endLayout();
    const QList<QGlyphRun> runs = probe.glyphRuns();
    if (runs.size() != 1 || runs.front().positions().size() != 1) {
        return nullptr;
    }
    std::shared_ptr<QtFace> face = FaceOf(runs.front().rawFont());
    face->SetLine(static_cast<std::int32_t>(runs.front().positions().front().y() * 64), line.height());
    return face;
}

class Layout final : public QtLayout {
public:
    Layout(const QString& text, const QFont& font) : layout(text, font, Device()) {}

    QTextLayout layout;
};

std::unique_ptr<QtLayout> LayOut(std::u16string_view text, const LayoutFont* font, double width, bool whole,
                                 Alignment alignment, std::vector<LaidText::Line>& lines) {
    auto laid = std::make_unique<Layout>(
        QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())), QtFont(font));
    QTextLayout& layout = laid->layout;
    QTextOption option;
    // A word that is wider than its cell is broken where it must be, never one that would fit on a line.
    option.setWrapMode(whole ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(alignment == Alignment::Right    ? Qt::AlignRight
                        : alignment == Alignment::Centre ? Qt::AlignHCenter
                                                         : Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        lines.push_back({.y = y, .height = line.height(), .naturalWidth = line.naturalTextWidth()});
        y += line.height();
    }
    layout.endLayout();
    return laid;
}

void Glyphs(const QtLayout& laid, std::vector<double>& tops, std::vector<GlyphRun>& runs) {
    const QTextLayout& layout = static_cast<const Layout&>(laid).layout;
    tops.clear();
    for (int line = 0; line < layout.lineCount(); ++line) {
        tops.push_back(layout.lineAt(line).y());
    }
    runs.clear();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        if (indexes.isEmpty() || positions.size() != indexes.size()) {
            continue;
        }
        GlyphRun& glyphs = runs.emplace_back();
        glyphs.font = FaceOf(run.rawFont());
        glyphs.glyphs.reserve(static_cast<std::size_t>(indexes.size()));
        glyphs.places.reserve(static_cast<std::size_t>(indexes.size()));
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            glyphs.glyphs.push_back(static_cast<std::uint16_t>(indexes[i]));
            glyphs.places.push_back({positions[i].x(), positions[i].y()});
        }
    }
}

void PaintItem(QPainter& painter, const PageItem& item) {
    if (!item.text) {
        painter.save();
        painter.setPen(QPen(Qt::black, std::max(item.width, 1.0), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QLineF(item.rule.from.x, item.rule.from.y, item.rule.to.x, item.rule.to.y));
        painter.restore();
        return;
    }
    if (!item.text->layout) {
        return;  // only an export lays out without Qt
    }
    const QTextLayout& layout = static_cast<const Layout&>(*item.text->layout).layout;
    const QPointF at(item.at.x, item.at.y);
    if (item.line < 0) {
        layout.draw(&painter, at);
    } else {
        layout.lineAt(item.line).draw(&painter, at);
    }
}

bool Paint(QPagedPaintDevice& target, double pageWidth, double pageHeight,
           const std::vector<const RecordedPage*>& pages) {
    QPainter out;
    if (!out.begin(&target)) {
        return false;
    }
    // A page larger than the paper is made smaller to fit; a smaller one keeps its size.
    const QSizeF paper = target.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const double fit = std::min({1.0, paper.width() / pageWidth, paper.height() / pageHeight});
    const double scale = fit * target.logicalDpiY() / static_cast<double>(kPdfResolution);
    bool first = true;
    for (const RecordedPage* page : pages) {
        if (!first && !target.newPage()) {
            out.end();
            return false;
        }
        first = false;
        out.save();
        out.scale(scale, scale);
        for (const PageItem& item : *page) {
            PaintItem(out, item);
        }
        out.restore();
    }
    return out.end();
}

}  // namespace

}  // namespace report::qt

extern "C" __attribute__((visibility("default"))) const report::QtSide* KavroReportQt() {
    namespace qt = report::qt;
    static constexpr report::QtSide kModule{
        .start = qt::Start, .font = qt::Font, .layOut = qt::LayOut, .glyphs = qt::Glyphs, .paint = qt::Paint};
    return &kModule;
}
