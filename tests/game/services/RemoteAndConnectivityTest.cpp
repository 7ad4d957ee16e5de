/*
 * Checks two services that exist once per game: the remote values shared with the global game
 * manager, and the connectivity check that asks a page whether the network answers. The first
 * group compares pointers and changes values to show that both sides hold one record. The second
 * points the probe at a local server or a closed port, so no outside network is needed. In both
 * groups a second instance has to remove itself and leave the first one's state alone.
 */
#include <gtest/gtest.h>

#include <atomic>


#include "engine/core/Settings.hpp"
#include "engine/storage/Web.hpp"
#include "engine/testing/Loopback.hpp"
#include "engine/testing/Sim.hpp"
#include "game/core/GlobalGameManager.hpp"
#include "game/services/RemoteJsonData.hpp"

using engine::testing::Sim;
using RemoteConfigUtility::DataList;
using RemoteConfigUtility::RemoteJsonData;

TEST(RemoteJsonData, PublishesTheSceneValuesToTheGlobalGameManager) {
    Sim sim;
    auto* g = sim.add<GlobalGameManager>("GlobalGameManager");
    auto* r = sim.add<RemoteJsonData>("RemoteJsonData");
    sim.frames(2);
    ASSERT_EQ(g->remoteDataList.get(), r->dataList.get()) << "one record, shared";
    EXPECT_FLOAT_EQ(g->remoteDataList->timerForAd, 180);
    r->dataList->timerForAd = 90;
    // Besides returning the text, the call keeps it in JsonString, which the next line reads.
    EXPECT_EQ(r->DataToJsonString(*r->dataList), R"({"timerForAd":90.0})");
    EXPECT_EQ(r->JsonString, R"({"timerForAd":90.0})");
    // Parsing gives a separate record that starts from the defaults, so empty text yields 180. The
    // shared record is untouched and still reads 90 afterwards.
    EXPECT_FLOAT_EQ(r->JsonStringToData<DataList>("").timerForAd, 180);
    EXPECT_FLOAT_EQ(r->JsonStringToData<DataList>(R"({"timerForAd":45})").timerForAd, 45);
    EXPECT_FLOAT_EQ(g->remoteDataList->timerForAd, 90);
    // A second one removes itself.
    engine::Ref<engine::GameObject> dup = sim.add<RemoteJsonData>("Dup")->game_object();
    sim.step();
    EXPECT_FALSE(dup);
}

namespace {

// Runs one connectivity check against the url and hands the checker back through the last
// parameter. The address must be set before the checker is added, since the check starts on its
// first frame. The result only says that an answer of either kind was logged; it is false when
// none arrives within the wait.
bool probe(Sim& sim, const std::string& url, InternetChecker*& checker) {
    engine::settings::set("connectivity.probe_url", url);
    checker = sim.add<InternetChecker>("InternetChecker");
    sim.step();  // the check starts with the object
    if (!engine::web::wait_for_deliveries(30.0)) return false;
    sim.step();  // the answer arrives between frames
    return sim.logged("YES Internet") || sim.logged("NOT Internet");
}

}  // namespace

TEST(InternetChecker, SaysYesWhenThePageAnswers) {
    engine::testing::LoopbackServer page;
    page.server.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    page.start();
    Sim sim;
    InternetChecker* c = nullptr;
    ASSERT_TRUE(probe(sim, page.url(), c));
    EXPECT_TRUE(sim.logged("YES Internet"));
    EXPECT_TRUE(c->Is_Internet);
}

TEST(InternetChecker, SaysNoWhenThePortIsClosed) {
    Sim sim;
    InternetChecker* c = nullptr;
    engine::testing::ClosedPort closed;
    ASSERT_TRUE(probe(sim, closed.url(), c));
    EXPECT_TRUE(sim.logged("NOT Internet"));
    EXPECT_FALSE(c->Is_Internet);
}

TEST(RemoteJsonData, ADuplicateLeavesTheSharedRecordWithTheFirst) {
    Sim sim;
    auto* g = sim.add<GlobalGameManager>("GlobalGameManager");
    auto* r = sim.add<RemoteJsonData>("RemoteJsonData");
    sim.frames(2);
    engine::Ref<engine::GameObject> dup = sim.add<RemoteJsonData>("RemoteJsonData")->game_object();
    sim.frames(2);
    EXPECT_FALSE(dup);
    ASSERT_EQ(g->remoteDataList.get(), r->dataList.get());
    // Writing through the first instance after the duplicate is gone shows that the removal did
    // not cut or replace the link.
    r->dataList->timerForAd = 75;
    EXPECT_FLOAT_EQ(g->remoteDataList->timerForAd, 75);
}

TEST(InternetChecker, ADuplicateRemovesItselfWithoutProbing) {
    engine::testing::LoopbackServer page;
    // The counter is atomic because the server runs its handler on another thread than the test.
    std::atomic<int> hits{0};
    page.server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("ok", "text/plain");
    });
    page.start();
    Sim sim;
    InternetChecker* first = nullptr;
    ASSERT_TRUE(probe(sim, page.url(), first));
    engine::Ref<engine::GameObject> dup = sim.add<InternetChecker>("InternetChecker")->game_object();
    sim.step();
    // A request sent by the duplicate would have time to arrive here, so a count of one really
    // means that it sent none.
    ASSERT_TRUE(engine::web::wait_for_deliveries(30.0));
    sim.step();
    EXPECT_FALSE(dup);
    EXPECT_EQ(hits.load(), 1);
    EXPECT_EQ(sim.log_count("YES Internet"), 1);
    EXPECT_EQ(InternetChecker::instance.get().get(), first);
}
