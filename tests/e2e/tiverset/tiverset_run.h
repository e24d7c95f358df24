// Test support for the end-to-end tests: a distribution directory made by
// the test, a run of the real tiverset program over it, and its transcript.
#pragma once

#include <nlohmann/json.hpp>

#include "tests/support/temp_dir.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kxtest {

// A temporary directory with dist/ (the distribution disk and the working
// directory of the run), dest/ (drive D:) and win/ (the Windows directory).
class Distribution {
public:
    Distribution();
    ~Distribution();
    Distribution(const Distribution&) = delete;
    Distribution& operator=(const Distribution&) = delete;

    std::filesystem::path root() const { return root_; }
    std::filesystem::path dist() const { return root_ / "dist"; }
    std::filesystem::path dest() const { return root_ / "dest"; }
    std::filesystem::path win() const { return root_ / "win"; }
    // Where the run's Program Manager groups go (its XDG_DATA_HOME/applications).
    std::filesystem::path menu() const { return root_ / "xdg" / "applications"; }

    // Writes a file below dist/ (creating its directories).
    void put(const std::string& relative, const std::string& bytes) const;
    void script(const std::string& text) const { put("TIVERSET.TVS", text); }
    // An executable below dist/ that writes its arguments, one a line, into
    // the file `record` of the temporary directory.
    void recorder(const std::string& name, const std::string& record) const;
    // The bytes as Debian's mscompress stores them (SZDD); nullopt when the
    // tool is not installed.
    std::optional<std::string> compressed(const std::string& bytes) const;

private:
    std::filesystem::path root_;
};

struct Box {
    std::string kind;
    std::string caption;
    std::string text;
    bool operator==(const Box&) const = default;
};

// The final messages of an installation.
inline const Box canceled{"message", "End of Installation", "Installation Canceled"};
inline const Box completed{"message", "End of Installation", "Installation Completed"};
inline const Box failed{"message", "End of Installation", "Installation Failed"};

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::vector<nlohmann::json> events;

    std::vector<Box> boxes() const;
    // The fields of the first "open" event of a window; empty when none.
    nlohmann::json fields(const std::string& window) const;
    bool opened(const std::string& window) const;
    const nlohmann::json* firstEvent(const std::string& event) const;
};

// Runs tiverset --headless in dist/ with drive D: on dest/, the Windows
// directory win/, XDG_DATA_HOME below the temporary directory, the answer
// script (when not empty) and a transcript.
RunResult runTiverset(const Distribution& d, const std::string& answers, std::vector<std::string> extraArgs = {});

using kxtest::readFile;

// An answer script that selects D:, types the directory and presses OK.
std::string installTo(const std::string& directory);

// The DOS text of a host path on drive C: (the host root), as the
// installer names files of the distribution: upper case, "\" between names.
std::string dosPathOf(const std::filesystem::path& host);

// What a program started on its own writes: waits for the file to appear.
std::string waitForFile(const std::filesystem::path& path);

// The events of one kind, in order.
std::vector<nlohmann::json> eventsOf(const RunResult& run, const std::string& event);
// The texts a control of the copy dialog showed, in order.
std::vector<std::string> shownTexts(const RunResult& run, const std::string& control);

}  // namespace kxtest
