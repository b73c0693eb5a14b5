/*
 * Checks how a scanned text is matched against the text once imported, with one table row for each
 * pair and the expected answer. The two sides are not interchangeable: the scanned text closes its
 * last line with a line feed, while the imported one may leave it open.
 */
#include "exportdriver/generic/text_merge.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/os/code_page.h"

namespace {

TEST(IsSameText, TheScanOfAnImportedTextIsTheSameText) {
    // One byte, as the texts are in a single-byte code page and not in UTF-8.
    const std::string nbsp(1, kNoBreakSpace);
    const std::string line80(80, 'x');
    // 82 characters, so the first 80 end with "Typ"; the wrapped row drops the blank after it and
    // puts "A" on a line of its own.
    const std::string words = "Mauerwerk aus Kalksandstein liefern und nach Zeichnung fachgerecht einbauen, Typ A";
    const struct {
        std::string scanned;
        std::string imported;
        bool same;
    } cases[] = {
        {"", "", true},
        {"\n", "", false},
        {"\n", "\n", true},
        {"Wand\n", "Wand", true},
        {"Wand\n", "Wand\n", true},
        {"Wand", "Wand", false},
        {"Wand\n\n", "Wand\n", false},
        {"Wand\n\nDecke\n", "Wand\n\nDecke", true},
        {"Wand\nDecke\n", "Wand\nDecke ", false},
        {line80 + "\n", line80, true},
        // Wrapped as the import wrote it.
        {words.substr(0, 80) + "\nA\n", words, true},
        {words + "\n", words, false},
        // Lone blanks and no-break spaces are written as empty lines.
        {"Wand\n\nDecke\n", "Wand\n \nDecke", true},
        {"Wand\n \nDecke\n", "Wand\n \nDecke", false},
        {"Wand\n\n", "Wand\n" + nbsp, true},
        {"Wand\n" + nbsp + "\n", "Wand\n" + nbsp, false},
        {"Wand Decke\n", "Wand" + nbsp + "Decke", true},
        {"Wand" + nbsp + "Decke\n", "Wand" + nbsp + "Decke", true},
        // The line ends and the end of an imported text are those of its lines.
        {"Wand\nDecke\n", "Wand\r\nDecke", true},
        {"Wand\r\nDecke\n", "Wand\r\nDecke", false},
        {"Wand\r\n", "Wand\r", true},
        {"Wand\n", std::string("Wand\0Decke", 10), true},
        {std::string("Wand\0Decke\n", 11), std::string("Wand\0Decke", 10), false},
    };
    for (const auto& [scanned, imported, same] : cases) {
        EXPECT_EQ(IsSameText(scanned, imported), same) << '"' << imported << '"';
    }
}

}  // namespace
