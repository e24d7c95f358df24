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
#include "translator/conv_static.h"
#include "translator/conv_statements.h"
#include "translator/directives.h"
#include "translator/includes.h"
#include "translator/secondpass.h"
#include "translator/textfuncs.h"
#include "translator/udc.h"

namespace korvex {
namespace {

void define(LINEWORK& w) { w.LINE = CONVLINEDEFINE(w.LINE, w.FILE.ISPROGRAM, w.FILE.BADDEFINES); }

void undefine(LINEWORK& w) { w.LINE = CONVLINEUNDEFINE(w.LINE); }

void translate(LINEWORK& w) { w.LINE = CONVLINETRANSLATE(w.LINE, w.FILE.TRANSLATELIST, w.WRITE); }

void command(LINEWORK& w) { CONVLINECOMMAND(w.LINE, w.RUN.UDC); }

void include(LINEWORK& w) {
    const std::string name = GETINCLUDEFILENAME(w.T);
    w.FILE.INCLUDES.push_back(name);
    CONVADDINCLUDE(w.FILE.FIELDLIST, name, w.RUN.INCLUDETABLE);
    CONVADDINCLUDE(w.FILE.TRANSLATELIST, name, w.RUN.INCLUDETABLE);
    CONVADDINCLUDE(w.FILE.BADDEFINES, name, w.RUN.INCLUDETABLE);
}

// Declarations and statements.
void staticDeclaration(LINEWORK& w) { w.LINE = CONVLINESTATIC(w.WHITE, w.BODY, w.FILE.INENTITY); }
void initProcedure(LINEWORK& w) { w.LINE = CONVLINEINITPROCFUNC(w.LINE); }
void exitProcedure(LINEWORK& w) { w.LINE = CONVLINEEXITPROC(w.LINE); }
void setFormat(LINEWORK& w) { w.LINE = CONVLINESETFORMAT(w.LINE); }
void call(LINEWORK& w) { w.LINE = CONVLINECALL(w.LINE); }
void run(LINEWORK& w) { w.LINE = CONVLINERUN(w.LINE); }
// Every statement that is no command comes here: the ":" goes in place.
void singleEquals(LINEWORK& w) {
    if (const std::size_t at = SINGLEEQUALSAT(w.LINE); at != std::string::npos) w.LINE.insert(at, 1, ':');
}
void instantiator(LINEWORK& w) { w.LINE = CONVLINEINSTANTIATOR(w.LINE); }

// Class syntax.
void classCreate(LINEWORK& w) { w.LINE = CONVLINECCREATE(w.LINE, w.FILE.CLASSNAME); }
void classVar(LINEWORK& w) { w.LINE = CONVLINECVAR(w.LINE, w.FILE.VISIBILITY); }
void classMethod(LINEWORK& w) { w.LINE = CONVLINECMETHOD(w.LINE, w.FILE.CLASSNAME); }
void classConstructor(LINEWORK& w) { w.LINE = CONVLINECLSCONSTRUCTOR(w.LINE, w.FILE.CLASSNAME); }
void classSuper(LINEWORK& w) { w.LINE = CONVLINECLSSUPER(w.LINE); }

// Database commands to server objects.
// A REPLACE goes to the work area its fields name, or with alias
// inference to the inferred one; it is then done with the database step
// (its aliased fields must not become messages on their own).
void replace(LINEWORK& w) {
    std::string statement = w.LINE;
    const std::string comment = COMMENTSTRIP(statement);
    // Declared fields name their work area as alias inference reads them.
    const bool inferred = ALIASINFERENCING();
    const std::string_view alias = inferred ? std::string_view(w.FILE.INFEREDALIAS) : std::string_view();
    static const FIELDLIST none;
    if (std::optional<std::string> converted =
            CONVLINEREPLACEALIASED(statement, w.WHITE, alias, inferred ? w.FILE.FIELDLIST : none)) {
        w.LINE = *converted + comment;
        w.DMLCONVERTED = true;
    }
}
void dml(LINEWORK& w) { w.LINE = CONVLINEDML(w.LINE); }
void dbusearea(LINEWORK& w) { w.LINE = CONVLINEDBUSEAREA(w.LINE, w.FILE.INFEREDALIAS, w.FILE.OPENED); }
void use(LINEWORK& w) { w.LINE = CONVLINEUSE(w.LINE, w.FILE.INFEREDALIAS, w.FILE.OPENED); }

// Database commands on the inferred alias.
void selectAlias(LINEWORK& w) { CONVLINESELECTINFEREDALIAS(w.LINE, w.FILE.INFEREDALIAS); }
void dbselectareaAlias(LINEWORK& w) { CONVLINEDBSELECTAREAINFEREDALIAS(w.LINE, w.FILE.INFEREDALIAS); }
void dmlInfered(LINEWORK& w) {
    // An entity header (METHOD Eof() CLASS MyServer) declares a name; it
    // calls nothing.
    if (w.ENTITYSTART) return;
    const std::string_view statement = std::string_view(w.LINE).substr(LEADINGWHITELENGTH(w.LINE));
    // Most statements have nothing for a server: they cost no copy.
    if (!DMLINFEREDAPPLIES(w.T, statement, w.COMMAND)) return;
    w.LINE = CONVLINEDMLINFERED(w.T, w.WHITE, statement, w.FILE.INFEREDALIAS, w.COMMAND, &w.DMLKEPT);
}
// An entity header names its parameters, which are no fields; a statement
// kept as written stays so.
void fieldInfered(LINEWORK& w) {
    if (!w.ENTITYSTART && !w.DMLKEPT) CONVLINEFIELDINFERED(w.LINE, w.FILE.INFEREDALIAS, w.FILE.FIELDLIST);
}

// Expression fix-ups.
void inlineIf(LINEWORK& w) { CONVLINEIF(w.LINE); }
void className(LINEWORK& w) { CONVLINECLASSNAME(w.LINE); }
void preprocess(LINEWORK& w) { CONVLINEPREPROCESS(w.LINE, w.FILE.TRANSLATELIST); }
void badDefineUses(LINEWORK& w) { CONVLINEBADDEFINES(w.LINE, w.FILE.BADDEFINES); }
void oem2chr(LINEWORK& w) { CONVLINEOEM2_CHR(w.LINE); }
void searchAndReplace(LINEWORK& w) { CONVLINESEARCHANDREPLACE(w.LINE); }

const CONVREGISTRATION kRegistrations[] = {
    {CONV::DEFINE, define},
    {CONV::UNDEFINE, undefine},
    {CONV::TRANSLATE, translate},
    {CONV::COMMAND, command},
    {CONV::INCLUDE, include},
    {CONV::STATIC, staticDeclaration},
    {CONV::INITPROCFUNC, initProcedure},
    {CONV::EXITPROC, exitProcedure},
    {CONV::SETFORMAT, setFormat},
    {CONV::CALL, call},
    {CONV::RUN, run},
    {CONV::SINGLEEQUALS, singleEquals},
    {CONV::INSTANTIATOR, instantiator},
    {CONV::CCREATE, classCreate},
    {CONV::CVAR, classVar},
    {CONV::CMETHOD, classMethod},
    {CONV::CLSCONSTRUCTOR, classConstructor},
    {CONV::CLSSUPER, classSuper},
    {CONV::REPLACE, replace},
    {CONV::DML, dml},
    {CONV::DBUSEAREA, dbusearea},
    {CONV::USE, use},
    {CONV::SELECTALIAS, selectAlias},
    {CONV::DBSELECTAREAALIAS, dbselectareaAlias},
    {CONV::DMLINFERED, dmlInfered},
    {CONV::FIELDINFERED, fieldInfered},
    {CONV::IF, inlineIf},
    {CONV::CLASSNAME, className},
    {CONV::PREPROCESS, preprocess},
    {CONV::BADDEFINEUSES, badDefineUses},
    {CONV::OEM2CHR, oem2chr},
    {CONV::SEARCHANDREPLACE, searchAndReplace},
};

}  // namespace

std::span<const CONVREGISTRATION> CONVERTERREGISTRATIONS() { return kRegistrations; }

// The second pass over the programs that gained server variables.
SECONDPASSCONVERTER SECONDPASS() { return CONVERTADDLOCALS; }

}  // namespace korvex
