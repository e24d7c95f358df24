// The buffered writer of converted files: every line arrives once, in
// order, across the flush boundary, and a failed write stops the run with
// the line writer's message.
#include "translator/sourceout.h"
#include "translator/tests/translator_fixture.h"

#include "platform/dos/errors.h"
#include "platform/dos/files.h"
#include "platform/error/error.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

class SourceOutput : public kxtest::TranslatorTest {};

TEST_F(SourceOutput, LinesAcrossTheFlushSizeArriveInOrderWithCrLf) {
    const auto handle = kx::dos::file_create("T:\\OUT.TXT");
    std::string expected;
    {
        S_SOURCEOUTPUT out(handle);
        // Lines of varied length, empty ones included, well past two flushes.
        for (int i = 0; expected.size() < 3 * S_SOURCEOUTPUT::kFlushSize; ++i) {
            const std::string line(std::size_t(i % 97), char('a' + i % 26));
            out.WRITE(line);
            expected += line + "\r\n";
        }
        out.FLUSH();
        out.FLUSH();  // nothing left: writes nothing
    }
    kx::dos::file_close(handle);
    EXPECT_EQ(kxtest::readFile(dir / "OUT.TXT"), expected);
}

TEST_F(SourceOutput, AFailedWriteStopsTheRun) {
    const auto handle = kx::dos::file_create("T:\\OUT.TXT");
    kx::dos::file_close(handle);  // the handle goes bad behind the writer's back
    S_SOURCEOUTPUT out(handle);
    out.WRITE("a line");
    try {
        out.FLUSH();
        FAIL() << "no fatal stop";
    } catch (const kx::FatalStop& stop) {
        EXPECT_EQ(stop.message(), "Error (6, " + kx::dos::dos_error_text(6) + ") writing file");
    }
}

}  // namespace
}  // namespace korvex
