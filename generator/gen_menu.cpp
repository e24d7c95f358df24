// WRITEALLMENUS, WRITEONEMENU and the walks over a menu's items.
#include "generator/gen_menu.h"

#include "frame/services/delim.h"
#include "frame/services/modlist.h"
#include "frame/services/output.h"
#include "frame/services/yield.h"
#include "generator/gen_common.h"
#include "platform/value/clipper.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace korvex {
namespace {

const std::string TAB = "\t";

// One DDMITEMS row as the walks see it.
struct MENUITEM {
    std::string ITEM;     // MENUITEMNAME of the prompt, or the name its method was given
    std::string PROMPT;   // MI_PROMPT, trimmed
    std::string SUBMENU;  // MI_MENU_ID as stored; empty (blanks) for a plain item
    std::string BLOCK;    // MI_BLOCK without leading and trailing blanks
    std::string PREFIX;   // the prefix of the item's level
    int DEPTH = 1;        // 1 for the root menu's items
    int POSITION = 0;     // the place among its menu's items, from 0
    long RECORD = 0;      // its DDMITEMS record

    bool HASSUBMENU() const { return !kx::RTrim(SUBMENU).empty(); }
    std::string ID() const { return "IDM_" + PREFIX + "_" + ITEM + "_ID"; }
    std::string INDENT() const { return kx::Replicate(TAB, DEPTH); }
};

// The plain items whose method bears another name than the item's own,
// by DDMITEMS record.
using MENURENAMES = std::map<long, std::string>;

// What a walk does at each item: a plain item, and an item with a sub-menu
// before and after its sub-menu's items are visited. An item whose
// sub-menu leads back to a menu being walked is also told to CYCLE first;
// its sub-menu is then not descended into, so it stands as an empty
// pop-up.
struct MENUVISITOR {
    virtual ~MENUVISITOR() = default;
    virtual void PLAIN(const MENUITEM&) {}
    virtual void OPEN(const MENUITEM&) {}
    virtual void CLOSE(const MENUITEM&) {}
    virtual void CYCLE(const MENUITEM&) {}
};

// Visits the items of a menu in DDMITEM2 order (MI_ORDER), depth first.
// The record the server stood on is put back before it returns, so that
// the walk one level up carries on with its next item. `chain` holds the
// menus being walked, the root first.
void WALKMENUITEMS(S_DBSERVER& items, const std::string& prefix, const std::string& menuId, int depth,
                   std::vector<std::string>& chain, const MENURENAMES& renames, MENUVISITOR& visitor) {
    const long record = items.server().recNo();
    chain.push_back(menuId);
    items.server().seek(kx::Usual(menuId));
    int position = 0;
    while (!items.server().eof() && GDTEXT(items, "MENU_ID") == menuId) {
        MENUITEM item;
        item.ITEM = MENUITEMNAME(GDTEXT(items, "MI_PROMPT"));
        item.PROMPT = GDTRIM(items, "MI_PROMPT");
        item.SUBMENU = GDTEXT(items, "MI_MENU_ID");
        item.BLOCK = kx::AllTrim(GDTEXT(items, "MI_BLOCK"));
        item.PREFIX = prefix;
        item.DEPTH = depth;
        item.POSITION = position++;
        item.RECORD = items.server().recNo();
        if (!item.HASSUBMENU()) {
            if (const auto renamed = renames.find(item.RECORD); renamed != renames.end()) item.ITEM = renamed->second;
            visitor.PLAIN(item);
        } else {
            const bool cycle = std::find(chain.begin(), chain.end(), item.SUBMENU) != chain.end();
            if (cycle) visitor.CYCLE(item);
            visitor.OPEN(item);
            if (!cycle)
                WALKMENUITEMS(items, prefix + "_" + item.ITEM, item.SUBMENU, depth + 1, chain, renames, visitor);
            visitor.CLOSE(item);
        }
        items.server().skip();
    }
    chain.pop_back();
    items.server().goTo(record);
}

void WALK(S_DBSERVER& items, const std::string& prefix, const std::string& menuId, const MENURENAMES& renames,
          MENUVISITOR& visitor) {
    std::vector<std::string> chain;
    WALKMENUITEMS(items, prefix, menuId, 1, chain, renames, visitor);
}

// The MENU_NAME of a DDMENUS row by its MENU_ID (DDMENUS1 order), trimmed;
// the server stays on its record.
std::string MENUNAMEOF(S_DBSERVER& menus, const std::string& menuId) {
    const long record = menus.server().recNo();
    const std::string name = menus.server().seek(kx::Usual(menuId)) ? GDTRIM(menus, "MENU_NAME") : kx::AllTrim(menuId);
    menus.server().goTo(record);
    return name;
}

// Goes once through the menu before it is written: a plain item whose
// name a shell window method of the run already bears gets a name of its
// own for its method (the name, "_" and the first number from 2 on that
// makes it new), so that its action is kept and its menu entry calls it;
// an item that would open again a menu it lies within becomes an empty
// pop-up. Each is reported. Answers the new names.
MENURENAMES PLANMENU(S_DBSERVER& menus, S_DBSERVER& items, const std::string& M, const std::string& menuId,
                     MENUMETHODS& methods) {
    struct : MENUVISITOR {
        S_DBSERVER* menus = nullptr;
        const std::string* M = nullptr;
        MENUMETHODS* methods = nullptr;
        MENURENAMES renames;
        void PLAIN(const MENUITEM& item) override {
            if (methods->insert(kx::Upper(item.ITEM)).second) return;
            int n = 2;
            std::string name = item.ITEM + "_2";
            while (!methods->insert(kx::Upper(name)).second) name = item.ITEM + "_" + std::to_string(++n);
            renames[item.RECORD] = name;
            INFOREPORT(item.ITEM + " (in " + *M + ") - menu item of the same name as an earlier one: its action is " +
                       "written as method " + name);
        }
        void CYCLE(const MENUITEM& item) override {
            INFOREPORT(item.ITEM + " (in " + *M + ") - opens menu " + MENUNAMEOF(*menus, item.SUBMENU) +
                       " again, a menu the item lies within: written as an empty pop-up");
        }
    } visitor;
    visitor.menus = &menus;
    visitor.M = &M;
    visitor.methods = &methods;
    WALK(items, "", menuId, {}, visitor);
    return std::move(visitor.renames);
}

// Identifiers: the item's own, then at once those of its sub-menu.
void WRITEMENUITEMSDEFINES(const GENFILE& out, S_DBSERVER& items, const std::string& prefix,
                           const std::string& menuId, const MENURENAMES& renames, int& counter) {
    struct : MENUVISITOR {
        const GENFILE* out = nullptr;
        int* counter = nullptr;
        void PLAIN(const MENUITEM& item) override {
            out->line("Define " + item.ID() + " := " + ASTEXT(*counter, 5));
            ++*counter;
        }
        void OPEN(const MENUITEM& item) override { PLAIN(item); }
    } visitor;
    visitor.out = &out;
    visitor.counter = &counter;
    WALK(items, prefix, menuId, renames, visitor);
}

// The resource script: a pop-up block per sub-menu, a MENUITEM line per
// plain item, indented by depth.
void WRITEMENUITEMSRSC(const GENFILE& out, S_DBSERVER& items, const std::string& prefix, const std::string& menuId,
                       const MENURENAMES& renames) {
    struct : MENUVISITOR {
        const GENFILE* out = nullptr;
        void PLAIN(const MENUITEM& item) override {
            out->line(item.INDENT() + "MENUITEM " + DELIM(item.PROMPT) + ", " + item.ID());
        }
        void OPEN(const MENUITEM& item) override {
            // The pop-up's text is made of the prompt: a quote in it takes
            // the literal quoting.
            out->line(item.INDENT() + "POPUP " + DELIM(item.ITEM));
            out->line(item.INDENT() + "BEGIN");
        }
        void CLOSE(const MENUITEM& item) override { out->line(item.INDENT() + "END"); }
    } visitor;
    visitor.out = &out;
    WALK(items, prefix, menuId, renames, visitor);
}

// Every item with its hyperlabel; the root menu's items also with their
// place in the menu bar.
void WRITEMENUITEMSREGISTERS(const GENFILE& out, S_DBSERVER& items, const std::string& prefix,
                             const std::string& menuId, const MENURENAMES& renames) {
    struct : MENUVISITOR {
        const GENFILE* out = nullptr;
        void PLAIN(const MENUITEM& item) override {
            out->line(TAB + "self:RegisterItem(" + item.ID() + ",;");
            out->line(TAB + TAB + "HyperLabel{#" + item.ITEM + "," + TAB + DELIM(item.PROMPT) + "," + TAB + "," + TAB +
                      ",}" + (item.DEPTH == 1 ? ",self:Handle(), " + std::to_string(item.POSITION) : "") + ")");
        }
        void OPEN(const MENUITEM& item) override { PLAIN(item); }
    } visitor;
    visitor.out = &out;
    WALK(items, prefix, menuId, renames, visitor);
}

// One shell window method per plain item, its action as the body.
void WRITEMENUITEMSSHELLMETHODS(const GENFILE& out, S_DBSERVER& items, const std::string& menuId,
                                const MENURENAMES& renames) {
    struct : MENUVISITOR {
        const GENFILE* out = nullptr;
        void PLAIN(const MENUITEM& item) override {
            out->line("METHOD " + item.ITEM + " CLASS StandardShellWindow");
            if (item.BLOCK.empty()) return;
            out->line(kx::Left(item.BLOCK, 2) == "{|" ? "eval(" + item.BLOCK + ")" : item.BLOCK);
        }
    } visitor;
    visitor.out = &out;
    WALK(items, "", menuId, renames, visitor);
}

}  // namespace

