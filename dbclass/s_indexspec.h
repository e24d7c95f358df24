// S_INDEXSPEC: one index order of a table, and S_INDEXSPECCDX, its variant
// for compound index files.
//
// An index specification names the file of its order, its key (text and
// compiled block), its tag, whether it is unique or descending and its FOR
// condition. The table specification owns a list of them (INDEXADD sets
// TABLE and ORDER); the table server creates missing index files and opens
// existing ones through them, acting on the current work area, which the
// server selects before it asks.
//
// The NTX variant keeps one order a file (".NTX"); before it opens a file
// it repairs the key expression in the header (s_ntxkey.h). The compound
// variant keeps every order of a table as a tag of one ".CDX" file, named
// by the table (S_TABLESPECCDX::INDEXFILENAME).
//
// A file name that the file specification refuses gives no full name:
// CREATE and SETINDEX then raise an error that names the refused name and
// do nothing, EXIST answers 0 and ERASE erases nothing. A file is never
// placed in another directory than the one it was described in.
#pragma once

#include "dbclass/s_codeblock.h"
#include "platform/value/usual.h"

#include <memory>
#include <string>
#include <vector>

namespace korvex {

class S_TABLESPEC;
class S_INDEXSPEC;
using IndexSpecPtr = std::shared_ptr<S_INDEXSPEC>;

class S_INDEXSPEC : public kx::Object {
public:
    // INIT (file name, key block, key text, unique, order number,
    // descending, tag, FOR block, FOR text). Nothing is validated.
    explicit S_INDEXSPEC(const kx::Usual& fileName = kx::Usual(), kx::CodeblockPtr keyBlock = nullptr,
                         const kx::Usual& keyText = kx::Usual(), bool unique = false, int order = 0,
                         bool descend = false, const kx::Usual& tag = kx::Usual(), kx::CodeblockPtr forBlock = nullptr,
                         const kx::Usual& forText = kx::Usual());

    int ORDER = 0;                 // position in the table's index list
    S_TABLESPEC* TABLE = nullptr;  // the owning table (it owns this specification)
    std::string EXTENSION = ".NTX";
    S_CODEBLOCK KEY;  // BLOCK the compiled key, EXPR its text
    bool UNIQUE = false;
    bool DESCEND = false;
    std::string TAG;           // the order's name
    S_CODEBLOCK FORCONDITION;  // both halves empty when the order has none
    kx::Usual REINDEXTEXT;     // carried, never used
    kx::Usual REINDEXROW;      // carried, never used

    // The file name as given (normally a bare name of up to eight characters).
    virtual std::string FILENAME() const { return fileName_; }
    void FILENAME(const std::string& name) { fileName_ = name; }

    int CANEXIST() const { return 1; }
    // The full path with extension: the table's drive and directory when
    // the name has none, EXTENSION when it has none. "" when the name or
    // the table's directory is refused (*refusal then says why).
    std::string FULLFILENAME(std::string* refusal = nullptr) const;
    // Builds the order and its file over every record of the table's open
    // server (which must be in the current work area).
    virtual S_INDEXSPEC& CREATE();
    // Sets the order condition of the table's open server (FOR condition,
    // descending, progress block).
    void CONDSET(const kx::Usual& progress);
    // Repairs the key in the file's header when needed and opens the file
    // in the current work area.
    virtual S_INDEXSPEC& SETINDEX();
    // 1 when the index file exists, else 0.
    virtual int EXIST() const;
    // Erases the index file; a failure is ignored.
    virtual S_INDEXSPEC& ERASE();

    std::string className() const override { return "S_INDEXSPEC"; }
    std::optional<kx::Usual> access(std::string_view name) override;
    bool assign(std::string_view name, const kx::Usual& value) override;

protected:
    // The progress block of index creation (P_NTXBAR, P_NTXBARBLOCK).
    static kx::Usual progressBlock();
    // The full name, or an error raised for a refused name ("" then).
    std::string fullNameOrRaise(const char* operation) const;

private:
    std::string fileName_;
};

class S_INDEXSPECCDX : public S_INDEXSPEC {
public:
    // The same nine arguments; EXTENSION ".CDX".
    explicit S_INDEXSPECCDX(const kx::Usual& fileName = kx::Usual(), kx::CodeblockPtr keyBlock = nullptr,
                            const kx::Usual& keyText = kx::Usual(), bool unique = false, int order = 0,
                            bool descend = false, const kx::Usual& tag = kx::Usual(),
                            kx::CodeblockPtr forBlock = nullptr, const kx::Usual& forText = kx::Usual());

    // The table's compound file name ("" without a table).
    std::string FILENAME() const override;
    // Sets the order condition of the current work area and builds the tag
    // over every record of the table.
    S_INDEXSPEC& CREATE() override;
    // Opens the compound file in the current work area, once: a bag that
    // is open there already is left as it is.
    S_INDEXSPEC& SETINDEX() override;
    // 1 when the compound file exists and the current work area has an
    // order of this TAG (both trimmed, any case), else 0. The order names
    // are those the driver descriptor of the table's database reads.
    int EXIST() const override;
    // Removes the tag from the compound file when EXIST answers 1.
    S_INDEXSPEC& ERASE() override;

    std::string className() const override { return "S_INDEXSPECCDX"; }
};

}  // namespace korvex
