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
bool outsideEntity(const LineWork& w) { return !w.file.inEntity; }
bool notStaticStart(const LineWork& w) { return !w.staticStart; }
bool inClass(const LineWork& w) { return w.file.inClass; }

// ---- actions of their own ----
void drop(LineWork& w) { w.write = false; }

template <Conv slot>
void convert(LineWork& w) {
    convert(slot, w);
}

// The statement rebuilt as its indentation and a new text.
void rewriteAs(LineWork& w, std::string_view text) { w.line.assign(w.white).append(text); }

void commentOut(LineWork& w) {
    w.line.assign(w.white).append("// ").append(w.body);
    w.commentLine = true;
}

// ---- directives ----
// A DEFINE met inside an entity is held for the next entity header; a
// directive that stays as written (a pseudo-function) stays in its place,
// before the uses it serves.
void directiveDefine(LineWork& w) {
    convert(Conv::Define, w);
    w.hold = w.file.inEntity && w.line != w.asRead;
}
void directiveUndefine(LineWork& w) {
    convert(Conv::Undefine, w);
    w.hold = w.file.inEntity;
}
void directiveCommand(LineWork& w) {
    convert(Conv::Command, w);
    w.write = false;
}
void directiveInclude(LineWork& w) {
    convert(Conv::Include, w);
    w.write = false;
}
void directiveIfdef(LineWork& w) {
    if (!w.file.inEntity) {
        const std::string_view name = w.T.size() > 7 ? std::string_view(w.T).substr(7) : std::string_view();
        INFOREPORT("\t" + std::string(rtrimWhiteView(name)) + " #IFDEF does not belong to an entity");
    }
    w.file.inIfdef = true;
    w.file.ifdefReported = false;
}
void directiveEndif(LineWork& w) { w.file.inIfdef = false; }

constexpr ChainRow kDirectives[] = {
    {KeyTest::Starts, "#DEFINE", nullptr, directiveDefine},
    {KeyTest::Starts, "#UNDEF", nullptr, directiveUndefine},
    {KeyTest::Starts, "#TRAN", nullptr, convert<Conv::Translate>},
    {KeyTest::Starts, "#XTRAN", nullptr, convert<Conv::Translate>},
    {KeyTest::Starts, "#COMMAND", nullptr, directiveCommand},
    {KeyTest::Starts, "#XCOMMAND", nullptr, directiveCommand},
    {KeyTest::Starts, "#INCLUDE", nullptr, directiveInclude},
    {KeyTest::Starts, "#IFDEF", nullptr, directiveIfdef},
    {KeyTest::Starts, "#ENDIF", nullptr, directiveEndif},
    {KeyTest::Starts, "#ERROR", nullptr, drop},
    {KeyTest::Starts, "#STDOUT", nullptr, drop},
    // Any other directive is kept.
};

// ---- commands ----
void commandMemvar(LineWork& w) {
    w.file.heldMemvars.push_back(w.line);
    w.write = false;
}
void commandField(LineWork& w) {
    CONVFIELDADD(w.file.FIELDLIST, w.T);
    const std::string declarations = DECLARATIONS();
    if (declarations == "1" && !w.file.inEntity) {
        w.file.heldFields.push_back(w.line);
        w.write = false;
    } else if (declarations == "2") {
        w.write = false;
    } else if (declarations == "3") {
        commentOut(w);
    }
}
// COMMIT ALL: the " ALL" goes before a comment of the line, not into it.
void commandCommit(LineWork& w) {
    std::string body = w.body;
    const std::string comment = COMMENTSTRIP(body);
    w.line.assign(w.white).append(body).append(" ALL").append(comment);
}
void commandEndfor(LineWork& w) { rewriteAs(w, "NEXT"); }
void commandEndwhile(LineWork& w) { rewriteAs(w, "ENDDO"); }
void commandEndseq(LineWork& w) { rewriteAs(w, "END SEQUENCE"); }

