#pragma once

#include <utility>

#include "game/progress/PListValue.hpp"

// Holds one value while a property list is being loaded.
class ValueObject {
public:
    PListValue val;

    ValueObject() = default;
    explicit ValueObject(PListValue aVal) : val(std::move(aVal)) {}
};
