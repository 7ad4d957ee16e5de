/*
 * Runs the cross-promotion loader against archives served over loopback HTTP or from a local
 * folder, and follows them through download, retry, unpacking and the button that shows the
 * images. Settings, date and existing files are put in place before the loader is created, because
 * it starts working at once. Two clocks are involved: transfers run in real time on other threads,
 * while the retry wait runs in simulated time. Tests therefore wait for a transfer to settle
 * before they move the simulation on.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "CrossPromoTestSupport.hpp"
#include "engine/core/App.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/storage/Documents.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Loopback.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/PrefKeys.hpp"

using namespace crosspromo_test;
namespace prefs = engine::prefs;

namespace {

// Serves our archive on loopback, answering 503 to the first `failures` requests.
class ArchiveHost {
public:
    ArchiveHost(std::string archive, int failures) : archive_(std::move(archive)), failures_(failures) {
        // The handler captures this and runs on a server thread, so the counters it shares with
        // the test are touched only under the mutex. It is registered before the server starts, so
        // the first request already finds it.
        host_.server.Get("/cp/" + archive_name(), [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++requests_;
            if (failures_ > 0) {
                --failures_;
                res.status = 503;
                res.set_content("busy", "text/plain");
            } else {
                res.set_content(archive_, "application/zip");
            }
            // Signals that the reply has been chosen, not that the client has received it. That is
            // why tests follow answered() with settle() before they look at the loader.
            changed_.notify_all();
        });
        host_.start();
    }
    ~ArchiveHost() { host_.stop(); }  // before the state its handler uses goes
    std::string base() const { return host_.url("/cp"); }
    // Waits (bounded) until the host has answered n requests.
    bool answered(int n) {
        std::unique_lock lock(mutex_);
        // The condition is checked before sleeping, so a request that came in before this call
        // still counts. It gives false after 20 seconds.
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return requests_ >= n; });
    }
    int requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string archive_;
    int failures_;
    int requests_ = 0;
    engine::testing::LoopbackServer host_;  // last: it stops first
};

int downloads(const Sim& sim) {
    // Attempts are counted by their log line, so changing that text in the loader breaks the tests
    // that wait on it.
    return sim.log_count("************* CP Plugin: Downloading");
}
int retries(const Sim& sim) {
    return sim.log_count("************* CP Plugin: Retrying in 60 seconds");
}

TEST(CrossPromoDownload, RetriesEverySixtySecondsUntilTheArchiveArrives) {
    ArchiveHost host(zip_bytes({{"com.promo.one.png", kPng}, {"com.promo.two.jpg", "jpeg"}}), 2);
    Sim sim;
    fix_today();
    engine::settings::set("crosspromo.base_url", host.base());
    Loader loader(sim);
    ASSERT_TRUE(sim.run_until([&] { return downloads(sim) == 1; }, 1));

    for (int failure = 1; failure <= 2; ++failure) {
        // The order matters: first the host replies, then the loader notices the failure and
        // starts its wait, and only then may simulated time move. Advancing earlier would measure
        // the 60 seconds from the wrong moment.
        ASSERT_TRUE(host.answered(failure));
        ASSERT_TRUE(settle(sim, [&] { return retries(sim) == failure; }));
        EXPECT_FALSE(loader.init->downloadedSuccessfully);
        EXPECT_FALSE(fs::exists(archive_file(sim)));
        // Brackets the wait: nothing new at 59.9 seconds, one more attempt by 60.1.
        sim.run_for(59.9);
        EXPECT_EQ(downloads(sim), failure) << "retried too early";
        sim.run_for(0.2);
        EXPECT_EQ(downloads(sim), failure + 1) << "not retried after 60 s";
    }
    ASSERT_TRUE(host.answered(3));
    ASSERT_TRUE(settle(sim, [&] { return loader.init->downloadedSuccessfully; }));

    EXPECT_TRUE(sim.logged("************* CP Plugin: Download Complete"));
    EXPECT_EQ(sim.log_count("HTTP error 503 Service Unavailable"), 2);
    EXPECT_EQ(tree(cp_folder(sim)),
              sorted({"com.promo.one.png", "com.promo.two.jpg", archive_name()}));
    // Two full retry intervals, enough for a leftover timer to show itself as a fourth request.
    sim.run_for(120);
    EXPECT_EQ(host.requests(), 3) << "nothing more once it has arrived";

    // The next promotion button shows what arrived.
    PromoButton promo(sim);
    EXPECT_TRUE(promo.cp->filesLoadedAndReady);
    // The folder holds three files, but the archive itself is not offered as an image.
    EXPECT_EQ(promo.cp->fileNames.size(), 2u);
}

TEST(CrossPromoDownload, AnArchiveThatReachesOutsideItsFolderIsRefusedWhole) {
    engine::testing::TempDir elsewhere;
    const fs::path absolute = elsewhere.path() / "absolute.png";
    // One harmless entry followed by three that leave the folder: by a parent path, by an absolute
    // path and through a link. The harmless one comes first, so unpacking entry by entry would
    // leave it behind and fail the empty-folder check.
    ArchiveHost host(zip_bytes({{"com.promo.fine.png", kPng},
                                {"../climbed.png", kPng},
                                {absolute.string(), kPng},
                                {"com.promo.link.png", "../../linked.png", true}}),
                     0);
    Sim sim;
    fix_today();
    engine::settings::set("crosspromo.base_url", host.base());
    Loader loader(sim);
    ASSERT_TRUE(sim.run_until([&] { return downloads(sim) == 1; }, 1));
    ASSERT_TRUE(host.answered(1));
    // A refused archive is treated like a failed download and leads to the same 60 second retry.
    ASSERT_TRUE(settle(sim, [&] { return retries(sim) == 1; }));

    EXPECT_TRUE(engine::log::contains_prefix("************* CP Plugin: Could not unpack the archive: "));
    EXPECT_FALSE(loader.init->downloadedSuccessfully);
    EXPECT_EQ(tree(cp_folder(sim)), std::vector<std::string>{}) << "nothing unpacked, no archive kept";
    // Looks one level above the plugin's folder, where "../climbed.png" would have landed.
    EXPECT_EQ(tree(sim.data_dir()), std::vector<std::string>{"CP Plugin"});
    EXPECT_FALSE(fs::exists(absolute));
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST(CrossPromoDownload, DeletingWithoutAnArchiveKeepsTheFolderAndDownloads) {
    engine::testing::TempDir served;
    write_file(served.path() / archive_name(), zip_bytes({{"com.promo.new.png", kPng}}));
    Sim sim;
    fix_today();
    write_file(cp_folder(sim) / "com.promo.kept.png", kPng);
    engine::settings::set("crosspromo.base_url", "file://" + served.path().string());
    Loader loader(sim);
    ASSERT_TRUE(settle(sim, [&] { return loader.init->downloadedSuccessfully; }));
    fs::remove(archive_file(sim));
    // Cleared by hand, otherwise the wait below would succeed at once on the first download's
    // result.
    loader.init->downloadedSuccessfully = false;

    loader.init->DeleteAndRedownload();
    ASSERT_TRUE(settle(sim, [&] { return loader.init->downloadedSuccessfully; }));
    EXPECT_EQ(downloads(sim), 2);
    // The image survives because there was no archive to delete. With an archive present the old
    // images go too, as the weekly test below shows.
    EXPECT_TRUE(fs::exists(cp_folder(sim) / "com.promo.kept.png"));
}

std::string read_text(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The menu's cross-promotion objects from the scene fragment, woken as a scene load would.
bool load_fragment(Sim& sim, std::string* error) {
    std::string file = engine::paths::asset("scenes/fragments/crosspromo.json");
    // Exceptions are turned off, so a missing or broken file gives a value that is not an array
    // and ends in the error below instead of a throw.
    auto fragment = nlohmann::ordered_json::parse(read_text(file), nullptr, false);
    if (!fragment.is_array()) {
        *error = file + " is not an array of objects";
        return false;
    }
    // The fragment is a bare array, while the scene loader is given a document with an "objects"
    // member.
    nlohmann::ordered_json doc{{"objects", fragment}};
    auto& rt = sim.runtime();
    rt.begin_building();
    bool ok = engine::documents::load_scene_text(doc.dump(), file, *rt.scenes().active(), error);
    // Called before the result is looked at, so that building mode is also left when loading
    // fails. Waking comes afterwards, when all the objects exist and can find one another.
    rt.end_building();
    if (ok)
        for (auto* root : rt.scenes().active()->root_game_objects()) rt.wake(root);
    return ok;
}

TEST(CrossPromoScene, AWeekOnTheMenuReplacesTheImagesAndTheButtonOpensTheNewGame) {
    engine::testing::TempDir served;
    write_file(served.path() / archive_name(), zip_bytes({{"com.promo.new.png", kPng}}));
    Sim sim;
    fix_today({2024, 5, 20});
    engine::settings::set("crosspromo.base_url", "file://" + served.path().string());
    write_file(cp_folder(sim) / "com.promo.old.png", kPng);
    // The old archive has to be there: its presence is what lets the weekly update clear the
    // folder.
    write_file(archive_file(sim), "old archive");
    // With these values and the date fixed at the 20th, the daily check is due: the counter goes
    // from 4 to 5 and the stored day from 1 to 20.
    prefs::set_int(PrefKeys::DailyCounter, 4);
    prefs::set_int(PrefKeys::weeklyUpdate, 1);

    std::string error;
    ASSERT_TRUE(load_fragment(sim, &error)) << error;

    // Enabled, the loader ran the daily check, which found the week over and started again.
    EXPECT_EQ(prefs::get_int(PrefKeys::DailyCounter), 5);
    EXPECT_EQ(prefs::get_int(PrefKeys::weeklyUpdate), 20);
    EXPECT_FALSE(fs::exists(cp_folder(sim) / "com.promo.old.png"));
    EXPECT_TRUE(sim.logged("CP Plugin Not Initialized")) << "the button woke while the folder was empty";
    ASSERT_TRUE(settle(sim, [&] { return CPPluginInitializer::instance.get()->downloadedSuccessfully; }));

    CPPlugin* cp = CPPlugin::instance.get().get();
    ASSERT_TRUE(cp && cp->adButton && cp->adImage);
    // The button read the folder while it was empty. Switching it off and on makes it read the
    // folder again, now with the downloaded image.
    cp->game_object()->set_active(false);
    cp->game_object()->set_active(true);
    EXPECT_EQ(cp->fileNames, std::vector<std::string>{"com.promo.new.png"});
    cp->ShowAdButton();
    ASSERT_TRUE(cp->adButton->active_self());
    EXPECT_TRUE(cp->adButton->get_component<engine::ui::Button>()->click());
    // The application's name in the address is the image's file name without its extension.
    EXPECT_EQ(engine::app::opened_urls(),
              std::vector<std::string>{"https://robocity.example/apps/com.promo.new"});

    // The menu opened again brings a second set; the first loader and button stay the only ones.
    int shown = prefs::get_int(PrefKeys::adImageLoadSequence);
    ASSERT_TRUE(load_fragment(sim, &error)) << error;
    // Gives the duplicate loader and button a frame to be removed before they are counted.
    sim.step();
    EXPECT_EQ(sim.runtime().find_objects_of_type<CPPluginInitializer>().size(), 1u);
    EXPECT_EQ(sim.runtime().find_objects_of_type<CPPlugin>().size(), 1u);
    EXPECT_EQ(CPPlugin::instance.get().get(), cp);
    // An unchanged sequence shows that the duplicate button did not move on to another image
    // before it went.
    EXPECT_EQ(prefs::get_int(PrefKeys::adImageLoadSequence), shown);
}

}  // namespace
