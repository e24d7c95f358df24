// A DBF table file: header and field descriptors, records by number, the
// appended tail, ZAP and PACK.
//
// Layout written (as Clipper and the other drivers read it): byte 0 the
// version (0x03 without memo, 0x83 with a DBT memo, 0xF5 with an FPT memo),
// bytes 1-3 the date of the last update (year - 1900, month, day), 4-7 the
// record count, 8-9 the header length 32 * (fields + 1) + 2, 10-11 the
// record length, byte 28 0x01 when a structural CDX goes with the table;
// one 32-byte descriptor per field (name NUL padded to 11 bytes, type,
// length, decimals; all other bytes 0); 0x0D 0x00; the records; 0x1A.
//
// Records appended are kept in memory and written in one go (flush(), on
// commit and close), so that appending a million records is not a million
// writes; reads see them all the same.
#pragma once

#include "platform/rdd/host_file.h"
#include "platform/rdd/structure.h"

#include <cstdint>
#include <string>

namespace kx::rdd {

enum class MemoKind { None, Dbt, Fpt };

class DbfFile {
public:
    // Writes an empty table of the structure (replacing any file of that
    // name). The structure is checked: names, types, lengths.
    static void create(const std::string& dosPath, const Structure& structure, MemoKind memo);
    // Checks a structure as create() does; raises on a bad one.
    static Structure validated(const Structure& structure);

    DbfFile(const std::string& dosPath, bool readOnly);

    const std::string& path() const { return file_.dosPath(); }
    const HostFile& file() const { return file_; }
    const Structure& structure() const { return fields_; }
    int fieldIndex(std::string_view name) const;  // -1 when none (any case, first 10 characters)
    std::uint32_t recordCount() const { return count_; }
    std::uint32_t recordLength() const { return recLen_; }
    bool hasMemo() const;
    std::uint8_t version() const { return version_; }
    bool structuralIndexFlag() const { return flags_ & 1; }
    void setStructuralIndexFlag(bool on);
    bool readOnly() const { return readOnly_; }

    // The record's bytes (deletion flag first); recno 1..recordCount().
    void read(std::uint32_t recno, char* out) const;
    // n records from `first` on, one after the other.
    void readMany(std::uint32_t first, std::uint32_t n, char* out) const;
    // The same where they lie in the file mapped into memory (no copy);
    // nullptr when they do not all lie in the file.
    const char* mappedRecords(std::uint32_t first, std::uint32_t n) const;
    // Done with records read so: their pages need not stay resident. Raises
    // a corruption error when they were not all in the file any more (another
    // program made it shorter meanwhile: FileMap).
    void releaseRecords(std::uint32_t first, std::uint32_t n) const;
    void write(std::uint32_t recno, const char* record);
    // Adds a record at the end; its number.
    std::uint32_t append(const char* record);
    // Writes the appended records, the header and the end-of-file mark.
    void flush();
    // Re-reads the record count from the header (a shared table another
    // area or program may have grown); nothing while appends are pending.
    void refreshCount();
    // Removes every record.
    void zap();
    // Removes the deleted records; keeps the others in order. The file is
    // replaced (a new identity for the lock table).
    void pack();
    // The record as APPEND BLANK leaves it.
    std::string blankRecord() const { return std::string(recLen_, ' '); }

private:
    void writeHeader();
    std::uint64_t recordOffset(std::uint32_t recno) const {
        return std::uint64_t(headerLen_) + std::uint64_t(recno - 1) * recLen_;
    }

    HostFile file_;
    mutable FileMap map_{file_};  // records read without a system call
    Structure fields_;
    bool readOnly_ = false;
    std::uint8_t version_ = 3;
    std::uint8_t flags_ = 0;
    std::uint32_t headerLen_ = 0;
    std::uint32_t recLen_ = 0;
    std::uint32_t count_ = 0;      // records, the appended ones included
    std::uint32_t fileCount_ = 0;  // records already in the file
    std::string tail_;             // appended records not yet written
    bool headerDirty_ = false;
};

}  // namespace kx::rdd
