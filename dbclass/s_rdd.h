// S_RDD: the descriptor of a database driver, and S_RDDNTX, the descriptor
// of the DBFNTX driver.
//
// A descriptor states what one driver can do (sharing, locking, memo files,
// the field types it stores, the index types it builds and their limits)
// and reads the state of the current work area back: its structure, and
// its open orders as index specifications. The registry that maps driver
// names to descriptors is in s_rddregistry.h.
//
// Capabilities are numbers: 0 no, 1 yes; a negative number is no and a
// number above 1 yes, each carrying that count (S_RDDYESNO shows them).
//
// What a descriptor reads of the platform (the work-area functions
// IndexKey, OrdName, Alias, DBStruct and DBSetDriver of platform/rdd, and
// the run time's Version) goes through the hooks of RddPlatform, which
// call the xBase engine unless a caller (a test) installs others.
#pragma once

#include "dbclass/s_indexspec.h"
#include "dbclass/s_rddftype.h"
#include "dbclass/s_rddindex.h"
#include "platform/value/usual.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// Driver types (RDDTYPE).
namespace rddtype {
inline constexpr int api = 0;       // "API"
inline constexpr int full = 1;      // "Full": a complete driver that can be a host
inline constexpr int transfer = 2;  // "Transfer"
inline constexpr int additive = 3;  // "Additive": layered over a host driver
}  // namespace rddtype

// The platform functions the descriptors and the registry call. The hooks
// start out calling platform/rdd; a hook left empty behaves as noted.
struct RddPlatform {
    std::function<std::string(int n)> INDEXKEY;  // IndexKey(n); "" past the last order
    std::function<std::string(int n)> ORDNAME;   // OrdName(n); ""
    std::function<std::string()> ALIAS;          // Alias(); ""
    std::function<kx::Usual()> DBSTRUCT;         // DBStruct(); an empty array
    // DBSetDriver(value): sets the default driver when value is a text and
    // answers the one in force before; NIL only reads it. Empty: "DBFNTX".
    std::function<std::string(const kx::Usual& value)> DBSETDRIVER;
    // Version(); empty (the run time has none of its own yet): "Korvex run time".
    std::function<std::string()> VERSION;
};

// Installs the hooks and answers the ones installed before.
RddPlatform setRddPlatform(RddPlatform platform);

// DBSetDriver() through the hooks.
std::string rddSetDriver(const kx::Usual& value = kx::Usual());

class S_RDD;
using RddPtr = std::shared_ptr<S_RDD>;

class S_RDD : public kx::Object {
public:
    // INIT (driver name, description, table class, version): texts (any
    // other value counts as not given); the table class through the
    // TABLECLASS setter.
    explicit S_RDD(const kx::Usual& driver = kx::Usual(), const kx::Usual& description = kx::Usual(),
                   const kx::Usual& tableClass = kx::Usual(), const kx::Usual& version = kx::Usual());

    std::string DRIVER;
    std::string VERSION;
    std::string EXTENSION;
    std::string DESCRIPTION;
    int CANREADWRITE = 1;
    int CANREADONLY = 1;
    int CANSHARE = 1;
    int CANDELETE = 1;
    int CANRECYCLE = 0;
    int CANAPPEND = 1;
    std::vector<std::string> VARIFIELDS;
    int CANFLOCK = 1;
    int CANFILTEROPTIMIZE = 0;
    std::vector<RddIndexPtr> INDEXTYPES;  // the primary type first
    int MULTIRECLOCKS = 0;
    int LOGRECSUPPORT = 0;
    int RANGESUPPORT = 0;
    int MEMOSUPPORT = 0;
    std::string MEMOEXTENSION;
    int RDDTYPE = rddtype::full;
    int BAGSMAX = 0;
    kx::CodeblockPtr CREATEBLOCK;
    std::vector<std::string> PARENTDRIVERS;
    kx::CodeblockPtr INHERITBLOCK;  // additive: yields the host driver's name
    std::vector<std::string> DRIVERALTERNATE;
    int TXSUPPORT = 0;

