// The work areas of the process and the work-area functions the database
// layer calls.
//
// Work areas are numbered handles (1, 2, ...; the lowest free number is
// given to a new area) and are selected by handle. Two areas may bear the
// same alias; an alias is looked up only where the language asks for it
// (alias->field in an expression, selectAlias()), and then the area with
// the lowest number wins.
//
// The functions with the run time's names act on the current work area
// (Select()) and report failures through the error handler in force.
#pragma once

#include "platform/rdd/structure.h"
#include "platform/rdd/workarea.h"
#include "platform/value/usual.h"

#include <string>
#include <string_view>

namespace kx::rdd {

// Opens a table in a new work area and selects it; the handle, or 0 when
// the open failed (reported, and NetErr() is then true).
int DBUseArea(const std::string& dosPath, const OpenOptions& options = {});
// Closes the current work area / one by handle / all of them.
void DBCloseArea();
void closeArea(int handle);
void DBCloseAll();
// Creates an empty table (and its memo file when it has memo fields) for
// the driver ("" the default driver). False when it failed (reported).
bool DBCreate(const std::string& dosPath, const Structure& structure, const std::string& driver = {});

// The area of a handle, or nullptr.
WorkArea* area(int handle);
// The current area, or nullptr.
WorkArea* currentArea();
// The area with the lowest number that bears the alias (any case), or nullptr.
WorkArea* findAlias(std::string_view alias);

// Select(): the current handle (0 when none is open). Select(handle)
// makes that area current and answers the previous handle.
int Select();
int Select(int handle);
// The handle of the area bearing the alias, 0 when none.
int selectAlias(std::string_view alias);

// The network-error flag of the last open or append.
bool NetErr();

// DBSetDriver(): the default driver's name; with a name, sets it (when it
// is known) and answers the previous one.
std::string DBSetDriver();
std::string DBSetDriver(const std::string& driver);

bool DBSetIndex(const std::string& file);
bool DBClearIndex();
// The structure of the current area as {name, type, length, decimals} rows
// (an empty array when no area is open).
Usual DBStruct();
// The key expression of order n (1-based) of the current area, "" when none.
std::string IndexKey(int n);
// The index extension of the current area's driver (".NTX" or ".CDX"), of
// the default driver when no area is open.
std::string IndexExt();
std::string OrdName(int n);
// OrdCondSet(for text, for block, all, while block, eval block, every,
// record number, next, record, rest, descend): only the FOR condition and
// the descending flag shape an order, the eval block is called for
// progress every `every` records; the scope arguments are accepted and
// ignored (every order covers the whole table).
void OrdCondSet(const Usual& forText, const Usual& forBlock, const Usual& all = {}, const Usual& whileBlock = {},
                const Usual& evalBlock = {}, const Usual& every = {}, const Usual& recno = {}, const Usual& next = {},
                const Usual& record = {}, const Usual& rest = {}, const Usual& descend = {});
bool OrdCreate(const std::string& bag, const std::string& tag, const std::string& keyText, const Usual& keyBlock,
               bool unique = false);
bool OrdDestroy(const std::string& tag, const std::string& bag = {});
// The alias of the current area (or of the area of a handle), "" when none.
std::string Alias(int handle = 0);
// RECNO() of the current area, 0 when none.
long RecNo();

}  // namespace kx::rdd
