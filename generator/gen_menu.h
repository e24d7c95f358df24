// The menu generator: one CA-Visual Objects module MENU<n>.PRG per root
// menu of the Generic Data Dictionary (a DDMENUS row that no menu item
// names as its sub-menu), with the identifiers of the menu and of every
// item below it, the menu resource script with its nested pop-ups, the
// menu class that registers every item with a hyperlabel, and one method
// of StandardShellWindow per item without sub-menu holding its action.
// Sub-menus are written inside the module of their root, depth first.
//
// The module is announced in KORVEX.RPT (" menu has been written to ") and
// recorded in the module list as the class name + " Menu".
#pragma once

#include "dbclass/s_dbserver.h"

#include <set>
#include <string>

namespace kx::gui {
class Window;
}

namespace korvex {

// The menu item identifier counter: program-wide, from 1000, never reset,
// so that a later menu or a later run continues the numbering.
int& menuItemIdCounter();

// Writes every root menu. The output directory ends in "\"; the servers
// are the open GDD tables DDMENUS (default order), DDMITEMS (left in order
// DDMITEM2) and DDTABLES (handed on, not read).
void WRITEALLMENUS(kx::gui::Window& owner, const std::string& output, S_DBSERVER& menus, S_DBSERVER& items,
                   S_DBSERVER& tables);

// The StandardShellWindow methods written so far in a run, by upper-case
// name. The generated application has one shell window class, and a menu
// item calls the method its hyperlabel names. The first item of a name
// (Close in two sub-menus, Exit in two menus) keeps the name; each later
// one takes the name, "_" and the first number from 2 on that is not yet
// a method (Close_2), for its method, its hyperlabel and its identifier,
// so that its own action is kept; a report line names the item and the
// method.
using MenuMethods = std::set<std::string>;

// Writes the module of the DDMENUS row the server stands on as
// output + "MENU" + number + ".PRG"; DDMITEMS is in order DDMITEM2. An item
// whose sub-menu leads back to one of the menus above it is written as an
// empty pop-up (as a sub-menu without items is), with a report line naming
// the menu and the item.
void WRITEONEMENU(const std::string& output, S_DBSERVER& menus, S_DBSERVER& items, S_DBSERVER& tables, int moduleNumber,
                  MenuMethods& methods);

// The class name: MENU_NAME without its blanks + "_MENU".
std::string MENUNAME(const std::string& menuName);
// An item's identifier: the prompt without leading and trailing blanks,
// inner blanks turned into "_", every "&" removed (&Print Report gives
// Print_Report).
std::string MENUITEMNAME(const std::string& prompt);

}  // namespace korvex
