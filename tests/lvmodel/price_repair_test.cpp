/*
 * Checks how RepairPrices fills in, corrects and rounds quantity, unit price, total and price
 * shares, and what it notes about it. A test sets the surroundings, such as discount, unit, phase
 * or decimals, in the fixture, sends figures through Repair and compares the result and then the
 * new notes. The last test does the same for a sub-description, which has a price and shares.
 */
#include "lvmodel/driver/price_repair.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "lvmodel/values/exchange_phase.h"
#include "platform/os/code_page.h"

namespace {

constexpr LvNumber kUnset;

struct Figures {
    LvNumber quantity;
    LvNumber price;
    LvNumber total;
    LvUnitPriceShares shares{};

    bool operator==(const Figures&) const = default;

    // Lets a failed comparison print the figures, with "-" for an unset one, so that it can be
    // told from zero.
    friend void PrintTo(const Figures& figures, std::ostream* out) {
        const auto print = [out](LvNumber number) {
            *out << (number.IsNull() ? "-" : chain(number.GetValue())) << ' ';
        };
        std::ranges::for_each(std::array{figures.quantity, figures.price, figures.total}, print);
        std::ranges::for_each(figures.shares, print);
    }
};

class PriceRepair : public testing::Test {
protected:
    Figures Repair(const Figures& figures) {
        m_position.oz.formatted = "1.1";
        // Works on a copy, so what a test set in m_position holds for its later calls, while the
        // repaired figures do not carry over.
        CVunLvPosition position = m_position;
        position.quantity = figures.quantity;
        position.unitPrice = figures.price;
        position.total = figures.total;
        position.EditDetails().upShares = figures.shares;
        RepairPrices(position, m_decimals, m_phase, m_driver);
        return {position.quantity, position.unitPrice, position.total, position.Details().upShares};
    }

    // The notes since the last call, one on each line.
    std::string Notes() {
        std::string notes;
        // The driver keeps its messages from call to call, and m_seen remembers how far they were
        // read. A test that skips Notes after a repair gets those notes with the next call.
        for (; m_seen < m_driver.GetMessages().size(); ++m_seen) {
            const LvMessage& message = m_driver.GetMessages()[m_seen];
            EXPECT_EQ(message.severity, LvMessage::Severity::Note);
            notes += (notes.empty() ? "" : "\n") + message.text.Str();
        }
        return notes;
    }

