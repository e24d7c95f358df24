// The settings store of S_ESET: the built-in table and the user list.
#include "dbclass/s_eset.h"

#include "platform/value/clipper.h"

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace korvex {

namespace {

struct Entry {
    std::string name;
    kx::Usual value;
    bool hasOnSet = false;               // element 3 present
    kx::Usual onSet;                     // element 3: evaluated when it is a block
    std::optional<std::string> allowed;  // element 4: extra type letters
};

// One row of the built-in table: name, default, element 3 present, element 4.
struct Row {
    std::string_view name;
    kx::Usual value;
    bool hasOnSet;
    std::optional<std::string_view> allowed;
};

// The stored text the default of P_ENCRYPTKEY is made from. A key does not
// belong in the program: it comes from the environment (KORVEX_ENCRYPTKEY)
// when the table is built, and is empty when none is set.
std::string encryptKeyText() {
    const char* text = std::getenv("KORVEX_ENCRYPTKEY");
    // An unset variable yields a null pointer, which must not reach the string constructor.
    return text ? std::string(text) : std::string();
}

// Box frame of P_FRAME in the DOS code page: double lines.
constexpr std::string_view kDoubleFrame = "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA";

// A row's place is its setting number: P_ALT_C is 1, P_RAMDRIVE 2, P_FRAME 3. Inserting or moving
// a row renumbers those after it for callers that use numbers. The default also fixes the type a
// setting accepts, which is why empty dates and texts stand here; a NIL default accepts a first
// value of any type.
std::vector<Row> builtinRows() {
    using kx::Usual;
    return {
        {"P_ALT_C", Usual(true), true, {}},
        {"P_RAMDRIVE", Usual(""), false, {}},
        {"P_FRAME", Usual(kDoubleFrame), false, {}},
        {"P_QBE", Usual(false), false, {}},
        {"P_CLRMODE", Usual("COLOR"), false, {}},
        {"P_COMPANY", Usual(""), false, {}},
        {"P_HLPDSKNAME", Usual(""), false, {}},
        {"P_HLPDSKTEL", Usual(""), false, {}},
        {"P_EDITHELP", Usual(false), false, {}},
        {"P_TONEDONE", Usual(true), false, {}},
        {"P_TONEERROR", Usual(true), false, {}},
        {"P_CONFIRM", Usual("OFF"), true, {}},
        {"P_INSERT", Usual("OFF"), false, {}},
        {"P_UPPER", Usual(false), false, {}},
        {"P_TBREARRANGE", Usual(false), false, {}},
        {"P_MENUPREFIX", Usual(""), false, {}},
        {"P_ENCRYPTKEY", Usual(kx::Upper(encryptKeyText())), false, {}},
        {"P_BKUPDRIVE", Usual("A:"), false, {}},
        {"P_BKUPSIZE", Usual(1457664), false, {}},
        {"P_BKUPDATE", Usual(kx::Date()), false, {}},
        {"P_COLOR", Usual("W/B,N/W,N,N,W/B"), true, {}},
        {"P_COLERROR", Usual("W+/R"), false, {}},
        {"P_COLMESSAGE", Usual("W+/B"), false, {}},
        {"P_COLYESNO", Usual("N/W"), false, {}},
        {"P_COLSTATUS", Usual("N/W"), false, {}},
        {"P_COLTITLE", Usual("W+/B"), false, {}},
        {"P_COLLKUP", Usual("N/BG"), false, {}},
        {"P_COLHELP", Usual("N/W"), false, {}},
        {"P_SYSTEMNAME", Usual("KORVEX"), false, {}},
        {"P_SYSVERSION", Usual("1.0"), false, {}},
        {"P_SCRLHS", Usual(0), false, {}},
        {"P_SCRRHS", Usual(79), false, {}},
        {"P_SCRCHR", Usual(" "), false, {}},
        {"P_VIEWOBJECT", Usual(), false, {}},
        {"P_FORMOBJECT", Usual(), false, {}},
        {"P_MENUOBJECT", Usual(), false, {}},
        {"P_BROWSEBOX", Usual(true), false, {}},
        {"P_BROWSETIMEOUT", Usual(0), false, {}},
        {"P_FORMREBUILDLIST", Usual(false), false, {}},
        {"P_CRASHSTATUS", Usual(0), false, {}},
        {"P_CRASHIGNORED", Usual(0), false, {}},
        {"P_CRASHTOT", Usual(0), false, {}},
        {"P_PASSWORDDAYS", Usual(0), false, {}},
        {"P_PRNNAME", Usual("LPT1"), false, {}},
        {"P_PRNDEVICE", Usual("LPT1"), false, {}},
        {"P_PRN2FILE", Usual(false), false, {}},
        {"P_DBEXCLUSIVE", Usual("ON"), true, {}},
        {"P_DBLOCKLONG", Usual(0), false, {}},
        {"P_DBLOCKSHORT", Usual(5), false, {}},
        {"P_DBRECYCLE", Usual(false), false, {}},
        {"P_NOTATION", Usual("AMERICAN"), false, {}},
        {"P_NTXBAR", Usual(true), false, {}},
        {"P_READBASEDATE", Usual(kx::Date()), false, {}},
        {"P_READTIMEOUT", Usual(0), false, {}},
        {"P_READCTRLWEND", Usual(true), false, {}},
        {"P_READSAVE", Usual(false), false, {}},
        {"P_READCARRYKEY", Usual(false), false, {}},
        {"P_READCURSOR", Usual(0), true, "BNU"},
        {"P_READENTEREXIT", Usual(true), false, {}},
        {"P_GETSUBSCRIPT", Usual(false), false, {}},
        {"P_VIEW", Usual(true), false, {}},
        {"P_ADD", Usual(true), false, {}},
        {"P_EDIT", Usual(true), false, {}},
        {"P_DELETE", Usual(true), false, {}},
        {"P_BTSKMODE", Usual(0), false, {}},
        {"P_EDITRECORD", Usual(true), false, {}},
        {"P_PASSCHRS", Usual("*"), false, {}},
        {"P_ACCESS", Usual(0), false, {}},
        {"P_FIELDIVARS", Usual(false), false, {}},
        {"P_MENUCTRL", Usual(0), false, {}},
        {"P_DD", Usual(), false, {}},
        {"P_DBSTRUCTCHK", Usual(0), false, {}},
        {"P_NTXBARBLOCK", Usual(), false, {}},
        {"P_PROGWINKILL", Usual(true), false, {}},
        {"P_PASSWORDVALID", Usual(0), false, {}},
        {"P_RPTUNDERLINE", Usual("-"), false, {}},
        {"P_BRHITTOP", Usual(), false, {}},
        {"P_BRHITBOTTOM", Usual(), false, {}},
    };
}

struct Store {
    // Recursive: an on-set block may itself read or change settings.
    std::recursive_mutex mutex;
    std::vector<Entry> builtin;  // empty until built
    std::vector<Entry> user;
};

// The store is constructed on the first call, so it is ready even for code that runs during static
// initialization.
Store& store() {
    static Store s;
    return s;
}

// Only the built-in table is replaced; user settings stay. The on-set value of each entry starts
// as NIL, even where the row sets the flag.
void buildTable(Store& s) {
    s.builtin.clear();
    for (const Row& row : builtinRows()) {
        Entry e;
        e.name = std::string(row.name);
        e.value = row.value;
        e.hasOnSet = row.hasOnSet;
        if (row.allowed) e.allowed = std::string(*row.allowed);
        s.builtin.push_back(std::move(e));
    }
}

void ensureTable(Store& s) {
    if (s.builtin.empty()) buildTable(s);
}

// The first three acceptance rules, shared by built-in and user settings.
bool typeSuits(const kx::Usual& old, const kx::Usual& value) {
    // The setting P_DBLOCKSHORT, a number, takes 0 but refuses the text "5". NIL is accepted by
    // any setting, and one that holds NIL then accepts any type.
    return value.typeLetter() == old.typeLetter() || value.isNil() || old.isNil();
}

// Stores an accepted value and evaluates the entry's on-set block with it.
void accept(Entry& e, const kx::Usual& value) {
    // The value is stored before the block runs, so a block that reads the setting back finds the
    // new value.
    e.value = value;
    // The flag alone evaluates nothing; there must also be a block.
    if (e.hasOnSet && e.onSet.isCodeblock()) {
        const kx::Usual arg[] = {e.value};
        e.onSet.codeblock()->eval(arg);
    }
}

// Position 1..78 of a number, or 0 when it is outside the table (fractions
// count by their whole part, as an array subscript does).
int position(const kx::Usual& number, const Store& s) {
    if (!number.isNumber() || std::isnan(number.num())) return 0;
    const double n = std::trunc(number.num());
    // The range is tested on the double before the conversion, so a huge number cannot overflow
    // the int. For example, 2.9 gives 2, while 0.5 and -1 give 0.
    return n >= 1 && n <= double(s.builtin.size()) ? int(n) : 0;
}

// A null value pointer means a plain read, while a pointer to NIL offers NIL as the new value. The
// old value is the answer whether the offer was taken or refused, so a caller can keep it to
// restore later.
kx::Usual readAndOffer(const kx::Usual& setting, const kx::Usual* value, const kx::Usual& onSet) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    ensureTable(s);
    if (setting.isNumber()) {
        const int n = position(setting, s);
        if (n == 0) return {};
        Entry& e = s.builtin[std::size_t(n - 1)];
        // This must be a copy, because accept overwrites the entry and its block may change it
        // again.
        const kx::Usual old = e.value;
        if (value) {
            // The extra letters widen the type rule for single settings: P_READCURSOR holds a
            // number but, through "BNU", also takes a value of type letter B.
            const bool allowed = e.allowed && e.allowed->find(value->typeLetter()) != std::string::npos;
            if (typeSuits(old, *value) || allowed) accept(e, *value);
        }
        return old;
    }
    if (setting.isText()) {
        // A text is looked up among the user settings only. The name of a built-in setting must go
        // through S_ESETC2N first to reach the table. Case is ignored, but blanks count.
        const std::string name = kx::Upper(setting.text());
        for (Entry& e : s.user) {
            if (e.name != name) continue;
            const kx::Usual old = e.value;
            // An on-set block passed for a setting that already exists is not looked at; the one
            // stored when it was created stays in force.
            if (value && typeSuits(old, *value)) accept(e, *value);
            return old;
        }
        // The first value other than NIL creates the setting, whatever its type. The block is
        // stored but not evaluated for this first value, and the answer is NIL because there was
        // no earlier one. Reading an unknown name creates nothing.
        if (value && !value->isNil()) {
            Entry e;
            e.name = name;
            e.value = *value;
            e.hasOnSet = true;
            e.onSet = onSet;
            s.user.push_back(std::move(e));
        }
        return {};
    }
    return {};
}

}  // namespace

