#pragma once

#include <string>
#include <string_view>

// Number texts in the style of the format strings our data and UI texts use ("0.0", "#.##", "N0", "F2",
// "D3", ...), always in the invariant culture so that a saved or logged number never depends on the
// player's locale.
namespace VantaTechnologyLibrary::Extensions {

// The symbols a number text is built from. The default is the invariant culture.
struct NumberFormat {
    std::string decimal_separator = ".";
    std::string group_separator = ",";
    std::string negative_sign = "-";
    std::string positive_sign = "+";
    std::string percent_symbol = "%";
    std::string per_mille_symbol = "\u2030";
    std::string currency_symbol = "\u00a4";
    std::string nan_symbol = "NaN";
    std::string positive_infinity_symbol = "Infinity";
    std::string negative_infinity_symbol = "-Infinity";

    static const NumberFormat& invariant();
};

// Standard formats: a letter and an optional precision (C, D, E, F, G, N, P, R, X). Anything else is a
// custom pattern of "0", "#", ".", ",", "%", "E+0", quoted literals, "\" escapes and ";" sections.
// An empty format is the plain text of the value. `bits` is the width of the integer (hexadecimal of
// negative values). Formats that only suit integers (D, X) give the plain text for real numbers.
std::string format_integer(long long value, std::string_view format, const NumberFormat& nf, int bits = 64);
// `single_precision`: the value came from a float, so its shortest text is the float's.
std::string format_real(double value, std::string_view format, const NumberFormat& nf, bool single_precision);

}  // namespace VantaTechnologyLibrary::Extensions
