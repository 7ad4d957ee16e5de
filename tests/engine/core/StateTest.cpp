#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Event.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Statics.hpp"
#include "engine/storage/JsonRecord.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"

using engine::testing::Sim;
namespace prefs = engine::prefs;

namespace {
engine::Static<int> g_counter{7};
engine::StaticEvent<int> g_event;
}  // namespace

TEST(Statics, ResetWhenANewRuntimeStarts) {
    {
        Sim sim;
        g_counter = 42;
        g_event.subscribe([](int) {});
    }
    Sim sim;
    EXPECT_EQ(g_counter.get(), 7);
    EXPECT_TRUE(g_event.empty());
}

TEST(Events, ACallbackMayUnsubscribeWhileTheEventIsRaised) {
    engine::Event<int> e;
    std::vector<int> seen;
    engine::Event<int>::Token second = 0;
    auto first = e.subscribe([&](int v) {
        seen.push_back(v);
        e.unsubscribe(second);
    });
    second = e.subscribe([&](int v) { seen.push_back(v * 10); });
    e.raise(1);
    e.raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}));
    e.unsubscribe(first);
    EXPECT_TRUE(e.empty());
}

TEST(Random, IntegerRangesExcludeTheUpperBoundAndQueuedValuesComeFirst) {
    Sim sim;
    engine::random::seed(3);
    for (int i = 0; i < 1000; ++i) {
        int v = engine::random::range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = engine::random::range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    engine::random::queue({2, 0.5});
    EXPECT_EQ(engine::random::range(0, 10), 2);
    EXPECT_FLOAT_EQ(engine::random::value(), 0.5f);
    EXPECT_EQ(engine::random::range(5, 5), 5);
}

TEST(Prefs, ValuesSurviveARestartOnlyOnceSaved) {
    Sim sim;
    prefs::set_int("Coins", 500);
    prefs::set_float("Sound", 1.0f);
    prefs::set_string("PlayerName", "Robo");
    EXPECT_EQ(prefs::get_int("Missing", 9), 9);
    EXPECT_EQ(prefs::get_string("Coins", "not a text"), "not a text");
    sim.restart();
    EXPECT_FALSE(prefs::has_key("Coins")) << "not saved, not kept";
    prefs::set_int("Coins", 500);
    prefs::set_float("Sound", 1.0f);
    prefs::set_string("PlayerName", "Robo");
    sim.quit();
    sim.restart();
    EXPECT_EQ(prefs::get_int("Coins"), 500);
    EXPECT_FLOAT_EQ(prefs::get_float("Sound"), 1.0f);
    EXPECT_EQ(prefs::get_string("PlayerName"), "Robo");
    prefs::delete_all();
    EXPECT_FALSE(prefs::has_key("Coins"));
}

TEST(Prefs, ACrashBetweenWritingAndRenamingLeavesTheOldFileWhole) {
    Sim sim;
    prefs::set_int("Coins", 1);
    ASSERT_TRUE(prefs::save());
    prefs::set_int("Coins", 2);
    prefs::testing::fail_next_save_before_rename();
    EXPECT_FALSE(prefs::save());
    sim.restart();
    EXPECT_EQ(prefs::get_int("Coins"), 1);
}

TEST(Prefs, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    Sim sim;
    auto file = sim.data_dir() / "prefs.json";
    {
        std::ofstream out(file);
        out << "{ \"Coins\": 5, broken";
    }
    EXPECT_FALSE(prefs::has_key("Coins"));
    EXPECT_TRUE(std::filesystem::exists(sim.data_dir() / "prefs.json.corrupt"));
    EXPECT_TRUE(engine::log::contains_prefix("The preference store "));
    prefs::set_int("Coins", 3);
    ASSERT_TRUE(prefs::save());
    std::ifstream kept(sim.data_dir() / "prefs.json.corrupt");
    std::string text((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(text, "{ \"Coins\": 5, broken");
}

namespace {
struct Inner {
    int level = 0;
    std::string name;
    void describe(engine::Fields& f) {
        f("level", level);
        f("name", name);
    }
};
struct Record {
    float timerForAd = 180;
    std::vector<Inner> items;
    bool on = false;
    void describe(engine::Fields& f) {
        f("timerForAd", timerForAd);
        f("items", items);
        f("on", on);
    }
};
}  // namespace

TEST(JsonRecords, MembersInOrderWithoutWhitespaceAndBadTextLeavesTheRecordAlone) {
    Record r;
    r.items = {{1, "a"}, {2, "b"}};
    EXPECT_EQ(engine::json::to_json(r),
              R"({"timerForAd":180.0,"items":[{"level":1,"name":"a"},{"level":2,"name":"b"}],"on":false})");
    Record back;
    ASSERT_TRUE(engine::json::from_json(R"({"timerForAd":60,"items":[{"level":3}]})", back));
    EXPECT_FLOAT_EQ(back.timerForAd, 60);
    ASSERT_EQ(back.items.size(), 1u);
    EXPECT_EQ(back.items[0].level, 3);
    std::string error;
    EXPECT_FALSE(engine::json::from_json(R"({"items":[{"level":"x"}]})", back, &error));
    EXPECT_EQ(error, "items[0].level: expected a whole number");
    EXPECT_EQ(back.items[0].level, 3);
}

TEST(Events, AMoveKeepsSubscribersAndACopyStartsEmpty) {
    std::vector<engine::Event<>> events(1);
    int hits = 0;
    events[0].subscribe([&] { ++hits; });
    events.resize(16);  // reallocates: the first event moves
    events[0].raise();
    EXPECT_EQ(hits, 1);
    engine::Event<> copy = events[0];
    EXPECT_TRUE(copy.empty());
}
