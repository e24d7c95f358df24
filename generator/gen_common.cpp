// GenFile and the field and number readings of the generators.
#include "generator/gen_common.h"

#include "frame/services/output.h"
#include "platform/value/clipper.h"

namespace korvex {

// Writes generated modules line by line and reads dictionary fields in the form the line templates
// need. A GenFile holds one handle from its creation to CLOSE or its destruction, whichever comes
// first, and handle 0 means closed. The readings give an empty text or 0 for a value of another
// type.
GenFile::GenFile(const std::string& fileName) : lines_(kx::dos::fileCreate(fileName)) {
    if (lines_.handle() < 0) PROCESSFATAL("Error (" + std::to_string(lines_.handle()) + ") creating " + fileName);
}

std::unique_ptr<GenFile> GenFile::tryCreate(const std::string& fileName) {
    const kx::dos::Handle handle = kx::dos::fileCreate(fileName);
    if (handle <= 0) return nullptr;
    return std::unique_ptr<GenFile>(new GenFile(Adopt{}, handle));
}

GenFile::~GenFile() {
    if (lines_.handle() <= 0) return;
    lines_.flushQuietly();
    kx::dos::fileClose(lines_.handle());
}

void GenFile::line(std::string_view text) const { lines_.WRITE(text); }

void GenFile::CLOSE() const {
    if (lines_.handle() <= 0) return;
    lines_.flush();
    kx::dos::fileClose(lines_.handle());
    // With the handle at 0 the destructor finds nothing to flush or close, and a second CLOSE
    // returns at once.
    lines_.reset(0);
}

std::string gdText(S_DBSERVER& server, std::string_view field) { return server.server().fieldGet(field).textOr(""); }

std::string gdTrim(S_DBSERVER& server, std::string_view field) { return kx::RTrim(gdText(server, field)); }

double gdNum(S_DBSERVER& server, std::string_view field) { return server.server().fieldGet(field).numOr(0); }

std::string asText(double value, int width) {
    std::string text = kx::LTrim(kx::Str(value, width));
    // With width 5, 123456 comes back as asterisks and is made again 30 wide, giving 123456.
    if (text.find('*') != std::string::npos) text = kx::LTrim(kx::Str(value, 30));
    return text;
}

std::string S_PROPER(std::string_view text) { return kx::Upper(kx::Left(text, 1)) + kx::Lower(kx::SubStr(text, 2)); }

}  // namespace korvex
