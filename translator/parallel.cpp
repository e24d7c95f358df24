// Programs converted on several threads, committed in listing order.
#include "translator/parallel.h"

#include "frame/services/yield.h"
#include "platform/dos/files.h"
#include "translator/dispatcher.h"
#include "translator/driver.h"
#include "translator/run_numbers.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace korvex {
namespace {

// How many programs the workers may hold converted ahead of the run's
// thread: each holds its text in memory and, over an earlier output, an
// open file.
constexpr std::size_t kMostAhead = 64;
// How many programs taken into the run wake the workers waiting for room.
constexpr std::size_t kRoomBatch = 8;

// One program of the listing, from its conversion on a worker to its
// place in the run.
struct ModuleSlot {
    enum class State { Waiting, Converted, GivenUp };
    State state = State::Waiting;
    ReportJournal journal;
    std::string outputPath;
    std::string udcPath;
    std::optional<SecondPassEntry> secondPass;
    // The converted text written ahead beside the output it replaces.
    kx::dos::PreparedFile prepared;
    bool numbersUsed = false;
    // Where the numbers stand after this program, once that is known.
    std::optional<RunNumbers> after;
};

class ParallelRun {
public:
    ParallelRun(const std::vector<kx::dos::DirectoryEntry>& listing, const std::string& input_directory,
                const std::string& output_directory, const SourceRun& run, int threads)
        : listing_(listing), inputDirectory_(input_directory), outputDirectory_(output_directory), run_(run),
          slots_(listing.size()), initial_(currentRunNumbers()),
          window_(std::min<std::size_t>(std::size_t(threads) * 16, kMostAhead)) {
        // A thread the system refuses is done without: with none at all,
        // every program is converted on the run's thread.
        try {
            workers_.reserve(std::size_t(threads));
            for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
        } catch (const std::exception&) {}
        if (workers_.empty())
            for (ModuleSlot& slot : slots_) slot.state = ModuleSlot::State::GivenUp;
    }
    // However the run's thread leaves, the workers stop first.
    ~ParallelRun() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        room_.notify_all();
        numbers_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }
    ParallelRun(const ParallelRun&) = delete;
    ParallelRun& operator=(const ParallelRun&) = delete;

    // Program i once a worker has converted it or given it up.
    ModuleSlot& awaited(std::size_t i) {
        std::unique_lock lock(mutex_);
        converted_.wait(lock, [&] { return slots_[i].state != ModuleSlot::State::Waiting; });
        return slots_[i];
    }
    // Program i is in the run: converted on this thread (the numbers then
    // stand where the run's are) or replayed.
    void taken(std::size_t i, bool converted_here) {
        ReportJournal journal;  // freed after the lock
        bool room = false;
        {
            std::lock_guard lock(mutex_);
            ModuleSlot& slot = slots_[i];
            if (!converted_here && slot.numbersUsed) setRunNumbers(*slot.after);
            slot.after = currentRunNumbers();
            journal = std::move(slot.journal);
            slot.prepared = kx::dos::PreparedFile();
            committed_ = i + 1;
            // Workers waiting for room are woken when there is room for
            // several programs, or at the end, not at every program.
            room = roomWaiters_ > 0 && (committed_ % kRoomBatch == 0 || committed_ == slots_.size());
        }
        if (room) room_.notify_all();
        // A program whose numbers wait for one given up may go on.
        if (converted_here) numbers_.notify_all();
    }

private:
    void work() {
        // The run's lasting state as a program reads it: the headers'
        // records. Programs add nothing to it. Without room for a copy, the
        // programs this worker takes are given up.
        std::optional<SourceRun> own;
        try {
            own.emplace();
            own->INCLUDETABLE = run_.INCLUDETABLE;
        } catch (const std::exception&) {
            own.reset();
        }
        for (;;) {
            std::size_t i = 0;
            {
                std::unique_lock lock(mutex_);
                ++roomWaiters_;
                room_.wait(lock, [&] { return stop_ || next_ >= slots_.size() || next_ < committed_ + window_; });
                --roomWaiters_;
                if (stop_ || next_ >= slots_.size()) return;
                i = next_++;
            }
            convert(i, own ? &*own : nullptr);
        }
    }

