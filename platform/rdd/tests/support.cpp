// Test helpers (see support.h).
#include "support.h"

#include "platform/rdd/settings.h"
#include "platform/value/clipper.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace kx::rdd::test {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kxrddXXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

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

std::string fixture(std::string_view relative) { return std::string(KORVEX_FIXTURES_DIR) + "/xbase/" + std::string(relative); }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void copyFile(const std::string& from, const std::string& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(to, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

std::string escape(std::string_view bytes) {
    std::string out;
    char buf[8];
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

std::string recordLine(WorkArea& area) {
    std::string line = std::to_string(area.currentRecord()) + "\t" + (area.isDeleted() ? "*" : " ");
    for (int i = 1; i <= area.fieldCount(); ++i) {
        Usual v = area.fieldGet(i);
        line += "\t";
        switch (v.type()) {
        case Type::Number: line += Str(v.number()); break;
        case Type::Date: line += DToS(v.date()); break;
        case Type::Logical: line += v.logical() ? "T" : "F"; break;
        case Type::Text: line += escape(v.text()); break;
        default: line += "?"; break;
        }
    }
    return line + "\n";
}

std::string recordDump(WorkArea& area) {
    std::string out = "#RECNO\tDEL";
    for (const auto& f : area.structure()) out += "\t" + f.name;
    out += "\n";
    area.setOrder(0);
    for (area.goTop(); !area.eof(); area.skip(1)) out += recordLine(area);
    return out;
}

std::string keyDump(WorkArea& area) {
    std::string out;
    for (area.goTop(); !area.eof(); area.skip(1)) {
        Usual k = area.ordKeyVal();
        out += std::to_string(area.currentRecord()) + "\t";
        switch (k.type()) {
        case Type::Number: out += Str(k.number()); break;
        case Type::Date: out += DToS(k.date()); break;
        case Type::Logical: out += k.logical() ? "T" : "F"; break;
        case Type::Text: out += escape(k.text()); break;
        default: out += "?"; break;
        }
        out += "\n";
    }
    return out;
}

std::string run(const std::string& command, int* status) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int rc = ::pclose(p);
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

bool haveCommand(const std::string& check) {
    int status = -1;
    run(check + " >/dev/null 2>&1", &status);
    return status == 0;
}

}  // namespace kx::rdd::test
