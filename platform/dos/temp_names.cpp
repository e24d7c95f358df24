// Temporary names, and their removal when a signal ends the program.
#include "platform/dos/temp_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <mutex>

namespace kx::dos {
namespace {

constexpr char kPrefix[] = ".kxnew";

// The directories holding temporary names, written once each and never
// changed, so that the signal handler reads them without a lock. A
// directory beyond the table is not cleaned up.
constexpr std::size_t kDirectories = 16;
constexpr std::size_t kDirectoryLength = 4096;
char directories[kDirectories][kDirectoryLength];
std::atomic<std::size_t> directoryCount{0};
std::mutex directoryMutex;

// "<prefix><pid>-" into `out`; its length.
std::size_t namePrefix(char* out, long pid) {
    std::size_t n = sizeof kPrefix - 1;
    std::memcpy(out, kPrefix, n);
    char digits[24];
    std::size_t d = 0;
    do {
        digits[d++] = char('0' + pid % 10);
        pid /= 10;
    } while (pid > 0);
    while (d > 0) out[n++] = digits[--d];
    out[n++] = '-';
    return n;
}

bool startsWith(const char* name, const char* prefix, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (name[i] != prefix[i]) return false;
    return true;
}

// Only what a signal handler may do: system calls on the fixed table.
void onEndingSignal(int signal) {
    char prefix[48];
    const std::size_t length = namePrefix(prefix, long(getpid()));
    const std::size_t count = directoryCount.load(std::memory_order_acquire);
    for (std::size_t i = 0; i < count; ++i) {
        const int dir = ::open(directories[i], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) continue;
        alignas(8) char buffer[8192];
        for (;;) {
            const ssize_t got = getdents64(dir, buffer, sizeof buffer);
            if (got <= 0) break;
            for (ssize_t at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
                if (startsWith(entry->d_name, prefix, length)) unlinkat(dir, entry->d_name, 0);
                at += entry->d_reclen;
            }
        }
        ::close(dir);
    }
    // The signal ends the program as it would have: it is delivered again,
    // with its default action, when this handler returns.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void setHandlers() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler != SIG_DFL ||
            (before.sa_flags & SA_SIGINFO) != 0)
            continue;
        struct sigaction action {};
        action.sa_handler = onEndingSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

void remember(const std::string& dir) {
    std::lock_guard lock(directoryMutex);
    const std::size_t count = directoryCount.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < count; ++i)
        if (dir == directories[i]) return;
    if (count == kDirectories || dir.size() >= kDirectoryLength) return;
    std::memcpy(directories[count], dir.c_str(), dir.size() + 1);
    directoryCount.store(count + 1, std::memory_order_release);
    if (count == 0) setHandlers();
}

}  // namespace

std::string temporaryName(const std::string& dir) {
    static std::atomic<unsigned long> counter{0};
    remember(dir);
    char prefix[48];
    const std::size_t length = namePrefix(prefix, long(getpid()));
    return dir + "/" + std::string(prefix, length) + std::to_string(counter++);
}

}  // namespace kx::dos