    // Orders one work area can hold: 0 without index types; BAGSMAX when
    // the first type holds one order per file; else its ORDERSPERBAG.
    int ORDERSMAX() const;
    // DBStruct() of the current work area.
    kx::Usual WORKAREA2STRUCT() const;
    // Index specifications of the orders open in the current work area;
    // the base answers none.
    virtual std::vector<IndexSpecPtr> WORKAREA2INDEXES() const;
    // The TAG of each of this descriptor's WORKAREA2INDEXES, in order.
    std::vector<std::string> WORKAREA2TAGLIST() const;
    // The first index type; the second when there are two or more (else
    // the first); nullptr without index types.
    RddIndexPtr INDEXPRIMARY() const;
    RddIndexPtr INDEXSECONDARY() const;
    // SYMBOLIC of the first of DATATYPES whose TYPE equals the letter.
    std::optional<int> TYPESYMBOLIC(std::string_view letter) const;
    // INHERITBLOCK evaluated with the value; NIL without a block.
    kx::Usual SETINHERIT(const kx::Usual& value = kx::Usual()) const;
    // DBSetDriver(value).
    std::string SETDRIVER(const kx::Usual& value = kx::Usual()) const;
    // Transactions: nothing to do.
    void TXBEGIN() {}
    void TXROLLBACK() {}
    void TXEND() {}
    // Writes the capability report to the console (the arguments of the
    // original are ignored); displayLines gives its lines.
    void DISPLAY() const;
    std::vector<std::string> displayLines() const;

    // TABLECLASS set: a text is kept; an object as its class name + "()";
    // anything else changes nothing. Get: the text evaluated by the
    // expression compiler (NIL when the text is empty).
    void TABLECLASS(const kx::Usual& value);
    kx::Usual TABLECLASS() const;
    const std::string& tableClassText() const { return tableClass_; }

    // A new array of this driver's field types (the type objects shared).
    virtual std::vector<RddFieldTypePtr> DATATYPES() const;

    // The descriptor of this additive driver layered over the host: a copy
    // of the host that bears this driver's name, lists the host's name
    // first among its parents, and has each capability that either of the
    // two has (the larger value); the host stays unchanged.
    virtual RddPtr ADDITIVE(const RddPtr& host) const;

    // A copy of this descriptor of the same class.
    virtual RddPtr clone() const;

    std::string className() const override { return "S_RDD"; }

private:
    std::string tableClass_;
};

class S_RDDNTX : public S_RDD {
public:
    // INIT (driver name "DBFNTX", description "CA-Clipper DBF / DBT / NTX
    // Driver", table class S_TABLESPEC): DBF tables, DBT memos, record
    // recycling, multiple record locks, logical records, 15 index files of
    // the NTX index type.
    explicit S_RDDNTX(const kx::Usual& driver = kx::Usual(), const kx::Usual& description = kx::Usual(),
                      const kx::Usual& tableClass = kx::Usual());

    // For n = 1, 2, ... while IndexKey(n) is not empty, a new S_INDEXSPEC
    // with FILENAME S_NTXFILE(Alias(), n), KEY the key compiled with its
    // text, ORDER n and TAG OrdName(n); nothing else set.
    std::vector<IndexSpecPtr> WORKAREA2INDEXES() const override;
    std::vector<RddFieldTypePtr> DATATYPES() const override;
    RddPtr clone() const override;

    std::string className() const override { return "S_RDDNTX"; }
};

// The report text of a capability: NIL "No"; a logical "Yes"/"No"; 1
// "Yes", 0 "No"; below 0 "No (n)", above 1 "Yes (n)"; NIL for anything else.
kx::Usual S_RDDYESNO(const kx::Usual& value);

// Whether the value is a block.
bool S_ISBLOCK(const kx::Usual& value);

// The run time's version text.
std::string S_VERSION();

}  // namespace korvex
