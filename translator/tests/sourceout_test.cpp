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
    const auto handle = kx::dos::fileCreate("T:\\OUT.TXT");
    std::string expected;
    {
        SourceWriter out(handle);
        // Lines of varied length, empty ones included, well past two flushes.
        for (int i = 0; expected.size() < 3 * SourceWriter::kFlushSize; ++i) {
            const std::string line(std::size_t(i % 97), char('a' + i % 26));
            out.WRITE(line);
            expected += line + "\r\n";
        }
        out.flush();
        out.flush();  // nothing left: writes nothing
    }
    kx::dos::fileClose(handle);
    EXPECT_EQ(kxtest::readFile(dir / "OUT.TXT"), expected);
}

TEST_F(SourceOutput, AFailedWriteStopsTheRun) {
    const auto handle = kx::dos::fileCreate("T:\\OUT.TXT");
    kx::dos::fileClose(handle);  // the handle goes bad behind the writer's back
    SourceWriter out(handle);
    out.WRITE("a line");
    try {
        out.flush();
        FAIL() << "no fatal stop";
    } catch (const kx::FatalStop& stop) {
        EXPECT_EQ(stop.message(), "Error (6, " + kx::dos::dosErrorText(6) + ") writing file");
    }
}

}  // namespace
}  // namespace korvex
