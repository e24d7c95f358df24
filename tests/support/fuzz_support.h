// Support of the fuzz targets: a scratch directory reached as a drive for
// the whole run of a fuzzer, the headless GUI that shows nothing, and an
// input taken apart field by field.
//
// A fuzz target keeps its scratch drive in a static object, so the
// directory is removed when the fuzzer exits.
#pragma once

#include "platform/dos/drives.h"
#include "platform/gui/headless.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kxtest {

// A temporary host directory mapped as a drive letter.
class ScratchDrive {
public:
    explicit ScratchDrive(char letter) : letter_(letter) {
        if (!kx::dos::mapDrive(letter, dir_.str())) std::abort();
    }
    // "F:\" + name.
    std::string dos(const std::string& name = {}) const { return std::string(1, letter_) + ":\\" + name; }
    // The host path of a name below the directory.
    std::string host(const std::string& name) const { return dir_ / name; }
    std::string write(const std::string& name, std::string_view bytes) const {
        return dir_.write(name, std::string(bytes));
    }
    const kxtest::TempDir& dir() const { return dir_; }

private:
    kxtest::TempDir dir_;
    char letter_;
};

// The headless backend with no transcript and no terminal: boxes are shown
// nowhere and questions are answered No.
inline void startQuietGui() {
    kx::gui::HeadlessOptions options;
    options.terminal = nullptr;
    kx::gui::startHeadless(options);
}

// Stops the fuzzer with a message when an input breaks a property that
// the target checks (libFuzzer counts it as a crash and keeps the input).
[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

// The input, read from the front: fixed fields, then counted texts. Past
// the end every field is zero or empty.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : text_(reinterpret_cast<const char*>(data), size) {}
    explicit Input(std::string_view text) : text_(text) {}

    bool empty() const { return pos_ >= text_.size(); }
    std::uint8_t byte() { return empty() ? 0 : std::uint8_t(text_[pos_++]); }
    std::uint16_t word() {
        const std::uint16_t low = byte();
        return std::uint16_t(low | (byte() << 8));
    }
    // The next n bytes (fewer at the end).
    std::string_view bytes(std::size_t n) {
        const std::size_t take = std::min(n, text_.size() - std::min(pos_, text_.size()));
        const std::string_view piece = text_.substr(std::min(pos_, text_.size()), take);
        pos_ += take;
        return piece;
    }
    // A text led by its length in one byte.
    std::string_view shortText() { return bytes(byte()); }
    // A text led by its length in two bytes.
    std::string_view longText() { return bytes(word()); }
    std::string_view rest() { return bytes(text_.size()); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace kxtest
