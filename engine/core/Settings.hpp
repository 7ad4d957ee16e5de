#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Engine and game settings: text values under dotted keys ("web.timeout_seconds").
// The program fills them from the command line (--set key=value) and from settings.json in the
// persistent data folder; tests set them directly. Every new Runtime starts from an empty set.
//
// Every key is declared once, by the layer that reads it, as a namespace-scope object of one of the
// kinds below (key, default, range, meaning). The declarations together are the settings table that
// a program prints with --help-settings. A read checks the stored text against the kind and range; a value
// that does not fit is logged once as a warning naming the key, the value and the default used, and the
// default is used.
namespace engine::settings {

enum class Kind { Text, Identifier, Flag, Choice, Integer, Number };
const char* kind_name(Kind kind);

// The base of every declaration: registers itself in the table.
class Setting {
public:
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

    const std::string& key() const { return key_; }
    Kind kind() const { return kind_; }
    const std::string& meaning() const { return meaning_; }
    // The default as text (a program may replace it at start, see set_default).
    std::string default_text() const;
    // What values fit, in words ("0 to 100", "above 0", "one of a, b").
    virtual std::string range_text() const = 0;
    // True when the text is a value of this setting.
    virtual bool accepts(std::string_view text) const = 0;
    // The text a read goes by: the stored text when it fits, else the default (with the warning once).
    std::string value_text() const { return checked_text(); }

protected:
    Setting(std::string_view key, Kind kind, std::string default_text, std::string_view meaning);
    ~Setting() = default;
    // The stored text when it is set and fits, else the default text (with a warning once when set).
    std::string checked_text() const;

private:
    std::string key_;
    Kind kind_;
    std::string meaning_;
    friend bool set_default(std::string_view key, std::string_view text);
    std::string default_;
};

// Any text (addresses, names).
class Text final : public Setting {
public:
    Text(std::string_view key, std::string_view fallback, std::string_view meaning);
    std::string get() const { return checked_text(); }
    std::string range_text() const override;
    bool accepts(std::string_view text) const override;
};

// A name that may end up in file paths: letters, digits, '.', '_' and '-', starting with a letter or a
// digit (so never "." or ".."), at most 255 characters. The empty text is allowed and means "none".
class Identifier final : public Setting {
public:
    Identifier(std::string_view key, std::string_view fallback, std::string_view meaning);
    std::string get() const { return checked_text(); }
    std::string range_text() const override;
    bool accepts(std::string_view text) const override;
    static bool valid(std::string_view text);
};

// true/false, also yes/no, on/off and 1/0.
class Flag final : public Setting {
public:
    Flag(std::string_view key, bool fallback, std::string_view meaning);
    bool get() const;
    std::string range_text() const override;
    bool accepts(std::string_view text) const override;
};

// One word of a fixed list; get() gives its position in the list.
class Choice final : public Setting {
public:
    Choice(std::string_view key, std::vector<std::string> names, std::size_t fallback, std::string_view meaning);
    std::size_t get() const;
    std::string range_text() const override;
    bool accepts(std::string_view text) const override;

private:
    std::optional<std::size_t> find(std::string_view text) const;
    std::vector<std::string> names_;
};

// A whole number in a closed range.
class Integer final : public Setting {
public:
    Integer(std::string_view key, long long fallback, long long lo, long long hi, std::string_view meaning);
    long long get() const;
    std::string range_text() const override;
    bool accepts(std::string_view text) const override;

private:
    long long lo_, hi_;
};

// A finite number in a range whose ends may be open: {.lo = 0, .lo_open = true} is "above 0".
struct Range {
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();
    bool lo_open = false;
    bool hi_open = false;
    bool contains(double v) const;
    std::string text() const;
};

class Number final : public Setting {
public:
    Number(std::string_view key, double fallback, Range range, std::string_view meaning);
    double get() const;
    std::string range_text() const override { return range_.text(); }
    bool accepts(std::string_view text) const override;

private:
    Range range_;
};

// The table: every declared setting, sorted by key.
std::vector<const Setting*> table();
const Setting* find(std::string_view key);
// The table as aligned Markdown rows (key, kind, default, range, meaning), as the README holds it.
std::string table_markdown();
// A program's own default for a declared key (the game's identifier, for instance). False, and
// nothing changes, when the key is not declared or the text does not fit.
bool set_default(std::string_view key, std::string_view text);
// Numbers as the table writes them: the shortest text that reads back, without an exponent (a value
// that is exactly a float reads back as that float).
std::string format_number(double v);

// The stored values.
void set(std::string_view key, std::string_view value);
void unset(std::string_view key);
bool has(std::string_view key);
// Keys that are set but declared nowhere (a typo in settings.json, for instance).
std::vector<std::string> undeclared();
void clear();

}  // namespace engine::settings
