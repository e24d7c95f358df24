// DDCONVERTALL: GDD preparation, the reader, the generators, the GDD's end.
#include "generator/dd_convert.h"

#include "dbclass/s_eset.h"
#include "dictionary/formats.h"
#include "dictionary/gdd/database.h"
#include "frame/services/options.h"
#include "frame/services/output.h"
#include "frame/services/yield.h"
#include "generator/dd_plugins.h"
#include "generator/gdd_walk.h"
#include "generator/table_class.h"
#include "platform/dos/files.h"
#include "platform/error/error.h"
#include "platform/value/clipper.h"

#include <cstdint>
#include <map>

namespace korvex {
namespace {

// The GDD tables whose open servers the step fetches, in that order.
// (DDWINS, DDWSETS and DDEVENTS are read by no generator.)
const char* const ddServerTables[] = {"DDAPPS",  "DDDBASES", "DDTABLES", "DDINDEXS", "DDFIELDS", "DDFSPECS",
                                      "DDTSETS", "DDTTSETS", "DDFORMS",  "DDFCONTS", "DDBROWSE", "DDBCOLS",
                                      "DDMENUS", "DDMITEMS", "DDRELATS", "DDHELP"};

// What opening the table's file as a plain file gives: the open
// function's handle when that fails (a negative number), else 0, the
// handle of a server that got no work area.
std::string openResult(const std::string& file) {
    const kx::dos::Handle probe = kx::dos::fileOpen(file, kx::dos::open_mode::read);
    if (probe < 0) return std::to_string(probe);
    kx::dos::fileClose(probe);
    return "0";
}

// The open server of a GDD table. A table whose open failed must not reach
// a generator: its server is missing, or closed from an earlier run.
S_DBSERVER& openServer(S_DATABASE& gdd, const char* alias) {
    const TableSpecPtr table = gdd.TABLEGET(kx::Usual(alias));
    if (!table) PROCESSFATAL(std::string("The GDD has no table ") + alias);
    if (!table->DATASERVER || !table->DATASERVER->USED()) {
        const std::string file = table->FULLFILENAME();
        PROCESSFATAL("Error (" + openResult(file) + ") opening " + (file.empty() ? table->ALIAS : file));
    }
    return *table->DATASERVER;
}

}  // namespace

void DDCONVERTALL(kx::gui::Window& owner, const std::string& dictPath, const std::string& outputPath,
                  const std::string& gddPath, int format, const std::string& dictPrefix, const std::string& menuPrefix,
                  int gddState, const std::string& sourcePath) {
    // The directories, each ending in "\", and the GDD description set to
    // its own.
    const DatabasePtr gdd = GDGDDATABASE();
    int tableCounter = 1;
    const bool isDictionary = format != gddInputFormats().back().number;
    const std::string dictionary = gdDirectory(dictPath);
    const std::string output = gdDirectory(outputPath);
    const std::string gddDirectory = kx::RTrim(gddPath).empty() ? dictionary : gdDirectory(gddPath);
    gdd->PATH(kx::Usual(gddDirectory));

    // The phase line, then the conversion in its recovery frame: a fatal
    // stop inside ends it with a line of its own.
    PROGRESS1("Converting data dictionary...");
    kx::recover(
        [&] {
            // An input format without a reader stops the conversion before
            // the GDD is created or emptied.
            const GddInputFormat* reader = nullptr;
            if (isDictionary) {
                reader = gddInputFormatOf(format);
                if (reader == nullptr || reader->reader == nullptr)
                    PROCESSFATAL("There is no dictionary reader for input format " + std::to_string(format));
            }

            // A new GDD for a dictionary that has none, then the GDD opened
            // and its indexes made when they are missing.
            if (gddState < 1 && isDictionary) {
                PROGRESS2("Creating new GDD...");
                gdd->CREATE();
            }
            PROGRESS2("Opening GDD...");
            gdd->NETUSE();
            if (gddState < 1 || gdd->CHECKINDEXEXIST(0) < 1) {
                PROGRESS2("Creating GDD indexes...");
                gdd->REINDEX();
            }
            PROGRESS2("Opening GDD indexes...");
            gdd->SETINDEX();

            // The reader fills the emptied GDD.
            if (isDictionary) {
                if (gddState >= 1) gdd->ZAP();
                S_ESET(kx::Usual(eset::P_NTXBAR), kx::Usual(false));
                PROGRESS1(reader->phase);
                const GdDataSourcePtr source =
                    ddPluginTable().readers.at(format)(DdReaderParams{dictionary, dictPrefix, menuPrefix, sourcePath});
                source->SOURCE2COMMON(gddDirectory);
                PROGRESS1("Conversion to GDD complete.");
            }

            // The GDD's open servers.
            std::map<std::string, S_DBSERVER*> servers;
            for (const char* alias : ddServerTables) servers[alias] = &openServer(*gdd, alias);
            auto server = [&](const char* alias) -> S_DBSERVER& { return *servers.at(alias); };
            PROGRESS1("Converting GDD to Visual Objects source...");

            // The table classes, one module a table.
            server("DDINDEXS").SETORDER(kx::Usual("DDINDEX2"));
            server("DDRELATS").SETORDER(kx::Usual("DDRELAT2"));
            server("DDFIELDS").SETORDER(kx::Usual("DDFIELD2"));
            server("DDFSPECS").SETORDER(kx::Usual("DDFSPEC1"));
            S_DBSERVER& tables = server("DDTABLES");
            tables.server().goTop();
            GddWalk walk(tables);
            while (!tables.server().eof()) {
                YIELD(reinterpret_cast<std::intptr_t>(&owner));
                PROGRESS2("Writing table " + kx::RTrim(tables.server().fieldGet("TB_FILE").textOr("")) + "...");
                DDCONVERTONE(output, tables, server("DDFIELDS"), server("DDFSPECS"), server("DDINDEXS"),
                             server("DDRELATS"), tableCounter++);
                if (!walk.next()) break;
            }

            // The other generators, in their order.
            const DdPlugins& plugins = ddPluginTable();
            plugins.writeAllMenus(owner, output, server("DDMENUS"), server("DDMITEMS"), tables);
            plugins.writeAllForms(owner, output, server("DDFORMS"), server("DDFCONTS"), tables);
            plugins.writeAllDwins(owner, output, server("DDBROWSE"), server("DDBCOLS"), tables, server("DDFIELDS"),
                                  server("DDFSPECS"));
            plugins.writeHelp(owner, output, server("DDHELP"));

            // The GDD closed, and erased when the switch says so.
            gdd->CLOSE();
            if (ERASEGDD()) {
                PROGRESS1("Erasing conversion GDD...");
                gdd->ERASE();
            }
            PROGRESS1("Data dictionary conversion complete.");
        },
        [](const kx::FatalStop&) { PROCESSFATAL("Data dictionary conversion failed!"); });
}

}  // namespace korvex
