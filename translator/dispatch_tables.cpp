// The dispatcher's tables as data, and the database step.
#include "translator/dispatch_tables.h"

#include "frame/services/options.h"
#include "frame/services/output.h"
#include "platform/value/clipper.h"
#include "translator/dml_text.h"
#include "translator/fields.h"
#include "translator/reports.h"
#include "translator/textfuncs.h"
#include "translator/tokens.h"

namespace korvex {
namespace {

// ---- conditions ----
bool outsideEntity(const LINEWORK& w) { return !w.FILE.INENTITY; }
bool notStaticStart(const LINEWORK& w) { return !w.STATICSTART; }
bool inClass(const LINEWORK& w) { return w.FILE.INCLASS; }

// ---- actions of their own ----
void drop(LINEWORK& w) { w.WRITE = false; }

template <CONV slot>
void convert(LINEWORK& w) {
    CONVERT(slot, w);
}

// The statement rebuilt as its indentation and a new text.
void rewriteAs(LINEWORK& w, std::string_view text) {
    w.LINE.assign(w.WHITE).append(text);
}

void commentOut(LINEWORK& w) {
    w.LINE.assign(w.WHITE).append("// ").append(w.BODY);
    w.COMMENTLINE = true;
}

// ---- directives ----
// A DEFINE met inside an entity is held for the next entity header; a
// directive that stays as written (a pseudo-function) stays in its place,
// before the uses it serves.
void directiveDefine(LINEWORK& w) {
    CONVERT(CONV::DEFINE, w);
    w.HOLD = w.FILE.INENTITY && w.LINE != w.ASREAD;
}
void directiveUndefine(LINEWORK& w) {
    CONVERT(CONV::UNDEFINE, w);
    w.HOLD = w.FILE.INENTITY;
}
void directiveCommand(LINEWORK& w) {
    CONVERT(CONV::COMMAND, w);
    w.WRITE = false;
}
void directiveInclude(LINEWORK& w) {
    CONVERT(CONV::INCLUDE, w);
    w.WRITE = false;
}
void directiveIfdef(LINEWORK& w) {
    if (!w.FILE.INENTITY) {
        const std::string_view name = w.T.size() > 7 ? std::string_view(w.T).substr(7) : std::string_view();
        INFOREPORT("\t" + std::string(RTRIMWHITEVIEW(name)) + " #IFDEF does not belong to an entity");
    }
    w.FILE.INIFDEF = true;
    w.FILE.IFDEFREPORTED = false;
}
void directiveEndif(LINEWORK& w) { w.FILE.INIFDEF = false; }

constexpr CHAINROW kDirectives[] = {
    {KEYTEST::STARTS, "#DEFINE", nullptr, directiveDefine},
    {KEYTEST::STARTS, "#UNDEF", nullptr, directiveUndefine},
    {KEYTEST::STARTS, "#TRAN", nullptr, convert<CONV::TRANSLATE>},
    {KEYTEST::STARTS, "#XTRAN", nullptr, convert<CONV::TRANSLATE>},
    {KEYTEST::STARTS, "#COMMAND", nullptr, directiveCommand},
    {KEYTEST::STARTS, "#XCOMMAND", nullptr, directiveCommand},
    {KEYTEST::STARTS, "#INCLUDE", nullptr, directiveInclude},
    {KEYTEST::STARTS, "#IFDEF", nullptr, directiveIfdef},
    {KEYTEST::STARTS, "#ENDIF", nullptr, directiveEndif},
    {KEYTEST::STARTS, "#ERROR", nullptr, drop},
    {KEYTEST::STARTS, "#STDOUT", nullptr, drop},
    // Any other directive is kept.
};

// ---- commands ----
void commandMemvar(LINEWORK& w) {
    w.FILE.HELDMEMVARS.push_back(w.LINE);
    w.WRITE = false;
}
void commandField(LINEWORK& w) {
    CONVFIELDADD(w.FILE.FIELDLIST, w.T);
    const std::string declarations = DECLARATIONS();
    if (declarations == "1" && !w.FILE.INENTITY) {
        w.FILE.HELDFIELDS.push_back(w.LINE);
        w.WRITE = false;
    } else if (declarations == "2") {
        w.WRITE = false;
    } else if (declarations == "3") {
        commentOut(w);
    }
}
// COMMIT ALL: the " ALL" goes before a comment of the line, not into it.
void commandCommit(LINEWORK& w) {
    std::string body = w.BODY;
    const std::string comment = COMMENTSTRIP(body);
    w.LINE.assign(w.WHITE).append(body).append(" ALL").append(comment);
}
void commandEndfor(LINEWORK& w) { rewriteAs(w, "NEXT"); }
void commandEndwhile(LINEWORK& w) { rewriteAs(w, "ENDDO"); }
void commandEndseq(LINEWORK& w) { rewriteAs(w, "END SEQUENCE"); }

constexpr CHAINROW kCommands[] = {
    {KEYTEST::CODEWORD, "STATIC", notStaticStart, convert<CONV::STATIC>},
    {KEYTEST::CODEWORD, "MEMVAR", outsideEntity, commandMemvar},
    {KEYTEST::CODEWORD, "FIELD", nullptr, commandField},
    {KEYTEST::CODEWORD, "INIT PROCEDURE", nullptr, convert<CONV::INITPROCFUNC>},
    {KEYTEST::CODEWORD, "INIT FUNCTION", nullptr, convert<CONV::INITPROCFUNC>},
    {KEYTEST::EQUALS, "COMMIT", nullptr, commandCommit},
    {KEYTEST::EQUALS, "ENDFOR", nullptr, commandEndfor},
    {KEYTEST::EQUALS, "ENDWHILE", nullptr, commandEndwhile},
    {KEYTEST::CODEWORD, "ENDSEQUENCE", nullptr, commandEndseq},
    {KEYTEST::CODEWORD, "ANNOUNCE", nullptr, drop},
    {KEYTEST::CODEWORD, "REQUEST", nullptr, drop},
    {KEYTEST::CODEWORD, "EXTERNAL", nullptr, drop},
    {KEYTEST::CODEWORD, "RELEASE", nullptr, drop},
    {KEYTEST::CODEWORD, "CLEAR MEMORY", nullptr, drop},
    {KEYTEST::CODEWORD, "CLEAR ALL", nullptr, drop},
    {KEYTEST::CODEWORD, "EXIT PROCEDURE", nullptr, convert<CONV::EXITPROC>},
    {KEYTEST::CODEWORD, "EXIT FUNCTION", nullptr, convert<CONV::EXITPROC>},
    {KEYTEST::CODEWORD, "SET PROCEDURE", nullptr, drop},
    {KEYTEST::CODEWORD, "CLOSE PROCEDURE", nullptr, drop},
    {KEYTEST::CODEWORD, "CLOSE FORMAT", nullptr, drop},
    {KEYTEST::CODEWORD, "SET FORMAT", nullptr, convert<CONV::SETFORMAT>},
    {KEYTEST::CODEWORD, "CALL", nullptr, convert<CONV::CALL>},
    {KEYTEST::STARTS, "!", nullptr, convert<CONV::RUN>},
    {KEYTEST::CODEWORD, "SET ECHO", nullptr, drop},
    {KEYTEST::CODEWORD, "SET HEADING", nullptr, drop},
    {KEYTEST::CODEWORD, "SET MENU", nullptr, drop},
    {KEYTEST::CODEWORD, "SET SAFETY", nullptr, drop},
    {KEYTEST::CODEWORD, "SET STATUS", nullptr, drop},
    {KEYTEST::CODEWORD, "SET STEP", nullptr, drop},
    {KEYTEST::CODEWORD, "SET TALK", nullptr, drop},
    {KEYTEST::ALWAYS, "", nullptr, convert<CONV::SINGLEEQUALS>},
};

// ---- class syntax ----
void classEnd(LINEWORK& w) {
    w.WRITE = false;
    w.FILE.INCLASS = false;
}
void classCreate(LINEWORK& w) {
    CONVERT(CONV::CCREATE, w);
    w.FILE.INCLASS = true;
}
void classReturnSelf(LINEWORK& w) {
    // Every S_CLSSELF, in whatever case the source wrote it, but for the
    // text of a literal.
    constexpr std::string_view kSelf = "S_CLSSELF";
    std::string upper = kx::Upper(w.LINE);
    const S_LITERALS literals(upper);
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at = literals.FIND(upper, kSelf); at != std::string::npos;
         at = literals.FIND(upper, kSelf, copied)) {
        out.append(w.LINE, copied, at - copied).append("self");
        copied = at + kSelf.size();
    }
    if (copied > 0) w.LINE = out.append(w.LINE, copied);
}
void classExport(LINEWORK& w) {
    w.WRITE = false;
    w.FILE.VISIBILITY = VISIBILITY::EXPORT;
}
void classProtect(LINEWORK& w) {
    w.WRITE = false;
    w.FILE.VISIBILITY = VISIBILITY::PROTECT;
}

constexpr CHAINROW kClassSyntax[] = {
    {KEYTEST::NAMED, "MESSAGE", nullptr, drop},
    {KEYTEST::WORDS, "ENDCLASS", nullptr, classEnd},
    {KEYTEST::WORDS, "END CLASS", nullptr, classEnd},
    {KEYTEST::WORDS, "S_CLSENDCLASS", nullptr, classEnd},
    {KEYTEST::NAMED, "CLASS", nullptr, classCreate},
    {KEYTEST::NAMED, "CREATE CLASS", nullptr, classCreate},
    {KEYTEST::NAMED, "S_CLSCREATE", nullptr, classCreate},
    {KEYTEST::NAMED, "VAR", nullptr, convert<CONV::CVAR>},
    {KEYTEST::NAMED, "METHOD", inClass, drop},
    {KEYTEST::NAMED, "METHOD", nullptr, convert<CONV::CMETHOD>},
    {KEYTEST::NAMED, "CONSTRUCTOR", nullptr, convert<CONV::CLSCONSTRUCTOR>},
    {KEYTEST::WORDS, "RETURN S_CLSSELF", nullptr, classReturnSelf},
    {KEYTEST::LABEL, "S_CLSEXPORT", nullptr, classExport},
    {KEYTEST::LABEL, "EXPORT:", nullptr, classExport},
    {KEYTEST::LABEL, "EXPORTED", nullptr, classExport},
    {KEYTEST::LABEL, "S_CLSPROTECT", nullptr, classProtect},
    {KEYTEST::LABEL, "PROTECTED", nullptr, classProtect},
    {KEYTEST::LABEL, "S_CLSHIDDEN", nullptr, classProtect},
    {KEYTEST::LABEL, "HIDDEN", nullptr, classProtect},
};

// ---- expression fix-ups ----
const FIXUPROW kFixups[] = {
    {"IF", CONV::IF},
    {":CLASSNAME", CONV::CLASSNAME},
    {"", CONV::PREPROCESS},
    {"", CONV::BADDEFINEUSES},
    {"", CONV::OEM2CHR},
    {"", CONV::SEARCHANDREPLACE},
};

// A visibility label: the word alone, or followed by its ":" (a word
// written with the ":" needs it), then nothing or white space. Hidden :=
// .T. and Export:=1 assign.
bool label(std::string_view t, std::string_view word) {
    if (!STARTSWITH(t, word)) return false;
    std::string_view rest = t.substr(word.size());
    if (word.back() == ':') return rest.empty() || ISWHITE(rest[0]);
    if (!rest.empty() && rest[0] == ':') {
        rest.remove_prefix(1);
        return rest.empty() || ISWHITE(rest[0]);
    }
    return RTRIMWHITEVIEW(rest).empty();
}

bool matches(const CHAINROW& row, const LINEWORK& w) {
    // Every statement meets every row of a table: most differ in the
    // first character, which every test but ALWAYS needs to be the word's.
    if (row.TEST != KEYTEST::ALWAYS && (w.T.empty() || w.T[0] != row.WORD[0])) return false;
    switch (row.TEST) {
        case KEYTEST::STARTS: return STARTSWITH(w.T, row.WORD);
        case KEYTEST::EQUALS: {
            const std::string_view t = RTRIMWHITEVIEW(w.T);
            return !t.empty() && COMMANDWORDSLENGTH(t, row.WORD) == t.size();
        }
        case KEYTEST::CODEWORD: return CODEWORDSTARTLINE(w.T, row.WORD);
        case KEYTEST::WORDS: return WORDSLENGTH(w.T, row.WORD) > 0;
        case KEYTEST::NAMED: {
            const std::size_t length = WORDSLENGTH(w.T, row.WORD);
            return length > 0 && NAMEFOLLOWS(std::string_view(w.T).substr(length));
        }
        case KEYTEST::LABEL: return label(w.T, row.WORD);
        case KEYTEST::ALWAYS: return true;
    }
    return false;
}

// The database step's own statements: whose alias work has no server
// method, reported and kept.
constexpr std::string_view kNoServerMethod[] = {"CLOSE DATABASES", "CLOSE ALL", "COMMIT", "UNLOCK ALL"};
constexpr std::string_view kNoServerFunction[] = {"DBCOMMITALL", "DBUNLOCKALL"};
// CLOSE followed by these words closes no table: INDEXES goes to the
// command table, the others stay (FORMAT and PROCEDURE are dropped before
// when statements are converted at all).
constexpr std::string_view kCloseNoTable[] = {"INDEXES", "ALTERNATE", "FORMAT", "PROCEDURE", "DATABASES"};

bool blankFreeContains(LINEWORK& w, std::string_view word) {
    w.SCRATCH.clear();
    for (char c : w.T)
        if (c != ' ') w.SCRATCH += c;
    return w.SCRATCH.find(word) != std::string::npos;
}

// A call of the function as a statement of its own: its name, then "("
// or nothing.
bool callOf(std::string_view t, std::string_view name) {
    if (!STARTSWITH(t, name)) return false;
    const std::string_view rest = t.substr(name.size());
    const std::size_t white = LEADINGWHITELENGTH(rest);
    return white == rest.size() || rest[white] == '(';
}

// The rows of a table that a statement may match, by the first character
// of its T: every test but ALWAYS needs it to be the word's, so a
// statement is tried against those rows and the ALWAYS rows alone, in
// table order.
struct ROWINDEX {
    std::array<std::uint64_t, 256> BYFIRST{};
    std::uint64_t EMPTY = 0;  // the rows an empty T may match
};

template <std::size_t N>
constexpr ROWINDEX indexRows(const CHAINROW (&table)[N]) {
    static_assert(N <= 64, "a row index holds 64 rows");
    ROWINDEX index;
    for (std::size_t i = 0; i < N; ++i) {
        const std::uint64_t bit = std::uint64_t(1) << i;
        if (table[i].TEST == KEYTEST::ALWAYS) {
            for (std::uint64_t& rows : index.BYFIRST) rows |= bit;
            index.EMPTY |= bit;
        } else {
            index.BYFIRST[static_cast<unsigned char>(table[i].WORD[0])] |= bit;
        }
    }
    return index;
}

constexpr ROWINDEX kDirectiveIndex = indexRows(kDirectives);
constexpr ROWINDEX kCommandIndex = indexRows(kCommands);
constexpr ROWINDEX kClassSyntaxIndex = indexRows(kClassSyntax);

const ROWINDEX* indexOf(std::span<const CHAINROW> table) {
    if (table.data() == kDirectives) return &kDirectiveIndex;
    if (table.data() == kCommands) return &kCommandIndex;
    if (table.data() == kClassSyntax) return &kClassSyntaxIndex;
    return nullptr;
}

}  // namespace

