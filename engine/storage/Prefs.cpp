#include "engine/storage/Prefs.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <variant>

#include <fcntl.h>
#include <unistd.h>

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
        path_ = paths::persistent_data() / "prefs.json";
        load();
        quit_token_ = Runtime::current().hooks.quit.subscribe([this] { write(); });
    }
    ~Store() override {
        if (auto* rt = Runtime::current_or_null()) rt->hooks.quit.unsubscribe(quit_token_);
    }

    std::map<std::string, Value> values;
    fs::path path_;

    bool write() {
        std::error_code ec;
        fs::create_directories(path_.parent_path(), ec);
        nlohmann::ordered_json doc = nlohmann::ordered_json::object();
        for (auto& [k, v] : values) {
            if (auto* i = std::get_if<int>(&v)) doc[k] = *i;
            else if (auto* f = std::get_if<float>(&v)) doc[k] = static_cast<double>(*f);
            else doc[k] = std::get<std::string>(v);
        }
        // Written aside and renamed over the old file, so a crash never leaves a half-written store.
        return write_file_replacing(path_.string(), doc.dump(1));
    }

private:
    void load() {
        std::error_code ec;
        if (!fs::exists(path_, ec)) return;
        auto text = read_file(path_);
        auto doc = nlohmann::json::parse(text.value_or(""), nullptr, false);
        std::string problem;
        if (!text) problem = "it cannot be read";
        else if (doc.is_discarded() || !doc.is_object()) problem = "it is not a valid store";
        std::map<std::string, Value> read;
        if (problem.empty()) {
            for (auto it = doc.begin(); it != doc.end(); ++it) {
                auto& v = it.value();
                if (v.is_number_integer()) {
                    long long n = v.get<long long>();
                    if (n < INT32_MIN || n > INT32_MAX) { problem = "the value of \"" + it.key() + "\" is out of range"; break; }
                    read[it.key()] = static_cast<int>(n);
                } else if (v.is_number_float()) {
                    read[it.key()] = v.get<float>();
                } else if (v.is_string()) {
                    read[it.key()] = v.get<std::string>();
                } else {
                    problem = "the value of \"" + it.key() + "\" is neither a number nor a text";
                    break;
                }
            }
        }
        if (problem.empty()) {
            values = std::move(read);
            return;
        }
        fs::path aside = path_;
        aside += ".corrupt";
        for (int n = 1; fs::exists(aside, ec); ++n) {
            aside = path_;
            aside += ".corrupt" + std::to_string(n);
        }
        fs::rename(path_, aside, ec);
        log::error("The preference store " + path_.string() + " could not be read (" + problem + "); it was moved to " +
                   aside.string() + " and the game starts with an empty store");
    }

    Event<>::Token quit_token_ = 0;
};

Store& store() { return Runtime::current().service<Store>(); }

}  // namespace

void set_int(const std::string& key, int value) { store().values[key] = value; }
void set_float(const std::string& key, float value) { store().values[key] = value; }
void set_string(const std::string& key, const std::string& value) { store().values[key] = value; }

int get_int(const std::string& key, int fallback) {
    auto& v = store().values;
    auto it = v.find(key);
    if (it == v.end()) return fallback;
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

bool has_key(const std::string& key) { return store().values.count(key) > 0; }
void delete_key(const std::string& key) { store().values.erase(key); }
void delete_all() { store().values.clear(); }
bool save() { return store().write(); }
std::string file_path() { return store().path_.string(); }

namespace testing {
void fail_next_save_before_rename() { ReplacingFile::fail_next_commit_before_rename(); }
}  // namespace testing


}  // namespace engine::prefs
