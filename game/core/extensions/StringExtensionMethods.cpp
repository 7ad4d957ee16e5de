/*
 * Turns reflected fields into text and fills them into templates. FormatMembers scans a template,
 * looks each placeholder up among the given fields and hands a match to FieldText, which picks the
 * text by the field's kind. Numbers go through format_integer or format_real with the caller's
 * NumberFormat, and kinds without a text of their own come out as JSON. Truncate stands apart and
 * only cuts a text between UTF-8 code points. No state is kept between calls.
 */
#include "game/core/extensions/StringExtensionMethods.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/FieldJson.hpp"

namespace VantaTechnologyLibrary::Extensions {

namespace {
// UTF-8 bytes after the first of a character have the top bits 10, so masking with 0xC0 leaves
// 0x80.
bool continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Reads count consecutive floats from values, so the caller must pass that many. The fallback
// applies only when format is empty, and the ", " between numbers does not depend on nf.
std::string components(const float* values, int count, const std::string& format, const char* fallback,
                       const NumberFormat& nf) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i) out += ", ";
        out += format_real(values[i], format.empty() ? fallback : format, nf, true);
    }
    return out;
}
}  // namespace

std::string StringExtensionMethods::Truncate(const std::string& value, int maxLength) {
    if (value.empty()) return value;
    std::size_t keep = maxLength > 0 ? static_cast<std::size_t>(maxLength) : 0;
    std::size_t seen = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (continuation_byte(value[i])) continue;
        // Tested before counting, so the cut falls where the first surplus character starts:
        // "héllo" with 2 keeps three bytes, "hé". A text of exactly maxLength characters never
        // gets here and is returned whole.
        if (seen == keep) return value.substr(0, i);
        ++seen;
    }
    return value;
}

std::string StringExtensionMethods::FieldText(const engine::FieldRef& field, const std::string& format,
                                              const NumberFormat& nf) {
    using K = engine::FieldRef::Kind;
    switch (field.kind) {
        case K::Bool:
            return *static_cast<const bool*>(field.ptr) ? "True" : "False";
        case K::Int:
            return format_integer(*static_cast<const int*>(field.ptr), format, nf, 32);
        case K::Int64:
            return format_integer(*static_cast<const long long*>(field.ptr), format, nf, 64);
        case K::Enum:
            // The enum's size in bytes becomes its width in bits, so a negative value in
            // hexadecimal gets the digits of its own type.
            return format_integer(field.enum_value(), format, nf, field.size * 8);
        case K::Float:
            return format_real(*static_cast<const float*>(field.ptr), format, nf, true);
        case K::Double:
            return format_real(*static_cast<const double*>(field.ptr), format, nf, false);
        case K::String:
            return *static_cast<const std::string*>(field.ptr);
        case K::Vec2:
            return "(" + components(&static_cast<const engine::Vec2*>(field.ptr)->x, 2, format, "F2", nf) +
                   ")";
        case K::Vec3:
            return "(" + components(&static_cast<const engine::Vec3*>(field.ptr)->x, 3, format, "F2", nf) +
                   ")";
        case K::Vec4:
            return "(" + components(&static_cast<const engine::Vec4*>(field.ptr)->x, 4, format, "F2", nf) +
                   ")";
        case K::Quat: {
            const auto& q = *static_cast<const engine::Quat*>(field.ptr);
            // Copied into an array to fix the printed order as x, y, z, w, whatever the layout of
            // Quat.
            const float xyzw[] = {q.x, q.y, q.z, q.w};
            return "(" + components(xyzw, 4, format, "F5", nf) + ")";
        }
        case K::Color: {
            const auto& c = *static_cast<const engine::Color*>(field.ptr);
            const float rgba[] = {c.r, c.g, c.b, c.a};
            return "RGBA(" + components(rgba, 4, format, "F3", nf) + ")";
        }
        case K::Ref: {
            engine::Object* o = field.ref_ops().get(field.ptr);
            return o ? o->name() : "null";
        }
        // These kinds leave the switch and are written as JSON below; format has no effect on
        // them.
        case K::List:
        case K::Record:
        case K::Custom:
            break;
    }
    return engine::write_field(field).dump();
}

std::string StringExtensionMethods::FormatMembers(const std::vector<engine::NamedField>& members,
                                                  const std::string& aFormat,
                                                  const NumberFormat& formatProvider) {
    // The placeholders are what the pattern ({)([^}]+)(}) matches: a "{", at least one character that is
    // not "}", then "}". Scanned by hand; a regular expression per text is needlessly slow.
    std::string out;
    std::size_t copied = 0;
    std::size_t open = aFormat.find('{');
    while (open != std::string::npos) {
        std::size_t close = aFormat.find('}', open + 1);
        // An unclosed "{" ends the scan, and the rest of the text is copied unchanged after the
        // loop.
        if (close == std::string::npos) break;
        // "{}" is no placeholder. As copied stays put, it goes out with the next stretch of
        // literal text.
        if (close == open + 1) {
            open = aFormat.find('{', close);
            continue;
        }
        out.append(aFormat, copied, open - copied);
        std::string inner = aFormat.substr(open + 1, close - open - 1);
        // Only the first colon separates, so "{t:0:0}" has the name "t" and the format "0:0".
        std::size_t colon = inner.find(':');
        std::string name = inner.substr(0, colon);
        std::string format = colon == std::string::npos ? std::string() : inner.substr(colon + 1);
        const engine::NamedField* member = nullptr;
        for (const auto& m : members)
            if (m.name == name) {
                member = &m;
                break;
            }
        if (member)
            out += FieldText(member->ref, format, formatProvider);
        else
            out.append("{").append(inner).append("}");
        // The scan goes on in aFormat, not in out, so braces inside an inserted field value are
        // not expanded.
        copied = close + 1;
        open = aFormat.find('{', copied);
    }
    out.append(aFormat, copied, std::string::npos);
    return out;
}

}  // namespace VantaTechnologyLibrary::Extensions
