/*
 * Turns numbers into text under a format string, which is either a standard letter with an
 * optional precision or a custom pattern. format_integer and format_real convert the value to a
 * Decimal, and format_decimal then chooses general text, a standard format or custom_text.
 * Rounding is done on the decimal digits, in place, before text is built from them. The sign is
 * decided after that rounding, so a negative value that rounds to zero shows no minus. Symbols and
 * separators come from the NumberFormat passed in.
 */
#include "game/core/extensions/NumberFormat.hpp"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace VantaTechnologyLibrary::Extensions {

// The shared instance is built on first use and lives until the program ends, so the reference may
// be kept.
const NumberFormat& NumberFormat::invariant() {
    static const NumberFormat nf;
    return nf;
}

namespace {

// value = 0.digits x 10^scale. No trailing zeros in digits; no digits means zero.
//
// Rounding works on the shortest decimal text that reads back as the same value, half away from zero,
// so 2.675 shows as 2.68 with two places, as a player reading the value would expect.
struct Decimal {
    // 123.45 is held as "12345" with scale 3, and 0.005 as "5" with scale -2.
    std::string digits;
    int scale = 0;
    // Can stay set on a zero, from -0.0 or after rounding, so sign decisions test zero() as well.
    bool negative = false;
    bool zero() const { return digits.empty(); }
    int size() const { return static_cast<int>(digits.size()); }
};

// Dropping trailing zeros leaves the value alone, because scale counts from the front: 1200 is
// "12" with scale 4.
void trim(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Zero has one form, scale 0, which the layout code relies on.
    if (d.digits.empty()) d.scale = 0;
}

Decimal from_integer(long long v) {
    Decimal d;
    d.negative = v < 0;
    // Negated in unsigned arithmetic, because the lowest long long has no positive counterpart and
    // would overflow.
    unsigned long long u =
        d.negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    if (u == 0) return d;
    d.digits = std::to_string(u);
    // The scale must be taken before trim shortens the digits.
    d.scale = d.size();
    trim(d);
    return d;
}

// Reads the digits from the shortest scientific text of the value. Narrowing to float first makes
// 0.1f yield "1" rather than the long tail it has as a double.
Decimal from_real(double v, bool single_precision) {
    Decimal d;
    d.negative = std::signbit(v);
    if (v == 0) return d;
    char buf[64];
    auto res = single_precision ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v),
                                                std::chars_format::scientific)
                                : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    std::size_t e = s.find('e');
    if (e == std::string_view::npos) return d;
    for (std::size_t i = (s[0] == '-' ? 1 : 0); i < e; ++i)
        if (s[i] != '.') d.digits += s[i];
    const char* exp_begin = s.data() + e + 1;
    // std::from_chars does not accept a leading plus.
    if (*exp_begin == '+') ++exp_begin;
    int exponent = 0;
    std::from_chars(exp_begin, s.data() + s.size(), exponent);
    // Scientific text has one digit before the point and Decimal has none: 1.2345e+02 becomes
    // scale 3.
    d.scale = exponent + 1;
    trim(d);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero.
void round_digits(Decimal& d, int keep) {
    // Besides saving work, this keeps the index into digits below in range.
    if (keep >= d.size()) return;
    // The value is under a tenth of the last place kept, so it becomes zero: 0.004 to one place
    // has scale -2 and keep -1. A keep of 0 can still round up, as 0.006 to two places gives 0.01.
    if (keep < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
            d.digits[static_cast<std::size_t>(i--)] = '0';
        // The carry ran off the front: 9.99 to one place turns "999" into "00", then "100" with
        // scale 2, which trims to 10.
        if (i < 0) {
            d.digits.insert(0, "1");
            ++d.scale;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    trim(d);
}

// Positions outside the stored digits read as '0', so callers can pad on either side without
// bounds checks.
char digit_at(const Decimal& d, int index) {
    return index >= 0 && index < d.size() ? d.digits[static_cast<std::size_t>(index)] : '0';
}

// Call it after rounding, since a value rounded to zero loses its sign here.
std::string sign_of(const Decimal& d, const NumberFormat& nf) {
    return d.negative && !d.zero() ? nf.negative_sign : std::string();
}

// Drops the fraction without rounding and restores trimmed zeros: "12" with scale 4 gives "1200".
std::string integer_digits(const Decimal& d) {
    if (d.scale <= 0) return "0";
    std::string s;
    for (int i = 0; i < d.scale; ++i) s += digit_at(d, i);
    return s;
}

std::string grouped(const std::string& digits, const std::string& sep) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[static_cast<std::size_t>(i)];
        // A separator follows when the digits left form whole groups of three: in 1234567, after
        // the 1 and the 4.
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += sep;
    }
    return out;
}

