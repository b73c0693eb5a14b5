// Files of the line formats that price their positions on the built program: they are read as a contract, so that an
// export keeps their prices, texts and quantities; a file without prices stays a call for bids.
#include <gmock/gmock.h>

#include "support/files.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// The last line gets its CR LF too, so a built file ends with a complete record.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// Besides filling up with blanks, resize cuts a longer line off at the width. A record whose
// content outgrows its width would lose its end without a word.
std::string Padded(std::string line, std::size_t width) {
    line.resize(width, ' ');
    return line;
}

// One position of quantity 2, priced at 10.00 when `price` says so.
std::string SiaFile(bool price) {
    // The records 2, 5 and 6 of the position share these 41 characters, so the digit that tells
    // them apart stands in column 42.
    const std::string head = Padded("G001   000001", 41);
    // The amounts are digits without a decimal point: 0000000002000 is read as the quantity 2.000,
    // 000000001000 as the price 10.00. Without a price the record ends behind the quantity.
    const std::vector<std::string> lines{"A      451-92                            1 BC",
                                         head + '2' + std::string(50, ' ') + "Wand",
                                         head + '5' + std::string(16, ' ') + "St",
                                         head + '6' + (price ? " A+0000000002000   +000000001000" : " A+0000000002000"),
                                         "Z" + std::string(44, ' ') + "0000000000004"};
    return Joined(lines);
}

// The price 1000 counts hundredths and gives 10.00; without a price its field stays empty. No
// quantity is set for this format, and the test expects 1.000.
std::string DatanormFile(bool price) {
    return Joined({"V;050;A;20250408;EUR;Katalog;", price ? "A;N;4711;Wand;;St;1;1;1000;" : "A;N;4711;Wand;;St;1;1;;"});
}

// A position of quantity 2 whose price record gives the unit price 10.00 and the total 20.00, or zeros.
std::string OnormFile(bool price) {
    // Both branches add 24 digits to the 36 zeros, so that the record keeps its columns with and
    // without prices.
    const std::string amounts = std::string(36, '0') + (price ? "000000001000000000002000" : std::string(24, '0'));
    // The inner padding puts the quantity 200, read as 2.00, and its unit behind column 70. The
    // outer one brings the record to 88 characters.
    const std::vector<std::string> lines{
        Padded("            0  001                                                            1F", 88),
        Padded("            3  001 Projekt                                    LV", 88),
        Padded("            Z             6", 88),
        Padded("    01      F      Titel", 88),
        Padded(Padded("    0100005 N      Wand", 70) + "200St", 88),
        Padded("    0100005 SJ     " + amounts, 88)};
    return Joined(lines);
}

struct Priced {
    std::string name;
    std::string file;
    // The test calls this twice, with true and with false, to get both files of one format.
    std::string (*make)(bool);
    // Arguments that name the import driver. Where the list is empty, the program has to find the
    // format by itself.
    std::vector<std::string> driver;
    std::string quantity;
};

class PricedLines : public testing::TestWithParam<Priced> {
protected:
    test::TempDir m_folder;
};

TEST_P(PricedLines, KeepTheirPricesAndStayACallForBidsWithout) {
    const Priced& format = GetParam();
    for (const bool price : {true, false}) {
        SCOPED_TRACE(price ? "priced" : "without prices");
        const auto input = test::WriteFile(m_folder / format.file, format.make(price));
        // The input is overwritten in the second round, while the outputs have names of their own,
        // so the second check cannot read the first export.
        const auto output = m_folder / (price ? "a.x86" : "b.x86");
        const auto log = m_folder / "log.txt";
        std::vector<std::string> arguments{"-b", "-i", input};
        arguments.insert(arguments.end(), format.driver.begin(), format.driver.end());
        arguments.insert(arguments.end(), {"-o", output, "-O", "GAEBDAXML", "-log", log});
        ASSERT_EQ(test::RunKavro(arguments).status, 0);
        const std::string lv = test::ReadFile(output);
        // A run with nothing to say writes no log.
        EXPECT_THAT(std::filesystem::exists(log) ? test::ReadFile(log) : "", Not(HasSubstr("Preise")));
        // Both rounds use one log name. A log left by the first would be read again in the second;
        // removing a file that does not exist is no error.
        std::filesystem::remove(log);
        EXPECT_THAT(lv, HasSubstr("<Qty>" + format.quantity + "</Qty>"));
        EXPECT_THAT(lv, HasSubstr("Wand"));
        // A call for bids may hold no unit price element, not even one of 0: the ÖNORM file
        // without prices gives zeros, and these must count as no price.
        if (price) {
            EXPECT_THAT(lv, HasSubstr("<DP>86</DP>"));
            EXPECT_THAT(lv, HasSubstr("<UP>10.000</UP>"));
        } else {
            EXPECT_THAT(lv, HasSubstr("<DP>83</DP>"));
            EXPECT_THAT(lv, Not(HasSubstr("<UP>")));
        }
    }
}

// The name of the format becomes part of the test's name, so it may hold only letters and digits
// and must differ from the others.
INSTANTIATE_TEST_SUITE_P(Files, PricedLines,
                         testing::Values(Priced{"Sia451", "a.01s", SiaFile, {"-I", "SIA451"}, "2.000"},
                                         Priced{"Datanorm", "a.001", DatanormFile, {"-I", "DATANORM"}, "1.000"},
                                         Priced{"OnormB", "a.dtn", OnormFile, {}, "2.000"}),
                         [](const testing::TestParamInfo<Priced>& info) { return info.param.name; });

}  // namespace
