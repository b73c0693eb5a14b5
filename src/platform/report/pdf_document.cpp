#include "platform/report/pdf_document.h"

#include <libdeflate.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <optional>

#include "platform/os/code_page.h"

#include "platform/os/safe_file.h"
#include "platform/os/temporary.h"
#include "platform/report/line_layout.h"
#include "platform/report/pdf_font.h"

namespace report {

namespace {

constexpr double kPointsPerMillimetre = 72 / 25.4;
// How far a glyph may stand from where the widths of its font put it, in units of the device, before its place is
// written: half a unit at 600 dots per inch (0.02 mm) is far below what a reader or a printer can show.
constexpr double kPlaceTolerance = 0.05;
// Qt places glyphs at its advances in 64ths of a unit, cut short: half a 64th on average less than the font's widths.
// The page's character spacing takes that off every glyph, so that a place is written only where the errors add up.
constexpr double kCharacterSpacing = -0.0078;
// The page contents are written fast: they are most of the file, and each is read once.
constexpr int kContentCompression = 1;
constexpr int kFontCompression = 6;
// What the file holds goes to a nameless file when it grows past this, so that a long report needs no more memory than
// a few of its pages do.
constexpr std::size_t kHeldBytes = std::size_t{1} << 16;

// Objects that every document has.
constexpr int kCatalog = 1;
constexpr int kPageTree = 2;
constexpr int kInfo = 3;
constexpr int kResources = 4;

void AppendInteger(std::string& out, long long value) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, static_cast<std::size_t>(end - digits));
}

// As std::llround gives it, half away from zero, without a call into the maths library; exact for every double.
long long Rounded(double value) {
    auto whole = static_cast<long long>(value);
    const double rest = value - static_cast<double>(whole);
    if (rest >= 0.5) {
        ++whole;
    } else if (rest <= -0.5) {
        --whole;
    }
    return whole;
}

// With up to four decimals, as short as it goes.
void AppendNumber(std::string& out, double value) {
    constexpr double kLargest = 1e12;
    if (!(std::abs(value) < kLargest)) {
        out += '0';
        return;
    }
    const long long scaled = Rounded(value * 10000);
    if (scaled < 0) {
        out += '-';
    }
    const unsigned long long magnitude = scaled < 0 ? 0ULL - static_cast<unsigned long long>(scaled) : scaled;
    AppendInteger(out, static_cast<long long>(magnitude / 10000));
    unsigned fraction = magnitude % 10000;
    if (fraction != 0) {
        char digits[5] = {'.'};
        int length = 5;
        for (int at = 4; at >= 1; --at, fraction /= 10) {
            digits[at] = static_cast<char>('0' + fraction % 10);
        }
        while (digits[length - 1] == '0') {
            --length;
        }
        out.append(digits, static_cast<std::size_t>(length));
    }
}

// A place in hundredths of a unit of the device: finer than any reader or printer shows, and a grid on which moves
// from place to place add up exactly.
long long Hundredths(double value) {
    constexpr double kLargest = 1e12;
    return std::abs(value) < kLargest ? Rounded(value * 100) : 0;
}

// A number of hundredths, as short as it goes, at `out`, which has room for 24 characters.
char* PutHundredths(char* out, long long hundredths) {
    if (hundredths < 0) {
        *out++ = '-';
    }
    const unsigned long long magnitude = hundredths < 0 ? 0ULL - static_cast<unsigned long long>(hundredths)
                                                        : static_cast<unsigned long long>(hundredths);
    out = std::to_chars(out, out + 21, magnitude / 100).ptr;
    if (const unsigned fraction = magnitude % 100; fraction != 0) {
        *out++ = '.';
        *out++ = static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) {
            *out++ = static_cast<char>('0' + fraction % 10);
        }
    }
    return out;
}

// The code of a glyph in a literal string, as one byte or two, at `out`, which has room for four; a reader would take a
// carriage return for a line feed.
char* PutCode(char* out, std::uint16_t code, bool isShort) {
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    for (const char byte : std::string_view(bytes + (isShort ? 1 : 0), isShort ? 1 : 2)) {
        if (byte == '(' || byte == ')' || byte == '\\' || byte == '\r') {
            *out++ = '\\';
            *out++ = byte == '\r' ? 'r' : byte;
        } else {
            *out++ = byte;
        }
    }
    return out;
}

void AppendHexGlyph(std::string& out, std::uint32_t glyph) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const char hex[4] = {kDigits[(glyph >> 12) & 0xF], kDigits[(glyph >> 8) & 0xF], kDigits[(glyph >> 4) & 0xF],
                         kDigits[glyph & 0xF]};
    out.append(hex, 4);
}

