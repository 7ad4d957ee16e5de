// Reading and writing the game's property lists, against libplist's plistutil on the same file.
//
// Two generated documents: about 1 MB (20,000 entries) and about 7 MB. For each, our reader and
// writer are timed on their own and as a read-then-save pair (file to tree to file, flushed to the
// disk as every save is), and plistutil converts the same file XML to binary and back to XML (two
// processes, timed together). The lines at the end compare the pairs. Freeing a tree is timed apart:
// the game does it once, at exit.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/progress/PListManager.hpp"

// Handed to posix_spawnp so that plistutil starts with this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Text from pieces; numbers in decimal.
template <class... Parts>
std::string cat(const Parts&... parts) {
    // Numbers go through std::to_string and everything else is appended as text, so cat("group_",
    // 1) gives "group_1". A floating-point part would come out with six decimals.
    std::string text;
    const auto add = [&text](const auto& part) {
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(part)>>)
            text += std::to_string(part);
        else
            text += part;
    };
    (add(parts), ...);
    return text;
}

// A deterministic stand-in for the catalogue: cars with upgrade groups, levels with sections, a few
// lists of numbers. Every leaf value counts as one entry.
class Generator {
public:
    // The target is a minimum: build() checks the count only between whole cars and levels.
    explicit Generator(int entries) : target_(entries) {}

