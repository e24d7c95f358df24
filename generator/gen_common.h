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
// in a LINEBUFFER. A generator ends its file with CLOSE, where what is
// still gathered goes out and a failed write stops the run; a file left
// by a fatal stop gets its lines on the way out, failures unreported.
class GENFILE {
public:
    explicit GENFILE(const std::string& fileName);
    // A file whose failed creation is no stop: nullptr then.
    static std::unique_ptr<GENFILE> TRYCREATE(const std::string& fileName);
    ~GENFILE();
    GENFILE(const GENFILE&) = delete;
    GENFILE& operator=(const GENFILE&) = delete;

    void line(std::string_view text) const;
    void CLOSE() const;

private:
    struct ADOPT {};
    GENFILE(ADOPT, kx::dos::Handle handle) : lines_(handle) {}
    // The file being written is no change of the object a generator hands
    // round as const.
    mutable LINEBUFFER lines_;
};

// A field's value as stored when it is text (memo text included), "" for
// any other type; GDTRIM cuts trailing blanks off it.
std::string GDTEXT(S_DBSERVER& server, std::string_view field);
std::string GDTRIM(S_DBSERVER& server, std::string_view field);
// A numeric field's value; 0 when the field holds no number.
double GDNUM(S_DBSERVER& server, std::string_view field);

// A number as text of the given width with its leading blanks cut off (as
// Str() and LTrim() make it). A number too wide for its width is written
// whole rather than as the asterisks Str() gives: identifiers and file
// names made of it must stay numbers.
std::string ASTEXT(double value, int width);

// The first character in upper case, the rest in lower case (CUSTOMER and
// customer give Customer).
std::string S_PROPER(std::string_view text);

}  // namespace korvex
