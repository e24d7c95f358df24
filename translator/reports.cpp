// The translator's report lines.
#include "translator/reports.h"

#include "frame/services/output.h"
#include "translator/textfuncs.h"

namespace korvex {

// The comment is cut before the trim, so that blanks standing between statement and comment go
// too: "  close all  // done" becomes "CLOSE ALL". The work is done on a copy, as the helpers
// change their text in place.
std::string statementTest(std::string_view statement) {
    std::string t(statement);
    commentCut(t);
    t = LTRIMWHITE(RTRIMWHITE(t));
    toTestText(t);
    return t;
}

// The text goes into the line as given, neither trimmed nor upper-cased here, so callers pass the
// result of statementTest.
void reportNoServerMethod(std::string_view test) {
    INFOREPORT("\t" + std::string(test) + " has no equivalent DBServer method");
}

void reportNotConverted(std::string_view test, std::string_view reason) {
    INFOREPORT("\t" + std::string(test) + " is not converted: " + std::string(reason));
}

void reportClauseLeftOut(std::string_view test, std::string_view clause) {
    INFOREPORT("\t" + std::string(test) + " is converted without its " + std::string(clause) +
               " clause, which has no equivalent DBServer argument");
}

void reportUnknownAlias(std::string_view test, std::string_view alias) {
    INFOREPORT("\t" + std::string(test) + " names its work area by an expression: the alias is not known (" +
               std::string(alias) + ")");
}

// The "->" is added here, so the expression comes without it: "(cArea)" is reported as "(cArea)->
// is left as written".
void reportAliasLeft(std::string_view test, std::string_view expression) {
    INFOREPORT("\t" + std::string(test) + " names its work area by an expression: " + std::string(expression) +
               "-> is left as written");
}

void reportPseudoFunction(std::string_view name) {
    INFOREPORT("\t" + std::string(name) +
               " DEFINE has parameters and is not converted - its uses must be converted by hand");
}

}  // namespace korvex