// The data in the zlib format of /FlateDecode, in `out`, which keeps its buffer from stream to stream; nothing when
// there was no memory for it.
std::optional<std::string_view> Deflated(libdeflate_compressor* compressor, std::string_view data, std::string& out) {
    if (compressor == nullptr) {
        return std::nullopt;
    }
    if (const std::size_t bound = libdeflate_zlib_compress_bound(compressor, data.size()); out.size() < bound) {
        out.resize(bound);
    }
    const std::size_t size = libdeflate_zlib_compress(compressor, data.data(), data.size(), out.data(), out.size());
    if (size == 0) {
        return std::nullopt;
    }
    return std::string_view(out).substr(0, size);
}

std::string TextString(std::string_view utf8) {
    std::string hex = "<FEFF";
    for (const char16_t c : Utf8ToUtf16(utf8)) {
        AppendHexGlyph(hex, c);
    }
    return hex + '>';
}

// Six capitals before the name of a subset font, as readers expect; each font of a document has its own.
std::string SubsetTag(std::size_t index) {
    std::string tag = "KAAAAA";
    for (std::size_t at = tag.size(); at-- > 1 && index > 0; index /= 26) {
        tag[at] = static_cast<char>('A' + index % 26);
    }
    return tag + '+';
}

}  // namespace

PdfDocument::PdfDocument(double width, double height, int resolution, std::string_view title)
    : m_width(width * kPointsPerMillimetre),
      m_height(height * kPointsPerMillimetre),
      m_scale(72.0 / resolution),
      m_title(title) {
    m_file = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    for (int object = kCatalog; object <= kResources; ++object) {
        NewObject();
    }
}

PdfDocument::~PdfDocument() = default;

void PdfDocument::FreeCompressor::operator()(libdeflate_compressor* compressor) const {
    libdeflate_free_compressor(compressor);
}

int PdfDocument::NewObject() {
    m_offsets.push_back(0);
    return static_cast<int>(m_offsets.size());
}

void PdfDocument::BeginObject(int object) {
    m_offsets[static_cast<std::size_t>(object - 1)] = Position();
    AppendInteger(m_file, object);
    m_file += " 0 obj\n";
}

void PdfDocument::WriteStream(int object, std::string_view dictionary, std::string_view data, bool fast) {
    if (fast && !m_fastCompressor) {
        m_fastCompressor.reset(libdeflate_alloc_compressor(kContentCompression));
    } else if (!fast && !m_smallCompressor) {
        m_smallCompressor.reset(libdeflate_alloc_compressor(kFontCompression));
    }
    const std::optional<std::string_view> deflated =
        Deflated((fast ? m_fastCompressor : m_smallCompressor).get(), data, m_deflated);
    BeginObject(object);
    m_file += "<< ";
    if (deflated) {
        m_file += "/Filter /FlateDecode ";
        data = *deflated;
    }
    m_file += dictionary;
    m_file += " /Length ";
    AppendInteger(m_file, static_cast<long long>(data.size()));
    m_file += " >>\nstream\n";
    m_file += data;
    m_file += "\nendstream\nendobj\n";
}

void PdfDocument::NewPage() {
    EndPage();
    m_pageOpen = true;
    m_textFace = -1;
    m_content.clear();
    AppendNumber(m_content, m_scale);
    m_content += " 0 0 ";
    AppendNumber(m_content, -m_scale);
    m_content += " 0 ";
    AppendNumber(m_content, m_height);
    m_content += " cm\n";
    AppendNumber(m_content, kCharacterSpacing);
    m_content += " Tc\n";
}

void PdfDocument::EndPage() {
    if (!m_pageOpen) {
        return;
    }
    m_pageOpen = false;
    EndText();
    const int contents = NewObject();
    const int page = NewObject();
    WriteStream(contents, "", m_content, true);
    BeginObject(page);
    m_file += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    AppendNumber(m_file, m_width);
    m_file += ' ';
    AppendNumber(m_file, m_height);
    m_file += "] /Resources 4 0 R /Contents ";
    AppendInteger(m_file, contents);
    m_file += " 0 R >>\nendobj\n";
    m_pages.push_back(page);
    if (m_file.size() >= kHeldBytes) {
        Spill();
    }
}

