// Tells the character set and the kind of line end of a text from its bytes.
#pragma once

#include <string_view>

enum class CharSet { NotDetected = 0, Ansi = 1, Oem = 2, Utf8 = 4, Undecided = 16 };
enum class LineEnd { NotDetected = 0, CrLf = 1, Cr = 2, Lf = 3 };

class TextDetector {
public:
    // Takes the text's next piece; false once it has seen enough. A byte-order mark must lie whole in the first piece.
    bool Feed(std::string_view bytes);

    CharSet GetCharSet() const;
    LineEnd GetLineEnd() const;

private:
    void CountLetter(unsigned char byte);
    void CountLineEnd(unsigned char byte);
    bool IsSettled() const;

    bool m_started = false;
    bool m_hasMark = false;
    bool m_validUtf8 = true;
    int m_expectedBytes = 0;
    unsigned char m_previous = 0;
    long m_ansiLetters = 0;
    long m_oemLetters = 0;
    long m_sequences = 0;
    long m_crLfs = 0;
    long m_crs = 0;
    long m_lfs = 0;
};
