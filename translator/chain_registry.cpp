// The converters this build has: one row per converter, {slot, adapter}.
// The adapter hands the converter the arguments its row of the chain
// gives it. This is the one place where a new converter joins the chain.
#include "translator/chain.h"

#include "translator/conv_dml.h"
#include "translator/conv_dml_open.h"
#include "translator/directives.h"
#include "translator/includes.h"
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

// Database commands to server objects.
void dml(LINEWORK& w) { w.LINE = CONVLINEDML(w.LINE); }
void dbusearea(LINEWORK& w) {
    w.LINE = CONVLINEDBUSEAREA(w.LINE, w.FILE.INFEREDALIAS, w.FILE.ENTITYNAME, w.FILE.LOCALSTOBEADDED);
}
void use(LINEWORK& w) { w.LINE = CONVLINEUSE(w.LINE, w.FILE.INFEREDALIAS, w.FILE.ENTITYNAME, w.FILE.LOCALSTOBEADDED); }

const CONVREGISTRATION kRegistrations[] = {
    {CONV::DEFINE, define},
    {CONV::UNDEFINE, undefine},
    {CONV::TRANSLATE, translate},
    {CONV::COMMAND, command},
    {CONV::INCLUDE, include},
    {CONV::DML, dml},
    {CONV::DBUSEAREA, dbusearea},
    {CONV::USE, use},
};

}  // namespace

std::span<const CONVREGISTRATION> CONVERTERREGISTRATIONS() { return kRegistrations; }

// The second pass joins here when it is built.
SECONDPASSCONVERTER SECONDPASS() { return nullptr; }

}  // namespace korvex
