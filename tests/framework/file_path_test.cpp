/*
 * Checks path arithmetic on plain strings first, then file operations on a real temporary folder.
 * The file tests share a fixture with a scripted host, whose transcript shows whether an operation
 * reported its failure or stayed silent. Links, write protection, overlong paths and a full device
 * provide the cases in which data could be lost or an error overlooked.
 */
#include "framework/files/file_path.h"

#include <gmock/gmock.h>

#include "framework/files/file.h"
#include "framework/files/file_stat.h"
#include "framework/files/shared_folder.h"
#include "platform/host/scripted_host.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;
using P = CVunFilePath;

TEST(FilePath, JoinsAndSplits) {
    // AddPart puts exactly one separator between non-empty parts, whereas Append pastes raw text,
    // as "/a/f" with "../x" shows. Only the last component is searched for an extension, so the
    // dot in "/a.b/f" does not count. Unlike in std::filesystem, a name such as ".txt" is all
    // extension and becomes ".d83".
    const std::pair<P, const char*> cases[] = {
        {P("/a/").AddPart("/b/"), "/a/b"},
        {P("/a").AddPart(""), "/a"},
        {P("/").AddPart("a"), "/a"},
        {P().AddPart("/a"), "/a"},
        {P("/a/f").Append(".txt"), "/a/f.txt"},
        {P("/a/f").Append("../x"), "/a/f/../x"},
        {P("f.").AddExtension("txt"), "f.txt"},
        {P("/a", "f", ".txt"), "/a/f.txt"},
        {P("/a/f.txt").SetBaseName("g"), "/a/g.txt"},
        {P("f.txt").SetFileName("g"), "g"},
        {P("/a.b/f").SetExtension("x83"), "/a.b/f.x83"},
        {P("/a/f.tar.gz").SetExtension(""), "/a/f.tar"},
        {P("/a/.txt").SetExtension("d83"), "/a/.d83"},
        {P("/f.txt").GetDirectory(), "/"},
        {P("f.txt").GetDirectory(), ""},
        {P("/").GetFileName(), ""},
        {P("..").GetExtension(), ""},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(path.native(), expected);
    }
}

TEST(FilePath, ResolvesAgainstABase) {
    P path = "../x";
    EXPECT_TRUE(path.MakeAbsolute("/a/b"));
    EXPECT_EQ(path.native(), "/a/x");
    EXPECT_TRUE(path.MakeRelative("/a/d"));
    // From the root, ".." has nowhere to go. The call fails and must leave the path as it was.
    EXPECT_FALSE(path.MakeAbsolute("/"));
    EXPECT_EQ(path.native(), "../x");

    EXPECT_EQ(P("/a").CompareHierarchy("/a/b"), PathRelation::Contains);
    EXPECT_EQ(P("/a/b").CompareHierarchy("/a/"), PathRelation::ContainedIn);
    // Whole components are compared: "/ab" begins with the same characters as "/a" but lies
    // outside it.
    EXPECT_EQ(P("/a").CompareHierarchy("/ab"), std::nullopt);
}

class FileOperations : public testing::Test {
protected:
    ScriptedHost m_host;
    test::TempDir m_dir;
};

TEST_F(FileOperations, ACopyOntoItselfLosesNothing) {
    const P file = test::WriteFile(m_dir / "lv.txt", "text");
    fs::create_symlink(file, m_dir / "link");
    EXPECT_TRUE(P(m_dir / "x/y").CreateDirs());
    // The first two targets lead back to the source itself, where truncating the target before
    // reading would empty the file. A folder as target keeps the file name.
    EXPECT_TRUE(file.CopyTo(m_dir.Path()) && file.CopyTo(m_dir / "link") && file.CopyTo(m_dir / "x/y"));
    EXPECT_FALSE(P(m_dir / "missing").CopyTo(file, false));
    EXPECT_FALSE(file.CreateFile(false));
    EXPECT_EQ(test::ReadFile(file), "text");
    EXPECT_EQ(test::ReadFile(m_dir / "x/y/lv.txt"), "text");
    EXPECT_EQ(m_host.Transcript(), "");
    // Returned true above while the folders were new; existing folders give false.
    EXPECT_FALSE(P(m_dir / "x/y").CreateDirs());
}

TEST_F(FileOperations, DeletingATreeFollowsNoLinkAndRespectsWriteProtection) {
    const P outside = test::WriteFile(m_dir / "outside/keep", "");
    fs::permissions(test::WriteFile(m_dir / "tree/sub/protected", ""), fs::perms::owner_read);
    fs::create_directory_symlink(m_dir / "outside", m_dir / "tree/link");
    fs::create_directory_symlink(m_dir / "outside", m_dir / "link");

    // The read-only file stops the deletion with one message; passing true below overrides the
    // protection.
    EXPECT_FALSE(P(m_dir / "tree").DeleteTree());
    EXPECT_EQ(m_host.messages.size(), 1U);
    // Deleting a link removes the link alone, so the file in the folder it points to survives.
    EXPECT_TRUE(P(m_dir / "tree").DeleteTree(true) && P(m_dir / "link").DeleteTree());
    EXPECT_FALSE(exists(m_dir / "tree"));
    EXPECT_TRUE(outside.IsFile());
}

TEST_F(FileOperations, TemporariesArePrivateAndDiffer) {
    const P first = P::CreateTempFile(true, m_dir.Path());
    // With false only an unused name is returned and no file is left behind.
    const P second = P::CreateTempFile(false, m_dir.Path());
    EXPECT_EQ(fs::status(first).permissions(), fs::perms(0600));
    EXPECT_NE(first, second);
    EXPECT_FALSE(second.empty() || second.Exists());
    EXPECT_TRUE(P::CreateTempFile(true, m_dir / "missing").empty());
    EXPECT_THAT(m_host.Transcript(), testing::StartsWith("Es kann keine temporäre Datei"));
}

TEST_F(FileOperations, ALongPathIsExaminedWhole) {
    // Each name fits the usual 255-byte limit, but the path exceeds 400 characters. The variant
    // with a trailing "c" differs only at the very end, so a shortened lookup would wrongly find
    // the file.
    const fs::path path = test::WriteFile(m_dir / std::string(200, 'a') / std::string(200, 'b'), "123");
    EXPECT_EQ(CVunFileStat(path).size, 3U);
    EXPECT_FALSE(CVunFileStat(path.native() + "c").exists);
    EXPECT_EQ(CVunIterFilesOfDir(m_dir.Path(), "*", true)->path, path);
}

TEST_F(FileOperations, AFileObjectKeepsItsErrorBeyondClosing) {
    CVunFile file;
    // On Linux /dev/full opens normally but fails writes for lack of space. WriteLine still
    // succeeds, so the error first appears in Close and its text must remain readable afterwards.
    ASSERT_TRUE(file.Open("/dev/full", FileOpen::Write | FileOpen::Silent) && file.WriteLine("x"));
    EXPECT_FALSE(file.Close());
    EXPECT_THAT(file.GetErrorText().Str(), testing::HasSubstr("nicht genug Speicherplatz"));
}

TEST_F(FileOperations, SharingAFolderGrantsNothingToTheWorld) {
    fs::permissions(m_dir.Path(), fs::perms(0700));
    EXPECT_TRUE(VunGrantSharedFolderAccess(m_dir.Path()));
    // The group gains full access and others gain none. The mask ignores the set-id and sticky
    // bits.
    EXPECT_EQ(fs::status(m_dir.Path()).permissions() & fs::perms::all, fs::perms(0770));
    EXPECT_FALSE(VunGrantSharedFolderAccess(m_dir / "missing"));
}

}  // namespace
