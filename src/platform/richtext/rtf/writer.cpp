#include <cstdint>

#include "platform/os/code_page.h"
#include "platform/richtext/plain.h"
#include "platform/richtext/rtf.h"
#include "platform/richtext/rtf_tokenizer.h"

namespace richtext {
namespace {

constexpr std::string_view kHead = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\n";
constexpr std::string_view kAlignments[] = {"\\ql ", "\\qr ", "\\qc ", "\\qj "};
constexpr std::size_t kPictureBytesPerLine = 64;

class Writer {
public:
    explicit Writer(const Document& document) : m_document(document) {}

    std::string Write() {
        m_rtf.reserve(kHead.size() + m_document.text.size() + m_document.runs.size() * 16);
        m_rtf = kHead;
        Alignment alignment = Alignment::Left;
        for (const Paragraph& paragraph : m_document.paragraphs) {
            if (paragraph.format.alignment != alignment) {
                alignment = paragraph.format.alignment;
                m_rtf += kAlignments[static_cast<int>(alignment)];
            }
            for (const Run& run : m_document.Runs(paragraph)) {
                WriteRun(run);
            }
            m_rtf += paragraph.terminated ? "\\par\n" : "";
        }
        m_rtf += '}';
        return std::move(m_rtf);
    }

private:
    void WriteRun(const Run& run) {
        switch (run.kind) {
            case RunKind::Text: WriteText(run); break;
            case RunKind::LineBreak: m_rtf += "\\line\n"; break;
            case RunKind::PageBreak: m_rtf += "\\page\n"; break;
            case RunKind::Picture: WritePicture(m_document.pictures[run.index]); break;
            case RunKind::CaptionStart:
                m_completion = &m_document.completions[run.index];
                WriteBookmark("bkmkstart", CompletionName());
                break;
            case RunKind::BodyStart: WriteBookmark("bkmkstart", "Feld"); break;
            case RunKind::TailStart: WriteBookmark("bkmkend", "Feld"); break;
            case RunKind::CompletionEnd: WriteBookmark("bkmkend", CompletionName()); break;
        }
    }

    void WriteText(const Run& run) {
        const Style& style = run.style;
        const bool styled = style.bold || style.italic || style.underline;
        if (styled) {
            m_rtf += '{';
            m_rtf += style.bold ? "\\b" : "";
            m_rtf += style.italic ? "\\i" : "";
            m_rtf += style.underline ? "\\ul" : "";
            m_rtf += ' ';
        }
        for (const char16_t character : m_document.Text(run)) {
            WriteCharacter(character);
        }
        m_rtf += styled ? "}" : "";
    }

    void WriteCharacter(char16_t character) {
        if (character == u'\t') {
            m_rtf += "\\tab ";
        } else if (character < 0x80) {
            const auto ascii = static_cast<char>(character);
            if (IsRtfSyntax(ascii)) {
                m_rtf += '\\';
            }
            m_rtf += ascii;
        } else {
            const char nearest = UnicodeToAnsi(character);
            if (AnsiToUnicode(nearest) != character) {
                m_rtf += "\\u" + std::to_string(static_cast<std::int16_t>(character));
            }
            m_rtf += "\\'";
            WriteHex(nearest);
        }
    }

    void WriteHex(char byte) {
        constexpr std::string_view kDigits = "0123456789abcdef";
        m_rtf += kDigits[static_cast<unsigned char>(byte) / 16];
        m_rtf += kDigits[static_cast<unsigned char>(byte) % 16];
    }

    void WritePicture(const Picture& picture) {
        if (picture.format != PictureFormat::Jpeg && picture.format != PictureFormat::Png) {
            m_rtf += kPictureText;
            return;
        }
        m_rtf += picture.format == PictureFormat::Jpeg ? "{\\pict\\jpegblip" : "{\\pict\\pngblip";
        if (picture.width > 0 && picture.height > 0) {
            m_rtf += "\\picwgoal" + std::to_string(picture.width) + "\\pichgoal" + std::to_string(picture.height);
        }
        for (std::size_t index = 0; index < picture.bytes.size(); ++index) {
            m_rtf += index % kPictureBytesPerLine == 0 ? "\n" : "";
            WriteHex(picture.bytes[index]);
        }
        m_rtf += '}';
    }

    std::string_view CompletionName() const { return m_completion->party == Party::Owner ? "TA" : "TB"; }

    void WriteBookmark(std::string_view keyword, std::string_view name) {
        m_rtf.append("{\\*\\").append(keyword).append(" ").append(name).append(m_completion->label).append("}");
    }

    const Document& m_document;
    const Completion* m_completion = nullptr;
    std::string m_rtf;
};

}  // namespace

std::string WriteRtf(const Document& document) {
    return document.IsEmpty() ? std::string() : Writer(document).Write();
}

}  // namespace richtext
