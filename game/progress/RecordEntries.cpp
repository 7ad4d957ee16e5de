/*
 * Turns the loosely typed entries of a loaded record into the types its callers need. The readers
 * that take a record fetch the value through HashTableDB::getValueForKey, test its kind and throw
 * RecordDataError when it does not fit. A missing entry is an ordinary result for text and
 * dictionary but an error for integer and integerText. describeWrongKind words the kind errors,
 * and reportDataError logs them once an operation has caught them.
 */
#include "game/progress/RecordEntries.hpp"

#include <limits>
#include <string_view>

#include "engine/core/Log.hpp"
#include "game/progress/HashTableDB.hpp"

namespace record_entries {

std::optional<std::int64_t> integer_of(const PListValue& value) {
    if (const auto* v = value.as<std::int32_t>()) return *v;
    if (const auto* v = value.as<std::int16_t>()) return *v;
    if (const auto* v = value.as<std::int64_t>()) return *v;
    return std::nullopt;
}

std::string kindWithArticle(const PListValue& value) {
    if (value.is_none()) return "missing";
    const std::string_view name = value.kind_name();
    // The article follows the first letter, so "integer" gives "an integer" and "dict" gives "a
    // dict".
    const bool vowel =
        !name.empty() && std::string_view("aeiou").find(name.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(name);
}

std::string describeWrongKind(const std::string& key, const PListValue& value, const char* wanted) {
    return "the entry \"" + key + "\" is " + kindWithArticle(value) + ", not " + wanted;
}

std::optional<std::string> text(const PListDict& record, const std::string& key) {
    const PListValue value = HashTableDB::getValueForKey(record, key);
    if (value.is_none()) return std::nullopt;
    if (const auto* t = value.as<std::string>()) return *t;
    throw RecordDataError(describeWrongKind(key, value, "a string"));
}

std::int32_t integer(const PListDict& record, const std::string& key) {
    const PListValue value = HashTableDB::getValueForKey(record, key);
    const auto wide = integer_of(value);
    if (!wide) throw RecordDataError(describeWrongKind(key, value, "an integer"));
    // The range is tested on the 64-bit value because the narrowing cast below would change a
    // large number silently: a stored 2147483648 is refused here instead of becoming -2147483648.
    if (*wide < std::numeric_limits<std::int32_t>::min() || *wide > std::numeric_limits<std::int32_t>::max())
        throw RecordDataError("the entry \"" + key + "\" is out of the 32-bit range");
    return static_cast<std::int32_t>(*wide);
}

std::int32_t decimal(const std::string& key, const std::string& text) {
    const auto number = parse_plist_integer(text);
    if (!number)
        throw RecordDataError("the entry \"" + key + "\" holds \"" + text + "\", not a whole number");
    return *number;
}

std::int32_t integerText(const PListDict& record, const std::string& key) {
    const PListValue value = HashTableDB::getValueForKey(record, key);
    const auto* t = value.as<std::string>();
    if (!t) throw RecordDataError(describeWrongKind(key, value, "a string"));
    return decimal(key, *t);
}

PListDict dictionary(const PListDict& record, const std::string& key) {
    const PListValue value = HashTableDB::getValueForKey(record, key);
    // A missing entry becomes a null pointer, so callers must test the result before following it.
    // Otherwise the returned pointer shares the loaded dictionary, and a change made through it
    // changes the tree.
    if (value.is_none()) return nullptr;
    if (const auto* d = value.as<PListDict>()) return *d;
    throw RecordDataError(describeWrongKind(key, value, "a dict"));
}

void reportDataError(const std::string& operation, const RecordDataError& error) {
    engine::log::error("Catalogue data error in " + operation + ": " + error.what());
}

}  // namespace record_entries
