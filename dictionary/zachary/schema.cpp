// The Zachary schema: the five tables as data, and the functions that
// build the description from them.
#include "dictionary/zachary/schema.h"

#include "dbclass/s_codeblock.h"

#include <stdexcept>
#include <string>

namespace korvex {

// The list is built on the first call and then shared, so references and pointers to its entries
// stay valid afterwards. An entry's key expressions are numbered by position, and the reader
// relies on that: it selects order 1 of four tables, then seeks MOPTS and SCRDEF by program, which
// works because their first keys begin with upper(PROGRAM). In SCRDEF's first key, str(FFLDNUM,3)
// pads the number, so field 2 ("  2") sorts before field 10 (" 10"); program and procedure fill
// the 16 characters before it, which is the part readMenus seeks.
const std::vector<GdzcTableDef>& gdzcSchema() {
    // clang-format off
    static const std::vector<GdzcTableDef> schema = {
    {"APIPG", "Application Defaults", structchk::none,
     {
         {"ZGETBEEP", 'L', 1, "Get Beep"},
         {"ZALERTBEEP", 'L', 1, "Alert beep"},
         {"ZERRORBEEP", 'L', 1, "Error Beep"},
         {"AUTOP", 'L', 1, "Autop"},
         {"MANUAL", 'L', 1, "Manual"},
         {"MOUSE", 'L', 1, "Mouse"},
         {"ZCONFIRM", 'L', 1, "Set Confirm"},
         {"ZDATE", 'C', 8, "Zdate"},
         {"FCENTURY", 'L', 1, "Fcentury"},
         {"FEPOCH", 'C', 4, "Fepoch"},
         {"ZTYPEAHEAD", 'N', 3, "Typeahead"},
         {"FTRACK", 'L', 1, "Ftrack"},
         {"FNETWORK", 'C', 1, "Network?"},
         {"HELPTYPE", 'C', 1, "Helptype"},
         {"HEADERFILE", 'M', 10, "Headerfile"},
         {"PATH", 'C', 60, "DOS Path for PRG files"},
         {"DBFPATH", 'C', 60, "DBF File Path"},
         {"FPBORDER", 'C', 9, "PopUp Borders"},
         {"ZMENUWRAP", 'L', 1, "Menu wrap"},
         {"FSHADDOW", 'L', 1, "Fshaddow"},
         {"FCOLOR", 'C', 1, "Monitor"},
         {"ZDELAY", 'N', 4, "Zdelay"},
         {"FMEMO", 'C', 10, "Fmemo"},
         {"FPTYPE", 'C', 10, "Fptype"},
         {"FETYPE", 'C', 10, "Fetype"},
         {"FUTYPE", 'C', 10, "Futype"},
         {"FRTYPE", 'C', 10, "R-type fields"},
         {"FPCOLORS", 'C', 10, "Default PopUp Colors"},
         {"FBTYPE", 'C', 10, "Fbtype"},
         {"FADDKEY", 'C', 10, "Faddkey"},
         {"FSELKEY", 'C', 10, "Fselkey"},
         {"FDELKEY", 'C', 10, "Fdelkey"},
         {"FEXITKEY", 'C', 10, "Fexitkey"},
         {"FPGUPKEY", 'C', 10, "Fpgupkey"},
         {"FPGDNKEY", 'C', 10, "Fpgdnkey"},
         {"FHOMEKEY", 'C', 10, "Fhomekey"},
         {"FENDKEY", 'C', 10, "Fendkey"},
         {"FPREVKEY", 'C', 10, "Fprevkey"},
         {"FNEXTKEY", 'C', 10, "Fnextkey"},
         {"FHELPKEY", 'C', 10, "Fhelpkey"},
         {"FINDFUNCT", 'C', 10, "Findfunct"},
         {"FILETOP", 'C', 10, "Filetop"},
         {"FILEBOT", 'C', 10, "Filebot"},
         {"RECORDPREV", 'C', 10, "Recordprev"},
         {"RECORDNEXT", 'C', 10, "Recordnext"},
         {"PROGRAM", 'C', 8, "Program"},
         {"TITLE", 'C', 30, "Program Title"},
         {"VERSION", 'C', 10, "Version"},
         {"SCREEN", 'M', 10, "Screen"},
         {"FEXIT", 'C', 1, "Fexit"},
         {"FFADE", 'L', 1, "Ffade"},
         {"FHISTORY", 'M', 10, "Fhistory"},
         {"FILETYPE", 'C', 8, "Filetype"},
         {"FINIT", 'C', 200, "Passed Parameters"},
         {"ZOLIBRARY", 'C', 200, "Overlayable Libs"},
         {"ZRLIBRARY", 'C', 200, "Non-Overlayable Libs"},
         {"ZOOBJ", 'C', 200, "Overlayable Objects"},
         {"ZROBJ", 'C', 200, "Non-Overlayable Objects"},
         {"ZPRGS", 'C', 200, "External .Prg Files"},
         {"LINKER", 'C', 20, "Linker"},
         {"ZLINKFLAGS", 'M', 10, "Zlinkflags"},
         {"ZCLIPFLAGS", 'C', 100, "Clipper Flags"},
         {"ZCLIPRMAKE", 'C', 1, "Script Type"},
         {"ZEXENAME", 'C', 60, "Output Exe Name"},
     },
     {"upper(PROGRAM)"}},
    {"HELP", "Help", structchk::strict,
     {
         {"ID", 'C', 12, "Id"},
         {"HSCREEN", 'M', 10, "Hscreen"},
         {"FTYPE", 'C', 1, "Ftype"},
         {"FNAME", 'C', 10, "Fname"},
         {"PNAME", 'C', 8, "Pname"},
     },
     {}},
    {"MOPTS", "Menu Options Et Al", structchk::none,
     {
         {"FBKEYNUM", 'N', 1, "Fbkeynum"},
         {"FCFNAME", 'C', 8, "File Name"},
         {"PROGRAM", 'C', 8, "Program"},
         {"FPATH", 'C', 50, "Fpath"},
         {"FNOPACK", 'L', 1, "No Packing"},
         {"FHOTKEY", 'C', 4, "Fhotkey"},
         {"FILETYPE", 'C', 8, "File Type"},
         {"FCHAPTER", 'C', 10, "Chapter Number"},
         {"SEQUENCE", 'C', 5, "Sequence"},
         {"SOURCEFIL", 'C', 8, "Maint. Source File"},
         {"MENULEVEL", 'C', 8, "Menu Level"},
         {"FGPROC", 'C', 8, "Procedure"},
         {"MCONDITS", 'M', 10, "Mcondits"},
         {"FVAR", 'C', 30, "Procedure Title"},
         {"FSCRTYPE", 'C', 1, "Type"},
         {"AUTOEXEC", 'L', 1, "Autoexec"},
         {"FHSCREEN", 'M', 10, "Fhscreen"},
         {"FGENERATE", 'C', 1, "Fgenerate"},
         {"FHISTORY", 'M', 10, "Fhistory"},
         {"FGPROMPT", 'C', 80, "Help Message"},
         {"FACCEPT", 'C', 1, "Faccept"},
         {"FMULTIT", 'C', 1, "Fmultit"},
         {"FEDITTYPE", 'C', 1, "Fedittype"},
         {"WANTSCREEN", 'L', 1, "Screen Layout"},
         {"PSCREEN", 'M', 10, "Pscreen"},
         {"FBROWSET", 'C', 1, "Browse Window Type"},
         {"BSCREEN", 'M', 10, "Bscreen"},
         {"VSCREEN", 'M', 10, "Vscreen"},
         {"VBROWSET", 'C', 1, "Vbrowset"},
         {"BROWMSG", 'C', 80, "Standard Browse Message"},
         {"FPARENT", 'C', 1, "Fparent"},
         {"FCREATE", 'C', 1, "Fcreate"},
         {"DESTFILE", 'C', 8, "Maint Destination"},
         {"FDELETE", 'C', 1, "Delete From Source?"},
         {"FMHEADREC", 'N', 3, "Fmheadrec"},
         {"FTRACKPAGE", 'L', 1, "Track Pages?"},
         {"FMAXROW", 'N', 3, "Fmaxrow"},
         {"PAGELEN", 'N', 3, "Page Length"},
         {"FINOREP", 'L', 1, "In Another Rep?"},
         {"FOUTPUT", 'C', 60, "Foutput"},
         {"APIBROWSE", 'L', 1, "Apibrowse"},
         {"FISINDEX", 'C', 1, "Index Files?"},
         {"FEDITD", 'C', 3, "Feditd"},
     },
     {"upper(PROGRAM)+upper(FGPROC)", "upper(PROGRAM)+upper(MENULEVEL)", "upper(PROGRAM)+upper(FVAR)"}},
    {"SCRDEF", "Screen Definitions", structchk::strict,
     {
         {"FCFILE2", 'C', 8, "Validation File"},
         {"FCFIELD2", 'C', 10, "Validation Field"},
         {"FCANADD", 'C', 1, "Can Add?"},
         {"FMUSTBE", 'C', 1, "Must Exist?"},
         {"FCANTBE", 'L', 1, "Can't Exist"},
         {"FBROWSE", 'L', 1, "File Browse?"},
         {"FABROWSE", 'L', 1, "Fabrowse"},
         {"FGPROC", 'C', 8, "Procedure"},
         {"PROGRAM", 'C', 8, "Program"},
         {"FBDA", 'C', 2, "Execution Point"},
         {"FFLDNUM", 'N', 3, "Field #"},
         {"SCONDITS", 'M', 10, "Scondits"},
         {"FFIELDNAME", 'C', 10, "Field Name"},
         {"FVARHEAD", 'C', 30, "Field Title"},
         {"FVARTYPE", 'C', 1, "Type"},
         {"FRETTYPE", 'C', 1, "Frettype"},
         {"FUCODE", 'M', 10, "Fucode"},
         {"FHSCREEN", 'M', 10, "Fhscreen"},
         {"FGPROMPT", 'C', 80, "Help Message"},
         {"FCANEDIT", 'C', 1, "User Edit?"},
         {"FFORCEUP", 'C', 1, "Force Up?"},
         {"FVARLEN", 'C', 3, "Length"},
         {"FVARMASK", 'C', 50, "Picture Clause"},
         {"FINIT", 'C', 200, "Initialization"},
         {"FACTION", 'C', 1, "Action"},
         {"FERROR", 'C', 75, "Error Message"},
         {"FMIN", 'C', 15, "Minimum Value"},
         {"FMAX", 'C', 15, "Maximum Value"},
         {"FPROC", 'C', 8, "Fproc"},
         {"FSUBACCESS", 'C', 10, "Link Field"},
         {"FINFILE", 'C', 1, "In File?"},
         {"FINREPS", 'C', 1, "Reporting"},
         {"FINDEXES", 'C', 2, "Key Number"},
         {"FUNIQUE", 'C', 1, "Key Type"},
         {"FSELEKEY", 'L', 1, "Fselekey"},
         {"FREPFIELD", 'C', 1, "Match Field?"},
         {"FTRUE", 'L', 1, "Ftrue"},
         {"FMWIDE", 'N', 3, "Memo width"},
         {"SCREEN", 'M', 10, "Screen"},
         {"FMAXPROW", 'N', 3, "Fmaxprow"},
         {"FONEPAGE", 'L', 1, "Fonepage"},
         {"FVARDEC", 'C', 3, "Decimal"},
         {"FREPMASK", 'C', 50, "Report Picture"},
         {"FPOPPROC", 'C', 8, "PopUp Proc"},
         {"FINDEXNAME", 'C', 8, "Index Name"},
         {"FGROUP", 'N', 2, "Field Group"},
         {"SOURCEFLD", 'C', 10, "Source Field"},
         {"FRANGE", 'C', 2, "Selection Criterion"},
         {"FIGNORE", 'C', 1, "Fignore"},
     },
     {"upper(PROGRAM)+upper(FGPROC)+str(FFLDNUM,3)", "upper(PROGRAM)+upper(FGPROC)+upper(FFIELDNAME)"}},
    {"ZFREE2", "Fields", structchk::strict,
     {
         {"FIELD_NAME", 'C', 10, "Field Name"},
         {"FIELD_TYPE", 'C', 1, "Field Type"},
         {"FIELD_LEN", 'N', 3, "Field Len"},
         {"PHRASE", 'C', 170, "Phrase"},
         {"TITLE", 'C', 30, "Title"},
         {"PROGRAM", 'C', 8, "Program"},
         {"FILENAME", 'C', 8, "Filename"},
         {"FIELD_DEC", 'N', 3, "Field Dec"},
         {"PHRASEL", 'N', 3, "Phrasel"},
         {"FIELDEXP", 'C', 170, "Fieldexp"},
         {"FIELDMASK", 'C', 30, "Fieldmask"},
     },
     {"upper(PROGRAM)+upper(FILENAME)+upper(TITLE)"}},
    };
    // clang-format on
    return schema;
}

namespace {

// Describes the table of that name and adds it to the database.
TableSpecPtr addTable(S_DATABASE& database, std::string_view name) {
    // Stays null until a name matches, which is how an unknown name is told apart below.
    const GdzcTableDef* table = nullptr;
    // t must be a reference: the address kept in table then points into the static schema and
    // outlives the loop. There is no break, so a duplicate name would let the last entry win; the
    // five names are distinct.
    for (const GdzcTableDef& t : gdzcSchema())
        if (name == t.name) table = &t;
    // The callers below pass fixed names, so this is reached only when a name there and the schema
    // no longer agree. It throws before the database is touched, leaving no half-described table
    // behind.
    if (table == nullptr) throw std::logic_error("Zachary schema has no table " + std::string(name));

    // Always the NTX variant: the Zachary tool writes nothing else.
    TableSpecPtr spec = database.TABLESPEC(kx::Usual(""), kx::Usual(""), kx::Usual("DBFNTX"), &database);
    // The alias is the name by which the reader asks for a table, as in gdReaderServer(dict,
    // "MOPTS"), so renaming a schema entry means changing the reader as well.
    spec->ALIAS = table->name;
    spec->FILENAME = table->name;
    spec->NAME = table->caption;
    // All five tables start out ordinary. SOURCE2COMMON changes HELP to optional before it opens
    // the dictionary, because that table alone may be missing.
    spec->OPENMODE = openmode::ordinary;
    spec->FPREFIX = "";
    spec->PREVENTDUPLICATES = 0;
    spec->PRODUCTION = kx::Usual(0);
    // The level is chosen per table in the schema: none for APIPG and MOPTS, strict for HELP,
    // SCRDEF and ZFREE2.
    spec->STRUCTCHK = table->structchk;

    // The schema holds no decimals, so each row gets 0, and the one-character type becomes a
    // string: {"ZDELAY", 'N', 4, "Zdelay"} turns into {"ZDELAY", "N", 4, 0, "Zdelay"}. The rows
    // keep the order of the schema.
    Structure rows;
    rows.reserve(table->fields.size());
    for (const GddFieldDef& field : table->fields)
        rows.push_back(FieldRow{field.name, std::string(1, field.type), field.length, 0, field.caption});
    // The rows are handed over by move and must not be used after this line.
    spec->STRUCTASSIGN(std::move(rows));

    // Counts from 1, because it is raised before use. MOPTS with three keys gets MOPTS1, MOPTS2
    // and MOPTS3; HELP has no keys, so the loop does not run and it gets no index, which is why
    // the reader goes through it in record order.
    int position = 0;
    for (const char* key : table->orders) {
        // The number ties the name to the key's place in the schema. readMenus selects "SCRDEF1"
        // by name and needs the key with the field number behind it, so putting another key in
        // front would change the order of the menu items.
        const std::string file = std::string(table->name) + std::to_string(++position);
        // The key goes in twice, as a compiled block and as its text; both come from the same
        // string, so they cannot drift apart.
        spec->INDEXADD(spec->INDEXSPEC(kx::Usual(file), S_C2BLOCK(key), kx::Usual(key), false, 0, false,
                                       kx::Usual(file), nullptr, kx::Usual("")));
    }
    // GDZCDATABASE drops this pointer. The table is reached later through the database, as
    // SOURCE2COMMON does with TABLEGET for HELP.
    return spec;
}

}  // namespace

TableSpecPtr APIPGTABLE(S_DATABASE& oDB) { return addTable(oDB, "APIPG"); }
// The one function whose name differs from its table: the alias to ask for is "HELP", without the
// prefix.
TableSpecPtr ZCHELPTABLE(S_DATABASE& oDB) { return addTable(oDB, "HELP"); }
TableSpecPtr MOPTSTABLE(S_DATABASE& oDB) { return addTable(oDB, "MOPTS"); }
TableSpecPtr SCRDEFTABLE(S_DATABASE& oDB) { return addTable(oDB, "SCRDEF"); }
TableSpecPtr ZFREE2TABLE(S_DATABASE& oDB) { return addTable(oDB, "ZFREE2"); }

// Each call builds a new database with its own table descriptions. Sources must not share one,
// since SOURCE2COMMON changes the file name and open mode of HELP and closes the database at the
// end.
std::shared_ptr<S_DATABASE> GDZCDATABASE() {
    auto database = std::make_shared<S_DATABASE>();
    database->NAME = "ZACHARY";
    database->DESCRIPTION = "Zachary DD Database";
    // Set for the database as a whole; addTable names the same driver again for each table, so a
    // change of driver has to be made in both places.
    database->DRIVER(kx::Usual("DBFNTX"));
    // The tables have to be added before INITRELATIONS, which can give a tree only to tables the
    // database already holds.
    APIPGTABLE(*database);
    ZCHELPTABLE(*database);
    MOPTSTABLE(*database);
    SCRDEFTABLE(*database);
    ZFREE2TABLE(*database);
    // No relations: this only gives each table its empty tree.
    database->INITRELATIONS();
    return database;
}

}  // namespace korvex