    PListDict build() {
        PListDict root = make_plist_dict();
        PListDict cars = make_plist_dict();
        // Both containers are stored in the root while still empty and filled afterwards through
        // these handles, so this relies on copies of a handle sharing one container.
        PListList levels = make_plist_list();
        (*root)["cars"] = cars;
        (*root)["levels"] = levels;
        // Two cars (27 leaves each) and one level (11) make 65 leaves per three steps. For a
        // target of 20,000, 307 such rounds give 19,955 and two more cars end the loop at 20,009.
        for (int i = 0; count_ < target_; ++i) {
            // Cars and levels share the one counter, so car keys are unique but have gaps:
            // vehicle_2 and vehicle_5 are never made.
            if (i % 3 == 2)
                levels->push_back(level(i));
            else
                (*cars)[cat("vehicle_", i)] = car(i);
        }
        return root;
    }

private:
    unsigned next() {
        // A linear congruential step; unsigned overflow wraps modulo 2^32, which is well defined.
        seed_ = seed_ * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, which would show in uses
        // like next() % 2. Dropping eight of them leaves a value from 0 to 16,777,215.
        return seed_ >> 8;
    }
    PListValue leaf(PListValue v) {
        // Containers don't pass through here, so a dictionary or list adds nothing to the count
        // itself.
        ++count_;
        return v;
    }
    PListDate date() {
        PListDate d;
        // The random value is widened before the multiplication because the product can reach
        // about 1.67e10, too much for 32 bits.
        d.time =
            std::chrono::sys_time<PListDate::Ticks>(PListDate::Ticks(16'000'000'000'000'000LL) +
                                                    PListDate::Ticks(static_cast<long long>(next()) * 997));
        return d;
    }
    // Seven leaves of its own plus two groups of two upgrades with five leaves each: 27. The
    // running total in build() depends on every value going through leaf().
    PListDict car(int i) {
        PListDict c = make_plist_dict();
        (*c)["name"] = leaf(cat("Street racer number ", i));
        (*c)["key"] = leaf(cat("vehicle_", i));
        (*c)["price"] = leaf(static_cast<std::int32_t>(next() % 100000));
        (*c)["speed"] = leaf(static_cast<float>(next() % 10000) / 37.0f);
        (*c)["grip"] = leaf(static_cast<std::int32_t>(next() % 100));
        (*c)["isBought"] = leaf(next() % 2 == 0);
        (*c)["added"] = leaf(date());
        PListDict upgrades = make_plist_dict();
        for (int g = 0; g < 2; ++g) {
            PListList group = make_plist_list();
            for (int u = 0; u < 2; ++u) {
                // The ampersand and angle brackets in the name must be escaped in XML, so the
                // documents exercise that path in both reader and writer.
                PListDict up = make_plist_dict();
                (*up)["name"] = leaf(cat("Turbo & nitro <stage ", u, ">"));
                (*up)["uniqueName"] = leaf(cat("up_", i, "_", g, "_", u));
                (*up)["priceMoney"] = leaf(cat(next() % 5000));
                PListDict stats = make_plist_dict();
                (*stats)["speed"] = leaf(cat("+", next() % 10));
                (*stats)["grip"] = leaf(cat("-", next() % 10, ".5"));
                (*up)["stats"] = stats;
                group->push_back(up);
            }
            (*upgrades)[cat("group_", g)] = group;
        }
        (*c)["Upgrades"] = upgrades;
        return c;
    }
    // Five fields and six times make 11 leaves.
    PListDict level(int i) {
        PListDict l = make_plist_dict();
        (*l)["levelName"] = leaf(cat("Downtown ", i));
        (*l)["levelReward"] = leaf(static_cast<std::int32_t>(next() % 1000));
        (*l)["levelCost"] = leaf(cat(next() % 1000));
        (*l)["levelAiNumber"] = leaf(static_cast<std::int32_t>(next() % 20));
        (*l)["unlocked"] = leaf(next() % 3 == 0);
        PListList scores = make_plist_list();
        // Eighths are exact in binary, for example 12345 / 8 = 1543.125, unlike most of the car
        // speeds, which are divided by 37.
        for (int s = 0; s < 6; ++s) scores->push_back(leaf(static_cast<double>(next() % 100000) / 8.0));
        (*l)["bestTimes"] = scores;
        return l;
    }

    int target_;
    int count_ = 0;
    // A fixed start value gives the same document on every run, so timings can be compared between
    // runs.
    unsigned seed_ = 12345;
};

struct Document {
    // Kept in memory so that the write benchmarks need no parsing first.
    PListDict tree;
    std::string path;     // the XML file every reader works on
    std::string scratch;  // where writers put their output
    // Size of the XML file on disk, the basis of every throughput figure.
    size_t bytes = 0;
};

// Set by main before any benchmark runs; document() builds its paths from it.
fs::path g_folder;
// Keyed by the benchmark argument. A map never moves its elements, so references returned by
// document() survive later insertions.
std::map<int, Document> g_documents;

// Megabytes -> entries: 20,000 entries make about 1.4 MB, 101,000 about 7 MB.
const Document& document(int megabytes) {
    // The library may call a benchmark function several times while it looks for a suitable
    // iteration count; only the first call for a size pays for building the document.
    auto found = g_documents.find(megabytes);
    if (found != g_documents.end()) return found->second;
    Document doc;
    doc.tree = Generator(megabytes == 1 ? 20000 : megabytes * 14430).build();
    doc.path = (g_folder / cat("doc", megabytes, ".plist")).string();
    doc.scratch = (g_folder / cat("out", megabytes, ".plist")).string();
    // Our own writer makes the input file for all readers, plistutil included. Without that file
    // no figure would mean anything, hence the abort.
    if (!PListManager::SavePlistToFile(doc.path, doc.tree)) std::abort();
    doc.bytes = fs::file_size(doc.path);
    return g_documents.emplace(megabytes, std::move(doc)).first->second;
}

// Runs a program to its end and returns true only if it exited normally with status 0.
bool run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which outlive the spawn. The cast is needed
    // because the call takes non-const char pointers.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both output streams are discarded so that the tool can't write into the benchmark table.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Searches PATH for the program and returns an error number directly instead of setting errno.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    // Waiting reaps the child and makes the measured time cover its whole run.
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void label(benchmark::State& state, const Document& doc) {
    // Must be called after the timing loop, when the iteration count is final. A round trip counts
    // the document's size once, not once per direction.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(doc.bytes));
    state.SetLabel(std::to_string(doc.bytes / 1024) + " KiB");
}

void Read(benchmark::State& state) {
    const Document& doc = document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PListDict table;
        if (!PListManager::ParsePListFile(doc.path, table)) state.SkipWithError("read failed");
        state.PauseTiming();  // freeing the tree is timed on its own, below
        table.reset();
        state.ResumeTiming();
    }
    label(state, doc);
}

// Freeing a loaded tree, which the game does once, at exit.
void Free(benchmark::State& state) {
    const Document& doc = document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Parsing happens while the clock is stopped. The reset then frees the whole tree, since
        // the table is its only holder here.
        state.PauseTiming();
        PListDict table;
        if (!PListManager::ParsePListFile(doc.path, table)) state.SkipWithError("read failed");
        state.ResumeTiming();
        table.reset();
    }
    label(state, doc);
}

