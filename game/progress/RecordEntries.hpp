#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/progress/PListValue.hpp"

// Typed reads of the entries of loaded records (catalogue records, the game-state root). An entry of
// another kind than the reader needs is a data error: it ends the operation that reads it, which
// catches RecordDataError at its own boundary and logs it.
namespace record_entries {

struct RecordDataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Any of the integer kinds, widened; none for other kinds. (Loaded files give 32-bit integers, game
// code may store the others.)
std::optional<std::int64_t> integer_of(const PListValue& value);

// The text under key, looked up with HashTableDB (a missing entry logs the not-found line and gives
// none). Another kind throws.
std::optional<std::string> text(const PListDict& record, const std::string& key);
// The 32-bit integer under key. A missing entry, another kind or a value out of range throws.
std::int32_t integer(const PListDict& record, const std::string& key);
// The decimal 32-bit integer that the text of entry key holds; throws when it holds none.
std::int32_t decimal(const std::string& key, const std::string& text);
// A text entry holding a decimal 32-bit integer. Missing, another kind or not a number throws.
std::int32_t integerText(const PListDict& record, const std::string& key);
// The dictionary under key; none when missing (logged by the look-up). Another kind throws.
PListDict dictionary(const PListDict& record, const std::string& key);

// "a string", "an integer", "an array"; "missing" for none.
std::string kindWithArticle(const PListValue& value);
// "the entry "price" is a string, not an integer"
std::string describeWrongKind(const std::string& key, const PListValue& value, const char* wanted);

// Logs a data error caught at an operation's boundary: "Catalogue data error in <operation>: <what>".
void reportDataError(const std::string& operation, const RecordDataError& error);

}  // namespace record_entries
