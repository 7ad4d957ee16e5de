#include "game/progress/PListValue.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// Drops one leading "+" (which from_chars does not take) but never a "+-" pair.
bool strip_plus(std::string_view& text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    return true;
}

// Reads exactly `digits` decimal digits.
bool read_fixed(std::string_view& text, int digits, int& out) {
    if (text.size() < static_cast<size_t>(digits)) return false;
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[static_cast<size_t>(i)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    text.remove_prefix(static_cast<size_t>(digits));
    out = value;
    return true;
}

bool take(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

void put_digits(std::string& out, long long value, int width) {
    std::array<char, 24> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)ec;
    for (auto n = end - buffer.data(); n < width; ++n) out.push_back('0');
    out.append(buffer.data(), end);
}

template <class Real>
std::string format_real(Real value) {
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)ec;  // the shortest form of any float or double fits
    return std::string(buffer.data(), end);
}

std::string counted(size_t n, const char* one, const char* many) {
    return format_plist_integer(static_cast<std::int64_t>(n)) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string_view PListValue::kind_name() const {
    return std::visit(Overloaded{
                          [](std::monostate) { return std::string_view("none"); },
                          [](const std::string&) { return std::string_view("string"); },
                          [](std::int32_t) { return std::string_view("integer"); },
                          [](std::int16_t) { return std::string_view("integer"); },
                          [](std::int64_t) { return std::string_view("integer"); },
                          [](float) { return std::string_view("real"); },
                          [](double) { return std::string_view("real"); },
                          [](const PListDate&) { return std::string_view("date"); },
                          [](bool) { return std::string_view("boolean"); },
                          [](const PListDict&) { return std::string_view("dict"); },
                          [](const PListList&) { return std::string_view("array"); },
                      },
                      static_cast<const PListVariant&>(*this));
}

std::string PListValue::text_form() const {
    return std::visit(
        Overloaded{
            [](std::monostate) { return std::string("none"); },
            [](const std::string& s) { return s; },
            [](std::int32_t v) { return format_plist_integer(v); },
            [](std::int16_t v) { return format_plist_integer(v); },
            [](std::int64_t v) { return format_plist_integer(v); },
            [](float v) { return format_plist_real(v); },
            [](double v) { return format_plist_real(v); },
            [](const PListDate& d) { return format_plist_date(d).value_or("(date out of range)"); },
            [](bool b) { return std::string(b ? "true" : "false"); },
            [](const PListDict& d) {
                return d ? "dict (" + counted(d->size(), "entry", "entries") + ")"
                         : std::string("dict (none)");
            },
            [](const PListList& l) {
                return l ? "array (" + counted(l->size(), "item", "items") + ")"
                         : std::string("array (none)");
            },
        },
        static_cast<const PListVariant&>(*this));
}

PListDict make_plist_dict() {
    return std::make_shared<PListDictionary>();
}
PListList make_plist_list() {
    return std::make_shared<PListArray>();
}

std::optional<std::int32_t> parse_plist_integer(std::string_view text) {
    text = trim(text);
    if (!strip_plus(text) || text.empty()) return std::nullopt;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> parse_plist_real(std::string_view text) {
    text = trim(text);
    if (!strip_plus(text) || text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = first + text.size();
    float value = 0.0f;
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (end != last) return std::nullopt;
    if (ec == std::errc()) return value;
    if (ec != std::errc::result_out_of_range) return std::nullopt;
    // Too small for a float rounds to zero; too large is not a number this game can hold.
    const bool negative = *first == '-';
    double wide = 0.0;
    auto [wide_end, wide_ec] = std::from_chars(first, last, wide, std::chars_format::general);
    const auto exponent = text.find_first_of("eE");
    const bool negative_exponent =
        exponent != text.npos && exponent + 1 < text.size() && text[exponent + 1] == '-';
    const bool tiny = (wide_ec == std::errc() && std::fabs(wide) < 1.0) ||
                      (wide_ec == std::errc::result_out_of_range && negative_exponent);
    if (wide_end == last && tiny) return negative ? -0.0f : 0.0f;
    return std::nullopt;
}

std::optional<PListDate> parse_plist_date(std::string_view text) {
    using namespace std::chrono;
    text = trim(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!read_fixed(text, 4, y) || !take(text, '-') || !read_fixed(text, 2, mo) || !take(text, '-') ||
        !read_fixed(text, 2, d))
        return std::nullopt;
    const year_month_day day{year{y}, month{static_cast<unsigned>(mo)},
                             std::chrono::day{static_cast<unsigned>(d)}};
    if (y < 1 || !day.ok()) return std::nullopt;

    PListDate::Ticks fraction{0};
    if (take(text, 'T') || take(text, 't') || take(text, ' ')) {
        if (!read_fixed(text, 2, h) || !take(text, ':') || !read_fixed(text, 2, mi)) return std::nullopt;
        if (take(text, ':')) {
            if (!read_fixed(text, 2, s)) return std::nullopt;
            if (take(text, '.') || take(text, ',')) {
                long long ticks = 0;
                int digits = 0;
                while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
                    if (digits < 7) {
                        ticks = ticks * 10 + (text.front() - '0');
                        ++digits;
                    }
                    text.remove_prefix(1);
                }
                if (digits == 0) return std::nullopt;
                for (; digits < 7; ++digits) ticks *= 10;
                fraction = PListDate::Ticks{ticks};
            }
        }
        if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    }

    minutes offset{0};
    if (take(text, 'Z') || take(text, 'z')) {
    } else if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        const int sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
        int oh = 0, om = 0;
        if (!read_fixed(text, 2, oh)) return std::nullopt;
        take(text, ':');
        if (!text.empty() && !read_fixed(text, 2, om)) return std::nullopt;
        if (oh > 23 || om > 59) return std::nullopt;
        offset = minutes{sign * (oh * 60 + om)};
    }
    if (!text.empty()) return std::nullopt;

    PListDate date;
    date.time = time_point_cast<PListDate::Ticks>(sys_days{day}) + hours{h} + minutes{mi} + seconds{s} +
                fraction - offset;
    // The offset can carry a date on the first or last day past the years that can be written back.
    const int universal_year = static_cast<int>(year_month_day{floor<days>(date.time)}.year());
    if (universal_year < 1 || universal_year > 9999) return std::nullopt;
    return date;
}

std::optional<std::string> format_plist_date(const PListDate& date) {
    using namespace std::chrono;
    const auto days = floor<std::chrono::days>(date.time);
    const year_month_day ymd{days};
    const int y = static_cast<int>(ymd.year());
    if (y < 1 || y > 9999) return std::nullopt;
    auto in_day = date.time - days;
    const auto h = duration_cast<hours>(in_day);
    in_day -= h;
    const auto mi = duration_cast<minutes>(in_day);
    in_day -= mi;
    const auto s = duration_cast<seconds>(in_day);
    in_day -= s;

    std::string out;
    out.reserve(28);
    put_digits(out, y, 4);
    out.push_back('-');
    put_digits(out, static_cast<unsigned>(ymd.month()), 2);
    out.push_back('-');
    put_digits(out, static_cast<unsigned>(ymd.day()), 2);
    out.push_back('T');
    put_digits(out, h.count(), 2);
    out.push_back(':');
    put_digits(out, mi.count(), 2);
    out.push_back(':');
    put_digits(out, s.count(), 2);
    out.push_back('.');
    put_digits(out, in_day.count(), 7);
    out.push_back('Z');
    return out;
}

std::string format_plist_integer(std::int64_t value) {
    std::array<char, 24> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)ec;
    return std::string(buffer.data(), end);
}

std::string format_plist_real(double value) {
    return format_real(value);
}
std::string format_plist_real(float value) {
    return format_real(value);
}
