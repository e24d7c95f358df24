// Filling the GDD rows of the Orvane Qarn reader.
#include "dictionary/gdoq_gddrows.h"

namespace korvex {

void GDOQCOPYFIELDS(S_DBSERVER& gdd, S_DBSERVER& source, std::initializer_list<GDOQFIELDMAP> fields) {
    for (const auto& [to, from] : fields) gdd.fieldPut(to, source.fieldGet(from));
}

std::string GDOQTEXT(S_DBSERVER& server, const std::string& field) {
    return server.fieldGet(field).textOr("");
}

int GDOQFLAG(S_DBSERVER& server, const std::string& field) {
    return server.fieldGet(field).logicalOr(false) ? 1 : 0;
}

}  // namespace korvex
