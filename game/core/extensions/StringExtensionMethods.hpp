#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.hpp"
#include "game/core/extensions/NumberFormat.hpp"

namespace VantaTechnologyLibrary::Extensions {

class StringExtensionMethods {
public:
    // The first maxLength characters (UTF-8 code points) of a longer text; shorter or empty texts as
    // they are. A negative length counts as 0.
    static std::string Truncate(const std::string& value, int maxLength);

    // Fills "{member}" and "{member:format}" placeholders from the object's reflected fields
    // (describe(Fields&)), e.g. "Speed {speed:0.0} of {name}". Numbers take the formats of
    // NumberFormat; a placeholder naming no field stays as written. A null formatProvider is the
    // invariant culture.
    template <class T>
    static std::string ToString(const T& anObject, const std::string& aFormat,
                                const NumberFormat* formatProvider = nullptr) {
        std::vector<engine::NamedField> members;
        if constexpr (requires(T & t, engine::Fields & f) { t.describe(f); }) {
            // describe() only hands out field locations; the fields are read, never written.
            members = engine::list_fields(const_cast<T&>(anObject));
        }
        return FormatMembers(members, aFormat, formatProvider ? *formatProvider : NumberFormat::invariant());
    }

    static std::string FormatMembers(const std::vector<engine::NamedField>& members,
                                     const std::string& aFormat, const NumberFormat& formatProvider);
    // One field's text: with a format, numbers (and each number of a vector or colour) are formatted by it.
    static std::string FieldText(const engine::FieldRef& field, const std::string& format,
                                 const NumberFormat& formatProvider);
};

}  // namespace VantaTechnologyLibrary::Extensions
