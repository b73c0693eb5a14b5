/*
 * Types and pastes into the edit fields and compares both the text they keep and the value they
 * hand out. Characters and lengths are checked during input, ranges and number formats only when
 * the value is asked for. A refused value must leave the caller's variable or the stored amount as
 * it was.
 */
#include <QApplication>
#include <QClipboard>

#include "framework/ui/controls/edit_amount.h"
#include "framework/ui/controls/edit_int.h"
#include "support/ui/ui_test.h"

namespace {

using EditTest = test::UiTest;

// Pastes by keyboard, so the text passes the field's own input checks, which a direct SetText
// would not show. The clipboard's former content is lost.
void Paste(QWidget& field, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
}

TEST_F(EditTest, RefusesCharactersAndOverlongChanges) {
    CVunEdit edit({}, 4);
    edit.SetCharRule("[A-Z]", true);
    edit.SetLetterCase(CVunEdit::LetterCase::Upper);
    test::Type(edit, "a1b");
    EXPECT_EQ(edit.text(), "AB");
    // "AB" and three more letters would make five with a limit of four, so the whole paste is
    // dropped.
    Paste(edit, "cde");
    EXPECT_EQ(edit.text(), "AB") << "a paste is undone, not cut";
    test::Type(edit, "abcde");
    EXPECT_EQ(edit.text(), "ABCD");

    // Text set by the program may exceed the limit. The user can shorten it to six characters but
    // not add one, and the check refuses it while it is still too long.
    edit.SetText("TOOLONG");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, 'x');
    EXPECT_EQ(edit.text(), "TOOLON");
    chain text;
    EXPECT_FALSE(edit.GetCheckedText(text));

    edit.SetDefaultText("STD", true);
    // Blanks alone count as empty, so the default text takes their place.
    edit.SetText("  ");
    EXPECT_TRUE(edit.GetCheckedText(text));
    EXPECT_EQ(text, "STD");
}

TEST_F(EditTest, IntegerFieldNamesItsRangeAndStepsWithinIt) {
    // The last argument allows an empty field, which reads as 0 although 0 is outside the range.
    CVunEditInt field(1, 99, true);
    test::Show(field);
    int value = -1;
    EXPECT_TRUE(field.GetIntChecked(value));
    EXPECT_EQ(value, 0);

    // The x is swallowed while typing, leaving 100, which is above 99.
    test::Type(field, "1x00");
    ui.OnMessage("von 1 bis 99");
    EXPECT_FALSE(field.GetIntChecked(value));
    EXPECT_EQ(value, 0);

    field.SetInt(98);
    // A page step from 98 would pass the upper end and stops at 99.
    QTest::keyClick(&field, Qt::Key_PageUp);
    EXPECT_EQ(field.text(), "99");
    field.SetInt(0);
    EXPECT_EQ(field.text(), "");

    field.SetRange(-5, std::numeric_limits<int>::max());
    // The last number has eleven digits and does not fit an int; it has to be invalid and not wrap
    // round.
    for (const auto& [typed, valid] : {std::pair{"-3", true}, {"3-", false}, {"-6", false}, {"99999999999", false}}) {
        test::Type(field, typed);
        EXPECT_EQ(field.IsValid(), valid) << typed;
    }
}

TEST_F(EditTest, AmountsAreNormalisedOrExplained) {
    // At most three digits before the separator and two after it. "1.500" therefore fails with
    // three decimals and is not taken for fifteen hundred.
    const CVunEditDoubleSpace field({.decimals = 2, .maxIntegerDigits = 3});
    const std::pair<const char*, const char*> cases[] = {
        {"12,5", "12,50"},
        {"-,5", "-0,50"},
        {"999", "999,00"},
        {"-", "0,00"},
        {"", "Das Feld, in dem der Cursor steht, darf nicht leer sein."},
        {"1234", "Zuviele Vorkommastellen in 1234"},
        {"-12,345", "Zuviele Nachkommastellen in 12,345"},
        {"1,2,3", "Zuviele Dezimalzeichen in 1,2,3"},
        {"1-2", "Das Minuszeichen darf nur vorne stehen."},
        // Without a comma, a point is the decimal separator, checked as the comma is.
        {"1.5", "1,50"},
        {"-.25", "-0,25"},
        {"1.500", "Zuviele Nachkommastellen in 1.500"},
        {"1.2.3", "Zuviele Dezimalzeichen in 1.2.3"},
    };
    for (const auto& [input, expected] : cases) {
        chain text = input;
        chain message;
        std::optional<double> value;
        // Parse rewrites the text into its normal form on success and fills the message on
        // failure, so one column of expectations serves both.
        EXPECT_EQ(field.Parse(text, value, message) ? text : message, expected);
    }
}

TEST_F(EditTest, APastedAmountWithGroupsIsRefusedRatherThanMisread) {
    CVunEditDoubleSpace field({.emptyAllowed = true});
    field.SetValue(7);
    field.selectAll();
    // With a point and a comma together the amount is refused as a whole, and the 7 set before
    // stays in force.
    Paste(field, "1.234,5");
    ui.OnMessage("Ungültige Zeichen in 1.234,5");
    EXPECT_FALSE(field.UpdateValue());
    EXPECT_EQ(field.GetAmount(), 7);

    field.selectAll();
    Paste(field, "1.5");
    EXPECT_TRUE(field.UpdateValue());
    EXPECT_EQ(field.GetAmount(), 1.5);

    test::Type(field, "");
    EXPECT_TRUE(field.UpdateValue());
    // An empty field gives no amount at all, which differs from an amount of 0.
    EXPECT_EQ(field.GetAmount(), std::nullopt);
}

}  // namespace
