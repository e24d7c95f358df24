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

const std::string kTab = "\t";

// One DDMITEMS row as the walks see it.
struct MenuItem {
    std::string item;     // MENUITEMNAME of the prompt, or the name its method was given
    std::string prompt;   // MI_PROMPT, trimmed
    std::string submenu;  // MI_MENU_ID as stored; empty (blanks) for a plain item
    std::string block;    // MI_BLOCK without leading and trailing blanks
    std::string prefix;   // the prefix of the item's level
    int depth = 1;        // 1 for the root menu's items
    int position = 0;     // the place among its menu's items, from 0
    long record = 0;      // its DDMITEMS record

    bool hasSubmenu() const { return !kx::RTrim(submenu).empty(); }
    std::string ID() const { return "IDM_" + prefix + "_" + item + "_ID"; }
    std::string indent() const { return kx::Replicate(kTab, depth); }
};

// The plain items whose method bears another name than the item's own,
// by DDMITEMS record.
using MenuRenames = std::map<long, std::string>;

// What a walk does at each item: a plain item, and an item with a sub-menu
// before and after its sub-menu's items are visited. An item whose
// sub-menu leads back to a menu being walked is also told to cycle first;
// its sub-menu is then not descended into, so it stands as an empty
// pop-up.
struct MenuVisitor {
    virtual ~MenuVisitor() = default;
    virtual void plain(const MenuItem&) {}
    virtual void open(const MenuItem&) {}
    virtual void CLOSE(const MenuItem&) {}
    virtual void cycle(const MenuItem&) {}
};

// Visits the items of a menu in DDMITEM2 order (MI_ORDER), depth first.
// The record the server stood on is put back before it returns, so that
// the walk one level up carries on with its next item. `chain` holds the
// menus being walked, the root first.
void walkMenuItems(S_DBSERVER& items, const std::string& prefix, const std::string& menuId, int depth,
                   std::vector<std::string>& chain, const MenuRenames& renames, MenuVisitor& visitor) {
    const long record = items.server().recNo();
    chain.push_back(menuId);
    items.server().seek(kx::Usual(menuId));
    int position = 0;
    while (!items.server().eof() && gdText(items, "MENU_ID") == menuId) {
        MenuItem item;
        item.item = MENUITEMNAME(gdText(items, "MI_PROMPT"));
        item.prompt = gdTrim(items, "MI_PROMPT");
        item.submenu = gdText(items, "MI_MENU_ID");
        item.block = kx::AllTrim(gdText(items, "MI_BLOCK"));
        item.prefix = prefix;
        item.depth = depth;
        item.position = position++;
        item.record = items.server().recNo();
        if (!item.hasSubmenu()) {
            if (const auto renamed = renames.find(item.record); renamed != renames.end()) item.item = renamed->second;
            visitor.plain(item);
        } else {
            const bool cycle = std::find(chain.begin(), chain.end(), item.submenu) != chain.end();
            if (cycle) visitor.cycle(item);
            visitor.open(item);
            if (!cycle)
                walkMenuItems(items, prefix + "_" + item.item, item.submenu, depth + 1, chain, renames, visitor);
            visitor.CLOSE(item);
        }
        items.server().skip();
    }
    chain.pop_back();
    items.server().goTo(record);
}

void walk(S_DBSERVER& items, const std::string& prefix, const std::string& menuId, const MenuRenames& renames,
          MenuVisitor& visitor) {
    std::vector<std::string> chain;
    walkMenuItems(items, prefix, menuId, 1, chain, renames, visitor);
}

// The MENU_NAME of a DDMENUS row by its MENU_ID (DDMENUS1 order), trimmed;
// the server stays on its record.
std::string menuNameOf(S_DBSERVER& menus, const std::string& menuId) {
    const long record = menus.server().recNo();
    const std::string name = menus.server().seek(kx::Usual(menuId)) ? gdTrim(menus, "MENU_NAME") : kx::AllTrim(menuId);
    menus.server().goTo(record);
    return name;
}

// Goes once through the menu before it is written: a plain item whose
// name a shell window method of the run already bears gets a name of its
// own for its method (the name, "_" and the first number from 2 on that
// makes it new), so that its action is kept and its menu entry calls it;
// an item that would open again a menu it lies within becomes an empty
// pop-up. Each is reported. Answers the new names.
MenuRenames planMenu(S_DBSERVER& menus, S_DBSERVER& items, const std::string& M, const std::string& menuId,
                     MenuMethods& methods) {
    struct : MenuVisitor {
        S_DBSERVER* menus = nullptr;
        const std::string* M = nullptr;
        MenuMethods* methods = nullptr;
        MenuRenames renames;
        void plain(const MenuItem& item) override {
            if (methods->insert(kx::Upper(item.item)).second) return;
            int n = 2;
            std::string name = item.item + "_2";
            while (!methods->insert(kx::Upper(name)).second) name = item.item + "_" + std::to_string(++n);
            renames[item.record] = name;
            INFOREPORT(item.item + " (in " + *M + ") - menu item of the same name as an earlier one: its action is " +
                       "written as method " + name);
        }
        void cycle(const MenuItem& item) override {
            INFOREPORT(item.item + " (in " + *M + ") - opens menu " + menuNameOf(*menus, item.submenu) +
                       " again, a menu the item lies within: written as an empty pop-up");
        }
    } visitor;
    visitor.menus = &menus;
    visitor.M = &M;
    visitor.methods = &methods;
    walk(items, "", menuId, {}, visitor);
    return std::move(visitor.renames);
}

