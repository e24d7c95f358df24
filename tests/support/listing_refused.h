// A directory that the program under test may not list, for a scope: its
// permissions are taken away. Root may list anything, so a test run as
// root also runs as the user "nobody" (65534) for the scope, with the
// test's tree opened to every user so that the rest of it still works.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace kxtest {

class ListingRefused {
public:
    ListingRefused(const std::filesystem::path& tree, const std::filesystem::path& dir) : dir_(dir) {
        if (::geteuid() == 0) {
            namespace fs = std::filesystem;
            fs::permissions(tree, fs::perms::all);
            for (const auto& entry : fs::recursive_directory_iterator(tree))
                fs::permissions(entry.path(), entry.is_directory() ? fs::perms::all : fs::perms(0666));
        }
        ::chmod(dir_.c_str(), 0);
        if (::geteuid() == 0) {
            if (::seteuid(65534) != 0) throw std::runtime_error("cannot run as the user nobody");
            unprivileged_ = true;
        }
    }
    ~ListingRefused() {
        if (unprivileged_ && ::seteuid(0) != 0) std::terminate();
        ::chmod(dir_.c_str(), 0755);
    }
    ListingRefused(const ListingRefused&) = delete;
    ListingRefused& operator=(const ListingRefused&) = delete;

private:
    std::filesystem::path dir_;
    bool unprivileged_ = false;
};

}  // namespace kxtest
