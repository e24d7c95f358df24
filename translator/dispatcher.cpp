// The dispatcher's steps for one statement, and the file loop around them.
#include "translator/dispatcher.h"

#include "frame/services/options.h"
#include "frame/services/output.h"
#include "platform/dos/errors.h"
#include "translator/chain.h"
#include "translator/conv_class.h"
#include "translator/conv_dml_open.h"
#include "translator/declarations.h"
#include "translator/dispatch_tables.h"
#include "translator/lines.h"
#include "translator/textfuncs.h"
#include "translator/tokens.h"

#include <vector>

namespace korvex {
namespace {

// Whether the statement starts an entity, and its name. Beside
// the entity headers of every file, the class converters make a METHOD
// INIT of a CONSTRUCTOR and a CLASS of a CREATE CLASS: when they run,
// those lines start the entity that the converted line will start in the
// output (and in the second pass, which reads the converted text).
void entityStart(LINEWORK& w) {
    const ENTITYKIND kind = ENTITYSTARTOF(w.T);
    w.STATICSTART = kind == ENTITYKIND::STATIC;
    w.ENTITYSTART = kind != ENTITYKIND::NONE;
    if (w.ENTITYSTART) {
        w.FILE.ENTITYNAME = GETFUNCNAME(w.T);
    } else if (CONVERTCLASSES()) {
        w.ENTITYSTART = CLASSENTITYSTART(w.T, w.FILE.ENTITYNAME);
    }
    if (w.ENTITYSTART) w.FILE.INENTITY = true;
}

// The leading white space, the body and the test text (upper case,
// tabs as blanks).
void splitStatement(LINEWORK& w) {
    const std::size_t white = LEADINGWHITELENGTH(w.LINE);
    w.WHITE.assign(w.LINE, 0, white);
    w.BODY.assign(w.LINE, white);
    w.T.resize(w.BODY.size());
    for (std::size_t i = 0; i < w.BODY.size(); ++i) {
        const char c = w.BODY[i];
        w.T[i] = c == '\t' ? ' ' : (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
}

void writeHeldDefines(LINEWORK& w) {
    CONVADDDECLARATIONSARRAY(w.OUT, w.FILE.HELDDEFINES);
    w.FILE.HELDDEFINES.clear();
}

void addDeclarations(LINEWORK& w) {
    CONVADDDECLARATIONS(w.OUT, w.FILE.INCLUDES, w.RUN.INCLUDETABLE, w.FILE.HELDFIELDS, w.FILE.HELDMEMVARS);
}

// Class syntax.
void classStep(LINEWORK& w) {
    if (w.T.find("():NEW(") != std::string::npos) {
        CONVERT(CONV::INSTANTIATOR, w);
    } else if (w.COMMAND) {
        RUNFIRSTMATCH(CLASSTABLE(), w);
    }
    if (!w.WRITE) return;
    if (w.T.find("SELF:SUPER") != std::string::npos) CONVERT(CONV::CLSSUPER, w);
    if (w.LINE.find("::") != std::string::npos) {
        // A "::" inside a literal is text.
        const S_LITERALS literals(w.LINE);
        w.SCRATCH.clear();
        std::size_t copied = 0;
        for (std::size_t at = literals.FIND(w.LINE, "::"); at != std::string::npos;
             at = literals.FIND(w.LINE, "::", copied)) {
            w.SCRATCH.append(w.LINE, copied, at - copied).append("self:");
            copied = at + 2;
        }
        if (copied > 0) w.LINE = w.SCRATCH.append(w.LINE, copied);
    }
}

// The expression fix-ups.
void fixupStep(LINEWORK& w) {
    for (const FIXUPROW& row : FIXUPTABLE())
        if (row.CONTAINS.empty() || w.T.find(row.CONTAINS) != std::string::npos) CONVERT(row.SLOT, w);
}

// The conversion of one statement's code: w holds it (LINE, WHITE, BODY, and T
// without its comment).
void convertCode(LINEWORK& w) {
    FILESTATE& file = w.FILE;
    const std::string dml = CONVERTDML();
    const bool dmlOnly = dml == "3";
    if (!dmlOnly) {
        // The implicit procedure and conditional blocks.
        if (file.ISPROGRAM && !file.INENTITY && w.T[0] != '#' &&
            !(CODEWORDSTARTLINE(w.T, "STATIC") && !w.STATICSTART) && !CODEWORDSTARTLINE(w.T, "MEMVAR") &&
            !CODEWORDSTARTLINE(w.T, "FIELD")) {
            file.IMPLICITPROCEDURE = true;
        }
        if (file.INIFDEF && !file.IFDEFREPORTED &&
            ((w.T[0] == '#' && !STARTSWITH(w.T, "#ENDIF")) || w.ENTITYSTART)) {
            file.IFDEFREPORTED = true;
            INFOREPORT("\t#IFDEF contains the definition of a new entity");
        }
    }
    w.COMMAND = ISCOMMAND(w.T);
    if (!dmlOnly) {
        // Directive or command.
        if (w.T[0] == '#') {
            RUNFIRSTMATCH(DIRECTIVETABLE(), w);
        } else if (w.COMMAND) {
            RUNFIRSTMATCH(COMMANDTABLE(), w);
        } else {
            CONVERT(CONV::SINGLEEQUALS, w);
        }
        // Class syntax.
        if (CONVERTCLASSES() && w.WRITE && !w.COMMENTLINE) classStep(w);
    }
    // Database commands.
    if (w.WRITE && !w.COMMENTLINE && (dml == "1" || dml == "3")) DATABASESTEP(w);
    // The fix-ups, then a pending PROCEDURE header.
    if (w.WRITE && !dmlOnly) {
        if (!w.COMMENTLINE) fixupStep(w);
        if (file.IMPLICITPROCEDURE) {
            WRITELINE(w.OUT, "PROCEDURE " + file.MODULENAME);
            file.IMPLICITPROCEDURE = false;
            file.INENTITY = true;
            addDeclarations(w);
        }
    }
}

// The statements of a line, each through convertCode on its own, then
// joined again into the line. Each keeps the separator (";" with the
// white space around it) that stood before it; a dropped statement goes
// with its separator; one that a converter comments out becomes a
// /* */ comment in its place (a "//" would take the rest of the line).
// A line whose statements are all commented out is commented out whole.
void convertStatements(LINEWORK& w, const std::vector<std::size_t>& separators) {
    const std::string line = w.LINE;
    const std::string indent = w.WHITE;
    const std::string body = w.BODY;
    const bool entityStart = w.ENTITYSTART, staticStart = w.STATICSTART;
    std::string joined = indent;
    enum class KIND { NONE, CODE, NOTE } previous = KIND::NONE;
    std::size_t codes = 0, notes = 0;
    std::size_t from = indent.size();
    std::size_t trail = 0;  // the white space before the separator that ends the last statement
    for (std::size_t k = 0; k <= separators.size(); ++k) {
        const std::size_t to = k < separators.size() ? separators[k] : line.size();
        const std::string_view piece = std::string_view(line).substr(from, to - from);
        const std::size_t lead = LEADINGWHITELENGTH(piece);
        const std::string_view code = RTRIMWHITEVIEW(piece.substr(lead));
        const std::size_t separatorStart = k == 0 ? from : separators[k - 1] - trail;
        const std::string_view separator = std::string_view(line).substr(separatorStart, from + lead - separatorStart);
        trail = piece.size() - lead - code.size();
        from = to + 1;

        w.LINE.assign(indent).append(code);
        splitStatement(w);
        COMMENTCUT(w.T);
        w.WRITE = true;
        w.HOLD = false;
        w.COMMENTLINE = false;
        w.DMLCONVERTED = false;
        w.DMLKEPT = false;
        w.ENTITYSTART = k == 0 && entityStart;
        w.STATICSTART = k == 0 && staticStart;
        if (!w.T.empty()) convertCode(w);
        if (!w.WRITE) continue;

        if (w.COMMENTLINE) {
            if (previous != KIND::NONE) joined += ' ';
            joined.append("/* ").append(w.BODY).append(" */");
            previous = KIND::NOTE;
            ++notes;
        } else {
            // The converted statement without the line's indentation,
            // which the joined line has once.
            std::string_view text = w.LINE;
            if (STARTSWITH(text, indent)) text.remove_prefix(indent.size());
            if (previous == KIND::CODE) joined.append(separator);
            else if (previous == KIND::NOTE) joined += ' ';
            joined.append(text);
            previous = KIND::CODE;
            ++codes;
        }
    }
    // White space after the last statement (and its comment) stays.
    joined.append(line, line.size() - trail, trail);
    w.ENTITYSTART = entityStart;
    w.STATICSTART = staticStart;
    w.HOLD = false;
    w.WRITE = codes + notes > 0;
    w.COMMENTLINE = codes == 0 && notes > 0;
    if (w.COMMENTLINE) w.LINE.assign(indent).append("// ").append(body);
    else w.LINE = std::move(joined);
}

}  // namespace

void CONVERTSTATEMENT(LINEWORK& w) {
    FILESTATE& file = w.FILE;
    w.WRITE = true;
    w.HOLD = false;
    w.COMMAND = false;
    w.DMLCONVERTED = false;
    w.DMLKEPT = false;
    splitStatement(w);

    // Entity starts, also in comments.
    entityStart(w);

    // Comments. Whether the line closes a block comment is decided on
    // the text before its comment is cut: "/* see http://x */" closes.
    if (STARTSWITH(w.T, "/*") || RTRIMWHITEVIEW(w.T) == "TEXT") {
        file.INBLOCKCOMMENT = true;
        w.COMMENTLINE = true;
    } else {
        w.COMMENTLINE = w.T.empty() || STARTSWITH(w.T, "*") || STARTSWITH(w.T, "//");
    }
    const bool closesBlock = w.T.find("*/") != std::string::npos || STARTSWITH(w.T, "ENDTEXT");
    COMMENTCUT(w.T);
    // A line that holds nothing but an "&&" comment is a comment line too.
    if (w.T.empty()) w.COMMENTLINE = true;

    // Only code is converted. A line of several statements has each converted on
    // its own and is written as one line again.
    if (!file.INBLOCKCOMMENT && !w.COMMENTLINE) {
        std::vector<std::size_t> separators;
        if (w.T[0] != '#') separators = STATEMENTSEPARATORS(w.LINE);
        if (separators.empty()) convertCode(w);
        else convertStatements(w, separators);
    }

    // The output. What an entity header brings (the held DEFINE lines
    // before it, the declarations after it) goes only with a header that
    // is code: in a block comment or a TEXT block it would be lost.
    const bool header = w.ENTITYSTART && !file.INBLOCKCOMMENT && !w.COMMENTLINE;
    if (w.HOLD) {
        file.HELDDEFINES.push_back(w.LINE);
    } else if (w.WRITE) {
        if (header) writeHeldDefines(w);
        CONVWRITE(w.OUT, w.LINE, w.ASREAD, w.PHYSICALLINES());
        if (header) addDeclarations(w);
    }

    // The servers the statement opened belong to the entity it stands in
    // as written: the last entity start written so far, its own header
    // and a PROCEDURE put before it included.
    for (const std::string& alias : file.OPENED) UPDATELOCALSTOBEADDED(alias, w.OUT.ENTITYSTARTS, file.LOCALSTOBEADDED);
    file.OPENED.clear();

    // The end of a block comment (its closing line was still one).
    if (file.INBLOCKCOMMENT && closesBlock) file.INBLOCKCOMMENT = false;
}

int CONVERTLOWLEVEL(const std::string& file_name, kx::dos::Handle input, kx::dos::Handle output, SOURCERUN& run,
                    bool is_program) {
    FILESTATE file;
    file.FILENAME = file_name;
    file.MODULENAME = file_name.substr(0, file_name.find('.'));
    for (char& c : file.MODULENAME)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    file.ENTITYNAME = file.MODULENAME;
    file.ISPROGRAM = is_program;
    INFOREPORT("Conversion of " + file_name);

    // A program is kept whole until its end: the second pass may still
    // add declarations to it.
    S_SOURCEOUTPUT out(output, is_program);
    S_CONVERTEDOUTPUT converted(out);
    LINEWORK work(run, file, converted);
    {
        S_LINEREADER reader(input, 0);
        while (!reader.ATEND()) {
            work.PHYSICALCOUNT = READLINESINCLUDINGCONTINUATION(reader, work.LINE, work.PHYSICAL);
            work.ASREAD = work.LINE;
            CONVERTSTATEMENT(work);
        }
        if (const int error = reader.READERROR(); error != 0) {
            PROCESSFATAL("Error (" + std::to_string(error) + ", " + kx::dos::dos_error_text(error) + ") reading " +
                         file_name);
        }
    }

    // The end of the file.
    writeHeldDefines(work);
    if (is_program && !file.LOCALSTOBEADDED.empty()) {
        if (SECONDPASSCONVERTER pass = SECONDPASS()) pass(out.GATHERED(), file.LOCALSTOBEADDED);
        run.SECONDPASSLIST.push_back({file_name});
    }
    out.FLUSH();
    if (!is_program && (!file.HELDFIELDS.empty() || !file.HELDMEMVARS.empty() || !file.TRANSLATELIST.empty() ||
                        !file.BADDEFINES.empty() || !file.INCLUDES.empty())) {
        // A header that only includes others is recorded too: its includers
        // reach the nested headers through it.
        run.INCLUDETABLE.push_back({file_name, std::move(file.HELDFIELDS), std::move(file.HELDMEMVARS),
                                    std::move(file.INCLUDES), std::move(file.FIELDLIST),
                                    std::move(file.TRANSLATELIST), std::move(file.BADDEFINES)});
    }
    INFOREPORT("");
    return 1;
}

}  // namespace korvex
