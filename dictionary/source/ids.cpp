// GDD record keys.
#include "dictionary/source/ids.h"

#include "frame/services/output.h"
#include "platform/value/clipper.h"

#include <optional>

namespace korvex {
namespace {

// Puts the server back on its order and record when the lookup is done,
// whichever way it ends.
class KeepPosition {
public:
    explicit KeepPosition(S_DBSERVER& server)
        : server_(server), recno_(server.server().recNo()), order_(server.server().indexOrd()) {}
    ~KeepPosition() { restore(); }
    void restore() {
        if (done_) return;
        done_ = true;
        server_.SETORDER(kx::Usual(order_));
        server_.server().goTo(recno_);
    }

private:
    S_DBSERVER& server_;
    long recno_;
    int order_;
    bool done_ = false;
};

std::string fieldText(S_DBSERVER& server, const std::string& field) {
    kx::Usual value = server.server().fieldGet(field);
    return value.isText() ? value.text() : std::string();
}

}  // namespace

std::string GDNEXTID(S_DBSERVER& server, const std::string& idField, const std::string& order) {
    KeepPosition keep(server);
    if (!order.empty()) server.SETORDER(kx::Usual(order));
    server.server().goBottom();
    if (server.server().eof()) return "00001";

    const double last = kx::Val(fieldText(server, idField)).value;
    if (last >= kGddMaxId) {
        // Five digits cannot number another row: Str would give "*****",
        // and the next call the same again.
        const std::string alias = server.ALIAS();
        keep.restore();
        PROCESSFATAL("GDD table " + alias + " is full: no key can follow " + std::to_string(kGddMaxId));
    }
    std::string digits = kx::LTrim(kx::Str(last + 1, 5));
    return std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
}

std::string GDALIAS2ID(S_DBSERVER& tables, const std::string& alias, const std::string& dbId) {
    KeepPosition keep(tables);
    tables.SETORDER(kx::Usual("DDTABLE3"));
    tables.server().seek(kx::Usual(dbId + alias), false);
    // At end of file the empty row answers its blanks.
    return fieldText(tables, "TB_ID");
}

}  // namespace korvex
