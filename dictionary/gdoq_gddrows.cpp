// Appending and filling the GDD rows of the Orvane Qarn reader.
#include "dictionary/gdoq_gddrows.h"

#include "dictionary/gdd_ids.h"
#include "frame/services/output.h"

namespace korvex {

void GDOQADDROW(S_DBSERVER& server) {
    if (!server.ADDREC(kx::Usual(), kx::Usual(true))) PROCESSFATAL("Cannot add record to " + server.NAME());
}

std::string GDOQNEWROW(S_DBSERVER& server, const std::string& idField, const std::string& firstOrder) {
    const std::string id = GDNEXTID(server, idField, firstOrder);
    GDOQADDROW(server);
    server.fieldPut(idField, kx::Usual(id));
    return id;
}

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
