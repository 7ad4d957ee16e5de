#pragma once

#include <cstddef>
#include <iterator>
#include <random>
#include <stdexcept>
#include <utility>

#include "engine/core/Random.hpp"

namespace VantaTechnologyLibrary::Extensions {

// Lists are any sequence with size() and indexing (std::vector, std::deque); picks draw from
// engine::random so that tests can seed or queue them.
class ShuffleListExtensions {
public:
    template <class List>
    static auto& RandomItem(List& list) {
        if (list.empty()) throw std::out_of_range("Cannot select a random item from an empty list");
        return list[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(list.size())))];
    }

    template <class List>
    static auto RemoveRandom(List& list) {
        if (list.empty()) throw std::out_of_range("Cannot remove a random item from an empty list");
        auto at = list.begin() + engine::random::range(0, static_cast<int>(list.size()));
        auto item = std::move(*at);
        list.erase(at);
        return item;
    }

    // Fisher-Yates with a fresh generator, so a shuffle does not disturb the game's random sequence.
    template <class List>
    static void Shuffle(List& list) {
        std::mt19937 rng(std::random_device{}());
        Shuffle(list, rng);
    }
    template <class List, class Generator>
    static void Shuffle(List& list, Generator& rng) {
        using std::swap;
        for (std::size_t n = list.size(); n > 1; --n) {
            std::size_t k = std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
            swap(list[k], list[n - 1]);
        }
    }
};

// Arrays are anything iterable (std::array, C arrays, vectors).
class ArrayExtensions {
public:
    template <class Array, class Predicate>
    static int Count(const Array& array, Predicate countPredicate) {
        int count = 0;
        for (const auto& element : array)
            if (countPredicate(element)) ++count;
        return count;
    }

    template <class Array, class Action>
    static void ForEach(Array& array, Action action) {
        for (auto& element : array) action(element);
    }

    template <class Array, class Callback>
    static void ForEachComponent(Array& array, Callback callback) {
        ForEach(array, callback);
    }

    // A draw u in [0, 1] picks index floor(u * length); u = 1 would run off the end, so it takes the last.
    template <class Array>
    static auto& random(Array& array) {
        auto length = static_cast<std::size_t>(std::size(array));
        if (length == 0) throw std::out_of_range("Cannot select a random element of an empty array");
        auto index = static_cast<std::size_t>(static_cast<double>(engine::random::value()) *
                                              static_cast<double>(length));
        if (index >= length) index = length - 1;
        return *(std::begin(array) + static_cast<std::ptrdiff_t>(index));
    }
};

}  // namespace VantaTechnologyLibrary::Extensions
