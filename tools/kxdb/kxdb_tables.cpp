// Reading one DBF, NTX or CDX file for kxdb.
#include "tools/kxdb/kxdb_tables.h"

#include "platform/dos/files.h"
#include "platform/rdd/cdx/cdx_file.h"
#include "platform/rdd/errors.h"
#include "platform/rdd/ntx/ntx_file.h"
#include "platform/rdd/server.h"
#include "platform/rdd/settings.h"
#include "platform/value/clipper.h"
#include "tools/kxdb/kxdb_errors.h"
#include "tools/kxdb/kxdb_gdd.h"
#include "tools/kxdb/kxdb_json.h"

#include <memory>

namespace kxdb {
namespace {

// Reads a table or an index file and appends one JSON object per record, field or key to the
// caller's string. The two table commands share one way of opening a DbServer, with an
// ErrorCollector that is checked after the open. The index command instead loads the whole file
// into memory and picks the NTX or CDX reader by the extension, which is upper-case and includes
// its dot.
std::string extensionOf(const std::string& path) {
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of("\\/");
    // A dot before the last slash belongs to a directory: in C:\DATA.OLD\FILE the dot is at 7 and
    // the slash at 11, so there is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return kx::Upper(path.substr(dot));
}

// The table opened shared and read-only, with deleted records visible. An
// FPT memo file beside it means the compound-index driver wrote it.
std::unique_ptr<kx::rdd::DbServer> openTable(const std::string& hostFile, ErrorCollector& errors) {
    const std::string dos = dosPathOf(hostFile);
    if (!kx::dos::fileExists(dos)) throw CommandError(hostFile + ": no such file");
    // This setting is shared, not the server's own, and it stays changed after the call.
    kx::rdd::settings().deleted = false;
    // The length taken off includes the dot, so C:\CUST.DBF gives C:\CUST and the probe is for
    // C:\CUST.FPT. A name without an extension is kept whole.
    const std::string base = dos.substr(0, dos.size() - extensionOf(dos).size());
    const std::string driver = kx::dos::fileExists(base + ".FPT") ? "DBFCDX" : "DBFNTX";
    auto server = std::make_unique<kx::rdd::DbServer>(dos, true, true, driver);
    // Checked before used(), so that a collected error is reported with its own message rather
    // than the general one below.
    errors.check();
    if (!server->used()) throw CommandError(hostFile + ": cannot be opened");
    return server;
}

void keyLines(const kx::rdd::Order& order, kx::rdd::IndexKind kind, std::string& out) {
    const kx::rdd::KeyFormat& format = order.info().format;
    for (std::size_t i = 0; i < order.size(); ++i) {
        Json line;
        line["tag"] = bytesJson(order.info().tag);
        line["recno"] = order.rec(i);
        const std::string stored(order.key(i));
        // Character keys are shown as stored. Other types are packed in a way that depends on the
        // kind of index, so decodeKey needs `kind` as well as the format.
        line["key"] = format.type == kx::rdd::KeyType::Character ? bytesJson(stored)
                                                                 : valueJson(kx::rdd::decodeKey(kind, format, stored));
        out += line.dump(-1, ' ', true) + "\n";
    }
}

}  // namespace

void dumpTable(const std::string& hostFile, std::string& out) {
    ErrorCollector errors;
    auto server = openTable(hostFile, errors);
    const long count = server->recCount();
    const int fields = server->fCount();
    for (long recno = 1; recno <= count; ++recno) {
        server->goTo(recno);
        Json line;
        line["recno"] = recno;
        line["deleted"] = server->deleted();
        for (int pos = 1; pos <= fields; ++pos) line[server->fieldName(pos)] = valueJson(server->fieldGet(pos));
        // Comes before the append, so a record whose reading raised an error leaves no line.
        errors.check();
        out += line.dump(-1, ' ', true) + "\n";
    }
    server->close();
}

void structTable(const std::string& hostFile, std::string& out) {
    ErrorCollector errors;
    auto server = openTable(hostFile, errors);
    const kx::Usual rows = server->dbStruct();
    for (const kx::Usual& row : rows.elements()) {
        const auto& r = row.elements();
        Json line;
        line["name"] = bytesJson(r[0].text());
        line["type"] = bytesJson(r[1].text());
        // The casts make these JSON integers, whatever numeric type num() returns: 10, not 10.0.
        line["length"] = static_cast<long long>(r[2].num());
        line["decimals"] = static_cast<long long>(r[3].num());
        out += line.dump(-1, ' ', true) + "\n";
    }
    server->close();
}

void indexKeys(const std::string& hostFile, const std::string& tag, const std::string& type, std::string& out) {
    std::optional<kx::rdd::KeyType> keyType;
    // The type's letter is itself the KeyType value, so "n" becomes KeyType('N'). Nothing here
    // checks the letter; the caller must pass one of the four or an empty string.
    if (!type.empty()) keyType = kx::rdd::KeyType(kx::Upper(type)[0]);
    const std::string dos = dosPathOf(hostFile);
    const std::optional<std::string> bytes = kx::dos::readWholeFile(dos);
    if (!bytes) throw CommandError(hostFile + ": cannot be read");
    const std::string ext = extensionOf(dos);
    try {
        if (ext == ".NTX") {
            kx::rdd::OrderPtr order = kx::rdd::readNtx(*bytes, dos);
            // Replaces the type from the reader before keyLines looks at it, as that decides how
            // the keys are decoded.
            if (keyType) order->info().format.type = *keyType;
            if (!tag.empty() && kx::Upper(tag) != kx::Upper(order->info().tag)) {
                throw CommandError(hostFile + ": the order is named \"" + order->info().tag + "\", not " + tag);
            }
            keyLines(*order, kx::rdd::IndexKind::Ntx, out);
        } else if (ext == ".CDX") {
            kx::rdd::KeyTypeOf typeOf;
            // For a CDX file the type is handed to the reader instead, as a callback; without a
            // type the callback stays empty.
            if (keyType) typeOf = [&](const kx::rdd::OrderInfo&) { return *keyType; };
            kx::rdd::CdxImage bag = kx::rdd::readCdx(*bytes, dos, typeOf);
            bool any = false;
            for (const kx::rdd::OrderPtr& order : bag.tags) {
                if (!tag.empty() && kx::Upper(tag) != kx::Upper(order->info().tag)) continue;
                any = true;
                keyLines(*order, kx::rdd::IndexKind::Cdx, out);
            }
            // A file without tags is an error only when a tag was asked for; otherwise it just
            // gives no lines.
            if (!any && !tag.empty()) throw CommandError(hostFile + ": no tag " + tag);
        } else {
            throw CommandError(hostFile + ": not an NTX or CDX file");
        }
    } catch (const kx::rdd::Failure& failure) {
        // Reader failures are rethrown as the one exception type main catches.
        throw CommandError(failure.error().message());
    }
}

}  // namespace kxdb