void WriteText(benchmark::State& state) {
    const Document& doc = document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new string each time, so growing the buffer from empty is part of the measured cost.
        std::string text;
        if (!PListManager::SavePlistToText(doc.tree, text)) state.SkipWithError("write failed");
        benchmark::DoNotOptimize(text);
    }
    label(state, doc);
}

void WriteFile(benchmark::State& state) {
    const Document& doc = document(static_cast<int>(state.range(0)));
    // Writes to the scratch path, which leaves the input file of the readers untouched.
    for (auto _ : state)
        if (!PListManager::SavePlistToFile(doc.scratch, doc.tree)) state.SkipWithError("write failed");
    label(state, doc);
}

// File to tree to file, as a load and a save of the game do it.
void ReadWrite(benchmark::State& state) {
    const Document& doc = document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PListDict table;
        if (!PListManager::ParsePListFile(doc.path, table) ||
            !PListManager::SavePlistToFile(doc.scratch, table))
            state.SkipWithError("round trip failed");
        // Freeing is left out here as in Read; the closing summary reports it separately.
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    label(state, doc);
}

void Plistutil(benchmark::State& state) {
    const Document& doc = document(static_cast<int>(state.range(0)));
    const std::string binary = doc.scratch + ".bin";
    const std::string back = doc.scratch + ".xml";
    for (auto _ : state) {
        // The second process reads what the first one wrote, and is not started if the first
        // fails. Starting both processes is part of the time.
        if (!run({"plistutil", "-i", doc.path, "-o", binary, "-f", "bin"}) ||
            !run({"plistutil", "-i", binary, "-o", back, "-f", "xml"}))
            state.SkipWithError("plistutil failed (is libplist-utils installed?)");
    }
    label(state, doc);
}

// Wall-clock time is needed because plistutil works in child processes and a disk flush is mostly
// waiting. UseRealTime also adds "/real_time" to the names, which RatioReporter looks up, and the
// arguments must match its sizes 1 and 7.
BENCHMARK(Read)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Free)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WriteText)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WriteFile)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadWrite)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Plistutil)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the real time of every run so that the pair figures can be compared at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // A failed run leaves no figure, so time() later returns 0 for it.
            if (run.error_occurred) continue;
            // With --benchmark_repetitions the median stands for the runs.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.str()] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (int mb : {1, 7}) {
            // Rebuilds the registered name, for example "Read" + "/7/real_time".
            const std::string suffix = cat("/", mb, "/real_time");
            const double theirs = time("Plistutil" + suffix);
            const double save = time("ReadWrite" + suffix);
            const double text = time("Read" + suffix) + time("WriteText" + suffix);
            // No comparison is printed if either side failed or was filtered out on the command
            // line.
            if (theirs <= 0 || save <= 0) continue;
            // The document lookup can't fail here, because a time above zero means that a
            // benchmark has already called document() for this size. The ratios are their time
            // over ours: 120 ms against 30 ms prints 4.0x.
            std::printf("%d MB document (%zu bytes): plistutil xml->bin->xml %.1f ms; ours read+save %.1f ms "
                        "(%.1fx faster), read+write without the disk flush %.1f ms (%.1fx); freeing our tree "
                        "%.1f ms more\n",
                        mb, g_documents.at(mb).bytes, theirs, save, theirs / save, text, theirs / text,
                        time("Free" + suffix));
        }
    }

private:
    // Prefers a median to a single run and returns 0 if the benchmark has no figure.
    double time(const std::string& name) const {
        for (const auto* figures : {&medians_, &times_}) {
            const auto found = figures->find(name);
            if (found != figures->end()) return found->second;
        }
        return 0.0;
    }

    // Repeated runs share one name, so the last one overwrites the others.
    std::map<std::string, double> times_;
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    // mkdtemp replaces the six X characters in place, so the string must be writable and is copied
    // to g_folder only afterwards.
    std::string folder = (fs::temp_directory_path() / "plist-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    g_folder = folder;
    // Removes the flags it knows from argv, so that whatever is left can be reported as
    // unrecognised.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ec;
    // The error_code form doesn't throw, so a failed cleanup doesn't change the exit status.
    fs::remove_all(g_folder, ec);
    return 0;
}
