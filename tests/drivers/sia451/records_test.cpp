// The masks that SIA 451 takes, and the columns of its records.
#include <gtest/gtest.h>

#include "base/texts/text_table.h"
#include "drivers/sia451/sia451_driver.h"
#include "drivers/sia451/sia451_records.h"
#include "platform/os/code_page.h"

namespace {

TEST(Sia451, TakesOneGroupLevelAndNineCharactersWithoutAnIndex) {
    const TextScope texts(ThisModuleTexts());
    // An empty message stands for a mask that is accepted. 11PPPPPPPP has 2 + 8 = 10 places, one
    // too many, and 12PPP has two group levels. In 1PXP the wrong character is the third, so the
    // message counts places from 1.
    const struct {
        std::string_view mask;
        std::string_view message;
    } cases[] = {
        {"1PPPPPP", ""},
        {"PPPP", ""},
        {"11PPPPPPPP", "zuviele Stellen"},
        {"12PPP", "zuviele Stufen"},
        {"1PPPI", "Ein Index darf nicht"},
        {"1", "fehlt die Längenangabe"},
        {"1IP", "Die Positionen P fehlen"},
        {"1PXP", "an Stelle 3!"},
    };
    for (const auto& [mask, message] : cases) {
        const chain found = CheckSia451Mask(mask);
        EXPECT_EQ(message.empty(), found.IsEmpty()) << mask;
        // The message is ANSI text and the literal UTF-8, so the literal is converted. An empty
        // text is found in any string, which is why the line above is needed for the accepted
        // masks.
        EXPECT_NE(found.View().find(Utf8ToAnsi(message)), std::string_view::npos) << mask << ": " << found;
    }
}

TEST(Sia451, RecordsStandInTheirColumns) {
    using namespace Sia451;
    EXPECT_EQ(HeadRecord().View(), "A      451-92                            1 BC");
    // The chapter number is filled up with zeros to three places. With an empty text the record
    // ends at offset 92.
    const chain chapter = ChapterRecord("1", "");
    EXPECT_EQ(chapter.Len(), 92);
    EXPECT_EQ(chapter.Mid(81, 3).View(), "001");

    // Numbers have no decimal point: the quantity is written in thousandths, 12.5 as 12500, and
    // the price in hundredths, 45.20 as 4520, each filled with zeros behind its sign.
    const chain quantity = QuantityRecord("001", "10", ScanPositionKind::None, 12.5, 45.20);
    EXPECT_EQ(quantity.Len(), 84);
    EXPECT_EQ(quantity.Left(13).View(), "G001   000010");
    EXPECT_EQ(quantity[41], '6');
    EXPECT_EQ(quantity.Mid(43, 15).View(), "A+0000000012500");
    EXPECT_EQ(quantity.Mid(61, 13).View(), "+000000004520");

    // Without a quantity its columns stay blank together with the letter of the kind and the sign,
    // so the kind cannot be seen in such a record.
    const chain priceOnly = QuantityRecord("001", "10", ScanPositionKind::BedarfOhneGB, std::nullopt, 7);
    EXPECT_EQ(priceOnly.Mid(43, 18).View(), std::string(18, ' '));

    // Kinds can be combined from bits; 4 | 16 gets the same letter as Alternativposition.
    const struct {
        ScanPositionKind type;
        char letter;
    } kinds[] = {{ScanPositionKind::BedarfOhneGB, 'Q'},
                 {ScanPositionKind::BedarfMitGB, 'J'},
                 {ScanPositionKind{4 | 16}, 'A'},
                 {ScanPositionKind::Alternativposition, 'A'}};
    for (const auto& [type, letter] : kinds) {
        EXPECT_EQ(QuantityRecord("001", "1", type, -3, std::nullopt).Mid(43, 15), letter + chain("-0000000003000"));
    }

    // The line number takes four places directly behind the six of the position: 000010 and 0012.
    const chain line = TextRecord(GKind::TextLine, "  1", "000010", 12, "Text");
    EXPECT_EQ(line.Left(17).View(), "G  1   0000100012");
    EXPECT_EQ(line.Mid(92).View(), "Text");
    // The unit is cut after nine characters and the record ends with it.
    EXPECT_EQ(UnitRecord("001", "10", "Stunden12345").Mid(58).View(), "Stunden12");
    // The number is written as it is, not scaled as a quantity or price would be.
    EXPECT_EQ(EndRecord(12345).View(), "Z" + std::string(44, ' ') + "0000000012345   -000000000001");
}

}  // namespace
