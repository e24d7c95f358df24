// GENFILE and the field and number readings of the generators.
#include "generator/gen_common.h"

#include "frame/services/output.h"
#include "platform/value/clipper.h"

namespace korvex {

// Gives the generators one owner for an output file's handle, and the conversions their line
// templates need. Both ways of creating a file end in the same destructor. The field readings turn
// a missing text or number into "" or 0, so the templates can join the results without testing
// types.
GENFILE::GENFILE(const std::string& fileName) : handle_(kx::dos::file_create(fileName)) {
    if (handle_ < 0) PROCESSFATAL("Error (" + std::to_string(handle_) + ") creating " + fileName);
}

std::unique_ptr<GENFILE> GENFILE::TRYCREATE(const std::string& fileName) {
    const kx::dos::Handle handle = kx::dos::file_create(fileName);
    if (handle <= 0) return nullptr;
    return std::unique_ptr<GENFILE>(new GENFILE(ADOPT{}, handle));
}

GENFILE::~GENFILE() {
    if (handle_ > 0) kx::dos::file_close(handle_);
}

void GENFILE::line(std::string_view text) const { WRITE(handle_, text); }

std::string GDTEXT(S_DBSERVER& server, std::string_view field) { return server.fieldGet(field).textOr(""); }

std::string GDTRIM(S_DBSERVER& server, std::string_view field) { return kx::RTrim(GDTEXT(server, field)); }

double GDNUM(S_DBSERVER& server, std::string_view field) { return server.fieldGet(field).numOr(0); }

std::string ASTEXT(double value, int width) {
    std::string text = kx::LTrim(kx::Str(value, width));
    // Str() answers an overflow with asterisks: 123456 at width 5 gives *****, and the second call
    // at width 30 gives 123456.
    if (text.find('*') != std::string::npos) text = kx::LTrim(kx::Str(value, 30));
    return text;
}

std::string S_PROPER(std::string_view text) { return kx::Upper(kx::Left(text, 1)) + kx::Lower(kx::SubStr(text, 2)); }

}  // namespace korvex