void PdfDocument::Spill() {
    if (m_spillError != 0) {
        return;
    }
    if (!m_spill) {
        m_spill = os::OpenNamelessFile(std::filesystem::temp_directory_path());
        if (!m_spill) {
            return;  // then the file stays in memory
        }
    }
    if (!m_spill.Write(m_file)) {
        m_spillError = errno != 0 ? errno : EIO;
        return;
    }
    m_spilled += m_file.size();
    m_file.clear();
}

PdfText PdfDocument::Glyphs(const std::vector<double>& tops, const std::vector<GlyphRun>& runs) {
    PdfText text;
    // A run of Qt's holds the glyphs of one font on all lines; a glyph's baseline tells its line.
    struct Piece {
        std::size_t line = 0;
        int face = 0;
        double size = 0;
        std::size_t first = 0;
        std::size_t end = 0;
    };
    std::vector<Piece> pieces;
    std::vector<std::uint16_t> glyphs;
    std::vector<Point> places;
    for (const GlyphRun& run : runs) {
        if (run.glyphs.empty() || run.places.size() != run.glyphs.size()) {
            continue;
        }
        const int face = FaceOf(run.font);
        for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
            const Point place = run.places[i];
            const auto above = std::upper_bound(tops.begin() + 1, tops.end(), place.y);
            const auto line = static_cast<std::size_t>(above - tops.begin() - 1);
            if (i == 0 || line != pieces.back().line || place.y != places.back().y) {
                pieces.push_back({.line = line, .face = face, .size = run.font->PixelSize(), .first = glyphs.size()});
            }
            glyphs.push_back(run.glyphs[i]);
            places.push_back(place);
            pieces.back().end = glyphs.size();
        }
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.line < b.line; });
    text.m_lines = static_cast<int>(tops.size());
    text.m_runs.reserve(pieces.size());
    for (const Piece& run : pieces) {
        if (run.line < static_cast<std::size_t>(text.m_lines)) {
            AddRun(text, static_cast<int>(run.line), run.face, run.size, &glyphs[run.first], &places[run.first],
                   run.end - run.first);
        }
    }
    return text;
}

PdfText PdfDocument::Glyphs(const LineGlyphs& laid) {
    PdfText text;
    Glyphs(laid, text);
    return text;
}

void PdfDocument::Glyphs(const LineGlyphs& laid, PdfText& text) {
    text.m_runs.clear();
    text.m_shown.clear();
    text.m_runs.reserve(laid.lines.size());
    text.m_lines = static_cast<int>(laid.lines.size());
    const int face = FaceOf(laid.font);
    const double size = laid.font->PixelSize();
    std::uint32_t first = 0;
    int line = 0;
    for (const LineGlyphs::Line& laidLine : laid.lines) {
        if (laidLine.end > first) {
            AddRun(text, line, face, size, &laid.glyphs[first], &laid.places[first], laidLine.end - first);
        }
        first = laidLine.end;
        ++line;
    }
}

void PdfDocument::AddRun(PdfText& text, int line, int face, double size, const std::uint16_t* glyphs,
                         const Point* places, std::size_t count) {
    Face& shownFace = m_faces[static_cast<std::size_t>(face)];
    const double unitsPerWidth = size / 1000;
    std::string& out = text.m_shown;
    // The run gathers here, and goes to the text whenever too little room is left for a move and a glyph.
    constexpr std::size_t kRoom = 512;
    constexpr std::size_t kMoveAndGlyph = 32;
    char gathered[kRoom];
    char* end = gathered;
    *end++ = '[';
    *end++ = '(';
    double x = places[0].x;
    for (std::size_t i = 0; i < count; ++i) {
        if (end + kMoveAndGlyph > gathered + kRoom) {
            out.append(gathered, static_cast<std::size_t>(end - gathered));
            end = gathered;
        }
        if (std::abs(places[i].x - x) > kPlaceTolerance) {
            // The glyph goes where the move, as written, puts it.
            const long long move = Hundredths((x - places[i].x) / unitsPerWidth);
            *end++ = ')';
            end = PutHundredths(end, move);
            *end++ = '(';
            x -= static_cast<double>(move) / 100 * unitsPerWidth;
        }
        const std::uint16_t glyph = glyphs[i];
        const ShownGlyph& shown = glyph < shownFace.shown.size() && shownFace.shown[glyph].size != 0
                                      ? shownFace.shown[glyph]
                                      : Shown(shownFace, glyph);
        std::memcpy(end, shown.bytes, sizeof shown.bytes);
        end += shown.size;
        x += shown.width * unitsPerWidth + kCharacterSpacing;
    }
    end = std::copy_n(")] TJ\n", 6, end);
    out.append(gathered, static_cast<std::size_t>(end - gathered));
    text.m_runs.push_back(
        {.face = face, .line = line, .size = size, .origin = places[0], .end = static_cast<std::uint32_t>(out.size())});
}

