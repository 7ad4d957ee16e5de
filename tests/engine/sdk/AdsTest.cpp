/*
 * Drives the simulated advert SDK through its public calls, covering set-up, interstitial,
 * rewarded and banner adverts, its JSON file, and shutdown. A test builds a Sim first, because SDK
 * state begins afresh with each runtime, then sets how units behave, starts loads or shows, and
 * waits for the worker before it looks at results. Callbacks arrive on that worker's thread, so
 * what they write is atomic, guarded by a mutex, or read only after a wait has succeeded. Event
 * handlers are subscribed before the load or show that may fire them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "engine/sdk/Ads.hpp"
#include "engine/testing/Sim.hpp"

namespace ads = engine::ads;

namespace {

// Every callback fires as soon as the worker gets to it.
ads::UnitBehaviour instant(bool fill = true, bool reward = true) {
    ads::UnitBehaviour b;
    // Without fill a load answers with an error and no advert. Without reward a rewarded advert
    // still closes, but its reward callback is not run.
    b.fill = fill;
    b.reward = reward;
    b.load_delay = 0;
    b.show_seconds = 0;
    return b;
}

// A load that does not come back while a test runs.
ads::UnitBehaviour never() {
    // Delays are in seconds, so 3600 keeps the load pending for an hour. A test using this has to
    // end the load itself, by destroying the banner, shutting the SDK down or ending the runtime,
    // and not by waiting for the answer.
    ads::UnitBehaviour b = instant();
    b.load_delay = 3600;
    return b;
}

// The stream is a temporary, so the text is flushed and the file closed when the statement ends,
// before the SDK reads it. The folder must already exist, as a stream does not create one.
void write_file(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

// Holds what one load callback received. A filled load sets the advert and leaves the error empty;
// a failed one does the reverse.
struct LoadResult {
    std::shared_ptr<ads::InterstitialAd> ad;
    std::optional<ads::AdError> error;
    std::thread::id thread;
};

// Turns the asynchronous load into a blocking call by waiting for the worker to go idle. The
// callback writes to this function's locals by reference, so give it only units that answer soon,
// not one set up with never().
LoadResult load_interstitial(const std::string& id) {
    LoadResult out;
    std::atomic<bool> done{false};
    ads::InterstitialAd::load(id, {},
                              [&](std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError> e) {
                                  out.ad = std::move(ad);
                                  out.error = std::move(e);
                                  out.thread = std::this_thread::get_id();
                                  // Set last, so that whoever reads true here also sees the
                                  // finished advert, error and thread id.
                                  done = true;
                              });
    EXPECT_TRUE(ads::testing::wait_until_idle());
    EXPECT_TRUE(done.load());
    return out;
}

}  // namespace

TEST(AdsSdk, InitialisationReportsTheConfiguredAdaptersFromTheWorkerThread) {
    engine::testing::Sim sim;
    ads::Config config;
    config.init_delay = 0;
    config.adapters = {{"SecondNetwork", 0}, {"StandInNetwork", 1}, {"Odd", 7}};
    ads::configure(config);

    // Plain variables are enough for the worker to write to, because the test reads them only
    // after the wait below has succeeded.
    std::map<std::string, ads::AdapterState> seen;
    std::thread::id thread;
    ads::initialize([&](const ads::InitializationStatus& status) {
        for (const auto& [name, s] : status.adapter_status_map) seen[name] = s.state;
        thread = std::this_thread::get_id();
    });
    ASSERT_TRUE(ads::testing::wait_until_idle());

    EXPECT_TRUE(ads::initialized());
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(seen.at("SecondNetwork"), ads::AdapterState::NotReady);
    EXPECT_EQ(seen.at("StandInNetwork"), ads::AdapterState::Ready);
    // The configured number is passed on unchanged: 0 reads as NotReady, 1 as Ready, and 7
    // survives although it is neither of them.
    EXPECT_EQ(static_cast<int>(seen.at("Odd")), 7);
}

TEST(AdsSdk, LoadsFollowTheBehaviourOfTheirIdentifierAndTheDefaultsOtherwise) {
    engine::testing::Sim sim;
    ads::set_defaults(instant());
    // Only the identifier "bad" gets this behaviour. Other identifiers have no entry of their own
    // and fall back to the defaults set above.
    auto failing = instant(false);
    failing.error = "Network error.";
    ads::set_unit("bad", failing);

    auto good = load_interstitial("anything");
    ASSERT_TRUE(good.ad);
    EXPECT_FALSE(good.error);
    EXPECT_EQ(good.ad->ad_unit_id(), "anything");
    EXPECT_TRUE(good.ad->can_show());
    EXPECT_NE(good.thread, std::this_thread::get_id());

    auto bad = load_interstitial("bad");
    EXPECT_FALSE(bad.ad);
    ASSERT_TRUE(bad.error);
    EXPECT_EQ(bad.error->message, "Network error.");

    // An empty identifier is refused even though the defaults would fill it. The refusal still
    // arrives through the callback, which load_interstitial checks.
    auto unnamed = load_interstitial("");
    EXPECT_FALSE(unnamed.ad);
    ASSERT_TRUE(unnamed.error);
    EXPECT_EQ(unnamed.error->message, "Invalid ad unit id.");

    auto loads = ads::testing::loads();
    // Refused and failed loads are recorded too, in the order of the calls, which puts "bad" at
    // index 1 of the three.
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[1].ad_unit_id, "bad");
    EXPECT_EQ(loads[1].format, ads::Format::Interstitial);
}

TEST(AdsSdk, ReadsItsBehaviourFromAdsJsonWithUnitsBuildingOnTheFileDefaults) {
    engine::testing::Sim sim;
    // The file appears after the Sim is built and nothing here loads it explicitly, so the first
    // query has to bring it in. "units" stands before "defaults" on purpose: u1 must still inherit
    // show_seconds 2.5, whatever the order of the members.
    write_file(sim.data_dir() / "ads.json", R"({
        "units": {"u1": {"fill": false}},
        "defaults": {"load_delay": 0, "show_seconds": 2.5, "reward": false},
        "init_delay": 0.25,
        "adapters": {"X": 1}
    })");
    EXPECT_FALSE(ads::behaviour_of("u1").fill);
    EXPECT_EQ(ads::behaviour_of("u1").show_seconds, 2.5);
    // The file's defaults do not mention fill, so the built-in value shows through.
    EXPECT_TRUE(ads::behaviour_of("other").fill);
    EXPECT_FALSE(ads::behaviour_of("other").reward);
    EXPECT_EQ(ads::configuration().init_delay, 0.25);
    EXPECT_EQ(ads::configuration().adapters, (std::map<std::string, int>{{"X", 1}}));
}

TEST(AdsSdk, AnUnusableAdsJsonIsLoggedAndTheBuiltInBehaviourIsUsed) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {R"({"defaults": {"fill": "yes"}})", "defaults: \"fill\": expected true or false"},
        {R"({"units": {"u": {"load_delay": -1}}})", "units.u: \"load_delay\": expected seconds (0 or more)"},
        {R"({"colour": 1})", "unknown member \"colour\""},
    };
    for (const auto& c : cases) {
        // A runtime for each text gives each case its own log and an SDK that has not read a file
        // yet.
        engine::testing::Sim sim;
        write_file(sim.data_dir() / "ads.json", c.text);
        EXPECT_FALSE(ads::load_config_file()) << c.text;
        EXPECT_TRUE(sim.logged("ads: " + ads::config_file() + ": " + c.problem +
                               "; using the built-in advert behaviour"))
            << c.text;
        // The third text names unit "u" with a delay of -1. Getting the built-in delay back shows
        // that a rejected file is not applied in part.
        EXPECT_EQ(ads::behaviour_of("u").load_delay, ads::UnitBehaviour{}.load_delay);
    }
}

TEST(AdsSdk, ARewardedAdvertRewardsBeforeItClosesOnlyWhenWatchedToTheEnd) {
    for (bool watched : {true, false}) {
        engine::testing::Sim sim;
        ads::set_defaults(instant(true, watched));
        std::shared_ptr<ads::RewardedAd> ad;
        ads::RewardedAd::load(
            "r", {}, [&](std::shared_ptr<ads::RewardedAd> a, std::optional<ads::AdError>) { ad = a; });
        ASSERT_TRUE(ads::testing::wait_until_idle());
        ASSERT_TRUE(ad);

        // Each callback takes the next number from the shared counter, which records their
        // sequence. Watched to the end, the reward gets 1 and the close 2; otherwise the reward
        // stays at -1 and the close gets 1.
        std::atomic<int> order{0}, rewarded_at{-1}, closed_at{-1};
        ad->on_ad_full_screen_content_closed.subscribe([&] { closed_at = ++order; });
        ad->show([&](ads::Reward) { rewarded_at = ++order; });
        ASSERT_TRUE(ads::testing::wait_until_idle());

        EXPECT_TRUE(sim.logged("ads: showing rewarded r"));
        EXPECT_EQ(rewarded_at.load(), watched ? 1 : -1);
        EXPECT_EQ(closed_at.load(), watched ? 2 : 1);
        // Showing uses the advert up, whether or not it paid a reward.
        EXPECT_FALSE(ad->can_show());
    }
}

TEST(AdsSdk, ALoadedAdvertShowsOnceAndASecondShowFails) {
    engine::testing::Sim sim;
    ads::set_defaults(instant());
    auto ad = load_interstitial("i").ad;
    ASSERT_TRUE(ad);
    std::atomic<int> closed{0}, failed{0};
    ad->on_ad_full_screen_content_closed.subscribe([&] { ++closed; });
    ad->on_ad_full_screen_content_failed.subscribe([&](ads::AdError) { ++failed; });
    ad->show();
    // Called without waiting for the first show to close. It must end in the failed event and
    // leave no second entry in the record of shows.
    ad->show();
    ASSERT_TRUE(ads::testing::wait_until_idle());
    EXPECT_EQ(closed.load(), 1);
    EXPECT_EQ(failed.load(), 1);
    EXPECT_EQ(ads::testing::shows().size(), 1u);
}

TEST(AdsSdk, ABannerComesOnScreenWhenItLoadsAndReportsFailures) {
    engine::testing::Sim sim;
    ads::set_defaults(instant());
    ads::set_unit("none", instant(false));
    auto good = ads::BannerView::create("b", ads::AdSize::smart_banner(), ads::AdPosition::Top);
    auto bad = ads::BannerView::create("none", ads::AdSize::banner(), ads::AdPosition::Bottom);
    std::atomic<int> loaded{0}, failed{0};
    good->on_banner_ad_loaded.subscribe([&] { ++loaded; });
    bad->on_banner_ad_load_failed.subscribe([&](ads::AdError) { ++failed; });
    good->load({});
    bad->load({});
    ASSERT_TRUE(ads::testing::wait_until_idle());

    // No show call was made: a successful load alone puts the banner on screen.
    EXPECT_TRUE(good->visible());
    EXPECT_FALSE(bad->visible());
    EXPECT_EQ(loaded.load(), 1);
    EXPECT_EQ(failed.load(), 1);
    EXPECT_TRUE(sim.logged("ads: banner b on screen"));
    // Counts banners that exist, not those on screen, so the one whose load failed is included.
    EXPECT_EQ(ads::testing::live_banners(), 2);
    good->destroy();
    // Destroying twice must have no further effect: the count drops from 2 to 1, not to 0.
    good->destroy();
    EXPECT_FALSE(good->visible());
    EXPECT_EQ(ads::testing::live_banners(), 1);
    // Letting go of the handle is enough to release a banner that was never destroyed explicitly.
    bad.reset();
    EXPECT_EQ(ads::testing::live_banners(), 0);
}

TEST(AdsSdk, ABannerDestroyedWhileLoadingNeverComesOnScreen) {
    engine::testing::Sim sim;
    ads::set_defaults(never());
    auto banner = ads::BannerView::create("b", ads::AdSize::banner(), ads::AdPosition::Top);
    std::atomic<int> events{0};
    banner->on_banner_ad_loaded.subscribe([&] { ++events; });
    banner->load({});
    banner->destroy();
    banner->load({});  // refused: a destroyed banner stays destroyed
    // The pending load was an hour away, so going idle here depends on destroy() having withdrawn
    // it.
    ASSERT_TRUE(ads::testing::wait_until_idle());
    EXPECT_FALSE(banner->visible());
    EXPECT_TRUE(banner->destroyed());
    EXPECT_EQ(events.load(), 0);
    EXPECT_TRUE(ads::testing::shows().empty());
    // The load refused after destroy() is not recorded, unlike a load with an empty identifier,
    // which is.
    EXPECT_EQ(ads::testing::loads().size(), 1u);
}

TEST(AdsSdk, ShutdownDropsCallbacksNotYetRunAndTheSdkWorksAgainAfterwards) {
    engine::testing::Sim sim;
    ads::set_unit("slow", never());
    ads::set_defaults(instant());
    // The callback captures this pointer by value, so the use count tells whether the callback
    // still exists, while the number it holds tells whether it ran.
    auto calls = std::make_shared<std::atomic<int>>(0);
    ads::InterstitialAd::load("slow", {}, [calls](auto, auto) { ++*calls; });
    ads::shutdown();
    EXPECT_EQ(calls->load(), 0);
    EXPECT_EQ(calls.use_count(), 1);  // the dropped callback is gone, captures and all

    // No initialize call comes first: the load by itself has to get the worker going again.
    auto again = load_interstitial("fast");
    EXPECT_TRUE(again.ad);
}

TEST(AdsSdk, ANewRuntimeStartsWithAFreshSdk) {
    // Declared outside the block so that the use count can still be read once the runtime inside
    // has ended.
    auto calls = std::make_shared<std::atomic<int>>(0);
    {
        engine::testing::Sim sim;
        ads::set_defaults(instant());
        ads::set_unit("slow", never());
        ads::mediation::set_has_user_consent(true);
        ads::set_request_configuration({{"device-1"}});
        ads::InterstitialAd::load("slow", {}, [calls](auto, auto) { ++*calls; });
    }
    EXPECT_EQ(calls.use_count(), 1);  // the runtime's end stopped the worker
    // Everything set under the first runtime must read as untouched here: consent, test devices,
    // recorded loads and the unit "slow".
    engine::testing::Sim sim;
    EXPECT_FALSE(ads::mediation::has_user_consent());
    EXPECT_TRUE(ads::request_configuration().test_device_ids.empty());
    EXPECT_TRUE(ads::testing::loads().empty());
    EXPECT_EQ(ads::behaviour_of("slow").load_delay, ads::UnitBehaviour{}.load_delay);
}

TEST(AdsSdk, CallbacksRunInDueOrder) {
    engine::testing::Sim sim;
    auto later = instant();
    // Requested first but due 50 ms later, so it has to come last. The other three are due at once
    // and keep the order of their calls.
    later.load_delay = 0.05;
    ads::set_unit("later", later);
    ads::set_defaults(instant());
    std::mutex m;
    std::vector<std::string> order;
    auto note = [&](std::string id) {
        // The identifier is copied because the returned callback outlives the call to note; the
        // mutex and the list are shared by reference.
        return [&, id](auto, auto) {
            std::lock_guard lock(m);
            order.push_back(id);
        };
    };
    ads::InterstitialAd::load("later", {}, note("later"));
    for (const char* id : {"a", "b", "c"}) ads::InterstitialAd::load(id, {}, note(id));
    ASSERT_TRUE(ads::testing::wait_for([&] {
        // The worker may be appending while this condition is polled, so the size is read under
        // the same lock.
        std::lock_guard lock(m);
        return order.size() == 4;
    }));
    std::lock_guard lock(m);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "later"}));
}
