// Adjusting, trimming, cutting and replacing ANSI text. Only ' ' counts as a blank.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "base/chain.h"
#include "platform/os/trim.h"

// The first control character (below a blank) from `from` on, or the size. Looks at eight bytes at a time.
std::size_t FindControl(std::string_view text, std::size_t from = 0);
// The same for a control character or one of the upper half, where the code pages differ.
std::size_t FindControlOrUpperHalf(std::string_view text, std::size_t from = 0);
// The same for one of the upper half.
std::size_t FindUpperHalf(std::string_view text, std::size_t from = 0);
// Whether the text holds a control character that reading lines blanks (IsBlankedControl): tabs and line and page
// ends alone, as a line read with its controls keeps them, need not be looked at one by one.
bool HasBlankedControl(std::string_view text);
// Copies the text to `out` with a blank for each control character. Looks at eight bytes at a time.
void CopyBlankingControls(std::string_view text, char* out);

// The pieces between the separators, empty ones included. An empty text has none.
std::vector<std::string_view> Split(std::string_view text, char separator);

// Exactly `width` characters. A longer text keeps its start, or its end with `keepEnd`.
chain VunStrAdjustLeftPad(std::string_view text, int width, bool keepEnd, char fill);
chain VunStrAdjustLeft(std::string_view text, int width, bool keepEnd = false);

// Exactly `width` characters. A longer text keeps its end.
chain VunStrAdjustRightPad(std::string_view text, int width, char fill);
chain VunStrAdjustRight(std::string_view text, int width);

// These edit in place and return the new length.
inline int VunStrBlanksCut(chain& text) {
    return text.BlanksCut().Len();
}
inline int VunStrBlanksTrimm(chain& text) {
    return text.BlanksTrimm().Len();
}
inline int VunStrBlanksRemove(chain& text) {
    return text.BlanksRemove().Len();
}

// The columns `first` to `last`, counted from 1, as far as the text reaches.
std::string_view VunStrCpyRange(std::string_view text, int first, int last);

// Replaces from left to right, at most `count` times (-1: all) and only while the text stays shorter than
// `sizeLimit`. Returns the number of replacements.
int VunStrReplace(chain& text, std::string_view wanted, std::string_view replacement, int count = -1,
                  std::size_t sizeLimit = std::string_view::npos);

// The next element of a list whose elements end with NUL and that ends with an empty one; null after the last.
const char* VunStrListGetNext(const char* element);

// Fills a fixed-width field: the text, cut so that at least one NUL fits, and NULs. Returns the length stored.
std::size_t SetFieldText(std::span<char> field, std::string_view text);

inline chain VunAnsiToOem(chain text) {
    return std::move(text.CharToOemA());
}
// Also turns the OEM bullet, byte 07, into the ANSI one.
inline chain VunOemToAnsi(chain text) {
    return std::move(text.OemToCharA());
}
chain VunStrUTF8ToAnsi(std::string_view utf8);
