// Reading and writing application export files (format: aef.h).
#include "platform/repos/aef.h"

#include "platform/value/clipper.h"

#include <algorithm>
#include <set>

namespace kx::repos {
namespace {

// Written after the format tag. In upper case it must equal kSignature, 29 characters, or
// hasExportSignature() would reject the files writeExport() makes.
constexpr std::string_view kHeaderText = "CA-VO Application Export File";
// Twelve digits stay below 10^12, so the sum in splitCounted() cannot overflow a 64-bit size_t.
constexpr std::size_t kMaxCountDigits = 12;

// Walks the bytes of a file, never past their end.
class Reader {
public:
    // Keeps a view, not a copy: the bytes must outlive the reader and every line or block it
    // returns.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return pos_ >= bytes_.size(); }
    std::size_t lineNumber() const { return line_; }

    // The next line without its line end; nothing at the end of the bytes
    // or when the last line has no line end.
    std::optional<std::string_view> line() {
        if (atEnd()) return std::nullopt;
        std::size_t lf = bytes_.find('\n', pos_);
        // Neither the position nor the line number moves on failure, so damaged() then names the
        // last line that was read.
        if (lf == std::string_view::npos) return std::nullopt;
        std::string_view text = bytes_.substr(pos_, lf - pos_);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        pos_ = lf + 1;
        ++line_;
        return text;
    }