// Rounds d to `places` decimals in place and returns its digits without a sign.
std::string fixed_text(Decimal& d, int places, const NumberFormat& nf, bool grouping) {
    round_digits(d, d.scale + places);
    std::string s = integer_digits(d);
    if (grouping) s = grouped(s, nf.group_separator);
    if (places > 0) {
        s += nf.decimal_separator;
        // Reads scale after rounding, as a carry can raise it: 9.999 to two places becomes "1"
        // with scale 2 and prints 10 and two zeros.
        for (int k = 0; k < places; ++k) s += digit_at(d, d.scale + k);
    }
    return s;
}

// Pads the exponent with zeros to min_digits. A negative exponent shows its sign whatever
// always_sign says.
std::string exponent_text(int exponent, char letter, int min_digits, bool always_sign,
                          const NumberFormat& nf) {
    std::string s(1, letter);
    if (exponent < 0)
        s += nf.negative_sign;
    else if (always_sign)
        s += nf.positive_sign;
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < min_digits)
        digits.insert(0, static_cast<std::size_t>(min_digits) - digits.size(), '0');
    return s + digits;
}

std::string scientific_text(Decimal& d, int places, char letter, const NumberFormat& nf) {
    // One digit stands before the separator, so places + 1 are kept. 9.99 with one place carries
    // to 1.0 with exponent 1.
    round_digits(d, places + 1);
    std::string s(1, d.zero() ? '0' : d.digits[0]);
    if (places > 0) {
        s += nf.decimal_separator;
        for (int k = 1; k <= places; ++k) s += digit_at(d, k);
    }
    return s + exponent_text(d.zero() ? 0 : d.scale - 1, letter, 3, true, nf);
}

// Fixed-point unless the exponent is large or small for the precision, then scientific; no padding.
std::string general_text(Decimal& d, int precision, int default_precision, char letter,
                         const NumberFormat& nf) {
    if (precision > 0) round_digits(d, precision);
    if (d.zero()) return "0";
    // Without a precision, a value with more digits than the default may still print in
    // fixed-point.
    int max_digits = precision > 0 ? precision : std::max(d.size(), default_precision);
    std::string s;
    // 0.0001 has scale -3 and stays fixed-point; 0.00001 has scale -4 and becomes 1E-05.
    if (d.scale > max_digits || d.scale < -3) {
        s += d.digits[0];
        if (d.size() > 1) s += nf.decimal_separator + d.digits.substr(1);
        return s + exponent_text(d.scale - 1, letter, 2, true, nf);
    }
    if (d.scale <= 0)
        return "0" + nf.decimal_separator + std::string(static_cast<std::size_t>(-d.scale), '0') + d.digits;
    s = integer_digits(d);
    if (d.size() > d.scale) s += nf.decimal_separator + d.digits.substr(static_cast<std::size_t>(d.scale));
    return s;
}

