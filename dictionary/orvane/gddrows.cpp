// The flags the Orvane Qarn reader reads.
#include "dictionary/orvane/gddrows.h"

namespace korvex {

int gdoqFlag(S_DBSERVER& server, const std::string& field) {
    return server.server().fieldGet(field).logicalOr(false) ? 1 : 0;
}

}  // namespace korvex