    CVunLvPosition m_position;
    int m_decimals = 3;
    int m_phase = GaebPhase::kAward;
    CVunLvDriver m_driver{"test"};
    std::size_t m_seen = 0;
};

TEST_F(PriceRepair, LeavesSoundFiguresAlone) {
    // Several cases fail in plain binary arithmetic: 3 * 0.335 is 1.005 and must round to 1.01,
    // 0.1 + 0.2 must equal 0.3, and 100.1 - 100 must equal 0.1. With neither quantity nor total
    // there is nothing to work out from the price.
    const Figures cases[] = {
        {3, 10, 30},
        {3, kUnset, kUnset},
        {3, 0, 0},
        {kUnset, 10, kUnset},
        {-3, 0.335, -1.01},
        {1, 0.3, 0.3, {0.1, kUnset, 0.2}},
        {1, 0.1, 0.1, {100.1, -100}},
        {1, 0, 0, {0.1, 0.2, -0.3}},
    };
    for (const Figures& figures : cases) {
        EXPECT_EQ(Repair(figures), figures);
        EXPECT_EQ(Notes(), "");
    }
}

TEST_F(PriceRepair, ComputesTheMissingFigureWithTheDiscount) {
    m_position.EditDetails().discountPercent = 10;
    // 4 * 25 = 100, less 10 percent is 90. The discount has to be undone when a factor is missing:
    // 90 / (25 * 0.9) = 4 and 90 / (4 * 0.9) = 25.
    const Figures whole{4, 25, 90};
    EXPECT_EQ(Repair({kUnset, 25, 90}), whole);
    EXPECT_EQ(Notes(), "Position 1.1: Menge fehlt. Neu berechnet!");
    EXPECT_EQ(Repair({4, 0, 90}), whole);
    EXPECT_EQ(Notes(), "Position 1.1: Einheitspreis fehlt oder ist Null. Neu berechnet!");
    EXPECT_EQ(Repair({4, 25, kUnset}), whole);
    EXPECT_EQ(Notes(), "Position 1.1: Gesamtbetrag fehlt. Neu berechnet!");
    EXPECT_EQ(Repair({4, 25, 1290}), whole);
    EXPECT_EQ(Notes(), "Position 1.1: Gesamtbetrag fehlerhaft, um -1.200,000 korrigiert!");

    // With the full discount the total is a real zero, not an unset figure.
    m_position.EditDetails().discountPercent = 100;
    EXPECT_EQ(Repair({4, 25, kUnset}), (Figures{4, 25, 0}));
}

TEST_F(PriceRepair, UsesTheQuantityOfTheBidderWithoutStoringIt) {
    // The total comes from 2 * 5, but the position's own quantity stays unset.
    m_position.EditDetails().bidderQuantity = 2;
    EXPECT_EQ(Repair({kUnset, 5, kUnset}), (Figures{kUnset, 5, 10}));
}

TEST_F(PriceRepair, IsSilentAboutWhatFilesLeaveOutByRule) {
    m_phase = GaebPhase::kBid;
    EXPECT_EQ(Repair({kUnset, 4, 10}), (Figures{2.5, 4, 10}));

    // For a lump sum without quantity and price the quantity becomes 1 and the price the total. A
    // given price still wins: 500 / 250 = 2.
    m_position.unit = "PSCH";
    EXPECT_EQ(Repair({0, 0, 500}), (Figures{1, 500, 500}));
    EXPECT_EQ(Repair({kUnset, kUnset, 500}), (Figures{1, 500, 500}));
    EXPECT_EQ(Repair({0, 250, 500}), (Figures{2, 250, 500}));

    // The phase and the unit from above still apply. The total is filled in as 2 * 5 whether it
    // was unset or zero.
    m_position.bedarfArt.kind = LvBedarfArt::Kind::WithoutTotal;
    EXPECT_EQ(Repair({2, 5, kUnset}), (Figures{2, 5, 10}));
    EXPECT_EQ(Repair({2, 5, 0}), (Figures{2, 5, 10}));
    // Covers the whole test, as nothing has read the notes before.
    EXPECT_EQ(Notes(), "");
}

TEST_F(PriceRepair, LetsThePriceHoldAgainstItsShares) {
    // The shares give a missing price, 1.234 + 2 = 3.234. Against a price of 3.5 they are off by
    // 0.266, and then the shares go and the price stays.
    EXPECT_EQ(Repair({kUnset, kUnset, kUnset, {1.234, 2}}), (Figures{kUnset, 3.234, kUnset, {1.234, 2}}));
    EXPECT_EQ(Notes(), "Position 1.1: Einheitspreis fehlt. Aus den Einheitspreis-Anteilen neu berechnet!");
    EXPECT_EQ(Repair({kUnset, 3.5, kUnset, {1.234, 2}}), (Figures{kUnset, 3.5, kUnset}));
    EXPECT_EQ(Notes(),
              "Position 1.1: Einheitspreis stimmt nicht mit der Summe der Einheitspreis-Anteile überein "
              "(Diff.: 0,266). EP-Anteile gelöscht!"_ansi);
}

TEST_F(PriceRepair, RoundsAndKeepsTotalAndSharesInStep) {
    m_decimals = 2;
    // The total follows the rounded price, 100 * 1.23 = 123, even though 123.4 matched the price
    // as read.
    EXPECT_EQ(Repair({100, 1.234, 123.4}), (Figures{100, 1.23, 123}));
    EXPECT_EQ(Notes(),
              "Position 1.1: Der Einheitspreis (1,234) wurde auf 2 Nachkommastellen gerundet!\n"
              "Position 1.1: Der Gesamtbetrag (123,400) wurde wegen der Rundung des Einheitspreises um -0,400 "
              "korrigiert!");
    // Both shares round up to 1.01 and would add up to 2.02, so one of them gives back 0.01 to
    // meet the price of 2.01.
    EXPECT_EQ(Repair({1, 2.01, 2.01, {1.005, 1.005}}), (Figures{1, 2.01, 2.01, {1.00, 1.01}}));
    EXPECT_EQ(Notes(),
              "Position 1.1: Die Einheitspreis-Anteile wurden auf 2 Nachkommastellen gerundet!\n"
              "Position 1.1: Die Einheitspreis-Anteile wurden aufgrund der Rundungen an den Einheitspreis angepasst!");
    // The shares round to 4.00 and the price to 4.02. The missing 0.02 is spread by 0.01 over the
    // first two shares that are set, and the unset one stays unset.
    EXPECT_EQ(Repair({1, 4.016, 4.02, {kUnset, 1.004, 1.004, 1.004, 1.004}}),
              (Figures{1, 4.02, 4.02, {kUnset, 1.01, 1.01, 1, 1}}));
    Notes();
    // A price that rounds away entirely must become zero and still be noted, down to the smallest
    // values.
    for (const double tiny : {0.0005, 1e-308}) {
        const Figures repaired = Repair({1, tiny, kUnset});
        EXPECT_EQ(repaired.price.GetValue(), 0.0) << tiny;
        EXPECT_NE(Notes().find("Der Einheitspreis"), std::string::npos) << tiny;
    }
}

TEST_F(PriceRepair, NamesTheSubDescription) {
    CVunLvUB sub;
    sub.number = "2";
    sub.upShares = {1.004, 1.004};
    // The price is summed from the unrounded shares, 2.008, and then rounded to 2.01. Rounding the
    // shares first would have given 2.00. The shares make up the missing 0.01 at the first of
    // them.
    RepairPrices(sub, "1.1", 2, m_driver);
    EXPECT_EQ((Figures{kUnset, sub.unitPrice, kUnset, sub.upShares}), (Figures{kUnset, 2.01, kUnset, {1.01, 1}}));
    EXPECT_EQ(Notes(),
              "Position 1.1 Unterbeschreibung 2: Einheitspreis fehlt. Aus den Einheitspreis-Anteilen neu berechnet!\n"
              "Position 1.1 Unterbeschreibung 2: Die Einheitspreis-Anteile wurden auf 2 Nachkommastellen gerundet!\n"
              "Position 1.1 Unterbeschreibung 2: Der Einheitspreis (2,008) wurde auf 2 Nachkommastellen gerundet!\n"
              "Position 1.1 Unterbeschreibung 2: Die Einheitspreis-Anteile wurden aufgrund der Rundungen an den "
              "Einheitspreis angepasst!");
}

}  // namespace
