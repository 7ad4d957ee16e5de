#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FieldJson.hpp"

// The JSON utility for plain records: members named as the record's fields, in their order,
// written without insignificant whitespace.
namespace engine::json {

template <class T>
std::string to_json(T& record) {
    return write_fields(list_fields(record)).dump();
}

// Overwrites the fields that the text names; others keep their values. Returns an error text,
// empty on success (the record may then be partly written; read into a copy to keep it whole).
template <class T>
std::string from_json_overwrite(const std::string& text, T& record) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return "not valid JSON";
    if (!j.is_object()) return "expected a JSON object";
    auto e = read_fields(list_fields(record), j, nullptr, false);
    return e.empty() ? e : e.substr(e[0] == '.' ? 1 : 0);
}

// A new record from the text; false with an error text when it does not fit (record untouched).
template <class T>
bool from_json(const std::string& text, T& out, std::string* error = nullptr) {
    T tmp{};
    auto e = from_json_overwrite(text, tmp);
    if (!e.empty()) {
        if (error) *error = e;
        return false;
    }
    out = std::move(tmp);
    return true;
}

}  // namespace engine::json
