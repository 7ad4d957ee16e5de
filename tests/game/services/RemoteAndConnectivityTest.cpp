#include <gtest/gtest.h>

#include <httplib.h>

#include <thread>

#include "engine/core/Settings.hpp"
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
    EXPECT_EQ(r->DataToJsonString(*r->dataList), R"({"timerForAd":90.0})");
    EXPECT_EQ(r->JsonString, R"({"timerForAd":90.0})");
    EXPECT_FLOAT_EQ(r->JsonStringToData<DataList>("").timerForAd, 180);
    EXPECT_FLOAT_EQ(r->JsonStringToData<DataList>(R"({"timerForAd":45})").timerForAd, 45);
    EXPECT_FLOAT_EQ(g->remoteDataList->timerForAd, 90);
    // A second one removes itself.
    engine::Ref<engine::GameObject> dup = sim.add<RemoteJsonData>("Dup")->game_object();
    sim.step();
    EXPECT_FALSE(dup);
}

namespace {

// A loopback page that answers, and a port that refuses.
struct Page {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    Page() {
        server.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~Page() {
        server.stop();
        thread.join();
    }
};

int closed_port() {
    httplib::Server s;
    int port = s.bind_to_any_port("127.0.0.1");
    s.stop();
    return port;
}

bool probe(Sim& sim, const std::string& url, InternetChecker*& checker) {
    engine::settings::set("connectivity.probe_url", url);
    checker = sim.add<InternetChecker>("InternetChecker");
    return sim.run_until([&] { return sim.logged("YES Internet") || sim.logged("NOT Internet"); }, 30.0);
}

}  // namespace

TEST(InternetChecker, SaysYesWhenThePageAnswers) {
    Page page;
    Sim sim;
    InternetChecker* c = nullptr;
    ASSERT_TRUE(probe(sim, "http://127.0.0.1:" + std::to_string(page.port) + "/", c));
    EXPECT_TRUE(sim.logged("YES Internet"));
    EXPECT_TRUE(c->Is_Internet);
}

TEST(InternetChecker, SaysNoWhenThePortIsClosed) {
    Sim sim;
    InternetChecker* c = nullptr;
    ASSERT_TRUE(probe(sim, "http://127.0.0.1:" + std::to_string(closed_port()) + "/", c));
    EXPECT_TRUE(sim.logged("NOT Internet"));
    EXPECT_FALSE(c->Is_Internet);
}
