// Database commands and function calls that name no alias, sent to the
// DBServer variable of the inferred alias A: SEEK cKey becomes A:seek(cKey),
// IF EOF() becomes IF A:eof, DBSKIP(-1) becomes A:skip(-1).
//
// Commands go to their converter (conv_dml_commands.h) or through the
// table DMLCMDMETHODS; any other statement has its database function
// calls (the tables of conv_dml.h) turned into messages.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace korvex {

// What a command of the table takes after its words.
enum class CmdArgument {
    None,        // nothing (PACK): a statement with more is left as written
    Text,        // the text as it stands (SKIP n)
    Expression,  // a condition, as a block and as its text (SET FILTER TO x)
    Key,         // a key, and SOFTSEEK as the server's soft-seek flag
    Order,       // an order number or name, TAG name [IN file]; none is 0
};

// {command pattern, DBServer method, argument}: a pattern is the
// command's words written out, each matched as Clipper abbreviates it; a
// pattern with "<" takes an expression argument after the words before it.
struct DmlCmdRow {
    std::string_view pattern;
    std::string_view method;
    CmdArgument argument;
};
std::span<const DmlCmdRow> DMLCMDMETHODS();

// The argument text of the method for a statement (without indentation
// and comment) that matched the row's pattern.
std::string CMDPARAMS(const DmlCmdRow& row, std::string_view statement);

// The database commands that stay as written, reported as having no
// DBServer method (APPEND FROM, COPY TO, SORT, TOTAL ...): their words, as
// the table's patterns.
std::span<const std::string_view> dmlKeptCommands();

// T is the statement's upper-case test text, I its indentation, the
// statement is given without I (its comment is kept at the end of the
// result), A is the inferred alias and `command` whether the statement
// reads as a command. Answers I + the converted statement. A command that
// cannot be converted as it stands comes back unchanged and is reported.
// The database function calls in a converted command's clauses (LOCATE
// FOR x WHILE !EOF()) go to the command's server as the statement scan
// sends them; the clauses' texts, literals of the result, stay as
// written.
// `kept`, when given, is set when the statement is a database command
// left as written: nothing in it is to be converted further.
std::string CONVLINEDMLINFERED(std::string_view test, std::string_view indent, std::string_view statement,
                               std::string_view alias, bool command, bool* kept = nullptr);

// The statement scan of CONVLINEDMLINFERED on a text (a statement, or a
// clause of a command that goes to the alias's server): every database
// function call that is not a message already, and stands outside the
// literals, becomes a message to the alias. dmlHasServerCall: whether the
// text holds such a call.
void dmlServerCalls(std::string& text, std::string_view alias);
bool dmlHasServerCall(std::string_view text);

// False when CONVLINEDMLINFERED would answer I + the statement unchanged
// (no command of its own and no database function call): the cheap test
// that every statement gets first.
bool dmlInferedApplies(std::string_view test, std::string_view statement, bool command);

}  // namespace korvex
