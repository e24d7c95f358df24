// The programs' resource sets: each program's script reads, and the files
// it names are built in beside it, each icon one 32 x 32 image with 16
// colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources/embedded.h"
#include "platform/resources/script.h"

namespace kx::res {
namespace {

TEST(ProgramResources, ScriptsReadAndTheirIconsAreBuiltIn) {
    const struct {
        const char* script;
        std::vector<std::string> files;  // type and name of each file it names
    } programs[] = {
        {"KORVEX", {"ICON 101", "ICON ORVANEICON"}},
        {"TIVERSET", {"ICON 109"}},
    };
    for (const auto& p : programs) {
        SCOPED_TRACE(p.script);
        const Script* s = nullptr;
        ASSERT_NO_THROW(s = &script(p.script));
        std::vector<std::string> named;
        for (const FileResource& f : s->files) {
            SCOPED_TRACE(f.file);
            named.push_back(f.type + " " + f.name);
            const std::string* data = embeddedFile(f.file);
            ASSERT_NE(data, nullptr);
            if (f.type != "ICON") continue;
            ASSERT_GE(data->size(), 22u);
            EXPECT_EQ((*data)[2], 1);
            EXPECT_EQ((*data)[4], 1);
            EXPECT_EQ(static_cast<unsigned char>((*data)[6]), 32);
            EXPECT_EQ(static_cast<unsigned char>((*data)[7]), 32);
            EXPECT_EQ(static_cast<unsigned char>((*data)[8]), 16);
        }
        EXPECT_EQ(named, p.files);
    }
}

}  // namespace
}  // namespace kx::res
