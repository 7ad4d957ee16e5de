/*
 * Keeps preferences as typed values in memory and mirrors them to one JSON file in the persistent
 * data folder. The free functions reach the Store through the current runtime; constructing it
 * loads the file, and from then on getters and setters touch only the map. The file is written by
 * save() and by the runtime's quit hook. Content that cannot be read is set aside under another
 * name before a later save could overwrite it.
 */
#include "engine/storage/Prefs.hpp"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Statics.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/storage/Files.hpp"

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

class Store : public RuntimeService {
public:
    Store() {
        // The path is fixed here, so the data folder must be set before the preferences are first
        // used.
        path_ = paths::persistent_data() / "prefs.json";
        load();
        quit_token_ = Runtime::current().hooks.quit.subscribe([this] { write(); });
    }
    ~Store() override {
        // The hook captured this, so it must not outlive the store; there may be no current
        // runtime left by now.
        if (auto* rt = Runtime::current_or_null()) rt->hooks.quit.unsubscribe(quit_token_);
    }

    std::map<std::string, Value> values;
    fs::path path_;

    bool write() {
        std::error_code ec;
        fs::create_directories(path_.parent_path(), ec);
        // The map is sorted and ordered_json keeps insertion order, so equal values give the same
        // text each time.
        nlohmann::ordered_json doc = nlohmann::ordered_json::object();
        for (auto& [k, v] : values) {
            // The number's form carries its type: int 1 is written as 1 and float 1 as 1.0, which
            // read_value() turns back into an int and a float.
            if (auto* i = std::get_if<int>(&v)) doc[k] = *i;
            else if (auto* f = std::get_if<float>(&v)) doc[k] = static_cast<double>(*f);
            else doc[k] = std::get<std::string>(v);
        }
        // Written aside and renamed over the old file, so a crash never leaves a half-written store.
        return write_file_replacing(path_.string(), doc.dump(1));
    }

private:
    void load() {
        remove_stale_temporaries(path_);
        std::error_code ec;
        const auto status = fs::status(path_, ec);
        // A first run has no file, which is no error.
        if (!fs::exists(status)) return;
        if (fs::is_directory(status)) {
            // Nothing to read and nothing to move: the folder is the player's, and saves will say they fail.
            log::error("The preference store " + path_.string() +
                       " is a folder, not a file; the game starts with an empty store");
            return;
        }
        std::string why;
        auto text = read_file(path_, &why);
        auto doc = nlohmann::json::parse(text.value_or(""), nullptr, false);
        std::string problem;
        // The read failure is tested first, because the empty text parsed in its place is
        // discarded too and would hide the real reason.
        if (!text) problem = why;
        else if (doc.is_discarded() || !doc.is_object()) problem = "it is not a valid store";
        if (!problem.empty()) {
            const fs::path aside = aside_path();
            fs::rename(path_, aside, ec);
            log::error("The preference store " + path_.string() + " could not be read (" + problem +
                       "); it was moved to " + aside.string() + " and the game starts with an empty store");
            return;
        }
        std::vector<std::string> dropped;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            // Each entry is judged alone, so one bad value does not cost the player the others.
            if (auto value = read_value(it.value()))
                values[it.key()] = std::move(*value);
            else
                dropped.push_back("\"" + it.key() + "\" (" + describe(it.value()) + ")");
        }
        if (dropped.empty()) return;
        // The next save rewrites the file without the dropped entries, so the original is kept aside.
        const fs::path aside = aside_path();
        std::string list;
        for (const auto& d : dropped) list += (list.empty() ? "" : ", ") + d;
        // A copy, not a move: the store's own file stays in place until the next save replaces it.
        const bool kept = write_file_replacing(aside.string(), *text);
        log::error("The preference store " + path_.string() + " holds entries that cannot be read: " + list +
                   "; they were dropped and every other entry kept" +
                   (kept ? "; the original file was copied to " + aside.string() : std::string()));
    }

    // A number that fits in 32 bits, a float within its range, or a text.
    static std::optional<Value> read_value(const nlohmann::json& v) {
        // Must come before the signed test, which is also true for unsigned numbers: a huge one
        // would turn negative in a long long. 2147483647 is kept, 2147483648 is refused.
        if (v.is_number_unsigned()) {
            const auto n = v.get<unsigned long long>();
            if (n > static_cast<unsigned long long>(INT32_MAX)) return std::nullopt;
            return Value(static_cast<int>(n));
        }
        if (v.is_number_integer()) {
            const auto n = v.get<long long>();
            if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
            return Value(static_cast<int>(n));
        }
        if (v.is_number_float()) {
            const double d = v.get<double>();
            // Checked before the cast, since a double beyond float's range has no defined result
            // there; 1e39 is refused.
            if (std::isfinite(d) && std::fabs(d) > static_cast<double>(FLT_MAX)) return std::nullopt;
            return Value(static_cast<float>(d));
        }
        if (v.is_string()) return Value(v.get<std::string>());
        return std::nullopt;
    }

    static std::string describe(const nlohmann::json& v) {
        // Called only for values that read_value() refused, and it refuses numbers for their size
        // alone.
        if (v.is_number()) return "out of range";
        return std::string("a ") + v.type_name() + ", neither a number nor a text";
    }

    // prefs.json.corrupt, or the first of prefs.json.corrupt1, 2, ... that is free.
    fs::path aside_path() const {
        std::error_code ec;
        fs::path aside = path_;
        aside += ".corrupt";
        // Earlier copies are never overwritten: with .corrupt and .corrupt1 present, the result
        // ends in .corrupt2.
        for (int n = 1; fs::exists(aside, ec); ++n) {
            aside = path_;
            aside += ".corrupt" + std::to_string(n);
        }
        return aside;
    }

    Event<>::Token quit_token_ = 0;
};

Store& store() { return Runtime::current().service<Store>(); }

}  // namespace

// Replaces the old value together with its type, so a key that held a text becomes an int. The
// change stays in memory until the next write.
void set_int(const std::string& key, int value) { store().values[key] = value; }
void set_float(const std::string& key, float value) {
    // The file is JSON, which has no text for these: the value would come back as null and be dropped.
    if (!std::isfinite(value)) {
        log::error("The preference \"" + key + "\" was not set: " + std::to_string(value) + " cannot be stored");
        return;
    }
    store().values[key] = value;
}
void set_string(const std::string& key, const std::string& value) { store().values[key] = value; }

int get_int(const std::string& key, int fallback) {
    auto& v = store().values;
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    // Types are not converted: a key set with set_float() to 2 gives the fallback here, just as an
    // int does in get_float().
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

float get_float(const std::string& key, float fallback) {
    auto& v = store().values;
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

std::string get_string(const std::string& key, const std::string& fallback) {
    auto& v = store().values;
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

// True for a value of any type, so a getter of another type may still return its fallback.
bool has_key(const std::string& key) { return store().values.count(key) > 0; }
void delete_key(const std::string& key) { store().values.erase(key); }
// The file keeps its old entries until the next write.
void delete_all() { store().values.clear(); }
// After a failed save the values remain in memory, so saving can be tried again.
bool save() { return store().write(); }
std::string file_path() { return store().path_.string(); }

namespace testing {
// Arms a flag shared by all ReplacingFile objects, so a commit of some other file before the save
// would use it up.
void fail_next_save_before_rename() { ReplacingFile::fail_next_commit_before_rename(); }
}  // namespace testing


}  // namespace engine::prefs
