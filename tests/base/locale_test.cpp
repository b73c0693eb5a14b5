// The window runs in the user's locale, and a German one must change no number and no letter.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "base/chain.h"
#include "base/masks/reg_exp.h"
#include "base/number_text.h"
#include "base/texts/format.h"
#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/process.h"

namespace {

// Sets every part of the C locale to a German one, built for the test from the system's definitions.
class GermanLocale {
public:
    GermanLocale() {
        test::RunProcess({"localedef", "-i", "de_DE", "-f", "ISO-8859-1", (m_dir / "de_DE").string()});
        setenv("LOCPATH", m_dir.Path().c_str(), 1);
        m_active = std::setlocale(LC_ALL, "de_DE") != nullptr;
    }
    ~GermanLocale() {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;

    explicit operator bool() const { return m_active; }

private:
    test::TempDir m_dir;
    bool m_active = false;
};

TEST(Locale, AGermanOneChangesNoNumberAndNoLetter) {
    const GermanLocale german;
    if (!german) {
        GTEST_SKIP() << "no German locale can be built here";
    }
    EXPECT_EQ(FixedPointText(1234.5, 2, kNumberGrouped), "1,234.50");
    EXPECT_EQ(FixedPointText(1234.5, 2, kNumberGrouped | kNumberGerman), "1.234,50");
    EXPECT_EQ(chain(0.1 + 0.2) + ' ' + chain(2.5, 1), "0.3 2.5");
    EXPECT_EQ(VunFormat("%f|%g|%5.2f|%d", 1.5, 0.25, 3.14159, 1000), "1.500000|0.25| 3.14|1000");
    EXPECT_EQ(VunStrToDouble("1.5"), 1.5);
    EXPECT_EQ(chain("1.234,5").ToDouble(kNumberGerman), 1234.5);
    EXPECT_EQ(chain("1,234.5").ToDouble(), 1234.5);

    EXPECT_EQ(chain("Maß äöü"_ansi).MakeUpper(), "MAß ÄÖÜ"_ansi);
    EXPECT_EQ(chain("ÄÖÜ"_ansi).MakeLower(), "äöü"_ansi);
    EXPECT_TRUE(VunRegExpBuild("ÄRGER"_ansi, {})->Search("ärger"_ansi));
    EXPECT_TRUE(VunRegExpBuild("%#"_ansi, {.mask = true})->Search("ß1"_ansi));
}

}  // namespace
