// Program Manager commands: parsing, and groups and items as desktop entries.
#include "platform/winsvc/progman.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/drives.h"
#include "tests/support/temp_dir.h"

namespace kx::winsvc {
namespace {

namespace fs = std::filesystem;

// Each row pairs a text with the full list of commands it must give, so names, argument counts and
// argument order are all compared. Blanks around a command name or an unquoted argument are
// dropped, while a quoted argument keeps its commas.
TEST(ProgmanParse, CommandsAndArguments) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::vector<std::string>>> commands;
    };
    // Inside quotes a doubled quote stands for one: "a ""b""" in the third row reads as a "b". The
    // unquoted t beside it loses the blanks around it.
    const Case cases[] = {
        {"[CreateGroup(\"Korvex Tools\")]", {{"CreateGroup", {"Korvex Tools"}}}},
        {"[CreateGroup(\"G\")][AddItem(C:\\APP\\KX.EXE,\"Korvex, the tool\",\"\")]",
         {{"CreateGroup", {"G"}}, {"AddItem", {"C:\\APP\\KX.EXE", "Korvex, the tool", ""}}}},
        {" [ AddItem( \"a \"\"b\"\"\" , t ) ] ", {{"AddItem", {"a \"b\"", "t"}}}},
        {"[Exit]", {{"Exit", {}}}},
        {"[ShowGroup()]", {{"ShowGroup", {}}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = parseProgmanCommands(c.text);
        // The assertion comes before the dereference below. A failed ASSERT leaves the whole test,
        // so later rows are not run.
        ASSERT_TRUE(parsed.has_value());
        ASSERT_EQ(parsed->size(), c.commands.size());
        for (std::size_t i = 0; i < c.commands.size(); ++i) {
            EXPECT_EQ((*parsed)[i].name, c.commands[i].first);
            EXPECT_EQ((*parsed)[i].arguments, c.commands[i].second);
        }
    }
}

// Each text breaks one rule: no opening bracket, a quote left open, a missing ")", a missing "]",
// and a stray word between ")" and "]".
TEST(ProgmanParse, MalformedTexts) {
    for (const char* text :
         {"CreateGroup(G)", "[CreateGroup(\"G)]", "[CreateGroup(G]", "[AddItem(a)", "[AddItem(a) x]"})
        EXPECT_FALSE(parseProgmanCommands(text).has_value()) << text;
}

class ProgmanEntries : public ::testing::Test {
protected:
    // The drive table and the applications directory are set through free functions and so outlast
    // a test object. The drives are therefore reset before D: is mapped here, and TearDown resets
    // both settings.
    void SetUp() override {
        fs::create_directories(root_ / "app");
        dos::resetDrives();
        ASSERT_TRUE(dos::mapDrive('D', (root_ / "app").string()));
        setApplicationsDirectory((root_ / "menu").string());
    }
    void TearDown() override {
        setApplicationsDirectory("");
        dos::resetDrives();
    }
    std::string read(const fs::path& p) const { return kxtest::readFile(p); }
    kxtest::TempDir tmp_;
    // Bound to tmp_, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    const fs::path& root_ = tmp_.path();
};

TEST_F(ProgmanEntries, GroupAndItemsBecomeDesktopEntries) {
    auto pm = ProgmanConversation::connect();
    ASSERT_TRUE(pm.has_value());
    // One text carries three commands. The items name no group and land in the one created just
    // before them.
    ASSERT_TRUE(
        pm->execute("[CreateGroup(\"Korvex Tools\")]"
                    "[AddItem(\"D:\\KX.EXE /S\",\"Korvex\",\"D:\\KX.ICO\")]"
                    "[AddItem(D:\\READ ME.TXT,\"Read me\",\"\")]"));
    fs::path group = root_ / "menu" / "Korvex Tools";
    EXPECT_EQ(read(root_ / "menu" / "Korvex Tools.directory"), "[Desktop Entry]\nType=Directory\nName=Korvex Tools\n");
    std::string app = (root_ / "app").string();
    EXPECT_EQ(read(group / "Korvex.desktop"),
              "[Desktop Entry]\nType=Application\nName=Korvex\nExec=" + app + "/KX.EXE /S\nIcon=" + app + "/KX.ICO\n");
    // An unquoted command line splits at its blank, as Program Manager's does.
    EXPECT_EQ(read(group / "Read me.desktop"),
              "[Desktop Entry]\nType=Application\nName=Read me\nExec=" + app + "/READ ME.TXT\n");
}

// Every command of a transaction is carried out on its own: the failures
// are named by their position, and the commands around them are made.
TEST_F(ProgmanEntries, EachCommandOnItsOwn) {
    auto pm = ProgmanConversation::connect();
    ASSERT_TRUE(pm.has_value());
    EXPECT_FALSE(pm->execute("[AddItem(D:\\KX.EXE,\"No group yet\")]"));
    EXPECT_EQ(pm->failed(), std::vector<std::size_t>{0});
    // 300 characters exceed the 255 bytes that common Linux file systems allow in one file name.
    std::string longTitle(300, 'x');
    EXPECT_FALSE(pm->execute("[CreateGroup(\"G\")][AddItem(D:\\A.EXE,\"" + longTitle +
                             "\")][AddItem(D:\\B.EXE,\"B\")][Reload()][AddItem(D:\\C.EXE,\"C\")]"));
    // Positions count from zero: 1 is the long title and 3 is Reload. Items B at 2 and C at 4
    // still go into group G.
    EXPECT_EQ(pm->failed(), (std::vector<std::size_t>{1, 3}));
    EXPECT_TRUE(fs::exists(root_ / "menu" / "G" / "B.desktop"));
    EXPECT_TRUE(fs::exists(root_ / "menu" / "G" / "C.desktop"));
    // A malformed text runs nothing.
    EXPECT_FALSE(pm->execute("[CreateGroup(\"H\")][AddItem(D:\\A)B.EXE,\"A\")]"));
    EXPECT_TRUE(pm->failed().empty());
    EXPECT_FALSE(fs::exists(root_ / "menu" / "H"));
    // G exists already from the text above, with B and C in it. Creating it again counts as
    // success, and deleting it takes its entries along.
    EXPECT_TRUE(pm->execute("[CreateGroup(\"G\")][DeleteGroup(\"G\")]"));
    EXPECT_FALSE(fs::exists(root_ / "menu" / "G"));
}

// The Exec key by the desktop entry rules: a word with a reserved
// character in double quotes with " ` $ \\ escaped, "%" doubled, and the
// value's own backslashes escaped again.
TEST_F(ProgmanEntries, ExecQuoting) {
    struct Case {
        const char* commandLine;  // the AddItem argument, unquoted
        std::string exec;         // after "<app>/KX.EXE"
    };
    // The escapes add up: a\b becomes "a\\b" by the quoting rule and then has four backslashes in
    // the file, and $HOME gets one backslash that is written as two.
    const Case cases[] = {
        {"D:\\KX.EXE /S", " /S"},
        {"D:\\KX.EXE 100% $HOME a\\b", " 100%% \"\\\\$HOME\" \"a\\\\\\\\b\""},
        {"D:\\KX.EXE \"say \\\"hi\\\"\" it's", " \"say \\\\\"hi\\\\\"\" \"it's\""},
        {"D:\\KX.EXE a;b ~ (x)", " \"a;b\" \"~\" \"(x)\""},
    };
    auto pm = ProgmanConversation::connect();
    ASSERT_TRUE(pm.has_value());
    std::string app = (root_ / "app").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        std::string quoted;
        // The command line travels as one quoted argument, so its own quotes are doubled here and
        // the parser turns them back into single ones.
        for (const char* p = c.commandLine; *p; ++p) quoted += *p == '"' ? std::string("\"\"") : std::string(1, *p);
        // The rows share group Q and the title Item, so each run has to replace the entry file of
        // the row before.
        ASSERT_TRUE(pm->execute("[CreateGroup(\"Q\")][AddItem(\"" + quoted + "\",\"Item\")]"));
        EXPECT_EQ(read(root_ / "menu" / "Q" / "Item.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Item\nExec=" + app + "/KX.EXE" + c.exec + "\n");
    }
}

// A slash would split the name into two path parts, and ".." would name the parent directory. Both
// are changed so that the entry stays inside its group.
TEST_F(ProgmanEntries, TitlesBecomeSafeFileNames) {
    EXPECT_EQ(entryFileName("a/b"), "a_b");
    EXPECT_EQ(entryFileName(".."), "_..");
    EXPECT_EQ(entryFileName(""), "_");
}

}  // namespace
}  // namespace kx::winsvc