const PdfDocument::ShownGlyph& PdfDocument::Shown(Face& face, std::uint16_t glyph) {
    if (glyph >= face.shown.size()) {
        face.shown.resize(glyph + std::size_t{1});
    }
    ShownGlyph& shown = face.shown[glyph];
    if (shown.size == 0) {
        const std::uint16_t code = face.font->Code(glyph);
        shown.size = static_cast<std::uint8_t>(PutCode(shown.bytes, code, face.font->IsShort(code)) - shown.bytes);
        shown.width = face.font->Width(glyph);
    }
    return shown;
}

void PdfDocument::DrawText(const PdfText& text, int line, Point at) {
    if (!m_pageOpen || line >= text.LineCount()) {
        return;
    }
    const auto first =
        line < 0 ? text.m_runs.begin() : std::ranges::lower_bound(text.m_runs, line, {}, &PdfText::Run::line);
    for (auto run = first; run != text.m_runs.end() && (line < 0 || run->line == line); ++run) {
        const std::uint32_t begin = run == text.m_runs.begin() ? 0 : std::prev(run)->end;
        DrawRun(*run, std::string_view(text.m_shown).substr(begin, run->end - begin), at);
    }
}

void PdfDocument::DrawRun(const PdfText::Run& run, std::string_view shown, Point at) {
    // The runs of a page share a text object until a line is drawn, and a font until another one comes.
    if (m_textFace < 0) {
        m_content += "BT\n";
        m_textPlaced = false;
    }
    if (run.face != m_textFace || run.size != m_textSize) {
        m_content += "/F";
        AppendInteger(m_content, run.face);
        m_content += ' ';
        AppendNumber(m_content, run.size);
        m_content += " Tf\n";
        m_textFace = run.face;
        m_textSize = run.size;
    }
    // The first run of a text object sets the matrix that turns the page's axes back; each further one moves from
    // the run before, whose place the reader keeps.
    const long long x = Hundredths(run.origin.x + at.x);
    const long long y = Hundredths(run.origin.y + at.y);
    char place[64];
    char* end = place;
    if (!m_textPlaced) {
        end = std::copy_n("1 0 0 -1 ", 9, end);
        end = PutHundredths(end, x);
        *end++ = ' ';
        end = PutHundredths(end, y);
        end = std::copy_n(" Tm\n", 4, end);
        m_textPlaced = true;
    } else {
        end = PutHundredths(end, x - m_textX);
        *end++ = ' ';
        end = PutHundredths(end, m_textY - y);
        end = std::copy_n(" Td\n", 4, end);
    }
    m_textX = x;
    m_textY = y;
    m_content.append(place, static_cast<std::size_t>(end - place));
    m_content += shown;
}

void PdfDocument::EndText() {
    if (m_textFace >= 0) {
        m_content += "ET\n";
        m_textFace = -1;
    }
}

int PdfDocument::FaceOf(const std::shared_ptr<FontFace>& font) {
    for (const auto& [recent, index] : m_recentFaces) {
        if (recent == font) {
            return index;
        }
    }
    int index = -1;
    for (std::size_t face = 0; face < m_faces.size() && index < 0; ++face) {
        const FontFace& known = m_faces[face].font->Font();
        if (known.Family() == font->Family() && known.Style() == font->Style() && known.Weight() == font->Weight() &&
            known.Slant() == font->Slant()) {
            index = static_cast<int>(face);
        }
    }
    if (index < 0) {
        index = static_cast<int>(m_faces.size());
        m_faces.push_back({std::make_unique<PdfFont>(font), NewObject()});
    }
    m_recentFaces.emplace_back(font, index);
    return index;
}

void PdfDocument::DrawLine(Segment line, double width) {
    if (!m_pageOpen) {
        return;
    }
    EndText();
    m_content += "q ";
    AppendNumber(m_content, std::max(width, 1.0));
    m_content += " w 0 J ";
    AppendNumber(m_content, line.from.x);
    m_content += ' ';
    AppendNumber(m_content, line.from.y);
    m_content += " m ";
    AppendNumber(m_content, line.to.x);
    m_content += ' ';
    AppendNumber(m_content, line.to.y);
    m_content += " l S Q\n";
}

