// S_RDDINDEX, the NTX index type and its index-size rule.
#include "dbclass/s_rddindex.h"

#include "dbclass/s_indexspec.h"
#include "platform/value/clipper.h"

#include <cmath>
#include <span>

namespace korvex {

// The progress flag, the three length limits and ISIZEBLOCK are not parameters; they keep their
// defaults until the caller sets them, as ntxIndexType does.
S_RDDINDEX::S_RDDINDEX(std::string extension, kx::Usual indexClass, int ordersPerBag, int tagSupport,
                       int tagPersistence, int forSupport, int whileSupport, int descendSupport, int productionSupport,
                       int nonProductionSupport, int exprSupport)
    : EXTENSION(std::move(extension)), ORDERSPERBAG(ordersPerBag), TAGSUPPORT(tagSupport),
      TAGPERSISTENCE(tagPersistence), EXPRSUPPORT(exprSupport), FORSUPPORT(forSupport), WHILESUPPORT(whileSupport),
      DESCENDSUPPORT(descendSupport), PRODUCTIONSUPPORT(productionSupport), NONPRODUCTIONSUPPORT(nonProductionSupport),
      INDEXCLASS(std::move(indexClass)) {}

kx::Usual S_RDDINDEX::INDEXSIZE(const kx::Usual& records, const kx::Usual& keyLength, const kx::Usual& mode) const {
    // A block decides alone: when it answers NIL, that is the result, and the product below is not
    // tried. Only the block sees mode.
    if (ISIZEBLOCK) {
        const kx::Usual args[] = {records, keyLength, mode};
        return ISIZEBLOCK->eval(args);
    }
    if (auto product = kx::times(records, keyLength); product && product->isNumber()) return *product;
    return {};
}

namespace {

class NtxSizeRule : public kx::Codeblock {
public:
    kx::Usual eval(std::span<const kx::Usual> args) override {
        // Stands in for arguments the caller left out, so a short list ends in NIL or the default
        // mode instead of reading past the span.
        const kx::Usual nil;
        const kx::Usual& r = args.size() > 0 ? args[0] : nil;
        const kx::Usual& k = args.size() > 1 ? args[1] : nil;
        const kx::Usual& m = args.size() > 2 ? args[2] : nil;
        // A key length of -10 would make the divisor below zero.
        if (!r.isNumber() || !k.isNumber() || k.num() + 10 == 0) return {};
        // Keys of one 1024-byte page (k bytes of key, 10 per entry), halved.
        const double h = std::trunc((1020.0 / (k.num() + 10) - 1) / 2);
        // k = 330 still gives h = 1, but 331 gives 0, which would divide by zero below. Written as
        // !(h >= 1), the test also stops NaN and negative results.
        if (!(h >= 1) || !std::isfinite(h)) return {};
        const double records = r.num();
        if (m.isNumber() && m.num() == 2) {
            // 1000 records with h = 25: 2 + 1000 / 50 = 22 pages, or 22528 bytes.
            const double pages = 2 + std::trunc(records / (2 * h));
            return kx::Usual(kx::Number::literal(pages * 1024, 0));
        }
        // The same 1000 records at half-full pages: (40 + 2) x 1024 = 43008. The page count is not
        // cut to a whole number here.
        return kx::Usual(kx::Number::literal((records / h + 2) * 1024, kx::kDefaultDecimals));
    }
    std::string text() const override { return "{|r, k, m| NTX index size}"; }
};

}  // namespace

kx::CodeblockPtr ntxSizeBlock() {
    // The rule keeps no state, so one object serves every index type.
    static const kx::CodeblockPtr rule = std::make_shared<NtxSizeRule>();
    return rule;
}

RddIndexPtr ntxIndexType() {
    // The numbers are positional: one order per file, then yes for tags, persistence, FOR, WHILE
    // and DESCEND, 0 for production, and yes for non-production and expressions. Each call makes a
    // new object, so a caller can change its copy without touching others.
    auto t = std::make_shared<S_RDDINDEX>("NTX", kx::Usual(kx::ObjectPtr(std::make_shared<S_INDEXSPEC>())), 1, 1, 1, 1,
                                          1, 1, 0, 1, 1);
    t->IPROGRESSSUPPORT = 1;
    t->KEYEXPRMAXLEN = 256;
    t->KEYVALMAXLEN = 256;
    t->FOREXPRMAXLEN = 256;
    t->ISIZEBLOCK = ntxSizeBlock();
    return t;
}

}  // namespace korvex
