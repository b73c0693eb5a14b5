/*
 * Reads the RTF groups that hold fonts, colours, pictures and bookmark names, and turns the bytes
 * of symbol fonts into Unicode. The group readers share one walk over the tokens, which starts
 * behind the group's opening brace and passes what it finds to a callback that gathers the result.
 * The tokenizer belongs to the caller, who goes on with it where the walk stopped. Symbol bytes
 * are looked up apart from this, with a font that the font table gave.
 */
#include "platform/richtext/rtf/destinations.h"

#include <algorithm>

#include "platform/os/code_page.h"

namespace richtext {
namespace {

using Kind = RtfToken::Kind;

constexpr int kSymbolCharacterSet = 2;
constexpr int kMaxPictureTwips = 100'000;

// Calls back for the tokens of the current group and of the groups in it, but for those marked with \*.
template <typename Visit>
void ForEachToken(RtfTokenizer& tokens, Visit visit) {
    // Counts the groups opened inside the current one. Their closing braces reach `visit` too,
    // while their opening ones do not, so a visitor cannot take every token for a control or a
    // text.
    for (std::size_t depth = 0;;) {
        const RtfTokenizer before = tokens;
        const RtfToken token = tokens.Next();
        if (token.kind == Kind::End || (token.kind == Kind::GroupEnd && depth-- == 0)) {
            // Puts the last token back, so that the caller still gets the brace that closes its
            // group.
            tokens = before;
            return;
        }
        if (token.kind == Kind::GroupStart) {
            ++depth;
        } else if (token.kind == Kind::Control && token.text == "*") {
            tokens.SkipRestOfGroup();
        } else {
            visit(token);
        }
    }
}

// `pending` is the first digit of a byte whose second is still to come, or -1.
void AppendHexBytes(std::string& bytes, std::string_view digits, int& pending) {
    // "4a" becomes 4 * 16 + 10 = 74, one byte. Line ends and other characters that are no digits
    // are passed over, and an odd digit at the end of one text waits for the next text.
    for (const char digit : digits) {
        const int value = HexDigitValue(digit);
        if (value >= 0 && pending < 0) {
            pending = value;
        } else if (value >= 0) {
            bytes += static_cast<char>(pending * 16 + value);
            pending = -1;
        }
    }
}

}  // namespace

std::vector<RtfFont> ReadFontTable(RtfTokenizer& tokens) {
    std::vector<RtfFont> fonts;
    ForEachToken(tokens, [&](const RtfToken& token) {
        if (token.kind == Kind::Control && token.text == "f") {
            // Opens an entry, which the tokens up to the next \f fill. Whatever comes before the
            // first \f belongs to no font and is dropped.
            fonts.push_back({.number = token.parameter.value_or(0)});
        } else if (fonts.empty()) {
            return;
        } else if (token.kind == Kind::Text) {
            // A name may come in several texts. Without a semicolon find() gives npos, and the
            // whole text is taken.
            fonts.back().font.name += token.text.substr(0, token.text.find(';'));
        } else if (token.text == "fcharset") {
            fonts.back().symbolSet = token.parameter == kSymbolCharacterSet;
        } else if (token.text == "fmodern" || (token.text == "fprq" && token.parameter == 1)) {
            fonts.back().font.fixedPitch = true;
        }
    });
    return fonts;
}

std::vector<std::int32_t> ReadColorTable(RtfTokenizer& tokens) {
    std::vector<std::int32_t> colors;
    std::int32_t color = -1;
    ForEachToken(tokens, [&](const RtfToken& token) {
        if (token.kind == Kind::Text) {
            // A semicolon closes an entry, so {\colortbl;\red255\green0\blue0;} gives -1 and then
            // 0xFF0000. Components without a semicolon behind them give no entry.
            for (auto count = std::ranges::count(token.text, ';'); count > 0; --count) {
                colors.push_back(color);
                color = -1;
            }
        } else if (token.text == "red" || token.text == "green" || token.text == "blue") {
            const int shift = token.text == "red" ? 16 : token.text == "green" ? 8 : 0;
            // The first component lifts -1 to 0, which keeps a black of three zeros apart from the
            // automatic colour.
            color = std::max(color, 0) | (token.parameter.value_or(0) & 0xFF) << shift;
        }
    });
    return colors;
}

Picture ReadPicture(RtfTokenizer& tokens) {
    Picture picture;
    int widthPercent = 100;
    int heightPercent = 100;
    int pendingDigit = -1;
    ForEachToken(tokens, [&](const RtfToken& token) {
        // With this limit and at most 1000 percent, the products below reach 100,000,000, which
        // still fits an int.
        const int value = std::clamp(token.parameter.value_or(0), 0, kMaxPictureTwips);
        if (token.kind != Kind::Control) {
            // Data is kept only behind the control that names JPEG or PNG. Binary data is taken as
            // it is, other data as hexadecimal digits.
            if (picture.format != PictureFormat::Other && token.kind == Kind::Binary) {
                picture.bytes += token.text;
            } else if (picture.format != PictureFormat::Other) {
                AppendHexBytes(picture.bytes, token.text, pendingDigit);
            }
        } else if (token.text == "jpegblip") {
            picture.format = PictureFormat::Jpeg;
        } else if (token.text == "pngblip") {
            picture.format = PictureFormat::Png;
        } else if (token.text == "picwgoal") {
            picture.width = value;
        } else if (token.text == "pichgoal") {
            picture.height = value;
        } else if (token.text == "picscalex") {
            widthPercent = std::min(value, 1000);
        } else if (token.text == "picscaley") {
            heightPercent = std::min(value, 1000);
        }
    });
    // Scaled only here, because size and percentage may come in either order: 3000 twips at 50
    // percent give 1500.
    picture.width = picture.width * widthPercent / 100;
    picture.height = picture.height * heightPercent / 100;
    return picture;
}

std::string ReadBookmarkName(RtfTokenizer& tokens) {
    std::string name;
    ForEachToken(tokens, [&](const RtfToken& token) {
        if (token.kind == Kind::Text) {
            name += token.text;
        }
    });
    std::erase(name, ' ');
    return name;
}

char16_t SymbolCharacter(const RtfFont& font, char byte) {
    // Both strings are indexed by the letter's distance from a or A, so c gives χ. They need 26
    // characters each, in this order.
    constexpr std::u16string_view kSmallGreek = u"αβχδεφγηιϕκλµνοπθρστυϖωξψζ";
    constexpr std::u16string_view kCapitalGreek = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    constexpr std::pair<unsigned char, char16_t> kSigns[] = {
        {0xA3, u'≤'}, {0xAE, u'→'}, {0xB3, u'≥'}, {0xB4, u'×'}, {0xB7, u'•'}, {0xB8, u'÷'},
        {0xB9, u'≠'}, {0xBB, u'≈'}, {0xC6, u'Ø'}, {0xD2, u'®'}, {0xD3, u'©'}, {0xD4, u'™'},
    };

    // A plain char may be signed; 0xB7 would then be negative and count as less than 0x80.
    const auto code = static_cast<unsigned char>(byte);
    if (font.font.name != "Symbol") {
        // Tenders use the pictogram fonts for their list bullets.
        return code < 0x80 ? AnsiToUnicode(byte) : u'•';
    }
    if (code >= 'a' && code <= 'z') {
        return kSmallGreek[code - 'a'];
    }
    if (code >= 'A' && code <= 'Z') {
        return kCapitalGreek[code - 'A'];
    }
    const auto* sign = std::ranges::find(kSigns, code, &std::pair<unsigned char, char16_t>::first);
    return sign != std::end(kSigns) ? sign->second : AnsiToUnicode(byte);
}

}  // namespace richtext
