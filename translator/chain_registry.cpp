// The converters of the chain: one row per converter, {slot, adapter}.
// The adapter hands the converter the arguments its row of the chain
// gives it. This is the one place where a new converter joins the chain.
#include "translator/chain.h"

#include "frame/services/options.h"

#include "translator/conv_class.h"
#include "translator/conv_dml.h"
#include "translator/conv_dml_alias.h"
#include "translator/conv_dml_commands.h"
#include "translator/conv_dml_fields.h"
#include "translator/conv_dml_infered.h"
#include "translator/conv_dml_open.h"
#include "translator/conv_fixups.h"
#include "translator/conv_statements.h"
#include "translator/conv_static.h"
#include "translator/directives.h"
#include "translator/includes.h"
#include "translator/secondpass.h"
#include "translator/textfuncs.h"
#include "translator/udc.h"

namespace korvex {
namespace {

void define(LineWork& w) { w.line = CONVLINEDEFINE(w.line, w.file.isProgram, w.file.BADDEFINES); }

void undefine(LineWork& w) { w.line = CONVLINEUNDEFINE(w.line); }

void translate(LineWork& w) { w.line = CONVLINETRANSLATE(w.line, w.file.TRANSLATELIST, w.write); }

void command(LineWork& w) { CONVLINECOMMAND(w.line, w.run.udc); }

void include(LineWork& w) {
    const std::string name = GETINCLUDEFILENAME(w.T);
    w.file.includes.push_back(name);
    CONVADDINCLUDE(w.file.FIELDLIST, name, w.run.INCLUDETABLE);
    CONVADDINCLUDE(w.file.TRANSLATELIST, name, w.run.INCLUDETABLE);
    CONVADDINCLUDE(w.file.BADDEFINES, name, w.run.INCLUDETABLE);
}

// Declarations and statements.
void staticDeclaration(LineWork& w) { w.line = CONVLINESTATIC(w.white, w.body, w.file.inEntity); }
void initProcedure(LineWork& w) { w.line = CONVLINEINITPROCFUNC(w.line); }
void exitProcedure(LineWork& w) { w.line = CONVLINEEXITPROC(w.line); }
void setFormat(LineWork& w) { w.line = CONVLINESETFORMAT(w.line); }
void call(LineWork& w) { w.line = CONVLINECALL(w.line); }
void run(LineWork& w) { w.line = CONVLINERUN(w.line); }
// Every statement that is no command comes here: the ":" goes in place.
void singleEquals(LineWork& w) {
    if (const std::size_t at = singleEqualsAt(w.line); at != std::string::npos) w.line.insert(at, 1, ':');
}
void instantiator(LineWork& w) { w.line = CONVLINEINSTANTIATOR(w.line); }

// Class syntax.
void classCreate(LineWork& w) { w.line = CONVLINECCREATE(w.line, w.file.className); }
void classVar(LineWork& w) { w.line = CONVLINECVAR(w.line, w.file.visibility); }
void classMethod(LineWork& w) { w.line = CONVLINECMETHOD(w.line, w.file.className); }
void classConstructor(LineWork& w) { w.line = CONVLINECLSCONSTRUCTOR(w.line, w.file.className); }
void classSuper(LineWork& w) { w.line = CONVLINECLSSUPER(w.line); }

// Database commands to server objects.
// A REPLACE goes to the work area its fields name, or with alias
// inference to the inferred one; it is then done with the database step
// (its aliased fields must not become messages on their own).
void replace(LineWork& w) {
    std::string statement = w.line;
    const std::string comment = COMMENTSTRIP(statement);
    // Declared fields name their work area as alias inference reads them.
    const bool inferred = ALIASINFERENCING();
    const std::string_view alias = inferred ? std::string_view(w.file.INFEREDALIAS) : std::string_view();
    static const FieldList none;
    if (std::optional<std::string> converted =
            convLineReplaceAliased(statement, w.white, alias, inferred ? w.file.FIELDLIST : none)) {
        w.line = *converted + comment;
        w.dmlConverted = true;
    }
}
void dml(LineWork& w) { w.line = CONVLINEDML(w.line); }
void dbusearea(LineWork& w) { w.line = CONVLINEDBUSEAREA(w.line, w.file.INFEREDALIAS, w.file.opened); }
void use(LineWork& w) { w.line = CONVLINEUSE(w.line, w.file.INFEREDALIAS, w.file.opened); }

// Database commands on the inferred alias.
void selectAlias(LineWork& w) { CONVLINESELECTINFEREDALIAS(w.line, w.file.INFEREDALIAS); }
void dbselectareaAlias(LineWork& w) { CONVLINEDBSELECTAREAINFEREDALIAS(w.line, w.file.INFEREDALIAS); }
void dmlInfered(LineWork& w) {
    // An entity header (METHOD Eof() CLASS MyServer) declares a name; it
    // calls nothing.
    if (w.entityStart) return;
    const std::string_view statement = std::string_view(w.line).substr(leadingWhiteLength(w.line));
    // Most statements have nothing for a server: they cost no copy.
    if (!dmlInferedApplies(w.T, statement, w.command)) return;
    w.line = CONVLINEDMLINFERED(w.T, w.white, statement, w.file.INFEREDALIAS, w.command, &w.dmlKept);
}
// An entity header names its parameters, which are no fields; a statement
// kept as written stays so.
void fieldInfered(LineWork& w) {
    if (!w.entityStart && !w.dmlKept) CONVLINEFIELDINFERED(w.line, w.file.INFEREDALIAS, w.file.FIELDLIST);
}

// Expression fix-ups.
void inlineIf(LineWork& w) { CONVLINEIF(w.line); }
void className(LineWork& w) { CONVLINECLASSNAME(w.line); }
void preprocess(LineWork& w) { CONVLINEPREPROCESS(w.line, w.file.TRANSLATELIST); }
void badDefineUses(LineWork& w) { CONVLINEBADDEFINES(w.line, w.file.BADDEFINES); }
void oem2chr(LineWork& w) { CONVLINEOEM2_CHR(w.line); }
void searchAndReplace(LineWork& w) { CONVLINESEARCHANDREPLACE(w.line); }

const ConvRegistration kRegistrations[] = {
    {Conv::Define, define},
    {Conv::Undefine, undefine},
    {Conv::Translate, translate},
    {Conv::Command, command},
    {Conv::Include, include},
    {Conv::Static, staticDeclaration},
    {Conv::InitProcFunc, initProcedure},
    {Conv::ExitProc, exitProcedure},
    {Conv::SetFormat, setFormat},
    {Conv::Call, call},
    {Conv::Run, run},
    {Conv::SingleEquals, singleEquals},
    {Conv::Instantiator, instantiator},
    {Conv::CCreate, classCreate},
    {Conv::CVar, classVar},
    {Conv::CMethod, classMethod},
    {Conv::ClsConstructor, classConstructor},
    {Conv::ClsSuper, classSuper},
    {Conv::Replace, replace},
    {Conv::Dml, dml},
    {Conv::DbUseArea, dbusearea},
    {Conv::Use, use},
    {Conv::SelectAlias, selectAlias},
    {Conv::DbSelectAreaAlias, dbselectareaAlias},
    {Conv::DmlInfered, dmlInfered},
    {Conv::FieldInfered, fieldInfered},
    {Conv::If, inlineIf},
    {Conv::ClassName, className},
    {Conv::Preprocess, preprocess},
    {Conv::BadDefineUses, badDefineUses},
    {Conv::Oem2Chr, oem2chr},
    {Conv::SearchAndReplace, searchAndReplace},
};

}  // namespace

std::span<const ConvRegistration> converterRegistrations() { return kRegistrations; }

// The second pass over the programs that gained server variables.
SecondPassConverter secondPass() { return CONVERTADDLOCALS; }

}  // namespace korvex
