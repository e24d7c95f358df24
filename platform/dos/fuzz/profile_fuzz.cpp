// Fuzz target: a profile file and one write to it. The input is a section,
// a key and a value (each led by its length in one byte), then the file's
// bytes. Every section and key of the file is read; then the key is
// written. A write that succeeds reads back as the value (as the profile
// rules read it: blanks around it and one pair of quotes taken off) and
// leaves every other key of the file as it read before. Then the key and
// the section are deleted.
#include "platform/dos/profile.h"

#include "platform/value/clipper.h"
#include "tests/support/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

using namespace kx::dos;

namespace {

using Values = std::map<std::pair<std::string, std::string>, std::string>;

std::string upper(std::string_view text) { return kx::Upper(kx::trimChars(text, " \t")); }

// Every key of the file by its section and name in upper case, as the
// profile functions find them (the first section and key of a name).
Values read(const std::string& file) {
    Values values;
    for (const std::string& section : getProfileSections(file))
        for (const std::string& key : getProfileKeys(section, file))
            values.emplace(std::make_pair(upper(section), upper(key)),
                           getProfileString(section, key, "(missing)", file));
    return values;
}

std::string asRead(std::string_view value) {
    value = kx::trimChars(value, " \t");
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const kxtest::ScratchDrive drive('F');
    kxtest::Input input(data, size);
    const std::string section(input.shortText());
    const std::string key(input.shortText());
    const std::string value(input.shortText());
    drive.write("FUZZ.INI", input.rest());
    const std::string file = drive.dos("FUZZ.INI");

    Values before = read(file);
    if (writeProfileString(section, key, value, file)) {
        if (getProfileString(section, key, "(missing)", file) != asRead(value))
            kxtest::broken("a written value does not read back");
        Values after = read(file);
        before.erase({upper(section), upper(key)});
        after.erase({upper(section), upper(key)});
        if (before != after) kxtest::broken("a write changed another key");
    }
    (void)writeProfileString(section, key, std::nullopt, file);
    (void)deleteProfileSection(section, file);
    return 0;
}