kx::Usual S_ESET(const kx::Usual& setting) { return readAndOffer(setting, nullptr, kx::Usual()); }

kx::Usual S_ESET(const kx::Usual& setting, const kx::Usual& value, const kx::Usual& onSet) {
    return readAndOffer(setting, &value, onSet);
}

// Rebuilding is unconditional, so changed built-in settings return to their defaults, and the
// environment is read again for P_ENCRYPTKEY.
void S_ESETINIT() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    buildTable(s);
}

int S_ESETC2N(const kx::Usual& name) {
    if (!name.isText()) return 0;
    Store& s = store();
    std::lock_guard lock(s.mutex);
    ensureTable(s);
    // Trailing blanks are dropped, so a name from a padded field matches; leading blanks are kept
    // and prevent a match.
    const std::string wanted = kx::Upper(kx::RTrim(name.text()));
    for (std::size_t i = 0; i < s.builtin.size(); ++i)
        if (s.builtin[i].name == wanted) return int(i + 1);
    return 0;
}

std::string S_ESETN2C(const kx::Usual& number) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    ensureTable(s);
    // A number outside the table, or a value that is no number, gives an empty name.
    const int n = position(number, s);
    return n == 0 ? std::string() : s.builtin[std::size_t(n - 1)].name;
}

}  // namespace korvex