// Identifiers: the item's own, then at once those of its sub-menu.
void WRITEMENUITEMSDEFINES(const GenFile& out, S_DBSERVER& items, const std::string& prefix, const std::string& menuId,
                           const MenuRenames& renames, int& counter) {
    struct : MenuVisitor {
        const GenFile* out = nullptr;
        int* counter = nullptr;
        void plain(const MenuItem& item) override {
            out->line("Define " + item.ID() + " := " + asText(*counter, 5));
            ++*counter;
        }
        void open(const MenuItem& item) override { plain(item); }
    } visitor;
    visitor.out = &out;
    visitor.counter = &counter;
    walk(items, prefix, menuId, renames, visitor);
}

// The resource script: a pop-up block per sub-menu, a MenuItem line per
// plain item, indented by depth.
void WRITEMENUITEMSRSC(const GenFile& out, S_DBSERVER& items, const std::string& prefix, const std::string& menuId,
                       const MenuRenames& renames) {
    struct : MenuVisitor {
        const GenFile* out = nullptr;
        void plain(const MenuItem& item) override {
            out->line(item.indent() + "MENUITEM " + DELIM(item.prompt) + ", " + item.ID());
        }
        void open(const MenuItem& item) override {
            // The pop-up's text is made of the prompt: a quote in it takes
            // the literal quoting.
            out->line(item.indent() + "POPUP " + DELIM(item.item));
            out->line(item.indent() + "BEGIN");
        }
        void CLOSE(const MenuItem& item) override { out->line(item.indent() + "END"); }
    } visitor;
    visitor.out = &out;
    walk(items, prefix, menuId, renames, visitor);
}

// Every item with its hyperlabel; the root menu's items also with their
// place in the menu bar.
void WRITEMENUITEMSREGISTERS(const GenFile& out, S_DBSERVER& items, const std::string& prefix,
                             const std::string& menuId, const MenuRenames& renames) {
    struct : MenuVisitor {
        const GenFile* out = nullptr;
        void plain(const MenuItem& item) override {
            out->line(kTab + "self:RegisterItem(" + item.ID() + ",;");
            out->line(kTab + kTab + "HyperLabel{#" + item.item + "," + kTab + DELIM(item.prompt) + "," + kTab + "," +
                      kTab + ",}" + (item.depth == 1 ? ",self:Handle(), " + std::to_string(item.position) : "") + ")");
        }
        void open(const MenuItem& item) override { plain(item); }
    } visitor;
    visitor.out = &out;
    walk(items, prefix, menuId, renames, visitor);
}

// One shell window method per plain item, its action as the body.
void WRITEMENUITEMSSHELLMETHODS(const GenFile& out, S_DBSERVER& items, const std::string& menuId,
                                const MenuRenames& renames) {
    struct : MenuVisitor {
        const GenFile* out = nullptr;
        void plain(const MenuItem& item) override {
            out->line("METHOD " + item.item + " CLASS StandardShellWindow");
            if (item.block.empty()) return;
            out->line(kx::Left(item.block, 2) == "{|" ? "eval(" + item.block + ")" : item.block);
        }
    } visitor;
    visitor.out = &out;
    walk(items, "", menuId, renames, visitor);
}

}  // namespace

int& menuItemIdCounter() {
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
    for (menus.server().goTop(); !menus.server().eof(); menus.server().skip())
        roots.push_back(gdText(menus, "MENU_ID"));
    for (items.server().goTop(); !items.server().eof(); items.server().skip()) {
        const std::string submenu = gdText(items, "MI_MENU_ID");
        if (kx::RTrim(submenu).empty()) continue;
        roots.erase(std::remove(roots.begin(), roots.end(), submenu), roots.end());
    }

    items.SETORDER(kx::Usual("DDMITEM2"));
    MenuMethods methods;
    for (const std::string& id : roots) {
        YIELD(reinterpret_cast<std::intptr_t>(&owner));
        menus.server().seek(kx::Usual(id));
        PROGRESS2("Writing menu " + gdTrim(menus, "MENU_NAME") + "...");
        WRITEONEMENU(output, menus, items, tables, moduleNumber++, methods);
    }
}

void WRITEONEMENU(const std::string& output, S_DBSERVER& menus, S_DBSERVER& items, S_DBSERVER& /*tables*/,
                  int moduleNumber, MenuMethods& methods) {
    const std::string M = MENUNAME(gdText(menus, "MENU_NAME"));
    const std::string menuId = gdText(menus, "MENU_ID");
    const std::string fileName = output + "MENU" + asText(moduleNumber, 5) + ".PRG";

    const GenFile out(fileName);
    INFOREPORT(M + " menu has been written to " + fileName);
    MODLISTADD(fileName, M + " Menu");
    const MenuRenames renames = planMenu(menus, items, M, menuId, methods);

    out.line("Define IDA_" + M + " := " + DELIM(M));
    out.line("Define IDM_" + M + " := " + DELIM(M));
    WRITEMENUITEMSDEFINES(out, items, M, menuId, renames, menuItemIdCounter());

    out.line("RESOURCE IDM_" + M + " MENU");
    out.line("Begin");
    WRITEMENUITEMSRSC(out, items, M, menuId, renames);
    out.line("End");

    out.line("CLASS " + M + " INHERIT Menu");
    out.line("METHOD Init(oOwner) CLASS " + M);
    out.line(kTab + "super:Init(ResourceID{IDM_" + M + "})");
    WRITEMENUITEMSREGISTERS(out, items, M, menuId, renames);

    WRITEMENUITEMSSHELLMETHODS(out, items, menuId, renames);
    out.CLOSE();
}

}  // namespace korvex
