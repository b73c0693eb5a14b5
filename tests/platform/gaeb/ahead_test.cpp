#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/gaeb/gaeb_document.h"
#include "platform/os/paths.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

// The stamp's clock is the only thing that may differ between two saves.
std::string Unstamped(std::string bytes) {
    static const std::regex stamp("<(Date|Time)>[^<]*</(Date|Time)>|\\[(Datum|Uhrzeit)\\][^\\[]*\\[end\\]");
    return std::regex_replace(bytes, stamp, "");
}

// The nameless files that this process holds open in `folder`.
std::vector<int> NamelessFilesIn(const fs::path& folder) {
    const std::string prefix = fs::canonical(folder).native() + '/';
    std::vector<int> numbers;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string file = fs::read_symlink(entry.path(), error).native();
        if (!error && file.starts_with(prefix) && file.ends_with(" (deleted)")) {
            numbers.push_back(std::stoi(entry.path().filename().native()));
        }
    }
    return numbers;
}

bool CanFreePartOfAFile(const fs::path& folder) {
    const int file = open(folder.c_str(), O_RDWR | O_TMPFILE, 0600);
    const bool can = file >= 0 && ftruncate(file, 1 << 16) == 0 &&
                     fallocate(file, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, 1 << 16) == 0;
    close(file);
    return can;
}

struct Group {
    GaebNode element;
    GaebLateValue id = 0;
};

// Three groups of two items; each item has a late id, and the third group refers back to the first item. What is
// written ahead is done the way an exporter does it: a group once the next one has begun.
class Lv {
public:
    Lv(GaebDocument& document, GaebSyntax syntax, const fs::path* writeAheadBeside)
        : m_document(document), m_isXml(syntax == GaebSyntax::DaXml) {
        const GaebNode root = document.Root();
        root.AddChild(Name("GAEBInfo", "GAEBInfo")).AddText(Name("ProgSystem", "Datum"), "Mine");
        const GaebNode award = root.AddChild(Name("Award", "Vergabe"));
        award.AddText("DP", "83");
        m_info = m_isXml ? GaebNode() : award.AddChild("VergabeInfo");
        const GaebNode boq = award.AddChild(Name("BoQ", "LV"));
        m_info = m_isXml ? boq.AddChild("BoQInfo") : m_info;
        m_body = m_isXml ? boq.AddChild("BoQBody") : boq;
        for (int number = 1; number <= 3; ++number) {
            const GaebNode group = AddGroup(number);
            if (writeAheadBeside && number > 1) {
                if (!m_document.IsWritingAhead()) {
                    EXPECT_TRUE(m_document.BeginWritingAhead(m_body, *writeAheadBeside));
                }
                m_document.WriteAheadThrough(m_previous);
            }
            m_previous = group;
        }
        // Added to the head last, and among the children of the element written ahead: both stand in their places.
        m_info.AddText(Name("Name", "Waehrung"), "Halle");
        if (m_isXml) {
            m_body.AddChild("Remark").AddText("VUN:Note", "last");
            boq.AddChild("BoQBkdn");  // comes before the body
        } else {
            m_body.AddText("Bez", "Ende");
        }
        for (std::size_t index = 0; index < m_ids.size(); ++index) {
            m_document.Settle(m_ids[index], "ID" + std::to_string(10000000 + index));
        }
    }

private:
    std::string_view Name(std::string_view xml, std::string_view gaeb2000) const { return m_isXml ? xml : gaeb2000; }

    GaebNode AddGroup(int number) {
        const GaebNode group = m_body.AddChild(Name("BoQCtgy", "LVBereich"));
        const GaebNode items = m_isXml ? group.AddChild("BoQBody").AddChild("Itemlist") : group;
        if (m_isXml) {
            group.SetAttribute("RNoPart", std::to_string(number));
            group.AddChild("Totals").AddNumber("Total", number, 2);
            group.AddText("LblTx", "Gruppe \x84" + std::to_string(number));  // comes first
        } else {
            group.AddText("OZ", std::to_string(number));
        }
        for (int item = 1; item <= 2; ++item) {
            const GaebNode element = items.AddChild(Name("Item", "Position"));
            if (m_isXml) {
                m_ids.push_back(element.SetLateAttribute("ID", std::size_t{10}));
                element.AddText("Qty", "1.000");
                element.AddChild("x:Private").HideFromSchema();
            } else {
                element.AddText("Text", "eine\nZeile");
            }
        }
        if (m_isXml && number == 3) {
            items.FirstChild().AddChild("RefRNo").SetLateAttribute("IDRef", m_ids.front());
            items.FirstChild().AddChild("y:Other");
        }
        return group;
    }

    GaebDocument& m_document;
    bool m_isXml;
    GaebNode m_info;
    GaebNode m_body;
    GaebNode m_previous;
    std::vector<GaebLateValue> m_ids;
};