// Accepts a known letter followed by up to three digits. On false the caller treats the whole text
// as a custom pattern, which is where "0.00" goes.
bool parse_standard(std::string_view f, char& letter, int& precision) {
    if (f.empty() || f.size() > 4) return false;
    char c = f[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    if (std::string_view("CDEFGNPRXcdefgnprx").find(c) == std::string_view::npos) return false;
    // -1 means no precision was given, which differs from an explicit 0.
    precision = -1;
    if (f.size() > 1) {
        precision = 0;
        for (char ch : f.substr(1)) {
            if (ch < '0' || ch > '9') return false;
            precision = precision * 10 + (ch - '0');
        }
    }
    letter = c;
    return true;
}

// ---- custom patterns ----------------------------------------------------------------------------

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// Splits on semicolons that are neither quoted nor escaped. There is at least one section, even
// for empty input, and the views point into f, so its text must outlive them.
std::vector<std::string_view> split_sections(std::string_view f) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            out.push_back(f.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(f.substr(start));
    return out;
}

struct Pattern {
    int digit_count = 0;          // "0" and "#" placeholders
    // Stays -1 until a point is seen; analyse then falls back to digit_count, as if the point
    // followed the last placeholder. "#,##0.00" gives 4 here, with digit_count 6, first_zero 3 and
    // last_zero 6.
    int decimal_pos = -1;         // placeholders before the first "."
    // The initial value exceeds any placeholder index, so a pattern without "0" asks for no
    // leading zeros.
    int first_zero = 0x7fffffff;  // index of the first "0"
    int last_zero = 0;            // index after the last "0"
    bool grouping = false;
    int scale_adjust = 0;  // powers of ten from "%", per mille and scaling commas
    bool scientific = false;
};

// i is the position just after the E. Without a zero there, optionally signed, the E is ordinary
// text.
bool exponent_follows(std::string_view s, std::size_t i) {
    if (i < s.size() && s[i] == '0') return true;
    return i + 1 < s.size() && (s[i] == '+' || s[i] == '-') && s[i + 1] == '0';
}

// Measures one section without looking at the value. It must skip quotes, escapes and exponents
// just as custom_text does, or the placeholder counts would not fit the output pass.
Pattern analyse(std::string_view s) {
    Pattern p;
    int comma_pos = -1;
    int comma_count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        switch (c) {
            case '#':
                ++p.digit_count;
                break;
            case '0':
                if (p.first_zero == 0x7fffffff) p.first_zero = p.digit_count;
                ++p.digit_count;
                p.last_zero = p.digit_count;
                break;
            case '.':
                if (p.decimal_pos < 0) p.decimal_pos = p.digit_count;
                break;
            case ',':
                // Commas before the first placeholder or after the point have no effect.
                if (p.digit_count > 0 && p.decimal_pos < 0) {
                    if (comma_pos >= 0) {
                        // Adjacent commas are counted together. A comma at a new position shows
                        // that the earlier one stood between digits, so it meant grouping.
                        if (comma_pos == p.digit_count) {
                            ++comma_count;
                            break;
                        }
                        p.grouping = true;
                    }
                    comma_pos = p.digit_count;
                    comma_count = 1;
                }
                break;
            case '%':
                p.scale_adjust += 2;
                break;
            case '\'':
            case '"': {
                auto end = s.find(c, i + 1);
                // An unclosed quote swallows the rest of the section.
                i = end == std::string_view::npos ? s.size() : end;
                break;
            }
            case '\\':
                ++i;
                break;
            case 'E':
            case 'e':
                if (exponent_follows(s, i + 1)) {
                    p.scientific = true;
                    // Steps onto the sign or first zero; the exponent's zeros are consumed here so
                    // that they don't count as placeholders.
                    ++i;
                    while (i + 1 < s.size() && s[i + 1] == '0') ++i;
                }
                break;
            default:
                if (s.substr(i, kPerMille.size()) == kPerMille) {
                    p.scale_adjust += 3;
                    i += kPerMille.size() - 1;
                }
                break;
        }
    }
    if (p.decimal_pos < 0) p.decimal_pos = p.digit_count;
    if (comma_pos >= 0) {
        // Commas right before the decimal point scale by a thousand each; others group.
        if (comma_pos == p.decimal_pos)
            p.scale_adjust -= comma_count * 3;
        else
            p.grouping = true;
    }
    return p;
}