    void convert(std::size_t i, SourceRun* own) {
        ReportJournal journal;
        ModuleNumbers numbers;
        numbers.start = [this, i] { return numbersBefore(i); };
        std::string output_path;
        std::string udc_path;
        bool converted = false;
        ReportJournal* const journal_before = setReportJournal(&journal);
        ModuleNumbers* const numbers_before = setModuleNumbers(&numbers);
        try {
            if (!own) throw JournalRefused{};
            own->SECONDPASSLIST.clear();
            const std::string& name = listing_[i].name;
            const std::string input_path = inputDirectory_ + name;
            output_path = outputPathOf(input_path, outputDirectory_, udc_path);
            const kx::dos::Handle input = kx::dos::fileOpen(input_path, kx::dos::open_mode::read);
            if (input > 0) {
                try {
                    CONVERTLOWLEVEL(name, input, journal.handle, *own, true);
                    converted = true;
                } catch (...) {}
                kx::dos::fileClose(input);
            }
        } catch (...) {}
        setModuleNumbers(numbers_before);
        setReportJournal(journal_before);
        // The text written ahead, where there is room for it.
        kx::dos::PreparedFile prepared;
        try {
            if (converted) prepared = kx::dos::prepareFile(output_path, journal.written());
        } catch (const std::exception&) {}
        {
            std::lock_guard lock(mutex_);
            ModuleSlot& slot = slots_[i];
            if (converted) {
                slot.journal = std::move(journal);
                slot.outputPath = std::move(output_path);
                slot.udcPath = std::move(udc_path);
                slot.prepared = std::move(prepared);
                if (!own->SECONDPASSLIST.empty()) slot.secondPass = std::move(own->SECONDPASSLIST.front());
                slot.numbersUsed = numbers.used;
                if (numbers.used) slot.after = numbers.next;
                slot.state = ModuleSlot::State::Converted;
            } else {
                slot.state = ModuleSlot::State::GivenUp;
            }
            if (i == committed_) converted_.notify_one();
        }
        numbers_.notify_all();
    }

    // Where the programs before i leave the numbers: waits until each of
    // them back to the last that took any is converted (or, given up, is
    // taken into the run). Gives program i up when the run stops.
    RunNumbers numbersBefore(std::size_t i) {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (stop_) throw JournalRefused{};
            std::size_t j = i;
            for (; j > 0; --j) {
                const ModuleSlot& before = slots_[j - 1];
                if (before.after) return *before.after;
                if (before.state != ModuleSlot::State::Converted) break;  // not known yet
            }
            if (j == 0) return initial_;
            numbers_.wait(lock);
        }
    }

    const std::vector<kx::dos::DirectoryEntry>& listing_;
    const std::string inputDirectory_;
    const std::string outputDirectory_;
    const SourceRun& run_;
    std::vector<ModuleSlot> slots_;
    const RunNumbers initial_;
    const std::size_t window_;  // how far the workers may run ahead of the run's thread

    std::mutex mutex_;
    std::condition_variable converted_;  // the run's thread waits for the program it takes next
    std::condition_variable room_;       // workers wait to run further ahead
    std::condition_variable numbers_;    // workers wait for the numbers of the programs before
    std::size_t next_ = 0;               // the next program a worker takes
    std::size_t committed_ = 0;          // the programs in the run
    int roomWaiters_ = 0;                // workers waiting for room
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace

int conversionThreads() {
    if (const char* text = std::getenv("KORVEX_CONVERT_THREADS"); text && *text) {
        char* end = nullptr;
        const long n = std::strtol(text, &end, 10);
        if (*end == '\0' && n >= 1) return int(std::min(n, 64L));
    }
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

int convertProgramsInParallel(kx::gui::Window* owner, const std::vector<kx::dos::DirectoryEntry>& listing,
                              const std::string& input_directory, const std::string& output_directory, SourceRun& run,
                              int& status, int threads) {
    ParallelRun parallel(listing, input_directory, output_directory, run, std::min(threads, int(listing.size())));
    for (std::size_t i = 0; i < listing.size(); ++i) {
        const std::string& name = listing[i].name;
        YIELD(reinterpret_cast<std::intptr_t>(owner));
        PROGRESS2("Reading " + input_directory + name + "...");
        PROGRESS2("Writing " + output_directory + name + "...");
        ModuleSlot& slot = parallel.awaited(i);
        if (slot.state == ModuleSlot::State::Converted) {
            status =
                commitConverted(name, slot.outputPath, slot.udcPath, run, slot.journal, slot.secondPass, slot.prepared);
            parallel.taken(i, false);
        } else {
            status = CONVERTONE(input_directory, name, output_directory, run, true);
            parallel.taken(i, true);
        }
    }
    // The old outputs' temporary names are gone before the run goes on.
    kx::dos::finishLateCloses();
    return int(listing.size());
}

}  // namespace korvex
