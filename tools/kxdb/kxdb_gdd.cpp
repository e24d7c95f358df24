// The gdd commands of kxdb.
#include "tools/kxdb/kxdb_gdd.h"

#include "dictionary/gdd/database.h"
#include "dictionary/gdd/datasource.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/rdd/workareas.h"
#include "tools/kxdb/kxdb_errors.h"

namespace kxdb {

// Only `ok` counts here, so a path on a newly given drive letter is accepted, unlike in init of
// korvex-repos.
std::string dosPathOf(const std::string& hostPath) {
    kx::dos::HostToDos dos = kx::dos::hostToDos(hostPath);
    if (!dos.ok) throw CommandError(hostPath + ": " + dos.error);
    return dos.dosPath;
}

void gddCommand(const std::string& action, const std::string& hostDir, const std::string& driver, std::string& out) {
    const std::string dir = korvex::gdDirectory(dosPathOf(hostDir));
    if (!kx::dos::isDirectory(dir)) throw CommandError(hostDir + ": no such directory");

    // An existing GDD is worked on with the driver that wrote it: another
    // driver would index or erase the wrong memo and index files.
    const std::string found = korvex::GDGDDATASOURCE().SUSPECTEDRDD(dir);
    std::string chosen = driver;
    // With no driver named, index on a GDD found to be DBFCDX takes DBFCDX; with DBFNTX named, the
    // next test refuses it. create skips that comparison.
    if (chosen.empty()) chosen = action == "create" ? "DBFNTX" : found;
    if (action != "create" && chosen != found) {
        throw CommandError("the GDD in " + hostDir + " was written with " + found + ", not " + chosen);
    }
    // For index and erase `chosen` equals `found` by now, so this also stops any other answer of
    // SUSPECTEDRDD.
    if (chosen != "DBFNTX" && chosen != "DBFCDX") throw CommandError("unknown driver " + chosen);

    // Must live before the first database call: from here errors are only collected, and the work
    // goes on until check() throws the first one. Each success message therefore follows a
    // check().
    ErrorCollector errors;
    korvex::DatabasePtr gdd = korvex::GDGDDATABASE(chosen);
    gdd->PATH(kx::Usual(dir));
    // 0 means no table, 1 a complete GDD, anything else a partial one.
    const int state = gdd->CHECKTABLEEXIST();

    if (action == "create") {
        if (state != 0) {
            throw CommandError("a GDD " + std::string(state == 1 ? "already" : "partially") + " exists in " + hostDir +
                               " - nothing created");
        }
        gdd->CREATE();
        errors.check();
        out += "GDD created in " + hostDir + " (" + chosen + ")\n";
    } else if (action == "index") {
        if (state != 1) throw CommandError("no complete GDD in " + hostDir + " - nothing indexed");
        gdd->NETUSE(-1, kx::Usual(true));
        // Checked before REINDEX, so that a failed open is not followed by indexing.
        errors.check();
        gdd->REINDEX();
        // Closed before the check, so the tables are closed even when REINDEX raised an error.
        gdd->CLOSE();
        errors.check();
        out += "GDD indexed in " + hostDir + " (" + chosen + ")\n";
    } else if (action == "erase") {
        // Unlike index, erase also takes a partial GDD, so leftovers can be removed.
        if (state == 0) throw CommandError("no GDD in " + hostDir + " - nothing erased");
        gdd->CLOSE();
        gdd->ERASE();
        errors.check();
        out += "GDD erased in " + hostDir + " (" + chosen + ")\n";
    } else {
        throw CommandError("unknown gdd action " + action);
    }
}

}  // namespace kxdb
