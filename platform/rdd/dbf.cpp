// DBF table file (see dbf.h).
#include "platform/rdd/dbf.h"

#include "platform/dos/clock.h"
#include "platform/rdd/bytes.h"
#include "platform/rdd/errors.h"
#include "platform/rdd/page_sink.h"
#include "platform/value/clipper.h"

#include <algorithm>
#include <cstring>

namespace kx::rdd {

namespace {

// append() flushes as soon as the tail reaches this size, so with 100-byte records the 10486th
// pending append triggers the write.
constexpr std::size_t kTailLimit = 1 << 20;  // appended bytes kept before writing

// Ten characters at most, so that a name copied into its 11-byte descriptor slot keeps a closing
// NUL. The casts to an unsigned byte matter: the character tests are undefined for negative
// values, which a char above 127 can be.
bool validName(const std::string& n) {
    if (n.empty() || n.size() > 10) return false;
    if (!(std::isalpha(std::uint8_t(n[0])) || n[0] == '_')) return false;
    for (char c : n)
        if (!(std::isalnum(std::uint8_t(c)) || c == '_')) return false;
    return true;
}

// Builds a complete header from fields that must already have passed the structure checks. The
// buffer starts zeroed, so bytes not set here stay 0. Three fields give 32 * 4 + 2 = 130 bytes.
// create() writes the whole result, while writeHeader() takes just bytes 1-7 from it.
std::string headerBytes(std::uint8_t version, std::uint8_t flags, std::uint32_t count, const Structure& fields,
                        std::uint32_t recLen) {
    std::uint32_t headerLen = 32 * std::uint32_t(fields.size() + 1) + 2;
    std::string h(headerLen, '\0');
    h[0] = char(version);
    auto today = dos::clockNow();
    h[1] = char(today.year - 1900);
    h[2] = char(today.month);
    h[3] = char(today.day);
    putLe(&h[4], count, 4);
    putLe(&h[8], headerLen, 2);
    putLe(&h[10], recLen, 2);
    h[28] = char(flags);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        char* d = &h[32 * (i + 1)];
        std::memcpy(d, fields[i].name.data(), fields[i].name.size());
        d[11] = fields[i].type;
        // The decimals byte serves as the high byte of the length: 300 is stored as 44 and 1, and
        // the constructor gets back 44 + 256 * 1. This works because a character field has no
        // decimals of its own.
        if (fields[i].type == 'C' && fields[i].length > 255) {  // Clipper's long character fields
            d[16] = char(fields[i].length & 0xFF);
            d[17] = char(fields[i].length >> 8);
        } else {
            d[16] = char(fields[i].length);
            d[17] = char(fields[i].decimals);
        }
    }
    h[headerLen - 2] = 0x0D;
    return h;
}

}  // namespace

// Returns a normalised copy: names trimmed and upper-cased, fixed-size types given their length,
// and each field's offset within the record filled in. The input is left as it was, so callers
// must go on with the result.
Structure DbfFile::validated(const Structure& in) {
    if (in.empty()) fail(gencode::kCreate, "Table structure has no fields");
    if (in.size() > 1024) fail(gencode::kLimit, "Table structure has too many fields");
    Structure out;
    // Byte 0 of a record is the deletion flag, so the first field begins at 1.
    int offset = 1;
    for (auto f : in) {
        f.name = Upper(RTrim(f.name));
        f.type = char(std::toupper(std::uint8_t(f.type)));
        if (!validName(f.name)) fail(gencode::kCreate, "Invalid field name: " + f.name);
        // Names are compared after upper-casing, so "Name" and "NAME" clash.
        for (const auto& g : out)
            if (g.name == f.name) fail(gencode::kCreate, "Duplicate field name: " + f.name);
        switch (f.type) {
        case 'C':
            if (f.length < 1 || f.length > 65535) fail(gencode::kCreate, "Invalid field length: " + f.name);
            f.decimals = 0;
            break;
        case 'N':
            // With decimals, two positions stay reserved for a digit and the point: length 5
            // allows at most 3 decimals, and length 2 allows none.
            if (f.length < 1 || f.length > 19 || f.decimals < 0 || (f.decimals > 0 && f.decimals > f.length - 2))
                fail(gencode::kCreate, "Invalid field length: " + f.name);
            break;
        // For dates, logicals and memos the length asked for is overwritten rather than checked.
        case 'D':
            f.length = 8;
            f.decimals = 0;
            break;
        case 'L':
            f.length = 1;
            f.decimals = 0;
            break;
        case 'M':
            f.length = 10;
            f.decimals = 0;
            break;
        default: fail(gencode::kCreate, std::string("Invalid field type: ") + f.name);
        }
        f.offset = offset;
        offset += f.length;
        // After the last field the offset equals the record length, which must fit the header's
        // two bytes. The flag byte counts too, so a single character field of 65535 passes its own
        // check but fails here at 65536.
        if (offset > 65535) fail(gencode::kLimit, "Record too long");
        out.push_back(f);
    }
    return out;
}