std::string custom_text(const Decimal& value, std::string_view format, const NumberFormat& nf) {
    auto sections = split_sections(format);
    // Sections are positive, negative and zero, in that order; a missing or empty one falls back
    // to the first.
    auto pick = [&](std::size_t i) { return i < sections.size() && !sections[i].empty() ? i : 0; };
    std::size_t section = value.zero() ? pick(2) : value.negative ? pick(1) : 0;

    Pattern p;
    Decimal d;
    for (;;) {
        p = analyse(sections[section]);
        // Starts again from the unrounded value, because another section may scale and round
        // differently. The loop repeats at most once, since the second pass is already in the zero
        // section.
        d = value;
        if (!d.zero()) {
            d.scale += p.scale_adjust;
            // A scientific pattern keeps one digit per placeholder, a fixed one the integer digits
            // plus the pattern's decimals: 3.14159 under "0.00" keeps 1 + 3 - 1 = 3 digits.
            round_digits(d, p.scientific ? p.digit_count : d.scale + p.digit_count - p.decimal_pos);
            // A value that rounds to zero takes the zero section.
            if (d.zero() && pick(2) != section) {
                section = pick(2);
                continue;
            }
        }
        break;
    }
    const std::string_view s = sections[section];

    // Integer positions counted from the decimal point (1 is the ones); fraction positions 0, -1, ...
    const int min_int = p.first_zero < p.decimal_pos ? p.decimal_pos - p.first_zero : 0;
    const int min_frac = p.last_zero > p.decimal_pos ? p.decimal_pos - p.last_zero : 0;
    // Position of the next digit to write, starting from the longer of the value's and the
    // pattern's integer parts.
    int dig_pos = p.scientific ? p.decimal_pos : std::max(d.scale, p.decimal_pos);
    // Positive for integer digits beyond the pattern's places, negative for places ahead of the
    // first stored digit: 12 under "0000" gives -2, hence two leading zeros.
    int adjust = p.scientific ? 0 : d.scale - p.decimal_pos;
    std::size_t next = 0;
    bool scientific = p.scientific;
    bool decimal_written = false;

    std::string out;
    // A section chosen for negative values supplies its own sign as literal text.
    if (d.negative && section == 0 && !d.zero()) out += nf.negative_sign;
    auto put_digit = [&](char ch) {
        out += ch;
        // Tests the position of the digit just written, so dig_pos must be lowered after
        // put_digit, not before.
        if (p.grouping && dig_pos > 1 && (dig_pos - 1) % 3 == 0) out += nf.group_separator;
    };
    auto take = [&]() -> char { return next < d.digits.size() ? d.digits[next++] : char(0); };

    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        // Waits for the first placeholder or point, so literal text ahead of the number stays
        // ahead. 12345 under "0" writes 1234 here and leaves the 5 to the placeholder.
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            // The value has more integer digits than the pattern has places: they all go first.
            while (adjust > 0) {
                char ch = take();
                // Trimmed trailing zeros are no longer in digits and are restored here.
                put_digit(ch ? ch : '0');
                --dig_pos;
                --adjust;
            }
        }
        switch (c) {
            case '#':
            case '0': {
                char ch;
                if (adjust < 0) {
                    ++adjust;
                    // A place ahead of the value shows a zero only from the first "0" onwards;
                    // earlier "#" places stay empty.
                    ch = dig_pos <= min_int ? '0' : char(0);
                } else {
                    ch = take();
                    // Once the digits run out, zeros continue through the last "0": 2.5 under
                    // "0.00#" gives 2.50.
                    if (!ch) ch = dig_pos > min_frac ? '0' : char(0);
                }
                if (ch) put_digit(ch);
                --dig_pos;
                break;
            }
            case '.':
                if (dig_pos != 0 || decimal_written) break;
                // The separator needs a required decimal or a digit still to come, so 5 under
                // "0.#" prints without one.
                if (min_frac < 0 || (p.decimal_pos < p.digit_count && next < d.digits.size())) {
                    out += nf.decimal_separator;
                    decimal_written = true;
                }
                break;
            case '%':
                out += nf.percent_symbol;
                break;
            case ',':
                break;
            case '\'':
            case '"': {
                auto end = s.find(c, i + 1);
                if (end == std::string_view::npos) end = s.size();
                out.append(s.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            case '\\':
                if (i + 1 < s.size()) out += s[++i];
                break;
            case 'E':
            case 'e':
                // The flag is cleared after the first exponent, so a later E is copied as text.
                if (scientific && exponent_follows(s, i + 1)) {
                    bool always_sign = s[i + 1] == '+';
                    if (s[i + 1] != '0') ++i;
                    int zeros = 0;
                    while (i + 1 < s.size() && s[i + 1] == '0') {
                        ++zeros;
                        ++i;
                    }
                    // The pattern's integer places take up part of the scale: 12345 under "0.0E+0"
                    // has scale 5 and one such place, giving exponent 4.
                    int exponent = d.zero() ? 0 : d.scale - p.decimal_pos;
                    out += exponent_text(exponent, c, std::min(zeros, 10), always_sign, nf);
                    scientific = false;
                } else {
                    out += c;
                }
                break;
            default:
                if (s.substr(i, kPerMille.size()) == kPerMille) {
                    out += nf.per_mille_symbol;
                    i += kPerMille.size() - 1;
                } else {
                    out += c;
                }
                break;
        }
    }
    return out;
}

