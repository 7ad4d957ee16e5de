/*
 * Loads the packaged ad manager fragment as scene data and checks that its units and widgets are
 * wired and its panels start inactive. The fragment is first compared with the objects in
 * Start.json, then built, woken and stepped once before the AdsManagerWrapper is inspected. At the
 * end the SDK is set to answer without delay and the manager is initialised, to show that the
 * wired objects work together.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/sdk/Ads.hpp"
#include "engine/storage/Documents.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/RewardedUnlockPanel.hpp"
#include "game/services/AdsManagerWrapper.hpp"
#include "game/services/BannerAd.hpp"
#include "game/services/Interstitial.hpp"
#include "game/services/Rewarded.hpp"
#include "game/services/RewardedInterstitial.hpp"

namespace ads = engine::ads;

namespace {

// A missing file gives empty text. Parsed without exceptions, that becomes a discarded value, and
// the is_array check reports the path.
std::string read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The start scene's ad manager, as the start scene document carries it.
TEST(AdSceneFragment, LoadsAsSceneDataWithEveryUnitAndWidgetWired) {
    engine::testing::Sim sim;
    std::string file = engine::paths::asset("scenes/fragments/ads.json");
    // The ordered form keeps members as they stand in the file, so the comparison with Start.json
    // takes their order into account too.
    auto fragment = nlohmann::ordered_json::parse(read(file), nullptr, false);
    ASSERT_TRUE(fragment.is_array()) << file;
    const auto start =
        nlohmann::ordered_json::parse(read(engine::paths::asset("scenes/Start.json")), nullptr, false);
    for (const auto& object : fragment) {
        // Stays false when Start.json has no object of that name, so a missing object fails in the
        // same way as a differing one.
        bool carried = false;
        for (const auto& in_start : start["objects"])
            if (in_start["name"] == object["name"]) carried = in_start == object;
        EXPECT_TRUE(carried) << "Start.json carries " << object["name"] << " as the fragment has it";
    }
    // The fragment is a bare list, while the scene loader takes a document with the list under
    // "objects".
    nlohmann::ordered_json doc{{"objects", fragment}};

    auto& rt = sim.runtime();
    rt.begin_building();
    std::string error;
    // Wiring between objects is part of the document, so all of them are loaded before the first
    // root is woken.
    bool ok = engine::documents::load_scene_text(doc.dump(), file, *rt.scenes().active(), &error);
    rt.end_building();
    ASSERT_TRUE(ok) << error;
    for (auto* root : rt.scenes().active()->root_game_objects()) rt.wake(root);
    sim.step();

    AdsManagerWrapper* m = AdsManagerWrapper::Instance->get();
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->_inter && m->_rewarded && m->_banner && m->_rectBanner && m->_appOpen && m->_rewardInter);
    // Both fields have the same type, so one unit wired to both would pass the check for null
    // above.
    EXPECT_NE(m->_banner.get(), m->_rectBanner.get());
    for (const auto* ids : {&m->_inter->AdUnitID, &m->_rewarded->AdUnitID, &m->_banner->AdUnitID,
                            &m->_rectBanner->AdUnitID, &m->_rewardInter->AdUnitID})
        EXPECT_FALSE(ids->empty());
    EXPECT_FALSE(m->testDeviceIds.empty());
    ASSERT_TRUE(m->interPanel && m->interPanelFill && m->rectBg && m->_log);
    EXPECT_FALSE(m->interPanel->active_self());
    EXPECT_FALSE(m->rectBg->active_self());
    // The fill panel shows progress by filling its image, which needs this image type.
    EXPECT_EQ(m->interPanelFill->type(), engine::ui::ImageType::Filled);
    for (BannerAd* unit : {m->_banner.get(), m->_rectBanner.get()}) {
        ASSERT_TRUE(unit->Placeholder) << "a window shows the banner through its widget";
        EXPECT_FALSE(unit->Placeholder->game_object()->active_self());
    }
    ASSERT_TRUE(m->UnlockPanel);
    // The field's type does not give access to the game object, so the cast goes to Behaviour. A
    // null result means that the wired panel is not a component.
    auto* unlock = dynamic_cast<engine::Behaviour*>(m->UnlockPanel.get());
    ASSERT_TRUE(unlock);
    EXPECT_FALSE(unlock->game_object()->active_self());

    // And it works: initialised, it loads its first interstitial.
    ads::Config fast;
    // Both delays are 0 and are set before initialize, so no real waiting is needed for the SDK to
    // come up or to load.
    fast.init_delay = 0;
    fast.defaults.load_delay = 0;
    ads::configure(fast);
    m->initialize(true);
    // Each round lets the SDK's thread finish and then steps, because its answers reach the
    // manager in a frame. The limit of 60 ends the loop if the manager does not become ready.
    for (int i = 0; i < 60 && !m->InitSucceded; ++i) {
        ASSERT_TRUE(ads::testing::wait_until_idle());
        sim.step();
    }
    EXPECT_TRUE(m->InitSucceded);
    EXPECT_TRUE(m->IsInterstitialAvailable());
}