    // n counted bytes followed by a line end.
    std::optional<std::string_view> block(std::size_t n) {
        // Compared with what is left rather than as pos_ + n, which could overflow for a huge
        // count. pos_ never passes the size, so the subtraction cannot wrap.
        if (n > bytes_.size() - pos_) return std::nullopt;
        std::string_view data = bytes_.substr(pos_, n);
        std::size_t end = pos_ + n;
        // At the very end of the bytes both comparisons see an empty rest and fail, so content
        // without a line end after it is refused.
        if (bytes_.compare(end, 2, "\r\n") == 0) {
            end += 2;
        } else if (bytes_.compare(end, 1, "\n") == 0) {
            end += 1;
        } else {
            return std::nullopt;
        }
        // Counts the line ends inside the data and the one after it: "a\nb\n" followed by CR LF
        // adds 3.
        line_ += static_cast<std::size_t>(std::count(data.begin(), data.end(), '\n')) + 1;
        pos_ = end;
        return data;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::size_t line_ = 0;
};

// "Module Customer Table 120": the name and the count (the last word).
bool splitCounted(std::string_view rest, std::string_view& name, std::size_t& count) {
    // Searched from the right because names may hold blanks: "Customer Table 120" gives the name
    // "Customer Table" and the count 120. A blank at the end leaves no digits and fails.
    std::size_t blank = rest.rfind(' ');
    if (blank == std::string_view::npos) return false;
    std::string_view digits = rest.substr(blank + 1);
    if (digits.empty() || digits.size() > kMaxCountDigits) return false;
    count = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        count = count * 10 + static_cast<std::size_t>(c - '0');
    }
    name = rest.substr(0, blank);
    return true;
}

ParsedExport damaged(const Reader& reader, const std::string& what) {
    // A fresh result, so the records read before the damage are not passed on to the caller.
    ParsedExport result;
    result.code = code::aef_damaged;
    result.reason = "line " + std::to_string(reader.lineNumber()) + ": " + what;
    return result;
}

}  // namespace

bool hasExportSignature(std::string_view bytes) {
    // At least 8 + 29 = 37 bytes are needed. Shorter input is turned away before substr() could
    // throw on an offset past the end.
    if (bytes.size() < kSignatureOffset + kSignature.size()) return false;
    return kx::Upper(bytes.substr(kSignatureOffset, kSignature.size())) == kSignature;
}

bool isRecordName(std::string_view name) {
    if (name.empty()) return false;
    // The length 3 is given explicitly, since a view made from the bare literal would stop at the
    // zero byte and not search for it.
    return name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

ParsedExport parseExport(std::string_view bytes) {
    ParsedExport result;
    if (!hasExportSignature(bytes)) {
        result.code = code::not_aef;
        result.reason = "no export file signature";
        return result;
    }
    Reader reader(bytes);
    auto header = reader.line();
    // Past the signature check the file is taken for an export file, so another format tag, or a
    // first line longer than 37 characters, is aef_damaged rather than not_aef.
    if (!header || header->substr(0, kFormatTag.size()) != kFormatTag ||
        header->size() != kFormatTag.size() + kSignature.size()) {
        return damaged(reader, "not an export file of this format");
    }

    ExportFile& file = result.file;
    bool named = false, debugSeen = false, exeSeen = false, ended = false;
    std::set<std::string, std::less<>> modules, libraries;
    while (!ended) {
        auto line = reader.line();
        if (!line) return damaged(reader, "the file ends before its End record");
        // Only the first blank separates, so the rest of the line may contain more: "Application
        // Order Entry" names "Order Entry". Without a blank the whole line is the keyword.
        std::size_t blank = line->find(' ');
        std::string_view keyword = line->substr(0, blank);
        std::string_view rest = blank == std::string_view::npos ? std::string_view() : line->substr(blank + 1);
        if (!named && keyword != "Application") return damaged(reader, "the Application record must come first");

        if (keyword == "Application") {
            if (named) return damaged(reader, "a second Application record");
            if (!isRecordName(rest)) return damaged(reader, "an invalid application name");
            file.application = std::string(rest);
            named = true;
        } else if (keyword == "Debug") {
            if (debugSeen || (rest != "0" && rest != "1")) return damaged(reader, "an invalid Debug record");
            file.debug = rest == "1";
            debugSeen = true;
        } else if (keyword == "Executable") {
            if (exeSeen || !isRecordName(rest)) return damaged(reader, "an invalid Executable record");
            file.executable = std::string(rest);
            exeSeen = true;
        } else if (keyword == "Library") {
            if (!isRecordName(rest)) return damaged(reader, "an invalid library name");
            // The set only finds duplicates, by exact spelling; the vector keeps the order of the
            // search path.
            if (!libraries.insert(std::string(rest)).second) return damaged(reader, "a library listed twice");
            file.libraries.emplace_back(rest);
        } else if (keyword == "Udc" || keyword == "Module") {
            std::string_view name;
            std::size_t count = 0;
            if (!splitCounted(rest, name, count) || !isRecordName(name)) {
                return damaged(reader, "an invalid " + std::string(keyword) + " record");
            }
            // The reader stands just after the record's line, so the counted bytes start here.
            // They are skipped as a block, and source text that looks like a record, such as a
            // line "End", is not taken for one.
            auto data = reader.block(count);
            if (!data) return damaged(reader, "the content of " + std::string(name) + " is cut short");
            if (keyword == "Udc") {
                file.udcs.push_back({std::string(name), std::string(*data)});
            } else {
                if (!modules.insert(std::string(name)).second) return damaged(reader, "a module listed twice");
                file.modules.push_back({std::string(name), std::string(*data)});
            }
        } else if (keyword == "End" && rest.empty() && blank == std::string_view::npos) {
            // Only the bare word ends the file: "End" followed by a blank has an empty rest too,
            // but is an unknown record.
            ended = true;
        } else {
            return damaged(reader, "an unknown record");
        }
    }
    if (!reader.atEnd()) return damaged(reader, "bytes after the End record");
    return result;
}

std::string writeExport(const ExportFile& file) {
    std::string out;
    // Also used for contents: the CR LF it appends is the line end that Reader::block() expects
    // after the counted bytes, and it is not part of the count.
    auto line = [&out](std::string_view text) {
        out += text;
        out += "\r\n";
    };
    line(std::string(kFormatTag) + std::string(kHeaderText));
    // Must stay the first record, as parseExport() refuses any other before it.
    line("Application " + file.application);
    line(std::string("Debug ") + (file.debug ? "1" : "0"));
    if (file.executable) line("Executable " + *file.executable);
    for (const auto& library : file.libraries) line("Library " + library);
    for (const auto& udc : file.udcs) {
        line("Udc " + udc.name + " " + std::to_string(udc.content.size()));
        line(udc.content);
    }
    for (const auto& module : file.modules) {
        line("Module " + module.name + " " + std::to_string(module.source.size()));
        line(module.source);
    }
    line("End");
    return out;
}

}  // namespace kx::repos