void DbfFile::create(const std::string& dosPath, const Structure& structure, MemoKind memo) {
    auto fields = validated(structure);
    bool hasMemo = false;
    std::uint32_t recLen = 1;
    for (const auto& f : fields) {
        hasMemo |= f.type == 'M';
        recLen += std::uint32_t(f.length);
    }
    // The memo kind matters just when some field is of type M; without one the table gets the
    // plain version byte.
    std::uint8_t version = !hasMemo ? 0x03 : memo == MemoKind::Fpt ? 0xF5 : 0x83;
    std::string bytes = headerBytes(version, 0, 0, fields, recLen);
    bytes.push_back(0x1A);
    writeFileThrough(dosPath, [&](PageSink& out) { out.append(bytes); });
}

// Opens the table and checks its header before any record is read: the sizes must agree with one
// another and with the file, so that later offset arithmetic can rely on them.
DbfFile::DbfFile(const std::string& dosPath, bool readOnly)
    : file_(dosPath, readOnly ? HostFile::Mode::ReadOnly : HostFile::Mode::ReadWrite), readOnly_(readOnly) {
    const auto& name = file_.dosPath();
    std::uint64_t size = file_.size();
    char h[32];
    if (size < 32) corrupt(name, "DBF header is truncated");
    file_.readExact(0, h, 32, "DBF header");
    version_ = std::uint8_t(h[0]);
    count_ = getLe(h + 4, 4);
    headerLen_ = getLe(h + 8, 2);
    recLen_ = getLe(h + 10, 2);
    flags_ = std::uint8_t(h[28]);
    static constexpr std::uint8_t known[] = {0x02, 0x03, 0x04, 0x05, 0x30, 0x31, 0x43,
                                             0x63, 0x83, 0x8B, 0xCB, 0xF5, 0xFB};
    if (std::find(std::begin(known), std::end(known), version_) == std::end(known))
        corrupt(name, "not a DBF file (version byte " + std::to_string(version_) + ")");
    // At least one byte must follow the fixed 32, which also keeps the unsigned subtraction below
    // from wrapping.
    if (headerLen_ < 33 || headerLen_ > size) corrupt(name, "DBF header length is invalid");
    std::string desc(headerLen_ - 32, '\0');
    file_.readExact(32, desc.data(), desc.size(), "DBF field descriptors");
    int offset = 1;
    // The list ends at 0x0D or at the end of the header, whichever comes first. Whatever lies
    // between the terminator and the first record is ignored.
    for (std::size_t p = 0; p < desc.size() && desc[p] != 0x0D; p += 32) {
        if (p + 32 > desc.size()) corrupt(name, "DBF field descriptors are truncated");
        const char* d = &desc[p];
        FieldDef f;
        f.name = Upper(cText(std::string_view(d, 11)));
        f.type = char(std::toupper(std::uint8_t(d[11])));
        f.length = std::uint8_t(d[16]);
        f.decimals = std::uint8_t(d[17]);
        if (f.type == 'C' && f.decimals > 0) {
            f.length += 256 * f.decimals;
            f.decimals = 0;
        }
        if (f.name.empty() || f.length == 0)
            corrupt(name, "DBF field descriptor " + std::to_string(fields_.size() + 1) + " is invalid");
        // F is accepted in an existing file although validated() refuses it for a new one.
        if (std::string("CNDLMF").find(f.type) == std::string::npos)
            corrupt(name, "DBF field " + f.name + " has an unknown type");
        f.offset = offset;
        offset += f.length;
        fields_.push_back(f);
    }
    if (fields_.empty()) corrupt(name, "DBF has no fields");
    // Every field is at least one byte long, so this match also guarantees a record length of 2 or
    // more and the division below cannot be by zero.
    if (std::uint32_t(offset) != recLen_) corrupt(name, "DBF record length does not match its fields");
    std::uint64_t available = (size - headerLen_) / recLen_;
    // Surplus bytes after the announced records are tolerated; missing records are not.
    if (count_ > available)
        corrupt(name, "DBF is truncated: " + std::to_string(count_) + " records announced, " +
                          std::to_string(available) + " present");
    fileCount_ = count_;
}

