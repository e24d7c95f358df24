// The evaluation context of compiled expressions: the work area whose
// record an index key, a FOR condition or a codeblock reads.
//
// The xBase engine implements Environment for its work areas and makes one
// current (EnvironmentScope) around each evaluation, so that a block
// evaluated by the engine sees the record under the record pointer. A
// block evaluated with no environment current sees no fields: a field
// reference then raises "Variable does not exist", RECNO() answers 0,
// DELETED() .F., SET EXACT is off and DATE() is the host's local date.
//
// Field and alias names are compared without regard to case on their first
// ten characters (sameName()), as DBF field names are at most ten long.
#pragma once

#include "platform/value/clipper.h"
#include "platform/value/date.h"
#include "platform/value/usual.h"

#include <string>
#include <string_view>

namespace kx::macro {

// Outcome of a field access.
enum class Lookup {
    Found,    // the field exists (read: value filled in; write: stored)
    NoField,  // the work area has no field of that name
    NoAlias,  // no work area bears that alias
};

class Environment {
public:
    virtual ~Environment() = default;

    // Reads a field. `alias` is empty for the current work area (also for
    // FIELD->name and _FIELD->name); otherwise the work area of that alias.
    // Names arrive as written in the expression (any case, any length).
    virtual Lookup getField(std::string_view alias, std::string_view name, Usual& value) = 0;

    // Assigns a field (`name := value`, `alias->name := value`). A value of
    // the wrong type is the engine's to raise (data type error); it answers
    // Found then.
    virtual Lookup putField(std::string_view alias, std::string_view name, const Usual& value) = 0;

    // RECNO() and DELETED() of the current work area.
    virtual long recNo() = 0;
    virtual bool deleted() = 0;

    // SET EXACT: false (the default) compares texts over the right text's length.
    virtual bool exact() { return false; }

    // SET DATE / SET EPOCH as DTOC() and CTOD() use them.
    virtual DateSettings dateSettings() { return {}; }

    // DATE(): the current date; tests inject a fixed one.
    virtual Date today() { return hostToday(); }

    // The host's local date.
    static Date hostToday();
};

// The environment current on this thread, or nullptr.
Environment* currentEnvironment();

// Makes an environment current for its lifetime and restores the one that
// was current before (scopes nest). nullptr makes no environment current.
class EnvironmentScope {
public:
    explicit EnvironmentScope(Environment* environment);
    ~EnvironmentScope();
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    Environment* previous_;
};

// ---- Names ----------------------------------------------------------------

// The significant form of a field, alias or function name: its first ten
// characters in upper case ("table_alias" -> "TABLE_ALIA").
std::string significantName(std::string_view name);

// Whether two names are the same name: equal without regard to case on
// their first ten characters.
bool sameName(std::string_view a, std::string_view b);

}  // namespace kx::macro
