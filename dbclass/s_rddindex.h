// S_RDDINDEX: one index type that a database driver builds, and the NTX
// index type with its index-size rule.
#pragma once

#include "platform/value/usual.h"

#include <memory>
#include <string>

namespace korvex {

class S_RDDINDEX {
public:
    // INIT (extension, index class, orders per file, tag support, tag
    // persistence, FOR, WHILE, DESCEND, production, non-production,
    // expression support).
    explicit S_RDDINDEX(std::string extension = "", kx::Usual indexClass = kx::Usual(), int ordersPerBag = 0,
                        int tagSupport = 0, int tagPersistence = 0, int forSupport = 0, int whileSupport = 0,
                        int descendSupport = 0, int productionSupport = 0, int nonProductionSupport = 1,
                        int exprSupport = 1);

    std::string EXTENSION;  // index file extension, without the point
    int ORDERSPERBAG = 0;   // orders one index file holds
    int TAGSUPPORT = 0;     // capabilities: 0 no, 1 yes (see S_RDD)
    int TAGPERSISTENCE = 0;
    int EXPRSUPPORT = 1;
    int FORSUPPORT = 0;
    int WHILESUPPORT = 0;
    int DESCENDSUPPORT = 0;
    int PRODUCTIONSUPPORT = 0;
    int NONPRODUCTIONSUPPORT = 1;
    int IPROGRESSSUPPORT = 1;
    int KEYEXPRMAXLEN = 0;
    int KEYVALMAXLEN = 0;
    int FOREXPRMAXLEN = 0;
    kx::CodeblockPtr ISIZEBLOCK;  // size estimate, or empty
    kx::Usual INDEXCLASS;         // an index specification object of the type

    // The estimated index size: ISIZEBLOCK's result with the three
    // arguments, else record count x key length (NIL when either is no number).
    kx::Usual INDEXSIZE(const kx::Usual& records, const kx::Usual& keyLength,
                        const kx::Usual& mode = kx::Usual()) const;
};

using RddIndexPtr = std::shared_ptr<S_RDDINDEX>;

// The NTX index-size rule as a block of (records r, key length k, mode m).
// h = whole part of ((1020 / (k + 10)) - 1) / 2, the keys of half a 1024-byte
// page; mode 2 (full pages): (2 + whole part of r / 2h) x 1024; any other
// mode (a number other than 2, or no number): (r / h + 2) x 1024 unrounded.
// NIL when r or k is no number or h is 0 (keys longer than 330 bytes).
kx::CodeblockPtr ntxSizeBlock();

// The NTX index type: extension "NTX", one order per file, tags, FOR,
// WHILE and DESCEND, no production index, expression limits 256; its index
// class a new S_INDEXSPEC.
RddIndexPtr ntxIndexType();

}  // namespace korvex
