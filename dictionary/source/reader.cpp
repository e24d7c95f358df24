// The helpers every dictionary reader uses.
#include "dictionary/source/reader.h"

#include "dictionary/source/ids.h"
#include "frame/services/output.h"
#include "platform/dos/files.h"

namespace korvex {

S_DBSERVER& gdReaderServer(S_DATABASE& database, const std::string& alias) {
    const TableSpecPtr table = database.TABLEGET(kx::Usual(alias));
    if (!table) PROCESSFATAL("Error (0) opening " + alias);
    if (!table->hasServer()) {
        // The result of opening the file as a plain file tells why the
        // table did not open (a negative DOS result), 0 when the file
        // opens but is no table the engine can read.
        const std::string file = table->FULLFILENAME();
        std::string result = "0";
        const kx::dos::Handle probe = kx::dos::fileOpen(file, kx::dos::open_mode::read);
        if (probe < 0) result = std::to_string(probe);
        else kx::dos::fileClose(probe);
        PROCESSFATAL("Error (" + result + ") opening " + (file.empty() ? table->ALIAS : file));
    }
    return *table->DATASERVER;
}

void gdReaderOpen(S_DATABASE& dictionary, const std::string& name, const std::function<bool()>& rebuild,
                  bool withOptional) {
    // A bulk operation asked for mode 0 takes the optional tables in too;
    // its default, -1, only the ordinary ones.
    const int mode = withOptional ? 0 : -1;
    PROGRESS2("Opening " + name + "...");
    dictionary.NETUSE(mode);
    if (rebuild()) {
        PROGRESS2("Creating " + name + " indexes...");
        dictionary.REINDEX();
    }
    PROGRESS2("Opening " + name + " indexes...");
    dictionary.SETINDEX(mode);
}

void gdAppendRow(S_DBSERVER& server) {
    if (!server.ADDREC(kx::Usual(), kx::Usual(true))) PROCESSFATAL("Cannot add record to " + server.NAME());
}

std::string gdAppendKeyed(S_DBSERVER& server, const char* idField, const char* order) {
    const std::string id = GDNEXTID(server, idField, order);
    gdAppendRow(server);
    server.server().fieldPut(idField, kx::Usual(id));
    return id;
}

void gdAppendField(S_DBSERVER& fields, S_DBSERVER& fspecs, const std::string& tableId, const std::string& dbId,
                   const kx::Usual& order) {
    // The specification's key is taken first, the data field's row comes
    // first.
    const std::string fieldId = GDNEXTID(fspecs, "FIELD_ID", "DDFSPEC1");
    gdAppendKeyed(fields, "DAFLD_ID", "DDFIELD1");
    fields.server().fieldPut("TB_ID", kx::Usual(tableId));
    fields.server().fieldPut("FIELD_ID", kx::Usual(fieldId));
    fields.server().fieldPut("DAFLD_ORDE", order);
    gdAppendRow(fspecs);
    fspecs.server().fieldPut("FIELD_ID", kx::Usual(fieldId));
    fspecs.server().fieldPut("DB_ID", kx::Usual(dbId));
}

void gdCopyFields(S_DBSERVER& gdd, S_DBSERVER& source, std::initializer_list<GdFieldMap> fields) {
    for (const auto& [to, from] : fields) gdd.server().fieldPut(to, source.server().fieldGet(from));
}

std::string gdFieldText(S_DBSERVER& server, const std::string& field) {
    return server.server().fieldGet(field).textOr("");
}

}  // namespace korvex
