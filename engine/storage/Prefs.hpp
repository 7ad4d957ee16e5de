#pragma once

#include <string>

// The persistent key-value preference store: integers, floats and strings under string keys.
// Writes stay in memory until save() or application quit. The file is prefs.json in the persistent
// data folder, replaced atomically; an unreadable file is moved aside and the store starts empty.
namespace engine::prefs {

void set_int(const std::string& key, int value);
// A value that is not finite (NaN, infinity) is refused with an error; the key keeps what it had.
void set_float(const std::string& key, float value);
void set_string(const std::string& key, const std::string& value);
int get_int(const std::string& key, int fallback = 0);
float get_float(const std::string& key, float fallback = 0.0f);
std::string get_string(const std::string& key, const std::string& fallback = "");
bool has_key(const std::string& key);
void delete_key(const std::string& key);
void delete_all();
// Writes the store to its file now. False (and a logged error) if the file could not be written;
// the previous file is then left whole.
bool save();

std::string file_path();

namespace testing {
// Makes the next save stop after writing the temporary file, before it replaces the store file,
// as a crash at that moment would.
void fail_next_save_before_rename();
}  // namespace testing

}  // namespace engine::prefs
