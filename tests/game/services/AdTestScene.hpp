#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/sdk/Ads.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/services/AdsManagerWrapper.hpp"
#include "game/services/AppOpen.hpp"
#include "game/services/BannerAd.hpp"
#include "game/services/Interstitial.hpp"
#include "game/services/Rewarded.hpp"
#include "game/services/RewardedInterstitial.hpp"

namespace adtest {

namespace ads = engine::ads;

// Loads, shows and initialisation that call back as soon as the SDK's thread gets to them.
inline ads::UnitBehaviour instant(bool fill = true) {
    ads::UnitBehaviour b;
    b.fill = fill;
    b.load_delay = 0;
    b.show_seconds = 0;
    return b;
}

inline ads::UnitBehaviour slow(double load_delay, double show_seconds = 0) {
    ads::UnitBehaviour b = instant();
    b.load_delay = load_delay;
    b.show_seconds = show_seconds;
    return b;
}

// The ad manager with its six units (three identifiers each: "<unit>0", "<unit>1", "<unit>2") and
// its widgets, wired as the start scene wires them.
struct AdScene {
    engine::testing::Sim sim;
    AdsManagerWrapper* manager = nullptr;
    Interstitial* inter = nullptr;
    Rewarded* rewarded = nullptr;
    RewardedInterstitial* rewardInter = nullptr;
    BannerAd* banner = nullptr;
    BannerAd* rect = nullptr;
    AppOpen* appOpen = nullptr;
    engine::GameObject* interPanel = nullptr;
    engine::ui::Image* interPanelFill = nullptr;
    engine::GameObject* rectBg = nullptr;
    engine::ui::Text* logText = nullptr;

    AdScene() {
        ads::Config config;
        config.init_delay = 0;
        config.adapters = {{"StandInNetwork", 1}};
        config.defaults = instant();
        ads::configure(config);
        sim.before_each_frame([] { EXPECT_TRUE(ads::testing::wait_until_idle()) << "the ads SDK's thread never settled"; });

        auto* root = sim.object("AdsManager");
        manager = root->add_component<AdsManagerWrapper>();
        inter = unit<Interstitial>(root, "inter");
        rewarded = unit<Rewarded>(root, "rewarded");
        rewardInter = unit<RewardedInterstitial>(root, "rewardInter");
        banner = unit<BannerAd>(root, "banner");
        rect = unit<BannerAd>(root, "rect");
        appOpen = unit<AppOpen>(root, "appOpen");
        interPanel = root->create_child("InterPanel");
        interPanelFill = interPanel->create_child("Fill")->add_component<engine::ui::Image>();
        interPanelFill->set_type(engine::ui::ImageType::Filled);
        interPanel->set_active(false);
        rectBg = root->create_child("RectBg");
        rectBg->set_active(false);
        logText = root->create_child("Log")->add_component<engine::ui::Text>();

        manager->_inter = inter;
        manager->_rewarded = rewarded;
        manager->_rewardInter = rewardInter;
        manager->_banner = banner;
        manager->_rectBanner = rect;
        manager->_appOpen = appOpen;
        manager->interPanel = interPanel;
        manager->interPanelFill = interPanelFill;
        manager->rectBg = rectBg;
        manager->_log = logText;
    }

    template <class U>
    U* unit(engine::GameObject* root, const std::string& prefix) {
        U* u = root->create_child(prefix)->add_component<U>();
        u->AdUnitID = {prefix + "0", prefix + "1", prefix + "2"};
        return u;
    }

    // One frame, once the SDK's thread has delivered everything that is due (every frame of the
    // scene's Sim waits so, see the constructor).
    void frame() { sim.step(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // Initialises the SDK and runs frames until the manager is ready.
    void ready() {
        manager->initialize(true);
        for (int i = 0; i < 120 && !manager->InitSucceded; ++i) frame();
        ASSERT_TRUE(manager->InitSucceded);
    }

    // Identifiers asked for, in order, of one format.
    static std::vector<std::string> loads(ads::Format format) {
        std::vector<std::string> out;
        for (const auto& r : ads::testing::loads())
            if (r.format == format) out.push_back(r.ad_unit_id);
        return out;
    }
    static std::vector<std::string> shows(ads::Format format) {
        std::vector<std::string> out;
        for (const auto& r : ads::testing::shows())
            if (r.format == format) out.push_back(r.ad_unit_id);
        return out;
    }
};

}  // namespace adtest
