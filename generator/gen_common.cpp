// GENFILE and the field and number readings of the generators.
#include "generator/gen_common.h"

#include "frame/services/output.h"
#include "platform/value/clipper.h"

namespace korvex {

GENFILE::GENFILE(const std::string& fileName) : lines_(kx::dos::file_create(fileName)) {
    if (lines_.HANDLE() < 0) PROCESSFATAL("Error (" + std::to_string(lines_.HANDLE()) + ") creating " + fileName);
}

std::unique_ptr<GENFILE> GENFILE::TRYCREATE(const std::string& fileName) {
    const kx::dos::Handle handle = kx::dos::file_create(fileName);
    if (handle <= 0) return nullptr;
    return std::unique_ptr<GENFILE>(new GENFILE(ADOPT{}, handle));
}

GENFILE::~GENFILE() {
    if (lines_.HANDLE() <= 0) return;
    lines_.FLUSHQUIETLY();
    kx::dos::file_close(lines_.HANDLE());
}

void GENFILE::line(std::string_view text) const { lines_.WRITE(text); }

void GENFILE::CLOSE() const {
    if (lines_.HANDLE() <= 0) return;
    lines_.FLUSH();
    kx::dos::file_close(lines_.HANDLE());
    lines_.RESET(0);
}

std::string GDTEXT(S_DBSERVER& server, std::string_view field) { return server.server().fieldGet(field).textOr(""); }

std::string GDTRIM(S_DBSERVER& server, std::string_view field) { return kx::RTrim(GDTEXT(server, field)); }

double GDNUM(S_DBSERVER& server, std::string_view field) { return server.server().fieldGet(field).numOr(0); }

std::string ASTEXT(double value, int width) {
    std::string text = kx::LTrim(kx::Str(value, width));
    if (text.find('*') != std::string::npos) text = kx::LTrim(kx::Str(value, 30));
    return text;
}

std::string S_PROPER(std::string_view text) { return kx::Upper(kx::Left(text, 1)) + kx::Lower(kx::SubStr(text, 2)); }

}  // namespace korvex