constexpr ChainRow kCommands[] = {
    {KeyTest::CodeWord, "STATIC", notStaticStart, convert<Conv::Static>},
    {KeyTest::CodeWord, "MEMVAR", outsideEntity, commandMemvar},
    {KeyTest::CodeWord, "FIELD", nullptr, commandField},
    {KeyTest::CodeWord, "INIT PROCEDURE", nullptr, convert<Conv::InitProcFunc>},
    {KeyTest::CodeWord, "INIT FUNCTION", nullptr, convert<Conv::InitProcFunc>},
    {KeyTest::Equals, "COMMIT", nullptr, commandCommit},
    {KeyTest::Equals, "ENDFOR", nullptr, commandEndfor},
    {KeyTest::Equals, "ENDWHILE", nullptr, commandEndwhile},
    {KeyTest::CodeWord, "ENDSEQUENCE", nullptr, commandEndseq},
    {KeyTest::CodeWord, "ANNOUNCE", nullptr, drop},
    {KeyTest::CodeWord, "REQUEST", nullptr, drop},
    {KeyTest::CodeWord, "EXTERNAL", nullptr, drop},
    {KeyTest::CodeWord, "RELEASE", nullptr, drop},
    {KeyTest::CodeWord, "CLEAR MEMORY", nullptr, drop},
    {KeyTest::CodeWord, "CLEAR ALL", nullptr, drop},
    {KeyTest::CodeWord, "EXIT PROCEDURE", nullptr, convert<Conv::ExitProc>},
    {KeyTest::CodeWord, "EXIT FUNCTION", nullptr, convert<Conv::ExitProc>},
    {KeyTest::CodeWord, "SET PROCEDURE", nullptr, drop},
    {KeyTest::CodeWord, "CLOSE PROCEDURE", nullptr, drop},
    {KeyTest::CodeWord, "CLOSE FORMAT", nullptr, drop},
    {KeyTest::CodeWord, "SET FORMAT", nullptr, convert<Conv::SetFormat>},
    {KeyTest::CodeWord, "CALL", nullptr, convert<Conv::Call>},
    {KeyTest::Starts, "!", nullptr, convert<Conv::Run>},
    {KeyTest::CodeWord, "SET ECHO", nullptr, drop},
    {KeyTest::CodeWord, "SET HEADING", nullptr, drop},
    {KeyTest::CodeWord, "SET MENU", nullptr, drop},
    {KeyTest::CodeWord, "SET SAFETY", nullptr, drop},
    {KeyTest::CodeWord, "SET STATUS", nullptr, drop},
    {KeyTest::CodeWord, "SET STEP", nullptr, drop},
    {KeyTest::CodeWord, "SET TALK", nullptr, drop},
    {KeyTest::Always, "", nullptr, convert<Conv::SingleEquals>},
};

// ---- class syntax ----
void classEnd(LineWork& w) {
    w.write = false;
    w.file.inClass = false;
}
void classCreate(LineWork& w) {
    convert(Conv::CCreate, w);
    w.file.inClass = true;
}
void classReturnSelf(LineWork& w) {
    // Every S_CLSSELF, in whatever case the source wrote it, but for the
    // text of a literal.
    constexpr std::string_view kSelf = "S_CLSSELF";
    std::string upper = kx::Upper(w.line);
    const Literals literals(upper);
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at = literals.FIND(upper, kSelf); at != std::string::npos;
         at = literals.FIND(upper, kSelf, copied)) {
        out.append(w.line, copied, at - copied).append("self");
        copied = at + kSelf.size();
    }
    if (copied > 0) w.line = out.append(w.line, copied);
}
void classExport(LineWork& w) {
    w.write = false;
    w.file.visibility = Visibility::Export;
}
void classProtect(LineWork& w) {
    w.write = false;
    w.file.visibility = Visibility::Protect;
}

constexpr ChainRow kClassSyntax[] = {
    {KeyTest::Named, "MESSAGE", nullptr, drop},
    {KeyTest::Words, "ENDCLASS", nullptr, classEnd},
    {KeyTest::Words, "END CLASS", nullptr, classEnd},
    {KeyTest::Words, "S_CLSENDCLASS", nullptr, classEnd},
    {KeyTest::Named, "CLASS", nullptr, classCreate},
    {KeyTest::Named, "CREATE CLASS", nullptr, classCreate},
    {KeyTest::Named, "S_CLSCREATE", nullptr, classCreate},
    {KeyTest::Named, "VAR", nullptr, convert<Conv::CVar>},
    {KeyTest::Named, "METHOD", inClass, drop},
    {KeyTest::Named, "METHOD", nullptr, convert<Conv::CMethod>},
    {KeyTest::Named, "CONSTRUCTOR", nullptr, convert<Conv::ClsConstructor>},
    {KeyTest::Words, "RETURN S_CLSSELF", nullptr, classReturnSelf},
    {KeyTest::Label, "S_CLSEXPORT", nullptr, classExport},
    {KeyTest::Label, "EXPORT:", nullptr, classExport},
    {KeyTest::Label, "EXPORTED", nullptr, classExport},
    {KeyTest::Label, "S_CLSPROTECT", nullptr, classProtect},
    {KeyTest::Label, "PROTECTED", nullptr, classProtect},
    {KeyTest::Label, "S_CLSHIDDEN", nullptr, classProtect},
    {KeyTest::Label, "HIDDEN", nullptr, classProtect},
};