bool DbfFile::hasMemo() const {
    for (const auto& f : fields_)
        if (f.type == 'M') return true;
    return false;
}

// Stored names were upper-cased on opening, so the wanted one is brought to the same form:
// "customer_name" is looked up as "CUSTOMER_N".
int DbfFile::fieldIndex(std::string_view name) const {
    std::string want = Upper(RTrim(name.substr(0, std::min<std::size_t>(name.size(), 10))));
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == want) return int(i);
    return -1;
}

// Changes the flag in memory; the file gets it at the next flush().
void DbfFile::setStructuralIndexFlag(bool on) {
    std::uint8_t f = on ? (flags_ | 1) : (flags_ & ~1);
    if (f != flags_) {
        flags_ = f;
        headerDirty_ = true;
    }
}

void DbfFile::read(std::uint32_t recno, char* out) const {
    if (recno == 0 || recno > count_) fail(gencode::kBound, "Record number out of range", path());
    // Records past fileCount_ exist just in the tail. With 100 in the file, record 103 is at index
    // 2 there.
    if (recno > fileCount_) {
        std::memcpy(out, tail_.data() + std::size_t(recno - fileCount_ - 1) * recLen_, recLen_);
        return;
    }
    map_.read(recordOffset(recno), out, recLen_, "DBF record");
    // no record starts with a zero byte: where the file was cut short, its last page reads as zeros
    if (out[0] == '\0') map_.expectInFile(recordOffset(recno), recLen_);
}

void DbfFile::readMany(std::uint32_t first, std::uint32_t n, char* out) const {
    if (n == 0) return;
    // The sum is taken in 64 bits, since a first record near the 32-bit limit plus n would wrap
    // and pass the test.
    if (first == 0 || std::uint64_t(first) + n - 1 > count_)
        fail(gencode::kBound, "Record number out of range", path());
    // Splits the range at the end of the file. With 100 records in the file and 5 pending, 6
    // records from 98 on give 3 in one file read and 101-103 from the tail.
    std::uint32_t inFile = first <= fileCount_ ? std::min(n, fileCount_ - first + 1) : 0;
    if (inFile) file_.readExact(recordOffset(first), out, std::size_t(inFile) * recLen_, "DBF record");
    for (std::uint32_t i = inFile; i < n; ++i) read(first + i, out + std::size_t(i) * recLen_);
}

const char* DbfFile::mappedRecords(std::uint32_t first, std::uint32_t n) const {
    // Tested against fileCount_, not count_: pending records are not in the mapping, so a range
    // touching them gets nullptr and must be read by copying. The pointer leads into map_, which
    // zap() and pack() reset.
    if (n == 0 || first == 0 || std::uint64_t(first) + n - 1 > fileCount_) return nullptr;
    return map_.at(recordOffset(first), std::size_t(n) * recLen_);
}

void DbfFile::releaseRecords(std::uint32_t first, std::uint32_t n) const {
    if (n == 0 || first == 0) return;
    map_.expectInFile(recordOffset(first), std::size_t(n) * recLen_);
    map_.release(recordOffset(first), std::size_t(n) * recLen_);
}

// A pending record is changed in place in the tail and goes out with it; one already in the file
// is written at once.
void DbfFile::write(std::uint32_t recno, const char* record) {
    if (readOnly_) fail(gencode::kReadOnly, "Table is read-only", path());
    if (recno == 0 || recno > count_) fail(gencode::kBound, "Record number out of range", path());
    if (recno > fileCount_) {
        std::memcpy(tail_.data() + std::size_t(recno - fileCount_ - 1) * recLen_, record, recLen_);
        return;
    }
    file_.write(recordOffset(recno), std::string_view(record, recLen_));
    // The record count is unchanged, but the date of last update has to be renewed by the next
    // flush().
    headerDirty_ = true;
}