void PdfDocument::Finish() {
    if (m_pages.empty() && !m_pageOpen) {
        NewPage();
    }
    EndPage();
    m_fastCompressor.reset();  // the pages are written: the fonts take the other one

    std::string fonts;
    for (std::size_t index = 0; index < m_faces.size(); ++index) {
        const Face& face = m_faces[index];
        const PdfFont& font = *face.font;
        const std::string name = SubsetTag(index) + font.PostScriptName();
        const int descendant = NewObject();
        const int descriptor = NewObject();
        const int toUnicode = NewObject();
        const std::string program = font.Subset();
        const int file = program.empty() ? 0 : NewObject();
        const int encoding = font.HasIdentityCodes() ? 0 : NewObject();
        const std::string encodingName = "Kavro-F" + std::to_string(index);

        BeginObject(face.object);
        m_file += "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding " +
                  (encoding == 0 ? std::string("/Identity-H") : std::to_string(encoding) + " 0 R") +
                  " /DescendantFonts [" + std::to_string(descendant) + " 0 R] /ToUnicode " + std::to_string(toUnicode) +
                  " 0 R >>\nendobj\n";
        BeginObject(descendant);
        m_file += "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                  " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                  std::to_string(descriptor) + " 0 R /CIDToGIDMap /Identity /W " + font.WidthArray() + " >>\nendobj\n";
        BeginObject(descriptor);
        m_file += "<< /Type /FontDescriptor /FontName /" + name + ' ' + font.DescriptorEntries();
        if (file != 0) {
            m_file += " /FontFile2 " + std::to_string(file) + " 0 R";
        }
        m_file += " >>\nendobj\n";
        WriteStream(toUnicode, "", font.ToUnicodeMap(), false);
        if (file != 0) {
            WriteStream(file, "/Length1 " + std::to_string(program.size()), program, false);
        }
        if (encoding != 0) {
            WriteStream(encoding,
                        "/Type /CMap /CMapName /" + encodingName +
                            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>",
                        font.EncodingMap(encodingName), false);
        }
        fonts += " /F" + std::to_string(index) + ' ' + std::to_string(face.object) + " 0 R";
    }

    BeginObject(kResources);
    m_file += "<< /Font <<" + fonts + " >> /ProcSet [/PDF /Text] >>\nendobj\n";
    BeginObject(kPageTree);
    m_file += "<< /Type /Pages /Kids [";
    for (const int page : m_pages) {
        AppendInteger(m_file, page);
        m_file += " 0 R ";
    }
    m_file += "] /Count " + std::to_string(m_pages.size()) + " >>\nendobj\n";
    BeginObject(kCatalog);
    m_file += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    BeginObject(kInfo);
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char date[16] = "";
    gmtime_r(&now, &utc);
    std::strftime(date, sizeof date, "%Y%m%d%H%M%S", &utc);
    m_file += "<< /Title " + TextString(m_title) + " /CreationDate (D:" + date + "Z) >>\nendobj\n";

    const std::uint64_t xref = Position();
    m_file += "xref\n0 " + std::to_string(m_offsets.size() + 1) + "\n0000000000 65535 f \n";
    constexpr std::uint64_t kTenDigits = 10'000'000'000;
    for (std::uint64_t offset : m_offsets) {
        char entry[32] = "0000000000 00000 n \n";
        if (offset < kTenDigits) {
            for (int digit = 9; offset != 0; --digit, offset /= 10) {
                entry[digit] = static_cast<char>('0' + offset % 10);
            }
        } else {
            std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offset));
        }
        m_file += entry;
    }
    m_file += "trailer\n<< /Size " + std::to_string(m_offsets.size() + 1) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" +
              std::to_string(xref) + "\n%%EOF\n";
}

bool PdfDocument::Save(const std::filesystem::path& target) {
    Finish();
    if (m_spillError != 0) {
        errno = m_spillError;
        return false;
    }
    os::SafeFile file;
    if (!file.Open(target)) {
        return false;
    }
    std::string piece(kHeldBytes, '\0');
    for (std::uint64_t at = 0; at < m_spilled;) {
        const std::int64_t read = m_spill.ReadAt(static_cast<std::int64_t>(at), piece.data(), piece.size());
        if (read <= 0) {
            errno = read < 0 ? errno : EIO;
            return false;
        }
        if (!file.Write(std::string_view(piece).substr(0, static_cast<std::size_t>(read)))) {
            return false;
        }
        at += static_cast<std::uint64_t>(read);
    }
    return file.Write(m_file) && file.Commit();
}

}  // namespace report
