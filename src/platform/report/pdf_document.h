// The PDF of an export, written as its pages end: laid-out texts with their fonts embedded, and lines. Coordinates
// are those of the device that the texts were laid out for, with the origin at the top left of the page.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/file_io.h"
#include "platform/report/font_face.h"
#include "platform/report/geometry.h"

struct libdeflate_compressor;

namespace report {

class PdfFont;
struct LineGlyphs;

// The glyphs of a laid-out text as a document writes them, line by line: taken from the layout once, however often
// the text is drawn. Only the document that made it draws it.
class PdfText {
public:
    int LineCount() const { return m_lines; }

private:
    friend class PdfDocument;

    // Glyphs of one font on one baseline, written once, as they follow the place of the first.
    struct Run {
        int face = 0;
        int line = 0;
        double size = 0;        // in units of the device
        Point origin;           // of the first glyph, in the layout
        std::uint32_t end = 0;  // of what it shows, in `m_shown`
    };

    std::vector<Run> m_runs;  // line after line
    std::string m_shown;      // what the runs show, one after the other
    int m_lines = 0;
};

// The glyphs of one font in a text that Qt's layout laid out, on one line or on several.
struct GlyphRun {
    std::shared_ptr<FontFace> font;
    std::vector<std::uint16_t> glyphs;
    std::vector<Point> places;  // of each glyph's origin, from the top left of the text
};

class PdfDocument {
public:
    // The page's size in millimetres, `resolution` the device's in dots per inch; the title is UTF-8.
    PdfDocument(double width, double height, int resolution, std::string_view title);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Ends the page, if there is one, and begins the next.
    void NewPage();
    // The glyphs of a text of Qt's layout, whose lines begin at `tops`, or of a line laid out without it, for this
    // document.
    PdfText Glyphs(const std::vector<double>& tops, const std::vector<GlyphRun>& runs);
    PdfText Glyphs(const LineGlyphs& line);
    // The same, into `text`, which keeps its buffers.
    void Glyphs(const LineGlyphs& line, PdfText& text);
    // One line of a text, or all of them for -1, with the layout's origin at `at`.
    void DrawText(const PdfText& text, int line, Point at);
    // A solid black line with flat ends, at least one unit wide.
    void DrawLine(Segment line, double width);
    // Ends the document and puts it in place, whole or not at all; false with the reason in errno.
    bool Save(const std::filesystem::path& target);

private:
    // A glyph as a string of the page shows it, escaped, and its width: the same each time once the glyph is used.
    struct ShownGlyph {
        char bytes[4] = {};
        std::uint8_t size = 0;  // 0 before the glyph was used
        double width = 0;
    };

    struct Face {
        std::unique_ptr<PdfFont> font;
        int object = 0;                 // of the font dictionary
        std::vector<ShownGlyph> shown;  // by glyph
    };

    void Finish();
    std::uint64_t Position() const { return m_spilled + m_file.size(); }
    // Moves what the file holds so far to a nameless file, once it is large.
    void Spill();
    // The glyphs, each of them at `places`, for a run of `text`.
    void AddRun(PdfText& text, int line, int face, double size, const std::uint16_t* glyphs, const Point* places,
                std::size_t count);
    void DrawRun(const PdfText::Run& run, std::string_view shown, Point at);
    static const ShownGlyph& Shown(Face& face, std::uint16_t glyph);
    void EndText();
    int FaceOf(const std::shared_ptr<FontFace>& font);
    void EndPage();
    int NewObject();
    void BeginObject(int object);
    // Deflated, fast for a page or small for a font, or as it is when there is no memory to deflate it.
    void WriteStream(int object, std::string_view dictionary, std::string_view data, bool fast);

    double m_width = 0;  // of the page, in points
    double m_height = 0;
    double m_scale = 1;  // points in a unit of the device
    std::string m_title;

    std::string m_file;  // what has not gone to the nameless file
    os::Descriptor m_spill;
    std::uint64_t m_spilled = 0;
    int m_spillError = 0;
    std::vector<std::uint64_t> m_offsets;  // of each object, from 1
    std::vector<int> m_pages;              // the page objects
    std::string m_content;                 // of the page being drawn
    std::string m_deflated;                // a stream as it is written
    bool m_pageOpen = false;
    int m_textFace = -1;  // of the text object open on the page; -1 for none
    double m_textSize = 0;
    bool m_textPlaced = false;  // the text object has its matrix
    long long m_textX = 0;      // where the last run began, in hundredths of a unit
    long long m_textY = 0;

    struct FreeCompressor {
        void operator()(libdeflate_compressor* compressor) const;
    };
    std::unique_ptr<libdeflate_compressor, FreeCompressor> m_fastCompressor;
    std::unique_ptr<libdeflate_compressor, FreeCompressor> m_smallCompressor;

    std::vector<Face> m_faces;
    // By the fonts of one size, which the layouts hand out.
    std::vector<std::pair<std::shared_ptr<FontFace>, int>> m_recentFaces;
};

}  // namespace report
