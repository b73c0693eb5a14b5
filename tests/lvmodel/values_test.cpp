/*
 * Checks the small value types of the model: numbers, dates, amounts, kinds of execution, messages
 * and phase names. Each has a state for "not set" or "not valid" that must stay apart from an
 * ordinary value such as zero, and a fixed notation for display.
 */
#include <gtest/gtest.h>

#include "lvmodel/values/amounts.h"
#include "lvmodel/values/classification.h"
#include "lvmodel/values/date_time.h"
#include "lvmodel/values/exchange_phase.h"
#include "lvmodel/values/message.h"
#include "lvmodel/values/number.h"
#include "platform/os/code_page.h"

TEST(LvNumber, TellsUnsetFromZeroAndComparesTolerantly) {
    // The flag marks the number as unset, and the 5 given with it is dropped.
    EXPECT_EQ(LvNumber(5, true).GetValue(), 0);
    EXPECT_EQ(LvNumber(5, true), LvNumber());
    EXPECT_NE(LvNumber(0), LvNumber());
    // As doubles, 0.1 + 0.2 and 0.3 differ in the last digits, which must not count; a difference
    // of 0.00001 must.
    EXPECT_EQ(LvNumber(0.3), LvNumber(0.1 + 0.2));
    EXPECT_NE(LvNumber(1), LvNumber(1.00001));
}

TEST(LvDateTime, ParsesTheNotationsOfTheExchangeFormats) {
    // Two-digit years turn at 50: 49 is 2049 and 50 is 1950. Fractions of a second and the zone
    // offset are read over, not applied, so 07:08:09 stays as it is with +01:00.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"5.3.2024", "20240305000000"},
        {" 05.03.2024 07:08 ", "20240305070800"},
        {"01. 7.2003", "20030701000000"},
        {"31.12.49 9.30", "20491231093000"},
        {"01.01.50", "19500101000000"},
        {"2024-02-29", "20240229000000"},
        {"2024-03-05 07:08:09", "20240305070809"},
        {"2024-03-05T07:08:09.123+01:00", "20240305070809"},
    };
    for (const auto& [text, expected] : cases) {
        LvDateTime date;
        EXPECT_TRUE(date.Parse(text)) << text;
        EXPECT_EQ(date.GetText(), expected) << text;
    }
}

TEST(LvDateTime, BecomesEmptyForWhatIsNoDate) {
    for (const char* text : {"", "01.01.0000", "01.01.0000 00:00", "29.02.2023", "1.13.2024", "1.1.202", "5.3.",
                             "5.3.2024 24:00", "5.3.2024 x", "2024-03", "99999999999.1.2024"}) {
        // Starts from a set date, so a failed Parse has to clear it and not just leave it alone.
        LvDateTime date = LvDateTime::Now();
        EXPECT_FALSE(date.Parse(text)) << text;
        EXPECT_TRUE(date.IsEmpty()) << text;
    }
    // Year 99 and month 13 have no OLE date.
    EXPECT_FALSE(LvDateTime("00991231000000").ToOleDate());
    EXPECT_FALSE(LvDateTime("20241301000000").ToOleDate());
    EXPECT_TRUE(LvDateTime::FromFileTime("no such file").IsEmpty());
}

TEST(LvDateTime, FormatsAndOrders) {
    const LvDateValue value{2024, 3, 5, 7, 8, 9};
    const LvDateTime date = LvDateTime::FromOleDate(value);
    EXPECT_EQ(date.FormatDisplay(), "05.03.2024 07:08");
    EXPECT_EQ(date.FormatIso(), "2024-03-05T07:08:09");
    EXPECT_EQ(LvDateTime().GetIsoDate(), "0000-01-01");
    EXPECT_EQ(date.ToOleDate(), value);
    EXPECT_GT(date, LvDateTime("20240305070808"));
    EXPECT_GT(LvDateTime::FromFileTime("."), LvDateTime());
}

TEST(LvAmounts, AreShownInGermanNotation) {
    EXPECT_EQ(TBetrag(1234.5).Format(), "1.234,50");
    EXPECT_EQ(TMenge(1234.5).Format(), "1.234,500");
    TEp price(2.675, 4);
    // Rounding changes the value to 2.68, but the price is still shown with its four decimals.
    price.Round(2);
    EXPECT_EQ(price.Format(), "2,6800");
}

TEST(LvAusfArt, DerivesAndChecksItsKind) {
    LvAusfArt kind;
    kind.Set(3, 1);
    EXPECT_EQ(kind.GetText(true), "Alternativausführung 3.1"_ansi);
    EXPECT_TRUE(kind.IsValid());
    // Set derives the kind from both numbers; one written over it that does not go with 3 and 1
    // makes the whole invalid.
    kind.kind = LvAusfArt::Kind::BaseDeferred;
    EXPECT_FALSE(kind.IsValid());
    kind.Set(3, 0);
    EXPECT_TRUE(kind.IsBase() && kind.IsValid());
    // An alternative number needs a group number: 0 and 1 together are refused, while 3 and 0 is a
    // base.
    kind.Set(0, 1);
    EXPECT_FALSE(kind.IsValid());
}

TEST(LvMessage, KeepsItsTextInOneColumn) {
    using enum LvMessage::Severity;
    // Without a line the place is left blank and the column 5 is not shown either; without a
    // column only that part is blank. The text starts in the same column each time.
    EXPECT_EQ((LvMessage{Error, 0, 5, "x"}.Format()), "Fehler                         x");
    EXPECT_EQ((LvMessage{Note, 12, 0, "x"}.Format()), "Hinweis [Zeile     12        ] x");
    EXPECT_EQ((LvMessage{Note, 12, 5, "x"}.Format()), "Hinweis [Zeile     12 Sp.   5] x");
}

TEST(GaebDaPhase, IsFoundByItsWholeCode) {
    EXPECT_EQ(GaebDaPhaseName("84P"), "Preisspiegel");
    // The beginning of a code is not enough.
    EXPECT_EQ(GaebDaPhaseName("8"), "");
}