// d is a copy, because the helpers round it in place. raw and bits serve the hexadecimal format.
std::string format_decimal(Decimal d, std::string_view format, const NumberFormat& nf, bool integer,
                           int default_precision, int bits, long long raw) {
    char letter = 0;
    int precision = -1;
    if (format.empty()) {
        std::string s = general_text(d, -1, default_precision, 'E', nf);
        return sign_of(d, nf) + s;
    }
    if (!parse_standard(format, letter, precision)) return custom_text(d, format, nf);
    // Clearing this bit upper-cases an ASCII letter; parse_standard has let only letters through.
    char upper = static_cast<char>(letter & ~0x20);
    switch (upper) {
        case 'F': {
            // The text is built in its own statement because it rounds d, and sign_of must see the
            // rounded value.
            std::string s = fixed_text(d, precision < 0 ? 2 : precision, nf, false);
            return sign_of(d, nf) + s;
        }
        case 'N': {
            std::string s = fixed_text(d, precision < 0 ? 2 : precision, nf, true);
            return sign_of(d, nf) + s;
        }
        case 'P': {
            // Multiplies by 100 before rounding, so the precision applies to the percentage: 0.5
            // gives 50.00 by default.
            if (!d.zero()) d.scale += 2;
            std::string s = fixed_text(d, precision < 0 ? 2 : precision, nf, true);
            return sign_of(d, nf) + s + " " + nf.percent_symbol;
        }
        case 'C': {
            std::string s = nf.currency_symbol + fixed_text(d, precision < 0 ? 2 : precision, nf, true);
            // Negative amounts are shown in parentheses instead of with a minus, unless they
            // rounded to zero.
            return d.negative && !d.zero() ? "(" + s + ")" : s;
        }
        case 'E': {
            std::string s = scientific_text(d, precision < 0 ? 6 : precision, letter, nf);
            return sign_of(d, nf) + s;
        }
        case 'G': {
            std::string s = general_text(d, precision, default_precision, letter == 'g' ? 'e' : 'E', nf);
            return sign_of(d, nf) + s;
        }
        case 'R': {
            std::string s = general_text(d, -1, default_precision, 'E', nf);
            return sign_of(d, nf) + s;
        }
        case 'D': {
            if (!integer) break;
            std::string s = integer_digits(d);
            // Padding goes in before the sign, so the precision counts digits only: -42 with D5
            // has the digits 00042.
            if (precision > static_cast<int>(s.size()))
                s.insert(0, static_cast<std::size_t>(precision) - s.size(), '0');
            return sign_of(d, nf) + s;
        }
        case 'X': {
            if (!integer) break;
            unsigned long long u = static_cast<unsigned long long>(raw);
            // Cuts a sign-extended negative to the type's width: -1 with 32 bits gives eight F
            // digits. A shift by 64 would be undefined, hence the test.
            if (bits < 64) u &= (1ull << bits) - 1;
            const char* hex = letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            std::string s;
            // Runs at least once, so zero yields one digit.
            do {
                s.insert(s.begin(), hex[u & 15]);
                u >>= 4;
            } while (u);
            if (precision > static_cast<int>(s.size()))
                s.insert(0, static_cast<std::size_t>(precision) - s.size(), '0');
            return s;
        }
        default:
            break;
    }
    // Integer-only formats on a real number: the plain text.
    return sign_of(d, nf) + general_text(d, -1, default_precision, 'E', nf);
}

}  // namespace

// The original value goes along beside the Decimal because hexadecimal output needs its bits.
std::string format_integer(long long value, std::string_view format, const NumberFormat& nf, int bits) {
    // Integers never switch to exponent notation unless a precision asks for it.
    return format_decimal(from_integer(value), format, nf, true, 19, bits, value);
}

std::string format_real(double value, std::string_view format, const NumberFormat& nf,
                        bool single_precision) {
    // NaN and the infinities have no decimal digits, so they return their symbols and ignore the
    // format.
    if (std::isnan(value)) return nf.nan_symbol;
    if (std::isinf(value)) return value > 0 ? nf.positive_infinity_symbol : nf.negative_infinity_symbol;
    // Beyond the float range the value cannot have come from a float.
    if (std::fabs(value) > FLT_MAX) single_precision = false;
    // 7 and 15 are the digit counts beyond which unformatted floats and doubles may turn to
    // exponent notation. The last two arguments are placeholders, as the hexadecimal branch leaves
    // early for real numbers.
    return format_decimal(from_real(value, single_precision), format, nf, false, single_precision ? 7 : 15,
                          64, 0);
}

}  // namespace VantaTechnologyLibrary::Extensions
