// The data folder under a failing machine: the program killed at random moments of its start-ups and
// saves, and folders where its files should be.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/Paths.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "game/core/GlobalDataFile.hpp"
#include "game/progress/GlobalDataHandler.hpp"
#include "game/progress/PListManager.hpp"

namespace fs = std::filesystem;
namespace prefs = engine::prefs;

namespace {

// A child process whose standard output and error come through a pipe.
struct Child {
    pid_t pid = -1;
    int out = -1;

    // Reads until bytes more have come or the child closed its end; what came is appended.
    void read_up_to(size_t bytes, std::string& into) {
        char buffer[4096];
        size_t got = 0;
        while (got < bytes) {
            const ssize_t n = ::read(out, buffer, std::min(sizeof buffer, bytes - got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            into.append(buffer, static_cast<size_t>(n));
            got += static_cast<size_t>(n);
        }
    }
    // Ends it with SIGKILL after a number of idle turns, so that the kill does not always land just
    // after the output that woke the reader (a count, not a time: tests never sleep).
    int kill_after(unsigned long turns) {
        volatile unsigned long turn = 0;
        for (unsigned long i = 0; i < turns; ++i) turn = i;
        (void)turn;
        return kill_now();
    }
    // Ends it with SIGKILL (a no-op when it has already exited) and returns its wait status.
    int kill_now() {
        ::kill(pid, SIGKILL);
        return reap();
    }
    int reap() {
        ::close(out);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    }
};

// Runs body in a forked child (its output goes to the pipe); body never returns into the test.
template <class Body>
Child fork_child(Body body) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        body();
        ::_exit(0);
    }
    ::close(fds[1]);
    return Child{pid, fds[0]};
}

Child run_robocity(const fs::path& data, const std::vector<std::string>& extra) {
    const char* bin = std::getenv("ROBOCITY_BIN");
    const char* assets = std::getenv("ROBOCITY_ASSETS");
    std::vector<std::string> args = {std::string(bin ? bin : ".") + "/robocity",
                                     "--headless",
                                     "--fast",
                                     "--data-dir",
                                     data.string(),
                                     "--assets",
                                     assets ? assets : "assets",
                                     "--set",
                                     "connectivity.probe_url=file:///dev/null",
                                     "--set",
                                     "crosspromo.base_url=file:///nonexistent"};
    args.insert(args.end(), extra.begin(), extra.end());
    return fork_child([&] {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    });
}

// A data folder in memory where the machine has one: a kill loses nothing that was written, so the
// disk's flushes only cost time here.
class KillFolder {
public:
    KillFolder() {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string tmpl = (base / "robocity-kill-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~KillFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    KillFolder(const KillFolder&) = delete;
    KillFolder& operator=(const KillFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

bool is_temporary(const std::string& name) {
    static const std::regex pattern(R"(\..+\.[A-Za-z0-9]{6})");
    return std::regex_match(name, pattern);
}

std::vector<std::string> temporaries_in(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (is_temporary(e.path().filename().string())) found.push_back(e.path().filename().string());
    return found;
}

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The store file, if there is one, is a whole JSON object of numbers and texts.
::testing::AssertionResult store_is_whole(const fs::path& file, nlohmann::json* doc = nullptr) {
    if (!fs::exists(file)) return ::testing::AssertionSuccess();
    auto parsed = nlohmann::json::parse(read(file), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return ::testing::AssertionFailure() << "not whole: " << read(file);
    for (const auto& [key, value] : parsed.items())
        if (!value.is_number() && !value.is_string()) return ::testing::AssertionFailure() << key << " is " << value;
    if (doc) *doc = std::move(parsed);
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(KillDuringStartUps, EveryStoredFileStaysWholeAndNoBalanceIsLost) {
    KillFolder data;
    ASSERT_FALSE(data.path().empty());
    const fs::path store = data.path() / "prefs.json";
    const fs::path old_file = data.path() / GlobalDataFile::FileName;
    ASSERT_TRUE(GlobalDataFile::Write(old_file, 777, 9));
    std::mt19937 random(13);  // fixed, so a failure comes back on the next run
    // A whole start-up prints about a kilobyte; the kill lands after a random part of it.
    std::uniform_int_distribution<size_t> moment(0, 1200);
    std::uniform_int_distribution<unsigned long> idle(0, 2'000'000);
    for (int run = 0; run < 12; ++run) {
        Child child = run_robocity(data.path(), {"--consent", "yes", "--seconds", "20"});
        ASSERT_GT(child.pid, 0);
        std::string output;
        const size_t bytes = moment(random);
        if (bytes > 0) child.read_up_to(bytes, output);
        child.kill_after(idle(random));
        nlohmann::json doc;
        ASSERT_TRUE(store_is_whole(store, &doc)) << "run " << run << " after " << bytes << " bytes";
        EXPECT_TRUE(fs::exists(old_file) || doc.value("Coins", 0) == 777)
            << "run " << run << ": the balances are in the old file or in the store";
    }
    Child last = run_robocity(data.path(), {"--consent", "yes", "--seconds", "20"});
    std::string output;
    last.read_up_to(SIZE_MAX, output);
    const int status = last.reap();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    nlohmann::json doc;
    ASSERT_TRUE(store_is_whole(store, &doc));
    EXPECT_EQ(doc.value("Coins", 0), 777);
    EXPECT_EQ(doc.value("Gems", 0), 9);
    EXPECT_FALSE(fs::exists(old_file));
    EXPECT_EQ(temporaries_in(data.path()), std::vector<std::string>{});
}

TEST(KillDuringSaves, TheStoreAndTheGameStateAreAlwaysOneWholeSave) {
    engine::testing::Sim sim;
    KillFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path dir = folder.path();
    engine::paths::set_persistent_data(dir);
    const std::string state = (dir / "GameStateData.plist").string();
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> saves(0, 24);
    std::uniform_int_distribution<unsigned long> idle(0, 2'000'000);
    for (int run = 0; run < 40; ++run) {
        // Each save writes one number everywhere, so a file mixing two saves shows.
        Child child = fork_child([&] {
            for (int n = 1; n < 100000; ++n) {
                prefs::set_int("A", n);
                prefs::set_string("B", std::string(static_cast<size_t>(n % 97) * 40, 'x'));
                prefs::set_int("C", n);
                prefs::save();
                PListDict table = make_plist_dict();
                (*table)["money"] = n;
                // Long texts, so that most of an iteration is spent writing the file rather than making it.
                PListList items = make_plist_list();
                items->assign(static_cast<size_t>(10 + n % 40), std::string(8000, 'i'));
                (*table)["items"] = items;
                (*table)["fuel"] = n;
                PListManager::SavePlistToFile(state, table);
                if (::write(1, "s", 1) != 1) break;
            }
        });
        ASSERT_GT(child.pid, 0);
        std::string output;
        const size_t count = saves(random);
        if (count > 0) child.read_up_to(count, output);
        const int status = child.kill_after(idle(random));
        ASSERT_EQ(output, std::string(count, 's')) << run << ": the child saves without a word until it is killed";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << run << ": " << status;

        nlohmann::json doc;
        ASSERT_TRUE(store_is_whole(dir / "prefs.json", &doc)) << run;
        if (!doc.empty()) {
            EXPECT_EQ(doc["A"], doc["C"]) << run;
            EXPECT_EQ(doc["B"].get<std::string>().size(), static_cast<size_t>(doc["A"].get<int>() % 97) * 40) << run;
        }
        if (fs::exists(state)) {
            PListDict loaded;
            ASSERT_TRUE(PListManager::ParsePListFile(state, loaded)) << run << ": " << read(state);
            const int money = *loaded->at("money").as<std::int32_t>();
            EXPECT_EQ(money, *loaded->at("fuel").as<std::int32_t>()) << run;
            EXPECT_EQ((*loaded->at("items").as<PListList>())->size(), static_cast<size_t>(10 + money % 40)) << run;
        }
    }
    // The next start-up clears what the kills left half-made.
    sim.restart();
    engine::paths::set_persistent_data(dir);
    EXPECT_TRUE(prefs::has_key("A") || !fs::exists(dir / "prefs.json"));
    sim.add<GlobalDataHandler>("Data");
    EXPECT_EQ(temporaries_in(dir), std::vector<std::string>{});
}

TEST(DataFolder, FoldersInPlaceOfTheSettingsAndTheStoreAreReportedAndTheProgramRuns) {
    engine::testing::TempDir data;
    fs::create_directories(data.path() / "settings.json");
    fs::create_directories(data.path() / "prefs.json");
    Child child = run_robocity(data.path(), {"--consent", "no", "--frames", "30"});
    std::string output;
    child.read_up_to(SIZE_MAX, output);
    const int status = child.reap();
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find((data.path() / "settings.json").string() +
                          " cannot be read (it is a folder); the program goes on without it"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("The preference store " + (data.path() / "prefs.json").string() +
                          " is a folder, not a file; the game starts with an empty store"),
              std::string::npos)
        << output;
    EXPECT_TRUE(fs::is_directory(data.path() / "prefs.json"));
}