std::span<const CHAINROW> DIRECTIVETABLE() { return kDirectives; }
std::span<const CHAINROW> COMMANDTABLE() { return kCommands; }
std::span<const CHAINROW> CLASSTABLE() { return kClassSyntax; }
std::span<const FIXUPROW> FIXUPTABLE() { return kFixups; }

bool RUNFIRSTMATCH(std::span<const CHAINROW> table, LINEWORK& work) {
    auto tryRow = [&work](const CHAINROW& row) {
        if (!matches(row, work) || (row.WHEN && !row.WHEN(work))) return false;
        row.ACTION(work);
        return true;
    };
    const ROWINDEX* index = indexOf(table);
    if (!index) {
        for (const CHAINROW& row : table)
            if (tryRow(row)) return true;
        return false;
    }
    std::uint64_t rows = work.T.empty() ? index->EMPTY : index->BYFIRST[static_cast<unsigned char>(work.T[0])];
    for (; rows != 0; rows &= rows - 1)
        if (tryRow(table[std::size_t(std::countr_zero(rows))])) return true;
    return false;
}

void DATABASESTEP(LINEWORK& w) {
    const std::string_view t = w.T;
    // Aliased commands and the openings of tables. A REPLACE is
    // read whole, its aliased fields with it (also REPLACE (cAlias)->X,
    // which does not read as a command).
    if (!w.ENTITYSTART && CODEWORDSTARTLINE(t, "REPLACE")) CONVERT(CONV::REPLACE, w);
    if (!w.DMLCONVERTED && w.LINE.find("->") != std::string::npos) CONVERT(CONV::DML, w);
    if (w.T.find("DBUSEAREA") != std::string::npos && blankFreeContains(w, "DBUSEAREA(")) {
        CONVERT(CONV::DBUSEAREA, w);
    } else if (const std::size_t use = COMMANDWORDSLENGTH(t, "USE", true);
               use > 0 && !LTRIMWHITE(t.substr(use)).empty()) {
        CONVERT(CONV::USE, w);
    }
    if (!ALIASINFERENCING()) return;

    // With alias inference on: what moves the inferred alias.
    std::string& alias = w.FILE.INFEREDALIAS;
    if (w.ENTITYSTART || CODEWORDSTARTLINE(t, "CLOSE ALL") || CODEWORDSTARTLINE(t, "CLOSE DATABASES")) {
        alias = "Unknown";
    } else if (const bool select = CODEWORDSTARTLINE(t, "SELECT"); select || callOf(t, "DBSELECTAREA")) {
        CONVERT(select ? CONV::SELECTALIAS : CONV::DBSELECTAREAALIAS, w);
        const std::string changes = WORKAREACHANGES();
        if (changes == "1") w.WRITE = false;
        else if (changes == "2") commentOut(w);
    }

    // Statements sent to the inferred alias.
    if (!w.WRITE || w.COMMENTLINE || CODEWORDSTARTLINE(t, "FIELD")) return;
    if (w.DMLCONVERTED) {
        CONVERT(CONV::FIELDINFERED, w);
        return;
    }
    const std::string_view trimmed = RTRIMWHITEVIEW(t);
    const std::size_t close = COMMANDWORDSLENGTH(trimmed, "CLOSE");
    const std::string_view closed =
        close ? trimmed.substr(close + LEADINGWHITELENGTH(trimmed.substr(close))) : std::string_view();
    if (trimmed == "USE" || (close && (closed.empty() || closed == kx::Upper(alias)))) {
        rewriteAs(w, alias + ":close()");
        alias = "Unknown";
        return;
    }
    for (std::string_view words : kNoServerMethod) {
        if (CODEWORDSTARTLINE(t, words)) {
            REPORTNOSERVERMETHOD(trimmed);
            return;
        }
    }
    for (std::string_view name : kNoServerFunction) {
        if (callOf(t, name)) {
            REPORTNOSERVERMETHOD(trimmed);
            return;
        }
    }
    if (close && !closed.empty()) {
        const std::string_view word = closed.substr(0, std::min(closed.size(), closed.find(' ')));
        bool table = true;
        for (std::string_view other : kCloseNoTable) table = table && !ISABBREVIATION(word, other);
        if (table && !ISIDENTIFIER(closed)) {
            // CLOSE (cAlias), CLOSE &cAlias: no server of a known name.
            REPORTNOTCONVERTED(trimmed, notconverted::kAliasExpression);
            return;
        }
        if (table) {
            w.LINE.assign(closed).append(":close()");
            return;
        }
        if (!ISABBREVIATION(word, "INDEXES")) return;
    }
    CONVERT(CONV::DMLINFERED, w);
    CONVERT(CONV::FIELDINFERED, w);
}

}  // namespace korvex
