#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

// The property-list tree that the data files load into. Dictionaries and lists are shared by
// reference: the game-state and catalogue models keep handles into the loaded tree, so a change
// made through a model is the change that the next save writes.

// A point in universal time, in the 100 ns steps that the files' seven fractional digits carry.
struct PListDate {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    std::chrono::sys_time<Ticks> time{};

    friend bool operator==(const PListDate&, const PListDate&) = default;
};

struct PListValue;
using PListDictionary = std::unordered_map<std::string, PListValue>;
using PListArray = std::vector<PListValue>;
using PListDict = std::shared_ptr<PListDictionary>;
using PListList = std::shared_ptr<PListArray>;

// Loading yields text, int32_t, float, PListDate, bool, PListDict and PListList. The 16- and 64-bit
// integers and double exist so that game code may store them; they are written as "integer" and
// "real" and come back as int32_t and float. std::monostate is "none" and cannot be written.
using PListVariant = std::variant<std::monostate, std::string, std::int32_t, float, PListDate, bool,
                                  PListDict, PListList, std::int16_t, std::int64_t, double>;

struct PListValue : PListVariant {
    using PListVariant::PListVariant;
    using PListVariant::operator=;
    PListValue() = default;
    PListValue(const char* text) : PListVariant(std::string(text)) {}

    bool is_none() const { return std::holds_alternative<std::monostate>(*this); }
    template <class T>
    const T* as() const {
        return std::get_if<T>(this);
    }
    template <class T>
    T* as() {
        return std::get_if<T>(this);
    }

    // The short name of the kind, as the files call it ("string", "integer", "dict", ...).
    std::string_view kind_name() const;
    // The text that logs and dumps show: texts as they are, numbers in plain decimal, dates as
    // written in the files, dictionaries and lists by their size.
    std::string text_form() const;
};

PListDict make_plist_dict();
PListList make_plist_list();

// Locale-independent conversions shared by the reader, the writer and the logs. The parsers accept
// surrounding blanks and a leading "+", as hand-edited files have them.
std::optional<std::int32_t> parse_plist_integer(std::string_view text);
std::optional<float> parse_plist_real(std::string_view text);
// ISO 8601: a date, optionally "T" and a time with up to seven fractional digits, then "Z" or an
// offset such as +02:00. A text without a zone is read as universal time.
std::optional<PListDate> parse_plist_date(std::string_view text);
// yyyy-MM-ddTHH:mm:ss.fffffffZ; years outside 1..9999 have no such text.
std::optional<std::string> format_plist_date(const PListDate& date);
std::string format_plist_integer(std::int64_t value);
std::string format_plist_real(double value);
std::string format_plist_real(float value);
