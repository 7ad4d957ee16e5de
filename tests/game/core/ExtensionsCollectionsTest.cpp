/*
 * Checks the list and array helpers and the read-only dictionary view. Random picks are made
 * predictable by queueing values in engine::random while a Sim is alive, so the expected elements
 * can be worked out by hand. The seeded shuffle takes its own generator instead and needs no Sim.
 * The dictionary tests keep the wrapped map beside the view: changes tried through the view must
 * fail and leave the map as it was, while changes made to the map itself must show in the view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/testing/Sim.hpp"
#include "game/core/extensions/CollectionExtensions.hpp"
#include "game/core/extensions/ReadOnlyDictionary.hpp"

using namespace VantaTechnologyLibrary::Extensions;

namespace {
// Gives the message of what f throws, or "no error" when it returns normally, so comparing the
// text also fails if nothing was thrown. Anything not derived from std::exception passes through
// to the test.
template <class F>
std::string failure(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}
}  // namespace

TEST(ExtensionsLists, EmptyListsFailWithTheirMessages) {
    engine::testing::Sim sim;
    std::vector<int> empty;
    EXPECT_THROW(ShuffleListExtensions::RandomItem(empty), std::out_of_range);
    EXPECT_EQ(failure([&] { ShuffleListExtensions::RandomItem(empty); }),
              "Cannot select a random item from an empty list");
    EXPECT_THROW(ShuffleListExtensions::RemoveRandom(empty), std::out_of_range);
    EXPECT_EQ(failure([&] { ShuffleListExtensions::RemoveRandom(empty); }),
              "Cannot remove a random item from an empty list");
    std::array<int, 0> none{};
    EXPECT_THROW(ArrayExtensions::random(none), std::out_of_range);
}

TEST(ExtensionsLists, OneElementListsGiveThatElement) {
    engine::testing::Sim sim;
    std::vector<std::string> one{"only"};
    ShuffleListExtensions::RandomItem(one) += "!";  // a reference into the list
    EXPECT_EQ(one, std::vector<std::string>{"only!"});
    EXPECT_EQ(ShuffleListExtensions::RemoveRandom(one), "only!");
    EXPECT_TRUE(one.empty());
}

TEST(ExtensionsLists, PicksFollowTheRandomSequenceAndRemovalKeepsOrder) {
    engine::testing::Sim sim;
    std::vector<int> list{10, 20, 30, 40};
    // Each call uses up one queued value as an index. 3 picks 40 and leaves the list alone, 1
    // removes 20 from four elements, and 0 removes 10 from the three that remain.
    engine::random::queue({3, 1, 0});
    EXPECT_EQ(ShuffleListExtensions::RandomItem(list), 40);
    EXPECT_EQ(ShuffleListExtensions::RemoveRandom(list), 20);
    EXPECT_EQ(list, (std::vector<int>{10, 30, 40}));
    EXPECT_EQ(ShuffleListExtensions::RemoveRandom(list), 10);
    EXPECT_EQ(list, (std::vector<int>{30, 40}));
}

TEST(ExtensionsLists, ArrayRandomScalesADrawAndNeverRunsOffTheEnd) {
    engine::testing::Sim sim;
    std::array<char, 4> letters{'a', 'b', 'c', 'd'};
    // The draw is multiplied by the length and cut to an index: 0.49 * 4 = 1.96 gives 1 and 0.5 *
    // 4 = 2 gives 2. A draw of 1.0 would give 4, one past the end, and must still pick the last
    // letter.
    engine::random::queue({0.0, 0.49, 0.5, 1.0});
    std::string picks;
    for (int i = 0; i < 4; ++i) picks += ArrayExtensions::random(letters);
    EXPECT_EQ(picks, "abcd");
}

TEST(ExtensionsLists, ShuffleIsAPermutationDrivenByItsGenerator) {
    std::vector<int> a(20), b;
    for (int i = 0; i < 20; ++i) a[static_cast<std::size_t>(i)] = i;
    b = a;
    std::mt19937 g1(42), g2(42);
    ShuffleListExtensions::Shuffle(a, g1);
    ShuffleListExtensions::Shuffle(b, g2);
    EXPECT_EQ(a, b) << "the same seed gives the same order";
    // Sorting a copy keeps the shuffled order in a for the last check. Getting 0 to 19 back shows
    // that no value was lost or doubled.
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
    EXPECT_FALSE(std::is_sorted(a.begin(), a.end()));

    // The unseeded form leaves the game's generator alone: queued values stay queued.
    engine::testing::Sim sim;
    engine::random::queue({2});
    std::vector<int> small{1, 2, 3}, empty;
    ShuffleListExtensions::Shuffle(small);
    ShuffleListExtensions::Shuffle(empty);
    // Had either shuffle drawn from this generator, the queued 2 would already be gone.
    EXPECT_EQ(engine::random::range(0, 10), 2);
    std::sort(small.begin(), small.end());
    EXPECT_EQ(small, (std::vector<int>{1, 2, 3}));
}

TEST(ExtensionsLists, CountAndForEachVisitInOrder) {
    int values[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(ArrayExtensions::Count(values, [](int v) { return v % 2 == 1; }), 3);
    std::vector<int> seen;
    // This runs before the next call changes the array, so seen holds the old values.
    // ForEachComponent hands out references, which is how the 5 becomes 50.
    ArrayExtensions::ForEach(values, [&](int v) { seen.push_back(v); });
    ArrayExtensions::ForEachComponent(values, [&](int& v) { v *= 10; });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(values[4], 50);
}

TEST(ExtensionsReadOnlyDictionary, AssignmentFailsAndLeavesTheDictionaryUnchanged) {
    std::map<std::string, int> wrapped{{"a", 1}, {"b", 2}};
    ReadOnlyDictionary<std::string, int> view(wrapped);
    EXPECT_THROW(view["a"] = 5, NotSupportedException);
    // The key is absent, yet the error is about writing, not about a missing key, and the map
    // below shows that no "c" was inserted.
    EXPECT_EQ(failure([&] { view["c"] = 3; }), "This dictionary is read-only");
    EXPECT_EQ(wrapped, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
}

TEST(ExtensionsReadOnlyDictionary, EveryChangingOperationFails) {
    std::map<std::string, int> wrapped{{"a", 1}};
    ReadOnlyDictionary<std::string, int> view(wrapped);
    std::pair<std::string, int> a{"a", 1};
    // The calls are wrapped as functions so one loop can run them all and name the one that fails.
    // The arguments match the existing entry where they can, so a refusal cannot come from a
    // missing key.
    std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"add", [&] { view.Add("b", 2); }},    {"add pair", [&] { view.Add(a); }},
        {"remove", [&] { view.Remove("a"); }}, {"remove pair", [&] { view.Remove(a); }},
        {"clear", [&] { view.Clear(); }},      {"set", [&] { view["a"] = 2; }},
    };
    for (auto& [name, change] : changes) EXPECT_EQ(failure(change), "This dictionary is read-only") << name;
    EXPECT_EQ(wrapped, (std::map<std::string, int>{{"a", 1}}));
    EXPECT_TRUE(view.IsReadOnly());
}

TEST(ExtensionsReadOnlyDictionary, ReadsPassThroughToTheLiveDictionary) {
    std::map<std::string, int> wrapped{{"a", 1}, {"b", 2}};
    const ReadOnlyDictionary<std::string, int> view(wrapped);
    wrapped["c"] = 3;  // the owner may still change it
    EXPECT_EQ(view.Count(), 3);
    EXPECT_TRUE(view.ContainsKey("c"));
    EXPECT_EQ(view["b"], 2);
    // Reading an absent key throws and does not insert a default, unlike the indexer of std::map.
    EXPECT_THROW(view["zz"], std::out_of_range);
    int v = 0;
    EXPECT_TRUE(view.TryGetValue("c", v));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(view.TryGetValue("zz", v));
    // A pair is contained only if the key and its value both match, hence the false for "a" with
    // 2.
    EXPECT_TRUE(view.Contains({"a", 1}));
    EXPECT_FALSE(view.Contains({"a", 2}));
    EXPECT_EQ(view.Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(view.Values(), (std::vector<int>{1, 2, 3}));
    int sum = 0;
    for (const auto& [key, value] : view) sum += value;
    EXPECT_EQ(sum, 6);

    // Starting at 1, three entries need 1 + 3 = 4 slots, so this vector fits exactly and the one
    // of 3 below is refused.
    std::vector<std::pair<std::string, int>> out(4);
    view.CopyTo(out, 1);
    EXPECT_EQ(out[1], (std::pair<std::string, int>{"a", 1}));
    EXPECT_EQ(out[3], (std::pair<std::string, int>{"c", 3}));
    std::vector<std::pair<std::string, int>> tooSmall(3);
    EXPECT_THROW(view.CopyTo(tooSmall, 1), std::invalid_argument);
}

TEST(ExtensionsReadOnlyDictionary, TheIndexerReadsThroughAWritableView) {
    std::map<int, std::string> wrapped{{1, "one"}};
    ReadOnlyDictionary<int, std::string> view(wrapped);
    // On a non-const view the indexer returns an object that can refuse assignment. It must still
    // convert to a plain const reference, and value() must give the same text.
    const std::string& one = view[1];
    EXPECT_EQ(one, "one");
    EXPECT_EQ(view[1].value(), "one");
}
