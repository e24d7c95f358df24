// The data server: one open table as an object, the platform's DBF server
// class that the database layer's S_DBSERVER builds on.
//
// A server opens its table in a work area of its own (a new handle; the
// current area is left as it was) and works on that area only, whatever
// area is current. Methods carry the data server's names and answers:
// navigation, SEEK and FOUND, EOF/BOF, fields by position and by name,
// APPEND, DELETE, RECALL, ZAP, PACK, filters, orders by number or tag,
// locks, COMMIT and CLOSE. Failures are reported through the error
// handler in force and the method answers its "nothing done" value.
#pragma once

#include "platform/rdd/workarea.h"
#include "platform/value/usual.h"

#include <string>
#include <string_view>
#include <vector>

namespace kx::rdd {

class DbServer {
public:
    // DBSERVER{file, shared, read-only, driver}. A failed open leaves the
    // server unused (used() false) and netErr() true.
    DbServer(const std::string& file, bool shared = false, bool readOnly = false, const std::string& driver = {});
    virtual ~DbServer();
    DbServer(const DbServer&) = delete;
    DbServer& operator=(const DbServer&) = delete;

    bool used() const;
    int handle() const { return handle_; }
    // The work area, nullptr once closed.
    WorkArea* workArea() const;
    std::string alias() const;
    // NAME: the server's name as the questions show it (its alias).
    std::string name() const { return alias(); }
    bool netErr() const { return netErr_; }
    bool close();

    // ---- navigation ----
    bool goTop();
    bool goBottom();
    bool skip(long count = 1);
    bool goTo(long recno);
    // SEEK: with soft, a failed seek stops at the next key; last finds the
    // last of the matching keys.
    bool seek(const Usual& value, bool soft = false, bool last = false);
    bool found() const;
    bool eof() const;
    bool bof() const;
    long recNo() const;
    long recCount() const;
    long lastRec() const { return recCount(); }
    bool locate(CodeblockPtr forBlock);
    bool continueLocate();

    // ---- fields ----
    int fCount() const;
    int fieldPos(std::string_view name) const;
    std::string fieldName(int pos) const;
    Usual fieldGet(int pos);
    Usual fieldGet(std::string_view name);
    bool fieldPut(int pos, const Usual& value);
    bool fieldPut(std::string_view name, const Usual& value);
    // The fields as properties (server:NAME, server:NAME := value).
    Usual get(std::string_view name) { return fieldGet(name); }
    bool put(std::string_view name, const Usual& value) { return fieldPut(name, value); }
    // {name, type, length, decimals} rows.
    Usual dbStruct() const;

    // ---- records ----
    // APPEND (releaseLocks): a blank record, the pointer on it.
    bool append(bool releaseLocks = true);
    bool deleteRecord();
    bool recall();
    bool deleted() const;
    bool zap();
    bool pack();
    bool commit();

    // ---- filter ----
    bool setFilter(CodeblockPtr block, const std::string& text = {});
    bool clearFilter();
    std::string filterText() const;

    // ---- orders ----
    bool setIndex(const std::string& file);
    bool clearIndex();
    // By number (0: natural order) or by tag name (a text).
    bool setOrder(const Usual& order);
    int indexOrd() const;
    std::string indexKey(int n = 0) const;  // 0: the controlling order
    std::string orderName(int n = 0) const;
    int orderCount() const;
    // SETORDERCONDITION with the data server's eleven arguments: FOR text,
    // FOR block, all, WHILE block, eval block, every, start record, next,
    // record, rest, descend.
    bool setOrderCondition(const Usual& forText, const Usual& forBlock = {}, const Usual& all = {},
                           const Usual& whileBlock = {}, const Usual& evalBlock = {}, const Usual& every = {},
                           const Usual& startRec = {}, const Usual& next = {}, const Usual& record = {},
                           const Usual& rest = {}, const Usual& descend = {});
    bool createOrder(const std::string& bag, const std::string& tag, const std::string& keyText,
                     CodeblockPtr keyBlock = nullptr, bool unique = false);
    bool destroyOrder(const std::string& tag, const std::string& bag = {});
    long ordKeyCount();
    Usual ordKeyVal();

    // ---- locks ----
    bool fLock();
    // RLOCK(): the current record, other locks released; RLOCK(n): record n
    // added to the locks held.
    bool rLock(long recno = 0);
    bool unlock(long recno = 0);
    bool isFLocked() const;
    bool isRLocked() const;
    // INFO(8): the locked record numbers; INFO(20): whether the file is locked.
    Usual info(int what) const;

private:
    WorkArea* live() const;

    int handle_ = 0;
    bool netErr_ = false;
};

}  // namespace kx::rdd
