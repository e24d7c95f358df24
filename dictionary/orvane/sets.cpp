// Finding or adding the table-set and window-set rows of the GDD.
#include "dictionary/orvane/sets.h"

#include "dictionary/source/reader.h"
#include "platform/value/clipper.h"

namespace korvex {
namespace {

// The key of the first row whose field, as `same` sees it, is the wanted
// value; "" when no row is.
template <class Same>
std::string findSet(S_DBSERVER& sets, const char* field, const char* idField, Same same) {
    sets.server().goTop();
    for (; !sets.server().eof(); sets.server().skip())
        if (same(gdFieldText(sets, field))) return gdFieldText(sets, idField);
    return {};
}

}  // namespace

std::string GDOQTSIDGETCREATE(S_DBSERVER& oTSets, const std::string& cCaption, const std::string& cDbId) {
    const std::string wanted = kx::RTrim(cCaption);
    std::string id =
        findSet(oTSets, "TSET_CAPTI", "TSET_ID", [&](const std::string& v) { return kx::RTrim(v) == wanted; });
    if (!id.empty()) return id;
    id = gdAppendKeyed(oTSets, "TSET_ID", "DDTSETS1");
    oTSets.server().fieldPut("DB_ID", kx::Usual(cDbId));
    oTSets.server().fieldPut("TSET_CAPTI", kx::Usual(cCaption));
    return id;
}

std::string GDOQWSIDGETCREATE(S_DBSERVER& oWSets, const std::string& cName, const std::string& cAppId) {
    // WS_NAME and WIN_SET are both twenty characters: compared as stored.
    const std::string wanted = kx::PadR(cName, 20);
    std::string id = findSet(oWSets, "WS_NAME", "WS_ID", [&](const std::string& v) { return v == wanted; });
    if (!id.empty()) return id;
    id = gdAppendKeyed(oWSets, "WS_ID", "DDWSETS1");
    oWSets.server().fieldPut("AP_ID", kx::Usual(cAppId));
    oWSets.server().fieldPut("WS_NAME", kx::Usual(cName));
    return id;
}

}  // namespace korvex