int& MENUITEMIDCOUNTER() {
    static int counter = 1000;
    return counter;
}

std::string MENUNAME(const std::string& menuName) { return kx::StrTran(menuName, " ", "") + "_MENU"; }

std::string MENUITEMNAME(const std::string& prompt) {
    return kx::StrTran(kx::StrTran(kx::AllTrim(prompt), " ", "_"), "&", "");
}

void WRITEALLMENUS(kx::gui::Window& owner, const std::string& output, S_DBSERVER& menus, S_DBSERVER& items,
                   S_DBSERVER& tables) {
    int moduleNumber = 1;
    PROGRESS2("Writing menus...");

    // The roots: every menu that no item opens as its sub-menu.
    std::vector<std::string> roots;
    for (menus.server().goTop(); !menus.server().eof(); menus.server().skip()) roots.push_back(GDTEXT(menus, "MENU_ID"));
    for (items.server().goTop(); !items.server().eof(); items.server().skip()) {
        const std::string submenu = GDTEXT(items, "MI_MENU_ID");
        if (kx::RTrim(submenu).empty()) continue;
        roots.erase(std::remove(roots.begin(), roots.end(), submenu), roots.end());
    }

    items.SETORDER(kx::Usual("DDMITEM2"));
    MENUMETHODS methods;
    for (const std::string& id : roots) {
        YIELD(reinterpret_cast<std::intptr_t>(&owner));
        menus.server().seek(kx::Usual(id));
        PROGRESS2("Writing menu " + GDTRIM(menus, "MENU_NAME") + "...");
        WRITEONEMENU(output, menus, items, tables, moduleNumber++, methods);
    }
}

