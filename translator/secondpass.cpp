// CONVERT2NDPASS and CONVERTADDLOCALS.
#include "translator/secondpass.h"

#include "dbclass/s_filespec.h"
#include "frame/services/output.h"
#include "platform/dos/errors.h"
#include "translator/lines.h"
#include "translator/textfuncs.h"

namespace korvex {
namespace {

// An open file, closed however the pass ends.
class HELDFILE {
public:
    explicit HELDFILE(kx::dos::Handle handle) : handle_(handle) {}
    ~HELDFILE() { close(); }
    HELDFILE(const HELDFILE&) = delete;
    HELDFILE& operator=(const HELDFILE&) = delete;
    kx::dos::Handle get() const { return handle_; }
    void close() {
        if (handle_ > 0) kx::dos::file_close(handle_);
        handle_ = 0;
    }

private:
    kx::dos::Handle handle_;
};

}  // namespace

void CONVERTADDLOCALS(S_LINEREADER& input, S_SOURCEOUTPUT& output, const LOCALSTOBEADDED& locals) {
    bool inBlock = false;
    bool pending = false;
    bool continued = false;  // the last code line goes on in the next
    std::size_t entity = 0;  // the entity starts met so far
    auto next = locals.begin();  // the first entry not yet passed, in file order
    std::string line, u;
    while (!input.ATEND()) {
        input.NEXTLINE(line);
        const std::size_t white = LEADINGWHITELENGTH(line);
        u.assign(line, white);
        for (char& c : u) c = c == '\t' ? ' ' : (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;

        // The entity starts as the first pass counted them when it wrote
        // the file (ENTITYSTARTSIN: ENTITYSTARTOF of each line's test text).
        const bool start = MAYSTARTENTITY(u) && ENTITYSTARTOF(u) != ENTITYKIND::NONE;
        bool comment;
        if (STARTSWITH(u, "/*") || RTRIMWHITEVIEW(u) == "TEXT") {
            inBlock = true;
            comment = true;
        } else {
            comment = u.empty() || STARTSWITH(u, "*") || STARTSWITH(u, "//");
        }
        if (start) {
            ++entity;
            pending = true;
        } else if (pending && !comment && !inBlock && !continued) {
            while (next != locals.end() && next->ENTITY < entity) ++next;
            if (next != locals.end() && next->ENTITY == entity)
                for (const std::string& alias : next->ALIASES) output.WRITE("LOCAL " + alias + " AS DBSERVER");
            pending = false;
        }
        output.WRITE(line);
        if (inBlock && (u.find("*/") != std::string::npos || STARTSWITH(u, "ENDTEXT"))) inBlock = false;
        // A statement continued over several lines (a header with its
        // parameters on the next line) gets nothing between its lines.
        continued = !comment && !inBlock && RTRIMWHITEVIEW(line).ends_with(';');
    }
}

void CONVERT2NDPASS(SECONDPASSLIST& list, const std::string& output_directory) {
    for (const SECONDPASSENTRY& entry : list) {
        PROGRESS2("Modifying " + output_directory + entry.FILENAME + "...");
        const std::string file = output_directory + entry.FILENAME;
        S_FILESPEC spec(file, 1);
        spec.EXTENSION(std::string("$$$"));
        spec.REBUILD();
        if (spec.SPECERR != specerr::ok) PROCESSFATAL(S_FILESPECREFUSAL(spec, "file name", file));
        const std::string copy = spec.FULLPATH();

        // A copy left by an earlier run goes first.
        if (kx::dos::file_exists(copy)) kx::dos::file_erase(copy);
        if (!kx::dos::file_rename(file, copy))
            PROCESSFATAL("Error (" + kx::dos::dos_error_text(kx::dos::last_file_error()) + ") renaming " + file);

        HELDFILE input(kx::dos::file_open(copy, kx::dos::open_mode::read));
        if (input.get() < 0) PROCESSFATAL("Error (" + std::to_string(input.get()) + ") opening " + copy);
        HELDFILE output(kx::dos::file_create(file));
        if (output.get() < 0) PROCESSFATAL("Error (" + std::to_string(output.get()) + ") creating " + file);

        {
            S_LINEREADER reader(input.get());
            S_SOURCEOUTPUT out(output.get());
            CONVERTADDLOCALS(reader, out, entry.LOCALSTOBEADDED);
            // A copy that cannot be read to its end stays, with the text.
            if (const int error = reader.READERROR(); error != 0)
                PROCESSFATAL("Error (" + std::to_string(error) + ", " + kx::dos::dos_error_text(error) +
                             ") reading " + copy);
            out.FLUSH();
        }
        output.close();
        input.close();
        kx::dos::file_erase(copy);
    }
}

}  // namespace korvex
