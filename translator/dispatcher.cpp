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
void entityStart(LineWork& w) {
    const EntityKind kind = entityStartOf(w.T);
    w.staticStart = kind == EntityKind::Static;
    w.entityStart = kind != EntityKind::None;
    if (w.entityStart) {
        w.file.entityName = GETFUNCNAME(w.T);
    } else if (CONVERTCLASSES()) {
        w.entityStart = classEntityStart(w.T, w.file.entityName);
    }
    if (w.entityStart) w.file.inEntity = true;
}

// The leading white space, the body and the test text (upper case,
// tabs as blanks).
void splitStatement(LineWork& w) {
    const std::size_t white = leadingWhiteLength(w.line);
    w.white.assign(w.line, 0, white);
    w.body.assign(w.line, white);
    w.T.resize(w.body.size());
    for (std::size_t i = 0; i < w.body.size(); ++i) {
        const char c = w.body[i];
        w.T[i] = c == '\t' ? ' ' : (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
}

void writeHeldDefines(LineWork& w) {
    CONVADDDECLARATIONSARRAY(w.out, w.file.heldDefines);
    w.file.heldDefines.clear();
}

void addDeclarations(LineWork& w) {
    CONVADDDECLARATIONS(w.out, w.file.includes, w.run.INCLUDETABLE, w.file.heldFields, w.file.heldMemvars);
}

// Class syntax.
void classStep(LineWork& w) {
    if (w.T.find("():NEW(") != std::string::npos) {
        convert(Conv::Instantiator, w);
    } else if (w.command) {
        runFirstMatch(classTable(), w);
    }
    if (!w.write) return;
    if (w.T.find("SELF:SUPER") != std::string::npos) convert(Conv::ClsSuper, w);
    if (w.line.find("::") != std::string::npos) {
        // A "::" inside a literal is text.
        const Literals literals(w.line);
        w.scratch.clear();
        std::size_t copied = 0;
        for (std::size_t at = literals.FIND(w.line, "::"); at != std::string::npos;
             at = literals.FIND(w.line, "::", copied)) {
            w.scratch.append(w.line, copied, at - copied).append("self:");
            copied = at + 2;
        }
        if (copied > 0) w.line = w.scratch.append(w.line, copied);
    }
}

// The expression fix-ups.
void fixupStep(LineWork& w) {
    for (const FixupRow& row : fixupTable())
        if (row.contains.empty() || w.T.find(row.contains) != std::string::npos) convert(row.slot, w);
}

// The conversion of one statement's code: w holds it (line, white, body, and T
// without its comment).
void convertCode(LineWork& w) {
    FileState& file = w.file;
    const std::string dml = CONVERTDML();
    const bool dmlOnly = dml == "3";
    if (!dmlOnly) {
        // The implicit procedure and conditional blocks.
        if (file.isProgram && !file.inEntity && w.T[0] != '#' &&
            !(CODEWORDSTARTLINE(w.T, "STATIC") && !w.staticStart) && !CODEWORDSTARTLINE(w.T, "MEMVAR") &&
            !CODEWORDSTARTLINE(w.T, "FIELD")) {
            file.implicitProcedure = true;
        }
        if (file.inIfdef && !file.ifdefReported && ((w.T[0] == '#' && !startsWith(w.T, "#ENDIF")) || w.entityStart)) {
            file.ifdefReported = true;
            INFOREPORT("\t#IFDEF contains the definition of a new entity");
        }
    }
    w.command = ISCOMMAND(w.T);
    if (!dmlOnly) {
        // Directive or command.
        if (w.T[0] == '#') {
            runFirstMatch(directiveTable(), w);
        } else if (w.command) {
            runFirstMatch(commandTable(), w);
        } else {
            convert(Conv::SingleEquals, w);
        }
        // Class syntax.
        if (CONVERTCLASSES() && w.write && !w.commentLine) classStep(w);
    }
    // Database commands.
    if (w.write && !w.commentLine && (dml == "1" || dml == "3")) databaseStep(w);
    // The fix-ups, then a pending PROCEDURE header.
    if (w.write && !dmlOnly) {
        if (!w.commentLine) fixupStep(w);
        if (file.implicitProcedure) {
            WRITELINE(w.out, "PROCEDURE " + file.moduleName);
            file.implicitProcedure = false;
            file.inEntity = true;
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
void convertStatements(LineWork& w, const std::vector<std::size_t>& separators) {
    const std::string line = w.line;
    const std::string indent = w.white;
    const std::string body = w.body;
    const bool entityStart = w.entityStart, staticStart = w.staticStart;
    std::string joined = indent;
    enum class Kind { None, Code, Note } previous = Kind::None;
    std::size_t codes = 0, notes = 0;
    std::size_t from = indent.size();
    std::size_t trail = 0;  // the white space before the separator that ends the last statement
    for (std::size_t k = 0; k <= separators.size(); ++k) {
        const std::size_t to = k < separators.size() ? separators[k] : line.size();
        const std::string_view piece = std::string_view(line).substr(from, to - from);
        const std::size_t lead = leadingWhiteLength(piece);
        const std::string_view code = rtrimWhiteView(piece.substr(lead));
        const std::size_t separatorStart = k == 0 ? from : separators[k - 1] - trail;
        const std::string_view separator = std::string_view(line).substr(separatorStart, from + lead - separatorStart);
        trail = piece.size() - lead - code.size();
        from = to + 1;

        w.line.assign(indent).append(code);
        splitStatement(w);
        commentCut(w.T);
        w.write = true;
        w.hold = false;
        w.commentLine = false;
        w.dmlConverted = false;
        w.dmlKept = false;
        w.entityStart = k == 0 && entityStart;
        w.staticStart = k == 0 && staticStart;
        if (!w.T.empty()) convertCode(w);
        if (!w.write) continue;

        if (w.commentLine) {
            if (previous != Kind::None) joined += ' ';
            joined.append("/* ").append(w.body).append(" */");
            previous = Kind::Note;
            ++notes;
        } else {
            // The converted statement without the line's indentation,
            // which the joined line has once.
            std::string_view text = w.line;
            if (startsWith(text, indent)) text.remove_prefix(indent.size());
            if (previous == Kind::Code) joined.append(separator);
            else if (previous == Kind::Note) joined += ' ';
            joined.append(text);
            previous = Kind::Code;
            ++codes;
        }
    }
    // White space after the last statement (and its comment) stays.
    joined.append(line, line.size() - trail, trail);
    w.entityStart = entityStart;
    w.staticStart = staticStart;
    w.hold = false;
    w.write = codes + notes > 0;
    w.commentLine = codes == 0 && notes > 0;
    if (w.commentLine) w.line.assign(indent).append("// ").append(body);
    else w.line = std::move(joined);
}

}  // namespace

void convertStatement(LineWork& w) {
    FileState& file = w.file;
    w.write = true;
    w.hold = false;
    w.command = false;
    w.dmlConverted = false;
    w.dmlKept = false;
    splitStatement(w);

    // Entity starts, also in comments.
    entityStart(w);

    // Comments. Whether the line closes a block comment is decided on
    // the text before its comment is cut: "/* see http://x */" closes.
    if (startsWith(w.T, "/*") || rtrimWhiteView(w.T) == "TEXT") {
        file.inBlockComment = true;
        w.commentLine = true;
    } else {
        w.commentLine = w.T.empty() || startsWith(w.T, "*") || startsWith(w.T, "//");
    }
    const bool closesBlock = w.T.find("*/") != std::string::npos || startsWith(w.T, "ENDTEXT");
    commentCut(w.T);
    // A line that holds nothing but an "&&" comment is a comment line too.
    if (w.T.empty()) w.commentLine = true;

    // Only code is converted. A line of several statements has each converted on
    // its own and is written as one line again.
    if (!file.inBlockComment && !w.commentLine) {
        std::vector<std::size_t> separators;
        if (w.T[0] != '#') separators = statementSeparators(w.line);
        if (separators.empty()) convertCode(w);
        else convertStatements(w, separators);
    }

    // The output. What an entity header brings (the held DEFINE lines
    // before it, the declarations after it) goes only with a header that
    // is code: in a block comment or a TEXT block it would be lost.
    const bool header = w.entityStart && !file.inBlockComment && !w.commentLine;
    if (w.hold) {
        file.heldDefines.push_back(w.line);
    } else if (w.write) {
        if (header) writeHeldDefines(w);
        CONVWRITE(w.out, w.line, w.asRead, w.physicalLines());
        if (header) addDeclarations(w);
    }

    // The servers the statement opened belong to the entity it stands in
    // as written: the last entity start written so far, its own header
    // and a PROCEDURE put before it included.
    for (const std::string& alias : file.opened) UPDATELOCALSTOBEADDED(alias, w.out.entityStarts, file.LOCALSTOBEADDED);
    file.opened.clear();

    // The end of a block comment (its closing line was still one).
    if (file.inBlockComment && closesBlock) file.inBlockComment = false;
}

int CONVERTLOWLEVEL(const std::string& file_name, kx::dos::Handle input, kx::dos::Handle output, SourceRun& run,
                    bool is_program) {
    FileState file;
    file.fileName = file_name;
    file.moduleName = file_name.substr(0, file_name.find('.'));
    for (char& c : file.moduleName)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    file.entityName = file.moduleName;
    file.isProgram = is_program;
    INFOREPORT("Conversion of " + file_name);

    // A program is kept whole until its end: the second pass may still
    // add declarations to it.
    SourceWriter out(output, is_program);
    ConvertedOutput converted(out);
    LineWork work(run, file, converted);
    {
        LineReader reader(input, 0);
        while (!reader.atEnd()) {
            work.physicalCount = READLINESINCLUDINGCONTINUATION(reader, work.line, work.physical);
            work.asRead = work.line;
            convertStatement(work);
        }
        if (const int error = reader.readError(); error != 0) {
            PROCESSFATAL("Error (" + std::to_string(error) + ", " + kx::dos::dosErrorText(error) + ") reading " +
                         file_name);
        }
    }

    // The end of the file.
    writeHeldDefines(work);
    if (is_program && !file.LOCALSTOBEADDED.empty()) {
        if (SecondPassConverter pass = secondPass()) pass(out.GATHERED(), file.LOCALSTOBEADDED);
        run.SECONDPASSLIST.push_back({file_name});
    }
    out.flush();
    if (!is_program && (!file.heldFields.empty() || !file.heldMemvars.empty() || !file.TRANSLATELIST.empty() ||
                        !file.BADDEFINES.empty() || !file.includes.empty())) {
        // A header that only includes others is recorded too: its includers
        // reach the nested headers through it.
        run.INCLUDETABLE.push_back({file_name, std::move(file.heldFields), std::move(file.heldMemvars),
                                    std::move(file.includes), std::move(file.FIELDLIST), std::move(file.TRANSLATELIST),
                                    std::move(file.BADDEFINES)});
    }
    INFOREPORT("");
    return 1;
}

}  // namespace korvex
