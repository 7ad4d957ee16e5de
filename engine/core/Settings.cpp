/*
 * Holds the text values set at run time and the declarations that say which values fit, both
 * behind one mutex. set() stores text unchecked, so values may arrive before or without a
 * declaration; the check comes at the read. A typed get() goes through checked_text(), which picks
 * the stored text or the default, and then parses it with the same helper that accepts() uses, so
 * check and read agree on the syntax. The virtual accepts() is called with the mutex released.
 */
#include "engine/core/Settings.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

namespace engine::settings {
namespace {

// Declarations register from static initialisers, so the table lives in a function-local static.
struct Store {
    // Guards the three containers and the default_ of every Setting. It is not recursive, so code
    // holding it must not call another function here that locks.
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> values;
    // Pointers are not owned, and nothing removes an entry when a declaration is destroyed, so a
    // declaration must outlive every use of the table.
    std::multimap<std::string, Setting*, std::less<>> declared;
    // key + '\n' + value of every rejected value already reported, so a value read every frame warns once.
    std::set<std::string, std::less<>> reported;
};

Store& store() {
    static Store s;
    return s;
}

// Succeeds only when the number uses up the whole text: "12ms" stops at the m and fails, though
// out already holds 12. Blanks in front, a leading plus sign and a number too large for T fail as
// well.
template <typename T>
bool parse_whole(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Matching is exact and case-sensitive, so "True" gives nullopt, not false.
std::optional<bool> parse_flag(std::string_view text) {
    if (text == "1" || text == "true" || text == "yes" || text == "on") return true;
    if (text == "0" || text == "false" || text == "no" || text == "off") return false;
    return std::nullopt;
}

std::optional<double> parse_number(std::string_view text) {
    double v = 0;
    // from_chars also reads "inf" and "nan", hence the separate finite check.
    if (!parse_whole(text, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string pad(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

const char* kind_name(Kind kind) {
    switch (kind) {
        case Kind::Text: return "text";
        case Kind::Identifier: return "identifier";
        case Kind::Flag: return "flag";
        case Kind::Choice: return "choice";
        case Kind::Integer: return "integer";
        case Kind::Number: return "number";
    }
    return "text";
}

std::string format_number(double v) {
    // Fixed notation writes every zero out: the largest double has 309 digits, and the smallest
    // ones need over 320 characters.
    char buf[400];
    // A value that is exactly a float (a default taken from a float field) shows as that float's
    // shortest text, 0.3 rather than 0.30000001192092896; it reads back as the same float.
    const auto f = static_cast<float>(v);
    const auto [end, ec] = static_cast<double>(f) == v
                               ? std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed)
                               : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (ec != std::errc()) return std::to_string(v);
    return std::string(buf, end);
}

// Runs before the derived part exists, so it only records the pointer and calls no virtual
// function. The default is therefore not checked against the range here; the declaration has to
// pass one that fits.
Setting::Setting(std::string_view key, Kind kind, std::string default_text, std::string_view meaning)
    : key_(key), kind_(kind), meaning_(meaning), default_(std::move(default_text)) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // A key declared twice keeps its first declaration for reads; the table shows both, so the
    // settings test finds the second.
    s.declared.emplace(key_, this);
}

std::string Setting::default_text() const {
    std::lock_guard lock(store().mutex);
    return default_;
}

// Copies what it needs under the lock, checks without it, and locks again to record a rejection.
// With a range of 0 to 100, a default of 10 and a stored "250", the first read warns and returns
// "10", and later reads return "10" silently. Storing "300" warns again, because key and value
// together form the reported entry.
std::string Setting::checked_text() const {
    Store& s = store();
    std::string value;
    std::string fallback;
    {
        std::lock_guard lock(s.mutex);
        fallback = default_;
        auto it = s.values.find(key_);
        // A key that is not set gives the default without a warning.
        if (it == s.values.end()) return fallback;
        value = it->second;
    }
    if (accepts(value)) return value;
    bool first = false;
    {
        std::lock_guard lock(s.mutex);
        // insert() reports true to one caller only, so two threads reading the same bad value
        // still produce a single warning.
        first = s.reported.insert(key_ + '\n' + value).second;
    }
    // Logged after the lock is released, so a log call that reads a setting would not deadlock.
    if (first)
        log::warning("Setting " + key_ + " = \"" + value + "\" does not fit (" + kind_name(kind_) + ": " +
                     range_text() + "); using " + (fallback.empty() ? "\"\"" : fallback));
    return fallback;
}

Text::Text(std::string_view key, std::string_view fallback, std::string_view meaning)
    : Setting(key, Kind::Text, std::string(fallback), meaning) {}
std::string Text::range_text() const { return "any text"; }
bool Text::accepts(std::string_view) const { return true; }

Identifier::Identifier(std::string_view key, std::string_view fallback, std::string_view meaning)
    : Setting(key, Kind::Identifier, std::string(fallback), meaning) {}
std::string Identifier::range_text() const { return "letters, digits, . _ - (starting with a letter or digit)"; }
bool Identifier::accepts(std::string_view text) const { return valid(text); }
bool Identifier::valid(std::string_view text) {
    if (text.empty()) return true;
    if (text.size() > 255) return false;
    // Explicit ASCII ranges keep the result independent of the locale and refuse the bytes of
    // non-ASCII characters.
    auto alnum = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    // front() needs a non-empty text, so the empty case has to return first.
    if (!alnum(text.front())) return false;
    return std::all_of(text.begin(), text.end(), [&](char c) { return alnum(c) || c == '.' || c == '_' || c == '-'; });
}

Flag::Flag(std::string_view key, bool fallback, std::string_view meaning)
    : Setting(key, Kind::Flag, fallback ? "true" : "false", meaning) {}
bool Flag::get() const { return parse_flag(checked_text()).value_or(false); }
std::string Flag::range_text() const { return "true or false (also yes/no, on/off, 1/0)"; }
bool Flag::accepts(std::string_view text) const { return parse_flag(text).has_value(); }

// The base is initialised before names_, so names[fallback] is copied before the vector is moved
// away. An index past the end gives an empty default.
Choice::Choice(std::string_view key, std::vector<std::string> names, std::size_t fallback, std::string_view meaning)
    : Setting(key, Kind::Choice, fallback < names.size() ? names[fallback] : std::string(), meaning),
      names_(std::move(names)) {}
std::optional<std::size_t> Choice::find(std::string_view text) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == text) return i;
    return std::nullopt;
}
// Position 0 is used when the default text is not in the list, as after an index past the end in
// the constructor.
std::size_t Choice::get() const { return find(checked_text()).value_or(0); }
std::string Choice::range_text() const {
    std::string out = "one of ";
    for (std::size_t i = 0; i < names_.size(); ++i) out += (i ? ", " : "") + names_[i];
    return out;
}
bool Choice::accepts(std::string_view text) const { return find(text).has_value(); }

Integer::Integer(std::string_view key, long long fallback, long long lo, long long hi, std::string_view meaning)
    : Setting(key, Kind::Integer, std::to_string(fallback), meaning), lo_(lo), hi_(hi) {}
long long Integer::get() const {
    // The parse result can be ignored: the text either passed accepts() or is the default written
    // by std::to_string.
    long long v = lo_;
    parse_whole(checked_text(), v);
    return v;
}
std::string Integer::range_text() const {
    // The largest long long stands for "no upper limit", so a range from 1 to that value reads "1
    // or more".
    if (hi_ == std::numeric_limits<long long>::max()) return std::to_string(lo_) + " or more";
    return std::to_string(lo_) + " to " + std::to_string(hi_);
}
bool Integer::accepts(std::string_view text) const {
    long long v = 0;
    // Digits too many for a long long fail in parse_whole, so the range test never sees a wrapped
    // value.
    return parse_whole(text, v) && v >= lo_ && v <= hi_;
}

bool Range::contains(double v) const {
    // Infinity is refused even when that end of the range is unlimited.
    if (!std::isfinite(v)) return false;
    if (lo_open ? !(v > lo) : !(v >= lo)) return false;
    return hi_open ? v < hi : v <= hi;
}

// Infinite ends are left out of the wording. For 0 and 1 the results are "0 to 1", "0 to below 1"
// with an open top, "above 0, up to 1" with an open bottom, and "above 0 and below 1" with both
// open.
std::string Range::text() const {
    const bool has_lo = std::isfinite(lo), has_hi = std::isfinite(hi);
    const std::string l = format_number(lo), h = format_number(hi);
    if (has_lo && has_hi) {
        if (!lo_open) return l + " to " + (hi_open ? "below " : "") + h;
        return "above " + l + (hi_open ? " and below " : ", up to ") + h;
    }
    if (has_lo) return lo_open ? "above " + l : l + " or more";
    if (has_hi) return hi_open ? "below " + h : h + " or less";
    return "any number";
}

// The default is kept as text, so a float default of 0.3f is stored as "0.3" and get() returns the
// double 0.3, not the widened float.
Number::Number(std::string_view key, double fallback, Range range, std::string_view meaning)
    : Setting(key, Kind::Number, format_number(fallback), meaning), range_(range) {}
double Number::get() const { return parse_number(checked_text()).value_or(0.0); }
bool Number::accepts(std::string_view text) const {
    auto v = parse_number(text);
    return v && range_.contains(*v);
}

std::vector<const Setting*> table() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    std::vector<const Setting*> out;
    for (const auto& [key, setting] : s.declared) out.push_back(setting);
    return out;
}

const Setting* find(std::string_view key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.declared.find(key);
    return it == s.declared.end() ? nullptr : it->second;
}

std::string table_markdown() {
    // table() has released the mutex by the time it returns, which default_text() below needs,
    // since it locks for itself.
    const auto rows = table();
    std::vector<std::vector<std::string>> cells{{"Setting", "Kind", "Default", "Values", "Meaning"}};
    for (const Setting* row : rows) {
        std::string fallback = row->default_text();
        cells.push_back({"`" + row->key() + "`", kind_name(row->kind()), fallback.empty() ? "" : "`" + fallback + "`",
                         row->range_text(), row->meaning()});
    }
    // Starting at 3 gives each column at least three dashes in the separator row.
    std::vector<std::size_t> width(5, 3);
    // The fifth column is neither measured nor padded, so one long meaning does not widen every
    // row. A longest key of 19 characters makes the first column 21 wide, counting its backticks.
    for (const auto& line : cells)
        for (std::size_t i = 0; i < 4; ++i) width[i] = std::max(width[i], line[i].size());
    auto row_text = [&](const std::vector<std::string>& line) {
        std::string out = "|";
        for (std::size_t i = 0; i < 5; ++i) out += " " + (i < 4 ? pad(line[i], width[i]) : line[i]) + " |";
        return out + "\n";
    };
    std::string out = row_text(cells[0]);
    out += "|";
    for (std::size_t i = 0; i < 5; ++i) out += " " + std::string(i < 4 ? width[i] : 3, '-') + " |";
    out += "\n";
    for (std::size_t i = 1; i < cells.size(); ++i) out += row_text(cells[i]);
    return out;
}

bool set_default(std::string_view key, std::string_view text) {
    Store& s = store();
    Setting* setting = nullptr;
    {
        std::lock_guard lock(s.mutex);
        auto it = s.declared.find(key);
        if (it == s.declared.end()) return false;
        setting = it->second;
    }
    // Checked with the same accepts() as stored values, so a replaced default always fits. A value
    // already set under the key still wins over it.
    if (!setting->accepts(text)) return false;
    std::lock_guard lock(s.mutex);
    setting->default_ = std::string(text);
    return true;
}

// Setting a rejected value a second time does not warn again until clear() empties the reported
// set.
void set(std::string_view key, std::string_view value) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.values.insert_or_assign(std::string(key), std::string(value));
}

void unset(std::string_view key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
}

// True for any stored text, even one that no declaration accepts or whose key is undeclared.
bool has(std::string_view key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.values.find(key) != s.values.end();
}

std::vector<std::string> undeclared() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> out;
    for (const auto& [key, value] : s.values)
        if (s.declared.find(key) == s.declared.end()) out.push_back(key);
    return out;
}

// Declarations stay, and so do defaults replaced through set_default(); only values and the memory
// of warnings go.
void clear() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.reported.clear();
}

}  // namespace engine::settings
