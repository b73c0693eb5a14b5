/*
 * Runs the GAEB2000 export driver on the shared driver fixture, from stored settings through the
 * sheet to the exported file. The sheet callback keeps a copy before it confirms, so the tests see
 * what was proposed and can go on working with that copy. Messages to the user are answered from a
 * prepared list and read back as a transcript.
 */
#include "support/driver_test.h"

#include "drivers/gaeb2000/gaeb2000_driver.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class Gaeb2000Driver : public test::DriverTest {
protected:
    void Load() {
        DriverTest::Load(std::make_unique<CGAEB2000ExportDriver>(kSection, [this](Gaeb2000Sheet& sheet) {
            m_shown = sheet;
            return ConfirmGaebSheet(sheet);
        }));
    }

    Gaeb2000Sheet m_shown;
};

TEST_F(Gaeb2000Driver, TheSheetProposesNamesFromTheLvsFile) {
    Set("Datenart", "93");
    Load();
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_shown.file, m_folder / "Turnhalle Nord.p93");
    // The file name keeps the full "Turnhalle Nord", while the LV name is cut to eight characters.
    EXPECT_EQ(m_shown.lvName, "Turnhall");
    EXPECT_TRUE(m_shown.fillWithZeros);
    EXPECT_THAT(Export(), HasSubstr("#begin[BestPosition]"));

    m_shown.pInExtension = false;
    m_shown.ChooseDataKind(88);
    EXPECT_EQ(m_shown.file.extension(), ".d88");
    m_shown.ChooseFile("Angebot.P84");
    EXPECT_FALSE(m_shown.CanChooseTextVersion());
}

TEST_F(Gaeb2000Driver, AsksAboutAnExtensionOfAnotherDataKind) {
    Load();
    m_start.exportPath = m_folder / "lv.p83";
    m_host.answers = {MessageAnswer::No};
    EXPECT_FALSE(Start());
    m_start.exportPath = m_folder / "lv.D81";
    EXPECT_TRUE(Start());
    // Both starts together give one message: the extension D81 passes without a question, its
    // capital letter notwithstanding.
    EXPECT_THAT(m_host.messages, testing::SizeIs(1));
    EXPECT_THAT(m_host.Transcript(), HasSubstr("Die Dateiendung \"p83\" stimmt nicht"));
}

TEST_F(Gaeb2000Driver, TextsWithoutRtfAreConfirmedAndNotedInTheFile) {
    Set("TextOhneRTF", "1");
    Load();
    m_host.answers = {MessageAnswer::Yes};
    ASSERT_TRUE(Start());
    EXPECT_THAT(m_host.Transcript(), HasSubstr("ausserhalb des GAEB2000-Standards"));
    EXPECT_THAT(Export("a {b}"), testing::AllOf(HasSubstr("[Langtext]a {b}[end]"), HasSubstr("[_VUN_Info]ACHTUNG"),
                                                Not(HasSubstr("\\rtf"))));
}

}  // namespace