// The record must hold recLen_ bytes. Its number is valid at once, because read() and write() also
// look in the tail.
std::uint32_t DbfFile::append(const char* record) {
    if (readOnly_) fail(gencode::kReadOnly, "Table is read-only", path());
    if (count_ == 0xFFFFFFFEu) fail(gencode::kLimit, "Too many records", path());
    tail_.append(record, recLen_);
    ++count_;
    headerDirty_ = true;
    if (tail_.size() >= kTailLimit) flush();
    return count_;
}

void DbfFile::writeHeader() {
    std::string h = headerBytes(version_, flags_, count_, fields_, recLen_);
    // Keep the descriptors as they are in the file: only the counts, the date
    // and the flags change.
    std::string old(32, '\0');
    file_.readExact(0, old.data(), 32, "DBF header");
    // Seven bytes from offset 1: the date (1-3) and the count (4-7). The version byte and the
    // header length stay as found in the file.
    std::memcpy(old.data() + 1, h.data() + 1, 7);
    old[28] = char(flags_);
    file_.write(0, old);
}

// Records go out before the header, so the count on disk is not raised ahead of the data it
// announces.
void DbfFile::flush() {
    if (readOnly_ || (!headerDirty_ && tail_.empty())) return;
    if (!tail_.empty()) {
        tail_.push_back(0x1A);
        // Starts right after the last record in the file, over the old end mark; the new mark
        // travels at the end of the same write.
        file_.write(recordOffset(fileCount_ + 1), tail_);
        fileCount_ = count_;
        tail_.clear();
    }
    writeHeader();
    headerDirty_ = false;
}

void DbfFile::refreshCount() {
    // Pending records were numbered from the present count, so a new count from the file would
    // shift them.
    if (!tail_.empty()) return;
    char h[8];
    file_.readExact(0, h, 8, "DBF header");
    std::uint32_t count = getLe(h + 4, 4);
    std::uint64_t available = (file_.size() - headerLen_) / recLen_;
    if (count > available)
        corrupt(path(), "DBF is truncated: " + std::to_string(count) + " records announced, " +
                            std::to_string(available) + " present");
    count_ = fileCount_ = count;
}

void DbfFile::zap() {
    if (readOnly_) fail(gencode::kReadOnly, "Table is read-only", path());
    tail_.clear();
    count_ = fileCount_ = 0;
    // The mapping is dropped before the file shrinks, so that it does not reach past the new end.
    map_.reset();
    file_.truncate(headerLen_);
    file_.write(headerLen_, "\x1A");
    // Forces flush() to write the header although the tail is empty; otherwise the old count would
    // stay in the file.
    headerDirty_ = true;
    flush();
}

void DbfFile::pack() {
    if (readOnly_) fail(gencode::kReadOnly, "Table is read-only", path());
    // Brings pending records and the current header into the file, as the header copied below is
    // read from there.
    flush();
    // The packed table is written beside the old one and renamed over it,
    // so a failure half way leaves the table as it was.
    std::string dosPath = path();
    std::uint32_t kept = 0;
    writeFileThrough(dosPath, [&](PageSink& out) {
        std::string header(headerLen_, '\0');
        file_.readExact(0, header.data(), headerLen_, "DBF header");
        out.append(header);
        std::string rec(recLen_, '\0');
        // Survivors are renumbered without gaps: with 2 and 4 of five records deleted, 1, 3 and 5
        // become 1, 2 and 3. Record numbers held from before no longer apply.
        for (std::uint32_t r = 1; r <= count_; ++r) {
            read(r, rec.data());
            if (rec[0] == '*') continue;
            out.append(rec);
            ++kept;
        }
        out.append("\x1A");
        char n[4];
        putLe(n, kept, 4);
        // The copied header still carries the old count, and the new one is known just after the
        // last record, so it is patched in at offset 4.
        out.patch(4, std::string_view(n, 4));
    });
    // map_ was built on file_, so it is reset before file_ is replaced. The reopening is needed
    // because the old handle belongs to the file that was renamed over.
    map_.reset();
    file_ = HostFile(dosPath, HostFile::Mode::ReadWrite);
    count_ = fileCount_ = kept;
    headerDirty_ = true;
    flush();
}

}  // namespace kx::rdd
