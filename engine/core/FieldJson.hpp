#pragma once

#include <string>

#include "engine/core/Fields.hpp"

// Reading and writing reflected fields as JSON: scene and template documents, plain records.
namespace engine {

// Turns a reference written in a document into the object it names.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual Object* resolve(const Json& j, std::string& error) = 0;
};

// Turns a referenced object into its document form.
class RefWriter {
public:
    virtual ~RefWriter() = default;
    virtual Json write(Object* obj) = 0;
};

// Reads j into the field; returns an error text (empty on success) that names the inner path, e.g.
// "[2].speed: expected a number". Without a resolver, references are an error.
std::string read_field(const FieldRef& f, const Json& j, RefResolver* refs = nullptr);
// A record's fields from a JSON object. Unknown members are an error when strict.
std::string read_fields(const std::vector<NamedField>& fields, const Json& obj, RefResolver* refs, bool strict);
Json write_field(const FieldRef& f, RefWriter* refs = nullptr);
Json write_fields(const std::vector<NamedField>& fields, RefWriter* refs = nullptr);
// Copies a value between two fields of the same shape.
void copy_field(const FieldRef& dst, const FieldRef& src);

}  // namespace engine
