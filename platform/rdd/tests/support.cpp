// Test helpers (see support.h).
#include "support.h"

#include "platform/rdd/settings.h"
#include "platform/value/clipper.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace kxtest {

using namespace kx;
using namespace kx::rdd;

// The handler appends through the captured this, so it writes into this very object. Members are
// built in declaration order and destroyed in reverse: errors_ exists before guard_ installs the
// handler and is still there while guard_ goes away.
ErrorLog::ErrorLog()
    : guard_([this](const Error& e) -> Usual {
          errors_.push_back(e);
          return {};
      }) {}

std::string ErrorLog::text() const {
    std::string out;
    for (const auto& e : errors_) out += e.message() + " [" + e.description + "]\n";
    return out;
}

std::string fixture(std::string_view relative) {
    return std::string(KORVEX_FIXTURES_DIR) + "/xbase/" + std::string(relative);
}

// A file that cannot be opened gives no rows rather than an error, and a blank line gives a row
// without cells.
std::vector<std::vector<std::string>> readTsv(const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        std::string cell;
        while (std::getline(s, cell, '\t')) cells.push_back(cell);
        // std::getline reports no cell after a final tab: "a\tb\t" splits into "a" and "b" only,
        // so the empty third cell is added here. Empty cells between two tabs already come out of
        // the loop.
        if (line.ends_with('\t')) cells.push_back("");
        rows.push_back(cells);
    }
    return rows;
}

void copyFile(const std::string& from, const std::string& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    // The copy takes over the permissions of its source, so one made from a read-only file could
    // not be opened for writing without this.
    std::filesystem::permissions(to, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

std::string escape(std::string_view bytes) {
    std::string out;
    char buf[8];
    // The unsigned type matters: as a negative char, byte 0xE9 would be widened and print as
    // FFFFFFE9, overrunning the four characters of \xE9 that buf is meant for.
    for (unsigned char c : bytes) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c > 0x7E) {
                std::snprintf(buf, sizeof buf, "\\x%02X", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    return out;
}

namespace {

// A field or key value as the dumps write it.
std::string dumpValue(const Usual& v) {
    switch (v.type()) {
    case Type::Number: return Str(v.number());
    case Type::Date: return DToS(v.date());
    case Type::Logical: return v.logical() ? "T" : "F";
    case Type::Text: return escape(v.text());
    default: return "?";
    }
}

}  // namespace

// Record 3, deleted, with the single text field "ab" gives "3", a tab, "*", a tab, "ab" and a
// newline. A field whose read fails comes back as NIL and is written as "?".
std::string recordLine(WorkArea& area) {
    std::string line = std::to_string(area.currentRecord()) + "\t" + (area.isDeleted() ? "*" : " ");
    for (int i = 1; i <= area.fieldCount(); ++i) line += "\t" + dumpValue(area.fieldGet(i));
    return line + "\n";
}

std::string recordDump(WorkArea& area) {
    std::string out = "#RECNO\tDEL";
    for (const auto& f : area.structure()) out += "\t" + f.name;
    out += "\n";
    // Natural order lists the records by number. The area is left that way, at EOF and without a
    // controlling order, so a keyDump() that follows needs its order set again.
    area.setOrder(0);
    for (area.goTop(); !area.eof(); area.skip(1)) out += recordLine(area);
    return out;
}

std::string keyDump(WorkArea& area) {
    std::string out;
    for (area.goTop(); !area.eof(); area.skip(1)) {
        out += std::to_string(area.currentRecord()) + "\t" + dumpValue(area.ordKeyVal()) + "\n";
    }
    return out;
}

std::string run(const std::string& command, int* status) {
    int ignored = -1;
    // Callers that pass no status still give runCommand() a valid place to store one.
    return kxtest::runCommand(command, status ? status : &ignored);
}

}  // namespace kxtest