// ---- expression fix-ups ----
// clang-format off
const FixupRow kFixups[] = {
    {"IF", Conv::If},
    {":CLASSNAME", Conv::ClassName},
    {"", Conv::Preprocess},
    {"", Conv::BadDefineUses},
    {"", Conv::Oem2Chr},
    {"", Conv::SearchAndReplace},
};
// clang-format on

// A visibility label: the word alone, or followed by its ":" (a word
// written with the ":" needs it), then nothing or white space. Hidden :=
// .T. and Export:=1 assign.
bool label(std::string_view t, std::string_view word) {
    if (!startsWith(t, word)) return false;
    std::string_view rest = t.substr(word.size());
    if (word.back() == ':') return rest.empty() || isWhite(rest[0]);
    if (!rest.empty() && rest[0] == ':') {
        rest.remove_prefix(1);
        return rest.empty() || isWhite(rest[0]);
    }
    return rtrimWhiteView(rest).empty();
}

bool matches(const ChainRow& row, const LineWork& w) {
    // Every statement meets every row of a table: most differ in the
    // first character, which every test but ALWAYS needs to be the word's.
    if (row.TEST != KeyTest::Always && (w.T.empty() || w.T[0] != row.word[0])) return false;
    switch (row.TEST) {
    case KeyTest::Starts: return startsWith(w.T, row.word);
    case KeyTest::Equals: {
        const std::string_view t = rtrimWhiteView(w.T);
        return !t.empty() && commandWordsLength(t, row.word) == t.size();
    }
    case KeyTest::CodeWord: return CODEWORDSTARTLINE(w.T, row.word);
    case KeyTest::Words: return wordsLength(w.T, row.word) > 0;
    case KeyTest::Named: {
        const std::size_t length = wordsLength(w.T, row.word);
        return length > 0 && nameFollows(std::string_view(w.T).substr(length));
    }
    case KeyTest::Label: return label(w.T, row.word);
    case KeyTest::Always: return true;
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

bool blankFreeContains(LineWork& w, std::string_view word) {
    w.scratch.clear();
    for (char c : w.T)
        if (c != ' ') w.scratch += c;
    return w.scratch.find(word) != std::string::npos;
}

// A call of the function as a statement of its own: its name, then "("
// or nothing.
bool callOf(std::string_view t, std::string_view name) {
    if (!startsWith(t, name)) return false;
    const std::string_view rest = t.substr(name.size());
    const std::size_t white = leadingWhiteLength(rest);
    return white == rest.size() || rest[white] == '(';
}

// The rows of a table that a statement may match, by the first character
// of its T: every test but ALWAYS needs it to be the word's, so a
// statement is tried against those rows and the ALWAYS rows alone, in
// table order.
struct RowIndex {
    std::array<std::uint64_t, 256> byFirst{};
    std::uint64_t empty = 0;  // the rows an empty T may match
};

template <std::size_t N>
constexpr RowIndex indexRows(const ChainRow (&table)[N]) {
    static_assert(N <= 64, "a row index holds 64 rows");
    RowIndex index;
    for (std::size_t i = 0; i < N; ++i) {
        const std::uint64_t bit = std::uint64_t(1) << i;
        if (table[i].TEST == KeyTest::Always) {
            for (std::uint64_t& rows : index.byFirst) rows |= bit;
            index.empty |= bit;
        } else {
            index.byFirst[static_cast<unsigned char>(table[i].word[0])] |= bit;
        }
    }
    return index;
}

constexpr RowIndex kDirectiveIndex = indexRows(kDirectives);
constexpr RowIndex kCommandIndex = indexRows(kCommands);
constexpr RowIndex kClassSyntaxIndex = indexRows(kClassSyntax);

const RowIndex* indexOf(std::span<const ChainRow> table) {
    if (table.data() == kDirectives) return &kDirectiveIndex;
    if (table.data() == kCommands) return &kCommandIndex;
    if (table.data() == kClassSyntax) return &kClassSyntaxIndex;
    return nullptr;
}

}  // namespace

std::span<const ChainRow> directiveTable() { return kDirectives; }
std::span<const ChainRow> commandTable() { return kCommands; }
std::span<const ChainRow> classTable() { return kClassSyntax; }
std::span<const FixupRow> fixupTable() { return kFixups; }

bool runFirstMatch(std::span<const ChainRow> table, LineWork& work) {
    auto tryRow = [&work](const ChainRow& row) {
        if (!matches(row, work) || (row.when && !row.when(work))) return false;
        row.action(work);
        return true;
    };
    const RowIndex* index = indexOf(table);
    if (!index) {
        for (const ChainRow& row : table)
            if (tryRow(row)) return true;
        return false;
    }
    std::uint64_t rows = work.T.empty() ? index->empty : index->byFirst[static_cast<unsigned char>(work.T[0])];
    for (; rows != 0; rows &= rows - 1)
        if (tryRow(table[std::size_t(std::countr_zero(rows))])) return true;
    return false;
}

void databaseStep(LineWork& w) {
    const std::string_view t = w.T;
    // Aliased commands and the openings of tables. A REPLACE is
    // read whole, its aliased fields with it (also REPLACE (cAlias)->X,
    // which does not read as a command).
    if (!w.entityStart && CODEWORDSTARTLINE(t, "REPLACE")) convert(Conv::Replace, w);
    if (!w.dmlConverted && w.line.find("->") != std::string::npos) convert(Conv::Dml, w);
    if (w.T.find("DBUSEAREA") != std::string::npos && blankFreeContains(w, "DBUSEAREA(")) {
        convert(Conv::DbUseArea, w);
    } else if (const std::size_t use = commandWordsLength(t, "USE", true);
               use > 0 && !LTRIMWHITE(t.substr(use)).empty()) {
        convert(Conv::Use, w);
    }
    if (!ALIASINFERENCING()) return;

    // With alias inference on: what moves the inferred alias.
    std::string& alias = w.file.INFEREDALIAS;
    if (w.entityStart || CODEWORDSTARTLINE(t, "CLOSE ALL") || CODEWORDSTARTLINE(t, "CLOSE DATABASES")) {
        alias = "Unknown";
    } else if (const bool select = CODEWORDSTARTLINE(t, "SELECT"); select || callOf(t, "DBSELECTAREA")) {
        convert(select ? Conv::SelectAlias : Conv::DbSelectAreaAlias, w);
        const std::string changes = WORKAREACHANGES();
        if (changes == "1") w.write = false;
        else if (changes == "2") commentOut(w);
    }

    // Statements sent to the inferred alias.
    if (!w.write || w.commentLine || CODEWORDSTARTLINE(t, "FIELD")) return;
    if (w.dmlConverted) {
        convert(Conv::FieldInfered, w);
        return;
    }
    const std::string_view trimmed = rtrimWhiteView(t);
    const std::size_t close = commandWordsLength(trimmed, "CLOSE");
    const std::string_view closed =
        close ? trimmed.substr(close + leadingWhiteLength(trimmed.substr(close))) : std::string_view();
    if (trimmed == "USE" || (close && (closed.empty() || closed == kx::Upper(alias)))) {
        rewriteAs(w, alias + ":close()");
        alias = "Unknown";
        return;
    }
    for (std::string_view words : kNoServerMethod) {
        if (CODEWORDSTARTLINE(t, words)) {
            reportNoServerMethod(trimmed);
            return;
        }
    }
    for (std::string_view name : kNoServerFunction) {
        if (callOf(t, name)) {
            reportNoServerMethod(trimmed);
            return;
        }
    }
    if (close && !closed.empty()) {
        const std::string_view word = closed.substr(0, std::min(closed.size(), closed.find(' ')));
        bool table = true;
        for (std::string_view other : kCloseNoTable) table = table && !isAbbreviation(word, other);
        if (table && !isIdentifier(closed)) {
            // CLOSE (cAlias), CLOSE &cAlias: no server of a known name.
            reportNotConverted(trimmed, notconverted::kAliasExpression);
            return;
        }
        if (table) {
            w.line.assign(closed).append(":close()");
            return;
        }
        if (!isAbbreviation(word, "INDEXES")) return;
    }
    convert(Conv::DmlInfered, w);
    convert(Conv::FieldInfered, w);
}

}  // namespace korvex