void WRITEONEMENU(const std::string& output, S_DBSERVER& menus, S_DBSERVER& items, S_DBSERVER& /*tables*/,
                  int moduleNumber, MENUMETHODS& methods) {
    const std::string M = MENUNAME(GDTEXT(menus, "MENU_NAME"));
    const std::string menuId = GDTEXT(menus, "MENU_ID");
    const std::string fileName = output + "MENU" + ASTEXT(moduleNumber, 5) + ".PRG";

    const GENFILE out(fileName);
    INFOREPORT(M + " menu has been written to " + fileName);
    MODLISTADD(fileName, M + " Menu");
    const MENURENAMES renames = PLANMENU(menus, items, M, menuId, methods);

    out.line("Define IDA_" + M + " := " + DELIM(M));
    out.line("Define IDM_" + M + " := " + DELIM(M));
    WRITEMENUITEMSDEFINES(out, items, M, menuId, renames, MENUITEMIDCOUNTER());

    out.line("RESOURCE IDM_" + M + " MENU");
    out.line("Begin");
    WRITEMENUITEMSRSC(out, items, M, menuId, renames);
    out.line("End");

    out.line("CLASS " + M + " INHERIT Menu");
    out.line("METHOD Init(oOwner) CLASS " + M);
    out.line(TAB + "super:Init(ResourceID{IDM_" + M + "})");
    WRITEMENUITEMSREGISTERS(out, items, M, menuId, renames);

    WRITEMENUITEMSSHELLMETHODS(out, items, menuId, renames);
    out.CLOSE();
}

}  // namespace korvex