TEST(GaebWrittenAhead, SavesWhatTheWholeTreeWouldHaveSaved) {
    const test::TempDir folder;
    for (const GaebSyntax syntax : {GaebSyntax::DaXml, GaebSyntax::Gaeb2000}) {
        GaebDocument whole(syntax);
        const Lv wholeLv(whole, syntax, nullptr);
        ASSERT_TRUE(whole.Save(folder / "whole"));

        GaebDocument ahead(syntax);
        const fs::path target = folder / "ahead";
        const Lv aheadLv(ahead, syntax, &target);
        // The first two groups have left the tree.
        EXPECT_EQ(ahead.ToBytes().find("Gruppe \xE2\x80\x9E"
                                       "1"),
                  std::string::npos);
        ASSERT_TRUE(ahead.Save(target));

        const std::string saved = test::ReadFile(target);
        EXPECT_EQ(Unstamped(saved), Unstamped(test::ReadFile(folder / "whole"))) << static_cast<int>(syntax);
        if (syntax == GaebSyntax::DaXml) {
            EXPECT_NE(saved.find("<RefRNo IDRef=\"ID10000000\"/>"), std::string::npos);
            EXPECT_LT(saved.find(" xmlns:x="), saved.find(" xmlns:y="));
        }
    }
}

TEST(GaebWrittenAhead, WithoutRoomBesideTheTargetTheTreeKeepsEverything) {
    const test::TempDir folder;
    GaebDocument document(GaebSyntax::DaXml);
    const GaebNode body = document.Root().AddChild("BoQBody");
    const GaebNode group = body.AddChild("BoQCtgy");
    EXPECT_FALSE(document.BeginWritingAhead(body, folder / "absent" / "a.x86"));
    EXPECT_FALSE(document.IsWritingAhead());
    document.WriteAheadThrough(group);
    EXPECT_EQ(body.FirstChild(), group);
    ASSERT_TRUE(document.Save(folder / "a.x86"));
    EXPECT_NE(test::ReadFile(folder / "a.x86").find("<BoQCtgy/>"), std::string::npos);
}

// Saved to a pipe, so that the room that the file written ahead still holds can be seen while the output flows. What
// goes to a pipe or a device waits in the temporary folder, and nothing is put beside it.
TEST(GaebWrittenAhead, GivesBackTheRoomOfWhatItHasCopied) {
    const test::TempDir folder;
    if (!CanFreePartOfAFile(os::TempFolder())) {
        GTEST_SKIP() << "the file system of the temporary folder cannot free a part of a file";
    }
    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    GaebDocument document(GaebSyntax::Gaeb2000);
    const GaebNode lv = document.Root().AddChild("Vergabe").AddChild("LV");
    const std::string text(1000, 'x');
    GaebNode previous;
    for (int number = 1; number <= 10; ++number) {
        const GaebNode group = lv.AddChild("LVBereich");
        for (int item = 0; item < 1000; ++item) {
            group.AddChild("Position").AddText("Text", text);
        }
        if (previous) {
            document.WriteAheadThrough(previous);
        } else {
            ASSERT_TRUE(document.BeginWritingAhead(lv, pipe));
        }
        previous = group;
    }
    EXPECT_TRUE(NamelessFilesIn(folder.Path()).empty());
    const std::vector<int> ahead = NamelessFilesIn(os::TempFolder());
    ASSERT_EQ(ahead.size(), 1u);

    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    std::atomic<int> keeper = open(pipe.c_str(), O_WRONLY);  // no end of the pipe before the save has opened it
    ASSERT_EQ(fcntl(reader, F_SETFL, 0), 0);
    const auto letKeeperGo = [&] {
        if (const int file = keeper.exchange(-1); file >= 0) {
            close(file);
        }
    };
    std::int64_t output = 0;
    std::int64_t most = 0;  // of the room held by the file written ahead and the output so far
    std::thread drain([&] {
        std::vector<char> buffer(1 << 16);
        for (ssize_t read = 0; (read = ::read(reader, buffer.data(), buffer.size())) > 0;) {
            letKeeperGo();
            output += read;
            struct stat status {};
            fstat(ahead.front(), &status);
            most = std::max<std::int64_t>(most, status.st_blocks * 512 + output);
        }
    });
    EXPECT_TRUE(document.Save(pipe));
    letKeeperGo();
    drain.join();
    close(reader);

    constexpr std::int64_t kMiB = 1 << 20;
    ASSERT_GT(output, 10 * kMiB);
    EXPECT_LT(most, output + 2 * kMiB);
    // Its bytes are gone: a second save must not write their holes.
    EXPECT_FALSE(document.Save(folder / "again"));
}

TEST(GaebWrittenAhead, WritesAheadBesideTheFileThatALinkLeadsTo) {
    const test::TempDir linkFolder;
    const test::TempDir realFolder;
    fs::create_symlink(realFolder / "out.x86", linkFolder / "link.x86");
    GaebDocument document(GaebSyntax::DaXml);
    const GaebNode body = document.Root().AddChild("BoQBody");
    body.AddChild("BoQCtgy");
    ASSERT_TRUE(document.BeginWritingAhead(body, linkFolder / "link.x86"));
    EXPECT_TRUE(NamelessFilesIn(linkFolder.Path()).empty());
    EXPECT_EQ(NamelessFilesIn(realFolder.Path()).size(), 1u);
}

}  // namespace
