// Protected files and the directory lock: every writing function refuses
// a protected file, reached by any spelling or link, before touching it;
// the refusal is told to the observer; one run's hold on a directory
// keeps a second holder out until it goes.
#include "platform/dos/protect.h"
#include "platform/dos/directory_lock.h"
#include "platform/dos/errors.h"
#include "platform/dos/files.h"
#include "platform/dos/profile.h"
#include "platform/dos/tests/scratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace kx::dos {
namespace {

using kxtest::DosTest;

class ProtectTest : public DosTest {
protected:
    void SetUp() override {
        DosTest::SetUp();
        scratch.write("SRC/MAIN.PRG", "the user's program\r\n");
        scratch.write("OTHER.TXT", "other\r\n");
        std::filesystem::create_directories(scratch.host("OUT"));
        std::filesystem::create_symlink(scratch.host("SRC/MAIN.PRG"), scratch.host("OUT/SOFT.LOG"));
        std::filesystem::create_hard_link(scratch.host("SRC/MAIN.PRG"), scratch.host("OUT/HARD.LOG"));
    }
};

// Every function of the platform that writes a file.
struct Writer {
    const char* name;
    std::function<bool(const std::string&)> write;  // true when it wrote
};
const Writer kWriters[] = {
    {"file_create",
     [](const std::string& p) {
         Handle h = fileCreate(p);
         if (h > 0) fileClose(h);
         return h > 0;
     }},
    {"file_open for writing",
     [](const std::string& p) {
         Handle h = fileOpen(p, open_mode::write);
         if (h > 0) fileClose(h);
         return h > 0;
     }},
    {"write_whole_file", [](const std::string& p) { return writeWholeFile(p, "log\r\n"); }},
    {"file_copy", [](const std::string& p) { return fileCopy("T:\\OTHER.TXT", p); }},
    {"profile write", [](const std::string& p) { return writeProfileString("Section", "Key", "Value", p); }},
};

TEST_F(ProtectTest, EveryWriterRefusesAProtectedFileReachedAnyWay) {
    ProtectedFiles inputs;
    inputs.addListing("T:\\SRC\\*.PRG");
    std::vector<std::string> told;
    setProtectedWriteObserver([&](const std::string& path) { told.push_back(path); });
    for (const Writer& w : kWriters) {
        for (const char* path : {"T:\\SRC\\MAIN.PRG", "t:\\src\\main.prg ", "T:\\OUT\\SOFT.LOG", "T:\\OUT\\HARD.LOG"}) {
            SCOPED_TRACE(std::string(w.name) + " " + path);
            told.clear();
            EXPECT_FALSE(w.write(path));
            EXPECT_EQ(lastFileError(), error::access_denied);
            EXPECT_EQ(told, std::vector<std::string>{path});
            EXPECT_EQ(scratch.read("SRC/MAIN.PRG"), "the user's program\r\n");
        }
    }
    // A file that is no input is written as ever; reading an input too.
    told.clear();
    EXPECT_TRUE(writeWholeFile("T:\\OUT\\NEW.LOG", "log\r\n"));
    EXPECT_EQ(readWholeFile("T:\\OUT\\HARD.LOG"), "the user's program\r\n");
    EXPECT_TRUE(told.empty());
    setProtectedWriteObserver(nullptr);
}

// The open descriptors of the process.
std::size_t openDescriptors() {
    return std::size_t(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

TEST_F(ProtectTest, AnObserverThatStopsTheWriterLeavesNothingOpen) {
    struct Stop {};
    ProtectedFiles inputs;
    inputs.addListing("T:\\SRC\\*.PRG");
    setProtectedWriteObserver([](const std::string&) { throw Stop{}; });
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        const std::size_t before = openDescriptors();
        EXPECT_THROW(w.write("T:\\OUT\\HARD.LOG"), Stop);
        EXPECT_EQ(openDescriptors(), before);
        EXPECT_EQ(openHandleCount(), 0);
        EXPECT_EQ(scratch.read("SRC/MAIN.PRG"), "the user's program\r\n");
    }
    setProtectedWriteObserver(nullptr);
}

TEST_F(ProtectTest, ProtectionLastsAsLongAsItsHolder) {
    {
        ProtectedFiles inputs;
        inputs.add("T:\\SRC\\MAIN.PRG");
        inputs.add("T:\\SRC\\NONE.PRG");  // names no file: nothing added
        EXPECT_TRUE(isProtected("T:\\OUT\\HARD.LOG"));
        EXPECT_TRUE(inputs.holds("T:\\OUT\\SOFT.LOG"));
        EXPECT_FALSE(isProtected("T:\\OTHER.TXT"));
        {
            ProtectedFiles another;  // a second holder, of nothing
            EXPECT_TRUE(isProtected("T:\\SRC\\MAIN.PRG"));
        }
        EXPECT_TRUE(isProtected("T:\\SRC\\MAIN.PRG"));
        inputs.remove("T:\\OUT\\HARD.LOG");
        EXPECT_FALSE(isProtected("T:\\SRC\\MAIN.PRG"));
        inputs.add("T:\\SRC\\MAIN.PRG");
        EXPECT_FALSE(writeWholeFile("T:\\OUT\\SOFT.LOG", "log"));
    }
    EXPECT_FALSE(isProtected("T:\\SRC\\MAIN.PRG"));
    EXPECT_TRUE(writeWholeFile("T:\\OUT\\HARD.LOG", "log"));  // no run holds it now
}

TEST_F(DosTest, ADirectoryIsHeldByOneHolderAtATime) {
    std::filesystem::create_directories(scratch.host("OUT"));
    int error = -1;
    auto first = DirectoryLock::acquire("T:\\OUT", &error);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(error, 0);
    // the same directory spelled otherwise is the same directory
    EXPECT_EQ(DirectoryLock::acquire("t:\\out\\", &error), nullptr);
    EXPECT_EQ(error, error::sharing_violation);
    first.reset();
    EXPECT_NE(DirectoryLock::acquire("T:\\OUT", &error), nullptr);
    EXPECT_EQ(DirectoryLock::acquire("T:\\NOWHERE", &error), nullptr);
    EXPECT_EQ(error, error::path_not_found);
    scratch.write("FILE.TXT", "");
    EXPECT_EQ(DirectoryLock::acquire("T:\\FILE.TXT", &error), nullptr);
    EXPECT_EQ(error, error::path_not_found);
}

}  // namespace
}  // namespace kx::dos
