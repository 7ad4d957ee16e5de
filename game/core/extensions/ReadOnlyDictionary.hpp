#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/core/extensions/Exceptions.hpp"

// A read-only view of a dictionary that stays owned (and changeable) by whoever made it. Reads go
// straight through; every change throws NotSupportedException("This dictionary is read-only").
template <class TKey, class TValue, class Dictionary = std::map<TKey, TValue>>
class ReadOnlyDictionary {
public:
    using KeyValuePair = std::pair<TKey, TValue>;
    using const_iterator = typename Dictionary::const_iterator;

    explicit ReadOnlyDictionary(const Dictionary& dictionary) : dictionary(&dictionary) {}
    // A view of a temporary would dangle.
    explicit ReadOnlyDictionary(Dictionary&&) = delete;

    // Reading.
    bool ContainsKey(const TKey& key) const { return dictionary->find(key) != dictionary->end(); }
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(dictionary->size());
        for (const auto& kv : *dictionary) keys.push_back(kv.first);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(dictionary->size());
        for (const auto& kv : *dictionary) values.push_back(kv.second);
        return values;
    }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = dictionary->find(key);
        if (it == dictionary->end()) return false;
        value = it->second;
        return true;
    }
    bool Contains(const KeyValuePair& item) const {
        auto it = dictionary->find(item.first);
        return it != dictionary->end() && it->second == item.second;
    }
    // Writes every pair into array from arrayIndex on; the array must have room for all of them.
    void CopyTo(std::vector<KeyValuePair>& array, int arrayIndex) const {
        if (arrayIndex < 0) throw std::out_of_range("arrayIndex is negative");
        if (array.size() - std::min(array.size(), static_cast<std::size_t>(arrayIndex)) < dictionary->size())
            throw ArgumentException("The destination array is too small", "array");
        auto at = static_cast<std::size_t>(arrayIndex);
        for (const auto& kv : *dictionary) array[at++] = KeyValuePair(kv.first, kv.second);
    }
    int Count() const { return static_cast<int>(dictionary->size()); }
    bool IsReadOnly() const { return true; }
    const_iterator begin() const { return dictionary->begin(); }
    const_iterator end() const { return dictionary->end(); }

    // The indexer: reading gives the value (std::out_of_range for a missing key), assigning throws.
    class Item {
    public:
        operator const TValue&() const { return owner->dictionary->at(key); }
        const TValue& value() const { return *this; }
        Item& operator=(const TValue&) { throw ReadOnlyException(); }

    private:
        friend class ReadOnlyDictionary;
        Item(const ReadOnlyDictionary* o, TKey k) : owner(o), key(std::move(k)) {}
        const ReadOnlyDictionary* owner;
        TKey key;
    };
    Item operator[](const TKey& key) { return Item(this, key); }
    const TValue& operator[](const TKey& key) const { return dictionary->at(key); }

    // Changing: never allowed.
    void Add(const TKey&, const TValue&) { throw ReadOnlyException(); }
    void Add(const KeyValuePair&) { throw ReadOnlyException(); }
    bool Remove(const TKey&) { throw ReadOnlyException(); }
    bool Remove(const KeyValuePair&) { throw ReadOnlyException(); }
    void Clear() { throw ReadOnlyException(); }

    static NotSupportedException ReadOnlyException() {
        return NotSupportedException("This dictionary is read-only");
    }

private:
    const Dictionary* dictionary;
};
