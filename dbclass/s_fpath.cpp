// File-name functions: S_FPATHEXTENSION and S_NTXFILE over S_FILESPEC.
#include "dbclass/s_fpath.h"

#include "platform/value/clipper.h"

namespace korvex {

namespace {

int modeOf(const kx::Usual& mode) { return mode.isNumber() ? int(mode.num()) : fpathmode::when_missing; }

void refuse(std::string* refusal, const std::string& what, const std::string& text, const S_FILESPEC& spec) {
    if (refusal) *refusal = fileSpecRefusal(spec, what, text);
}

// Puts the directory and the extension into a specification whose name
// was accepted, each by its mode. False when the directory was refused;
// the specification may then be half changed.
bool complete(S_FILESPEC& spec, const kx::Usual& directory, int pathMode, const kx::Usual& extension, int extensionMode,
              std::string* refusal) {
    if (directory.isText() && !directory.text().empty()) {
        const std::string& dir = directory.text();
        const auto colon = dir.find(':');
        const std::string drive = colon == std::string::npos ? std::string() : dir.substr(0, colon + 1);
        const std::string path = colon == std::string::npos ? dir : dir.substr(colon + 1);
        const bool put = pathMode == fpathmode::always ||
                         (pathMode == fpathmode::when_missing && (spec.DRIVE() + spec.PATH()).empty());
        if (put) {
            spec.DRIVE(drive);
            if (spec.SPECERR == specerr::ok) spec.PATH(path);
            if (spec.SPECERR != specerr::ok) {
                refuse(refusal, "directory", dir, spec);
                return false;
            }
        }
    }
    if (extension.isText() && !extension.text().empty()) {
        // A refused extension leaves the one the name had.
        if (extensionMode == fpathmode::always ||
            (extensionMode == fpathmode::when_missing && kx::SubStr(spec.EXTENSION(), 2).empty()))
            spec.EXTENSION(extension);
    }
    return true;
}

}  // namespace

std::string S_FPATHEXTENSION(S_FILESPEC& file, const kx::Usual& directory, const kx::Usual& pathMode,
                             const kx::Usual& extension, const kx::Usual& extensionMode, std::string* refusal) {
    const S_FILESPEC before = file;
    if (!complete(file, directory, modeOf(pathMode), extension, modeOf(extensionMode), refusal)) {
        const int code = file.SPECERR;
        file = before;
        file.SPECERR = code;
        return {};
    }
    return file.FULLPATH();
}

std::string S_FPATHEXTENSION(const kx::Usual& file, const kx::Usual& directory, const kx::Usual& pathMode,
                             const kx::Usual& extension, const kx::Usual& extensionMode, std::string* refusal) {
    if (file.isObject()) {
        auto spec = std::dynamic_pointer_cast<S_FILESPEC>(file.object());
        if (!spec) return {};
        return S_FPATHEXTENSION(*spec, directory, pathMode, extension, extensionMode, refusal);
    }
    if (!file.isText() || file.text().empty()) return {};
    S_FILESPEC spec(file);
    if (spec.SPECERR != specerr::ok) {
        refuse(refusal, "file name", file.text(), spec);
        return {};
    }
    if (!complete(spec, directory, modeOf(pathMode), extension, modeOf(extensionMode), refusal)) return {};
    return spec.FULLPATH();
}

std::string S_NTXFILE(const std::string& file, const kx::Usual& order, std::string* refusal) {
    S_FILESPEC spec{kx::Usual(file)};
    if (spec.SPECERR != specerr::ok) {
        refuse(refusal, "file name", file, spec);
        return {};
    }
    spec.EXTENSION("");
    if (order.isNumber()) {
        const std::string digits = kx::LTrim(kx::Str(order.number()));
        // Blanks are trimmed first so that the digits follow the name directly. Short names are
        // not padded: "INV" with order 3 gives "INV3".
        spec.NAME(kx::Left(kx::RTrim(spec.NAME()), 8 - int(digits.size())) + digits);
        // An order number the name cannot hold would name the table's own
        // base file; refuse it rather than answer the plain name.
        if (spec.SPECERR != specerr::ok) {
            refuse(refusal, "index file name for", file, spec);
            return {};
        }
    }
    return spec.FILENAME();
}

}  // namespace korvex
