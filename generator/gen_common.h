// What the menu, form, data-window and help generators share: the module
// file they write line by line, and the small readings of GDD fields and
// numbers that their line templates are made of.
#pragma once

#include "dbclass/s_dbserver.h"
#include "frame/services/linebuffer.h"
#include "platform/dos/files.h"

#include <memory>
#include <string>
#include <string_view>

namespace korvex {

// A generated file, open for writing from its creation to the end of the
// object's life, so that a fatal stop half way through leaves no handle
// open. The creation stops the run (PROCESSFATAL) with
// "Error (" + the create function's result + ") creating " + the file name
// when it fails; each line ends with CR LF and goes through WRITE, gathered
// in a LineBuffer. A generator ends its file with CLOSE, where what is
// still gathered goes out and a failed write stops the run; a file left
// by a fatal stop gets its lines on the way out, failures unreported.
class GenFile {
public:
    explicit GenFile(const std::string& fileName);
    // A file whose failed creation is no stop: nullptr then.
    static std::unique_ptr<GenFile> tryCreate(const std::string& fileName);
    ~GenFile();
    GenFile(const GenFile&) = delete;
    GenFile& operator=(const GenFile&) = delete;

    void line(std::string_view text) const;
    void CLOSE() const;

private:
    struct Adopt {};
    GenFile(Adopt, kx::dos::Handle handle) : lines_(handle) {}
    // The file being written is no change of the object a generator hands
    // round as const.
    mutable LineBuffer lines_;
};

// A field's value as stored when it is text (memo text included), "" for
// any other type; gdTrim cuts trailing blanks off it.
std::string gdText(S_DBSERVER& server, std::string_view field);
std::string gdTrim(S_DBSERVER& server, std::string_view field);
// A numeric field's value; 0 when the field holds no number.
double gdNum(S_DBSERVER& server, std::string_view field);

// A number as text of the given width with its leading blanks cut off (as
// Str() and LTrim() make it). A number too wide for its width is written
// whole rather than as the asterisks Str() gives: identifiers and file
// names made of it must stay numbers.
std::string asText(double value, int width);

// The first character in upper case, the rest in lower case (CUSTOMER and
// customer give Customer).
std::string S_PROPER(std::string_view text);

}  // namespace korvex
