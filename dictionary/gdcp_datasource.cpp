// The Capella DDE source's identity, directory test, driver guess and
// description, and the helpers its reader shares with the Zachary reader.
#include "dictionary/gdcp_datasource.h"

#include "dictionary/gdcp_schema.h"
#include "dictionary/gdd_ids.h"
#include "frame/services/output.h"
#include "platform/dos/files.h"

namespace korvex {

GDCPDATASOURCE::GDCPDATASOURCE(std::string actualPath) {
    IDENTIFIER = "CAPELLA";
    CAPTION("Capella DDE");
    DESCRIPTION = "Capella Data Dictionary Editor";
    MINVERSION = "1.10";
    MAXVERSION = "1.51";
    DEFAULTPATH = "";
    ACTUALPATH = std::move(actualPath);
    FORMATSSUPPORTED = {"DBFNTX", "DBFCDX"};

    // A new description every time, with the driver of this directory.
    DATABASE = S_DDDATABASE(nullptr, SUSPECTEDRDD(ACTUALPATH));
    if (!DATABASE->TABLEGET(kx::Usual("CDHELP"))) GDCPHELPTABLE(*DATABASE);
    // The dictionary's aliases repeat the GDD's (ddfields, ddtables ...):
    // "C" in place of the first character tells them apart.
    for (const S_TABLESPECPTR& table : DATABASE->TABLES) {
        std::string& alias = table->ALIAS;
        if (!alias.empty() && alias[0] != 'C' && alias[0] != 'c') alias[0] = 'C';
    }
}

int GDCPDATASOURCE::EXISTINDRIVEPATH(const std::string& path) {
    return GDFILEEXIST(GDDIRECTORY(path) + "DDFGETS.DBF");
}

std::string GDCPDATASOURCE::SUSPECTEDRDD(const std::string& path) {
    // Only the compound-index driver writes FPT memo files.
    return GDFILEEXIST(GDDIRECTORY(path) + "DDFIELDS.FPT") ? "DBFCDX" : "DBFNTX";
}

S_DBSERVER& GDREADERSERVER(S_DATABASE& database, const std::string& alias) {
    const S_TABLESPECPTR table = database.TABLEGET(kx::Usual(alias));
    if (!table) PROCESSFATAL("Error (0) opening " + alias);
    if (!table->HASSERVER()) {
        // The result of opening the file as a plain file tells why the
        // table did not open (a negative DOS result), 0 when the file
        // opens but is no table the engine can read.
        const std::string file = table->FULLFILENAME();
        std::string result = "0";
        const kx::dos::Handle probe = kx::dos::file_open(file, kx::dos::open_mode::read);
        if (probe < 0) result = std::to_string(probe);
        else kx::dos::file_close(probe);
        PROCESSFATAL("Error (" + result + ") opening " + (file.empty() ? table->ALIAS : file));
    }
    return *table->DATASERVER;
}

void GDAPPENDROW(S_DBSERVER& server) {
    if (!server.ADDREC(kx::Usual(), kx::Usual(true))) PROCESSFATAL("Cannot add record to " + server.NAME());
}

std::string GDAPPENDKEYED(S_DBSERVER& server, const char* idField, const char* order) {
    const std::string id = GDNEXTID(server, idField, order);
    GDAPPENDROW(server);
    server.fieldPut(idField, kx::Usual(id));
    return id;
}

}  // namespace korvex
