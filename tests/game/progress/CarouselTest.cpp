/*
 * Drives a garage-style item carousel through its public calls, keys, pointer and buttons, and
 * checks what it shows, stores and tells the menu. Most scenarios write the store first, build a
 * Carousel fixture inside a Sim, act, step frames and then compare flags, texts, preferences and
 * the calls recorded by ScreensDouble. The order matters: the carousel reads its unlocks, pending
 * bonus and stored choice while starting, so a key written afterwards comes too late for those
 * checks. Preferences, pointer state and advert configuration are reached through free functions,
 * so table-driven cases build a new scene for each row. The layout component and the animal
 * selector are exercised at the end without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/SelectionScreens.hpp"
#include "game/progress/CoinsAndGemsUI.hpp"
#include "game/progress/GarageRotationScript.hpp"
#include "game/progress/SelectorManager.hpp"
#include "game/progress/VantaItem.hpp"
#include "game/progress/VantaSelectorEditor.hpp"
#include "game/progress/VantaSelectorGameManager.hpp"
#include "game/progress/VantaSelectorManager.hpp"
#include "tests/game/services/AdTestScene.hpp"

using engine::GameObject;
using engine::testing::Sim;
namespace prefs = engine::prefs;
namespace ui = engine::ui;
namespace ads = engine::ads;
namespace input = engine::input;

namespace {

// Stands in for the main menu's selection screens: records what the carousel tells it.
class ScreensDouble : public engine::Behaviour, public SelectionScreens {
public:
    // Calls are kept in order as plain text, and the tests compare the whole list, so a missing,
    // repeated or reordered notification fails as well as a wrong one.
    std::vector<std::string> calls;
    void cspNextButtonPressed(int index, const std::string& name) override {
        calls.push_back("next " + std::to_string(index) + " " + name);
    }
    void cspBackButtonPressed() override { calls.push_back("back"); }
    void showRewardedVideoNotice() override { calls.push_back("no video"); }
    void carSelected(const std::string& key) override { calls.push_back("car " + key); }
    void robotSelected(const std::string& key) override { calls.push_back("robot " + key); }
};

// A turntable holding a carousel of `n` items "item0".."itemN" priced 100 × (k + 1); item k is
// unlocked in the store when listed in `unlocked`.
struct Carousel {
    VantaSelectorManager* manager = nullptr;
    VantaSelectorEditor* layout = nullptr;
    GarageRotationScript* turntable = nullptr;
    ScreensDouble* screens = nullptr;
    std::vector<VantaItem*> items;

    // Builds the scene in the caller's Sim and returns with the carousel already started. Unlock
    // keys are written first because the items take their locked state from the store at start;
    // anything else the start should read must be stored by the test before this constructor runs.
    Carousel(Sim& sim, int n, std::vector<int> unlocked = {}) {
        for (int k : unlocked) prefs::set_int("item" + std::to_string(k), 1);
        GameObject* stage = sim.object("Turntable");
        turntable = stage->add_component<GarageRotationScript>();
        GameObject* root = stage->create_child("Carousel");
        // The root stays inactive while items, components and references are added, so the
        // carousel does not start on a half-filled scene.
        root->set_active(false);
        for (int k = 0; k < n; ++k) {
            auto* item = root->create_child("item" + std::to_string(k))->add_component<VantaItem>();
            item->objectName = "item" + std::to_string(k);
            // These prices do not last for cars the catalogue knows: item1 is given 200 here, yet
            // the coin test reads 1500 on its buy button.
            item->price = 100 * (k + 1);
            items.push_back(item);
        }
        layout = root->add_component<VantaSelectorEditor>();
        manager = root->add_component<VantaSelectorManager>();
        // Makes this the car carousel: a choice is then reported through carSelected, and price
        // announcements carry false as their robots flag.
        manager->isCarSelection = true;
        manager->watchVideoButton = sim.object("Watch");
        manager->lockSprite = sim.object("Lock");
        manager->normalSelectButton = sim.object("Select");
        manager->unlockByCoinsButton = sim.object("Buy")->add_component<ui::Button>();
        manager->buyButtonPriceText = sim.object("Price")->add_component<ui::Text>();
        manager->ItemData = sim.object("ItemData")->add_component<ui::Text>();
        manager->selectorMenu = sim.object("SelectorMenu");
        screens = sim.add<ScreensDouble>("MainUI");
        manager->mainUI = screens;
        manager->GlobalVariables = sim.add<VantaSelectorGameManager>("Showcase");
        manager->GlobalVariables->PosInMainScreen = sim.object("Stand")->transform();
        // Activation comes after the last reference is set; the step that follows runs one frame,
        // so a test can look at the started state at once.
        root->set_active(true);
        sim.step();
    }
    int shown() const { return manager->IndexSelected; }
    // Reads each item's own active flag in item order, so the result can be compared by position
    // and does not change when the whole carousel is hidden.
    std::vector<bool> active() const {
        std::vector<bool> out;
        for (auto* item : items) out.push_back(item->game_object()->active_self());
        return out;
    }
};

}  // namespace

// Each case walks right from the first item to its starting position and then makes the step under
// test. For {3, true, 0} with four items, three presses reach 3 and the fourth wraps to 0; {0,
// false, 3} wraps the other way.
TEST(Carousel, StepsWrapAtBothEndsAndOnlyTheShownItemIsActive) {
    struct Case {
        int from;
        bool next;
        int to;
    };
    for (const Case& c : {Case{3, true, 0}, Case{0, false, 3}, Case{1, true, 2}, Case{2, false, 1}}) {
        Sim sim;
        Carousel car(sim, 4);
        while (car.shown() != c.from) car.manager->Pressed(true);
        car.manager->Pressed(c.next);
        EXPECT_EQ(car.shown(), c.to) << c.from << (c.next ? " right" : " left");
        // Comparing the full list of flags also catches an item that was left active after the
        // step.
        std::vector<bool> expected(4, false);
        expected[c.to] = true;
        EXPECT_EQ(car.active(), expected);
        EXPECT_EQ(car.manager->current.get(), car.items[c.to]);
    }
}

// Keys are fed to the input system instead of calling the carousel, so this covers the path from a
// key press to a step and on to the turntable.
TEST(Carousel, ArrowKeysStepAndAStepRestartsTheTurntableAtNinety) {
    Sim sim;
    Carousel car(sim, 3);
    sim.run_for(0.5);
    // The press is seen by the frame that is stepped here, while the release is fed afterwards and
    // waits for the next frame. Each tap therefore counts as one new press, not as a key held over
    // several frames.
    auto tap = [&](input::Key key) {
        input::feed_key(key, true);
        sim.step();
        input::feed_key(key, false);
    };
    tap(input::Key::Right);
    EXPECT_EQ(car.shown(), 1);
    // The turntable's angle is read one frame after the step was handled, once its own update has
    // had a turn.
    sim.step();
    EXPECT_FLOAT_EQ(car.turntable->x, 90);
    tap(input::Key::Left);
    EXPECT_EQ(car.shown(), 0);
    // Down acts like Left: from item 0 of three it wraps to item 2.
    tap(input::Key::Down);
    EXPECT_EQ(car.shown(), 2);
}

TEST(Carousel, SevenItemsAreSpacedFiftyOneDegrees) {
    Sim sim;
    Carousel car(sim, 7);
    // 360 / 7 is about 51.43, but the spacing is expected in whole degrees, so seven items cover
    // 357 degrees and the last gap is 3 degrees wider than the others.
    EXPECT_FLOAT_EQ(car.manager->angle, 51);
    EXPECT_FLOAT_EQ(car.manager->distance, 1.5f);
}

// The first character is unlocked on every start, even after its key went; the others follow the store.
TEST(Carousel, TheFirstItemIsUnlockedOnEveryStart) {
    Sim sim;
    // Removes the first item's key before the carousel starts, so finding it again below proves
    // that the start wrote it back.
    prefs::delete_key("item0");
    // Items 0 and 2 should end up unlocked for different reasons: 0 by the rule for the first
    // item, 2 because its key is in the store. Item 1 has neither and stays locked.
    Carousel car(sim, 3, {2});
    EXPECT_TRUE(prefs::has_key("item0"));
    EXPECT_FALSE(car.items[0]->Locked);
    EXPECT_TRUE(car.items[1]->Locked);
    EXPECT_FALSE(car.items[2]->Locked);
    // The buttons follow the shown item, which is the unlocked item 0, so the select button is on
    // and the lock is off.
    EXPECT_TRUE(car.manager->normalSelectButton->active_self());
    EXPECT_FALSE(car.manager->lockSprite->active_self());
}

// The stored bonus works as a small state: 0 is no bonus, 1 is pending and 2 is used up. Starting
// with 1 unlocks item1 and stores 2, so a later start with 2 gives nothing more.
TEST(Carousel, APendingBonusUnlocksTheSecondItemOnce) {
    struct Case {
        int bonus;
        bool secondLocked;
        int bonusAfter;
    };
    for (const Case& c : {Case{0, true, 0}, Case{1, false, 2}, Case{2, true, 2}}) {
        // The third case expects no BonusCharacter key right after the second case produced one,
        // so the cases depend on a new Sim beginning with an empty store.
        Sim sim;
        prefs::set_int(PrefKeys::Bonus, c.bonus);
        Carousel car(sim, 3);
        EXPECT_EQ(car.items[1]->Locked, c.secondLocked) << "Bonus " << c.bonus;
        EXPECT_EQ(prefs::get_int(PrefKeys::Bonus, 0), c.bonusAfter);
        // The key is written at the moment the bonus is granted, which is why it is expected for
        // the pending value 1 and not for 2.
        EXPECT_EQ(prefs::has_key(PrefKeys::BonusCharacter), c.bonus == 1);
    }
}

// A balance exactly the price unlocks: the store is charged, the key written and the counter runs to 0.
TEST(Carousel, UnlockingWithCoinsChargesTheStoredBalance) {
    struct Case {
        int balance;
        bool unlocks;
    };
    // The cases sit on both sides of the price of 1500: a balance of 1500 leaves 0, 1499 is one
    // coin short and stays untouched, and 2500 leaves 1000.
    for (const Case& c : {Case{1500, true}, Case{1499, false}, Case{2500, true}}) {
        Sim sim;
        prefs::set_int(PrefKeys::Coins, c.balance);
        GameObject* counterObject = sim.object("Counters");
        // Like the carousel root, the counter is kept inactive until both of its texts are
        // assigned, and it is activated after the balance has been stored.
        counterObject->set_active(false);
        auto* counters = counterObject->add_component<CoinsAndGemsUI>();
        counters->coinsText = counterObject->create_child("Coins")->add_component<ui::Text>();
        counters->gemsText = counterObject->create_child("Gems")->add_component<ui::Text>();
        counterObject->set_active(true);
        Carousel car(sim, 3);
        car.manager->Pressed(true);  // item1, the catalogue's second car: 1500 coins
        EXPECT_EQ(car.manager->buyButtonPriceText->text(), "1500");
        EXPECT_TRUE(car.manager->unlockByCoinsButton->game_object()->active_self());
        car.manager->unlockByCoinsButton->click();
        const int after = c.unlocks ? c.balance - 1500 : c.balance;
        EXPECT_EQ(car.items[1]->Locked, !c.unlocks) << c.balance;
        EXPECT_EQ(prefs::has_key("item1"), c.unlocks);
        EXPECT_EQ(prefs::get_int(PrefKeys::Coins, 0), after);
        // The buy button goes away with a successful unlock and stays for a refused one, so the
        // player can try again.
        EXPECT_EQ(car.manager->unlockByCoinsButton->game_object()->active_self(), !c.unlocks);
        // The counter text runs towards the new balance over time, so the test waits 1.1 seconds
        // before reading the final number.
        sim.run_for(1.1);
        EXPECT_EQ(counters->coinsText->text(), std::to_string(after));
        car.manager->unlockByCoinsButton->click();  // an unlocked item is never charged again
        EXPECT_EQ(prefs::get_int(PrefKeys::Coins, 0), after);
    }
}

// Confirming shows a copy on the showcase, hides the carousel and gives the main menu the car's key;
// a locked item changes nothing.
TEST(Carousel, SelectOnALockedItemChangesNothingAndOnAnUnlockedOneStoresTheKey) {
    Sim sim;
    // Gives all the states needed in one carousel: item0 is unlocked by rule, item1 is locked and
    // item2 is unlocked by its key.
    Carousel car(sim, 3, {2});
    car.manager->Pressed(true);
    // Confirming the locked item1 must leave everything as it was: carousel and menu visible, no
    // call to the screens and nothing on the showcase.
    car.manager->Select();
    EXPECT_TRUE(car.manager->game_object()->active_self());
    EXPECT_TRUE(car.manager->selectorMenu->active_self());
    EXPECT_TRUE(car.screens->calls.empty());
    EXPECT_FALSE(car.manager->GlobalVariables->ItemSelected);

    car.manager->Pressed(true);
    car.manager->Select();
    EXPECT_FALSE(car.manager->game_object()->active_self());
    EXPECT_FALSE(car.manager->selectorMenu->active_self());
    // The list holds a single entry, which also proves that the earlier attempt on the locked item
    // sent nothing.
    EXPECT_EQ(car.screens->calls, std::vector<std::string>{"car item2"});
    auto* showcase = car.manager->GlobalVariables.get();
    ASSERT_TRUE(showcase->ItemSelected);
    // The copy hangs directly under the showcase's own transform, not under the stand given as
    // PosInMainScreen.
    EXPECT_EQ(showcase->ItemSelected->parent(), showcase->transform());

    // Going back shows the carousel again and empties the showcase; a frame is run before the
    // reference is checked.
    car.manager->backToSelection();
    sim.step();
    EXPECT_TRUE(car.manager->game_object()->active_self());
    EXPECT_FALSE(showcase->ItemSelected);
    car.manager->nextScreenButtonPressed();
    car.manager->backMenuButtonPressed();
    // The next call carries the shown position and the item's object name, here 2 and item2. The
    // back call carries nothing, and returning from the showcase added no entry of its own.
    EXPECT_EQ(car.screens->calls, (std::vector<std::string>{"car item2", "next 2 item2", "back"}));
}

// The advert unlocks only through its reward: not ready shows the notice, not watched leaves it locked.
TEST(Carousel, AnAdvertUnlocksOnlyWhenItsRewardComes) {
    struct Case {
        bool ready;
        bool reward;
        bool unlocked;
        const char* call;
    };
    for (const Case& c : {Case{false, true, false, "no video"}, Case{true, false, false, nullptr},
                          Case{true, true, true, nullptr}}) {
        adtest::AdScene s;
        ads::Config config;
        config.init_delay = 0;
        config.defaults = adtest::instant(c.ready);
        config.defaults.reward = c.reward;
        // The configuration has to be in place before the scene is made ready, since the advert's
        // availability and outcome for this case come from it.
        ads::configure(config);
        s.ready();
        s.frames(3);
        // An assertion that stops the test: if the availability is not what the case asks for, the
        // checks below would say nothing about the carousel.
        ASSERT_EQ(s.manager->IsRewardedVideoAvailable(), c.ready);
        Carousel car(s.sim, 2);
        car.manager->Pressed(true);
        car.manager->watchVideoButtonPressed();
        // Pressing the button must not unlock by itself, even in the case whose reward does arrive
        // a few frames later.
        EXPECT_TRUE(car.items[1]->Locked) << "nothing before the advert ends";
        s.frames(5);
        EXPECT_EQ(car.items[1]->Locked, !c.unlocked);
        EXPECT_EQ(prefs::has_key("item1"), c.unlocked);
        // A null call in the table stands for an empty list, meaning that the no-video notice was
        // not shown.
        EXPECT_EQ(car.screens->calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    }
}

TEST(Carousel, SkinsCycleAndWrapBothWays) {
    Sim sim;
    Carousel car(sim, 1);
    VantaItem* item = car.items[0];
    // Without materials the selection stays at -1, so a step on an item without skins does not
    // produce an index into an empty list.
    item->SetNewMaterial(true);  // no skins: nothing
    EXPECT_EQ(item->materialSelected, -1);
    for (int k = 0; k < 3; ++k) item->Materials.push_back(std::make_shared<engine::Material>());
    auto* mesh = item->game_object()->create_child("Mesh")->add_component<engine::MeshRenderer>();
    std::vector<int> seen;
    // Starting at -1, four steps up give 0, 1, 2 and then 0 by wrapping; two steps down give 2 by
    // wrapping and then 1.
    for (bool up : {true, true, true, true, false, false}) {
        item->SetNewMaterial(up);
        seen.push_back(item->materialSelected);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 2, 1}));
    // The renderer sits on a child that was added after the item started, and it must still carry
    // the material of the last selection, index 1.
    EXPECT_EQ(mesh->material(), item->Materials[1]);
}

namespace {

// Frames of the pointer: each press or release shows in the frame after it is fed, and the
// carousel handles it in that frame (no widget is under the pointer here).
struct Pointer {
    Sim& sim;
    VantaSelectorManager* manager;
    void frame() { sim.step(); }
    // The move and the press share one frame and the release gets the next, with no travel in
    // between, so the carousel sees a click and not a drag.
    void click(float x, float y) {
        input::feed_pointer_move(x, y);
        input::feed_pointer_button(0, true);
        frame();
        input::feed_pointer_button(0, false);
        frame();
    }
};

}  // namespace

// A camera ten units in front of the carousel; every item stands at the centre of the screen.
TEST(Carousel, ClicksShowAnotherItemActOnTheShownOneAndStepOnEmptySpace) {
    Sim sim;
    GameObject* camera = sim.object("Camera");
    camera->set_tag("MainCamera");
    camera->add_component<engine::Camera>();
    camera->transform()->set_position({0, 0, -10});
    Carousel car(sim, 3);
    // A click finds an item through its collider. All items get one, but the inactive ones cannot
    // be hit, so the shown item is the one that matters.
    for (auto* item : car.items) item->game_object()->add_component<engine::BoxCollider>();
    auto* animator = car.items[1]->game_object()->add_component<engine::Animator>();
    // Playing an animation is what a click on the shown item does when it is unlocked; the name is
    // set so that a wrongly started one can be detected.
    car.manager->Onclick = ActionOnCLick::PlayAnimation;
    car.manager->AnimToPlay = "Wave";
    Pointer pointer{sim, car.manager};
    sim.step();

    car.manager->Pressed(true);  // item1, locked, the only one with a collider that is active
    pointer.click(960, 540);
    EXPECT_EQ(car.shown(), 1);
    // For a locked item the click writes a hint in place of the configured action, and the
    // animator must not have entered the Wave state.
    EXPECT_EQ(car.manager->ItemData->text(), "Unlock First");
    EXPECT_NE(animator->current_state_name(), "Wave");

    // Item0 and item2 are already inactive because they are not shown, so switching off item1
    // leaves no collider to hit and the next click falls on empty space.
    car.items[1]->game_object()->set_active(false);  // nothing under the pointer
    // An empty click steps by screen half: x = 100 goes from item 1 to 0. That step activates
    // item0 at the centre, so the following click at x = 1800 also stays clear of it.
    pointer.click(100, 540);
    EXPECT_EQ(car.shown(), 0) << "the left half steps left";
    pointer.click(1800, 540);
    EXPECT_EQ(car.shown(), 1) << "the right half steps right";
}

// A drag turns a circular carousel by the pointer travel and settles on the nearest item's angle.
TEST(Carousel, ADragOnACircleTurnsItAndSettlesOnTheNearestItem) {
    Sim sim;
    Carousel car(sim, 4);  // 90 degrees apart
    // With a drag speed of 1 the turn is pixels × 1 × 0.02 s, so 5000 pixels give 100 degrees.
    car.manager->DragSpeed = 1;
    Pointer pointer{sim, car.manager};
    input::feed_pointer_move(1000, 500);
    // The press gets a frame of its own at x = 1000, which fixes the point that the travel is
    // measured from.
    input::feed_pointer_button(0, true);
    pointer.frame();
    // fixed step 0.02 s: 5000 pixels to the left turn it 100 degrees
    input::feed_pointer_move(-4000, 500);
    pointer.frame();
    // Moving the pointer left turns the carousel by a positive angle; the tolerance of half a
    // degree allows for rounding when the rotation is converted to Euler angles.
    EXPECT_NEAR(car.manager->transform()->local_euler_angles().y, 100, 0.5);
    input::feed_pointer_button(0, false);
    // On release the nearest stop wins: 100 degrees is 10 away from item1 at 90 and 80 away from
    // item2 at 180.
    pointer.frame();
    EXPECT_EQ(car.shown(), 1);
}

// The layout is recomputed as frames run, so each block changes a setting, steps once and reads
// the positions. No carousel manager is involved.
TEST(VantaSelectorEditor, LaysChildrenOnACircleOrALineAndPlacesTheCamera) {
    Sim sim;
    GameObject* root = sim.object("Layout");
    for (int k = 0; k < 4; ++k) root->create_child("c" + std::to_string(k));
    auto* layout = root->add_component<VantaSelectorEditor>();
    layout->Radius = 2;
    auto* cam = sim.object("Cam")->add_component<engine::Camera>();
    layout->MenuCamera = cam;
    layout->CameraPosition = {1, 2, 3};
    sim.step();
    ASSERT_EQ(layout->Items.size(), 4u);
    // Four children give 360 / 4 = 90 degrees, so child 1 stands a quarter turn round at radius 2,
    // which is x = 0 and z = 2.
    EXPECT_FLOAT_EQ(layout->angle, 90);
    const engine::Vec3 onCircle = root->transform()->get_child(1)->position();
    EXPECT_NEAR(onCircle.x, 0, 1e-4);
    EXPECT_NEAR(onCircle.z, 2, 1e-4);
    EXPECT_NEAR(cam->transform()->position().x, 3, 1e-4);
    EXPECT_NEAR(cam->transform()->position().y, 2, 1e-4);

    layout->Type = SelectorType::Linear;
    // On a line, child k stands k spacings from the start, so child 3 is at x = 3 × 1, and the z
    // left over from the circle must be cleared.
    layout->LinearX = 1;
    sim.step();
    EXPECT_NEAR(root->transform()->get_child(3)->position().x, 3, 1e-4);
    EXPECT_NEAR(root->transform()->get_child(3)->position().z, 0, 1e-4);
    // A child added while the layout is running is picked up on the next step and given a
    // VantaItem if it has none, as this plain object does.
    root->create_child("c4");
    sim.step();
    EXPECT_EQ(layout->Items.size(), 5u);
    EXPECT_TRUE(root->transform()->get_child(4)->game_object()->get_component<VantaItem>());
}

// A car carousel starts at the car the garage stored on an earlier visit and tells the menu it is
// chosen; a choice it cannot show (none stored, locked, past its items, unknown) leaves it at the first.
TEST(Carousel, StartsAtTheStoredChoiceAndTellsTheMenuItIsChosen) {
    struct Case {
        const char* stored;  // null: nothing stored
        std::vector<int> unlocked;
        // vehicle_3 is the third catalogue car and so position 2, reported as item2. vehicle_7
        // would be position 6 of four items and vehicle_99 is not in the catalogue, so both fall
        // back to 0 in silence. vehicle_1 also shows 0, but as a real choice, since the first item
        // is unlocked at start, so the menu is told.
        int shown;
        std::vector<std::string> calls;
    };
    // The catalogue's cars are vehicle_1 to vehicle_8, in the garage's order.
    for (const Case& c : {Case{nullptr, {2}, 0, {}}, Case{"vehicle_3", {2}, 2, {"car item2"}},
                          Case{"vehicle_3", {}, 0, {}}, Case{"vehicle_7", {2}, 0, {}},
                          Case{"vehicle_99", {2}, 0, {}}, Case{"vehicle_1", {}, 0, {"car item0"}}}) {
        SCOPED_TRACE(c.stored ? c.stored : "nothing stored");
        Sim sim;
        // Must precede the fixture, because the stored choice is read while the carousel starts.
        if (c.stored) prefs::set_string(PrefKeys::selectedCarKey, c.stored);
        Carousel car(sim, 4, c.unlocked);
        EXPECT_EQ(car.shown(), c.shown);
        std::vector<bool> expected(4, false);
        expected[static_cast<std::size_t>(c.shown)] = true;
        EXPECT_EQ(car.active(), expected);
        EXPECT_EQ(car.screens->calls, c.calls);
        if (c.stored && c.shown > 0) {
            // Stepped away and shown the choice again (as the car and robot check does).
            car.manager->Pressed(true);
            car.manager->ShowChosen();
            EXPECT_EQ(car.shown(), c.shown);
            EXPECT_EQ(car.active(), expected);
        }
    }
}

// The carousel tells the lowest price among its locked items when it starts and after every
// refresh, so an unlock moves it on; -1 once everything is unlocked.
TEST(Carousel, TellsTheLowestLockedPriceAtStartAndAfterAnUnlock) {
    Sim sim;
    std::vector<std::pair<bool, int>> told;
    // Subscribed through the class before the carousel exists, because the first announcement is
    // made during its start and would otherwise be missed.
    VantaSelectorManager::nextUnlockPriceChanged.subscribe([&](bool robots, int price) { told.emplace_back(robots, price); });
    prefs::set_int(PrefKeys::Coins, 100000);
    Carousel car(sim, 3);
    ASSERT_FALSE(told.empty());
    // Item0 is unlocked at start, so item1 has the lowest locked price. Checking the last entry
    // keeps the test independent of how many refreshes happened.
    EXPECT_EQ(told.back(), std::make_pair(false, car.items[1]->price));
    // If item2 were cheaper, the lowest price would belong to it from the beginning and the steps
    // below would not show the announcement moving on.
    ASSERT_LT(car.items[1]->price, car.items[2]->price) << "the catalogue's prices rise along the garage";
    car.manager->Pressed(true);
    car.manager->UnlockItem();
    EXPECT_EQ(told.back(), std::make_pair(false, car.items[2]->price));
    car.manager->Pressed(true);
    // Unlocks the last locked item; with nothing left to compare, the announced price becomes -1.
    car.manager->UnlockItem();
    EXPECT_EQ(told.back(), std::make_pair(false, -1));
}

// Unlike the carousel, this selector stops at its ends: a step back from 0 stays at 0, and three
// steps forward over three animals stop at 2.
TEST(SelectorManager, StepsThroughTheAnimalsWithoutWrapping) {
    Sim sim;
    auto* selector = sim.add<SelectorManager>("Animals");
    // The animals are listed before the first step, so the selector starts with its full list.
    for (int k = 0; k < 3; ++k) selector->animals.push_back(sim.object("Animal" + std::to_string(k)));
    sim.step();
    auto shown = [&] {
        std::vector<bool> out;
        for (const auto& a : selector->animals) out.push_back(a->active_self());
        return out;
    };
    selector->SelectPreviousAnimal();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    selector->SelectNextAnimal();
    selector->SelectNextAnimal();
    selector->SelectNextAnimal();
    EXPECT_EQ(selector->selectedAnimalIndex, 2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
}
