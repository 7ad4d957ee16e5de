/*
 * Runs a selection carousel: which item is shown, whether it is locked, and how the player unlocks
 * or confirms it. start takes camera and spacing from VantaSelectorEditor, applies catalogue
 * prices, reads the locks from the preference store and shows the remembered choice. IndexSelected
 * is the central state: keys, arrows, clicks and drags change it, and UpdateValues then wraps it,
 * sets current and refreshes the buttons. Unlocking stores the item's name as a key, which
 * CheckLockItem looks for at the next start. Select passes the choice to the store, the showcase
 * and the main menu, then hides the carousel.
 */
#include "game/progress/VantaSelectorManager.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/core/GlobalGameManager.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/SelectionScreens.hpp"
#include "game/core/SoundManager.hpp"
#include "game/progress/ChosenCharacters.hpp"
#include "game/progress/CoinsAndGemsUI.hpp"
#include "game/progress/GarageRotationScript.hpp"
#include "game/progress/ShopScript.hpp"
#include "game/progress/VantaSelectorEditor.hpp"
#include "game/progress/VantaSelectorGameManager.hpp"
#include "game/services/AdsManagerWrapper.hpp"

ENGINE_COMPONENT(VantaSelectorManager)

namespace prefs = engine::prefs;
namespace input = engine::input;

void VantaSelectorManager::describe(engine::Fields& f) {
    f("GlobalVariables", GlobalVariables);
    f("isRobotSelection", isRobotSelection);
    f("isCarSelection", isCarSelection);
    f("isAnimalSelection", isAnimalSelection);
    f("Onclick", Onclick);
    f("SelectionSpeed", SelectionSpeed);
    f("DragSpeed", DragSpeed);
    f("RotationItem", RotationItem);
    f("Items", Items);
    f("FirstItem", FirstItem);
    f("LockMaterial", LockMaterial);
    f("FrameCamera", FrameCamera);
    f("RotateItem", RotateItem);
    f("RotationVector", RotationVector);
    f("AnimToPlay", AnimToPlay);
    f("circleS", circleS);
    f("linear", linear);
    f("IndexSelected", IndexSelected);
    f("TextSelectedName", TextSelectedName);
    f("ItemData", ItemData);
    f("TextLevel", TextLevel);
    f("TextTotalCoins", TextTotalCoins);
    f("cam", cam);
    f("selectorMenu", selectorMenu);
    f("selectionEndMenu", selectionEndMenu);
    f("watchVideoButton", watchVideoButton);
    f("lockSprite", lockSprite);
    f("normalSelectButton", normalSelectButton);
    f("unlockByCoinsButton", unlockByCoinsButton);
    f("buyButtonPriceText", buyButtonPriceText);
    f("mainUI", mainUI);
    f.message("UnlockItem", [this] { UnlockItem(); });
    f.message("watchVideoButtonPressed", [this] { watchVideoButtonPressed(); });
    f.message("Select", [this] { Select(); });
    f.message("Action", [this] { Action(); });
    f.message("skinChangeButtonPressed", [this] { skinChangeButtonPressed(); });
    f.message("nextScreenButtonPressed", [this] { nextScreenButtonPressed(); });
    f.message("backMenuButtonPressed", [this] { backMenuButtonPressed(); });
    f.message("backToSelection", [this] { backToSelection(); });
    f.message<bool>("Pressed", [this](bool next) { Pressed(next); });
    // The on-screen arrows, whose clicks carry no value.
    f.message("PressedRight", [this] { Pressed(true); });
    f.message("PressedLeft", [this] { Pressed(false); });
}

int VantaSelectorManager::count() const {
    return static_cast<int>(Items.size());
}

// Null for an index out of range, an empty Ref or an object without a VantaItem, so callers can
// pass any index and test just the result.
VantaItem* VantaSelectorManager::itemAt(int index) const {
    if (index < 0 || index >= count() || !Items[index]) return nullptr;
    return Items[index]->game_object()->get_component<VantaItem>();
}

void VantaSelectorManager::setItemActive(int index, bool active) {
    if (index >= 0 && index < count() && Items[index]) Items[index]->game_object()->set_active(active);
}

namespace {

// The price of the catalogue's record at the carousel's place, none when the catalogue has no record there.
template <class Factory>
std::optional<int> catalogue_price(const Factory& factory, int index) {
    // Both factories offer this lookup under the same name, robots included, which lets one
    // template serve them.
    const auto record = factory.getCarModelByIndex(index);
    if (!record) return std::nullopt;
    return record->getPrice();
}

}  // namespace

// Item k of a car or robot carousel is the catalogue's record k: it shows and charges that record's
// price. Without a catalogue, or past its end, the scene's price stands (with a warning for the latter).
void VantaSelectorManager::takeCataloguePrices() {
    if (!isCarSelection && !isRobotSelection) return;
    const Catalogue* catalogue = chosen_characters::shipped();
    if (!catalogue) return;
    for (int k = 0; k < count(); ++k) {
        VantaItem* item = itemAt(k);
        if (!item) continue;
        const auto price = isCarSelection ? catalogue_price(catalogue->carFactory, k)
                                          : catalogue_price(catalogue->robotFactory, k);
        if (price)
            item->price = *price;
        else
            engine::log::warning("The catalogue has no " + std::string(isCarSelection ? "car" : "robot") +
                                 " at place " + std::to_string(k) + "; the carousel's item \"" +
                                 item->objectName + "\" keeps its price " + std::to_string(item->price));
    }
}

void VantaSelectorManager::InitItems() {
    circleS = get_component<VantaSelectorEditor>();
}

void VantaSelectorManager::start() {
    InitItems();
    if (Items.empty() && circleS) Items = circleS->Items;
    // Comes before UpdateValues, so that the price text shows the catalogue's price.
    takeCataloguePrices();
    const int children = transform()->child_count();
    // The same truncated step that the editor laid the items out with, for example 45 degrees for
    // eight children.
    if (children > 0) angle = static_cast<float>(360 / children);
    // Item k of a linear layout lies at k times this distance along the direction vector, since
    // the editor uses Radius * k * 0.5.
    if (circleS) distance = circleS->Radius * 0.5f;
    UpdateValues();
    pressed = false;
    if (circleS) {
        cam = circleS->MenuCamera;
        // Left on, the editor would place the camera again in its own update and undo what
        // CameraFix does.
        circleS->set_enabled(false);
    }
    if (cam) InitialPosCam = cam->transform()->position();
    // The first item is free: its key is stored before CheckLockItem, which treats a stored key as
    // unlocked.
    if (auto* first = itemAt(0)) {
        prefs::set_int(first->objectName, 1);
        prefs::save();
    }
    for (int k = 1; k < count(); ++k) setItemActive(k, false);
    CheckLockItem();
    if (prefs::get_int(PrefKeys::Bonus, 0) == 1) {
        prefs::set_int(PrefKeys::Bonus, 2);
        UpdateBonusCharacter();
    }
    if (unlockByCoinsButton) {
        // The listener holds a Ref and tests it, so that it can skip the call once this component
        // is gone.
        engine::Ref<VantaSelectorManager> self(this);
        unlockByCoinsButton->on_click.add_listener([self] {
            if (self) self->UnlockItem();
        });
    }
    // The loop above left item 0 shown, so the index must match it before ShowChosen switches from
    // it to the remembered item.
    IndexSelected = 0;
    if (isRobotSelection)
        if (auto* shop = engine::find_object_of_type<ShopScript>()) shop->shopUI.robotSelector = this;
    // The menu remembers the choice of an earlier visit: the carousel starts at it.
    ShowChosen();
    // The report made by the first UpdateValues call used the Locked flags from before
    // CheckLockItem, and ShowChosen may return without making a new one.
    reportNextUnlockPrice();
}

void VantaSelectorManager::ShowChosen() {
    if (!isCarSelection && !isRobotSelection) return;
    const Catalogue* catalogue = chosen_characters::shipped();
    if (!catalogue) return;
    const int index = isCarSelection ? chosen_characters::chosenCarIndex(*catalogue)
                                     : chosen_characters::chosenRobotIndex(*catalogue);
    VantaItem* item = itemAt(index);
    // A remembered item that is locked is not shown; the carousel stays at item 0.
    if (!item || item->Locked) return;
    if (index != IndexSelected) {
        setItemActive(IndexSelected, false);
        IndexSelected = index;
        UpdateValues();
        setItemActive(IndexSelected, true);
    }
    if (mainUI) {
        if (isCarSelection) mainUI->carSelected(item->objectName);
        else mainUI->robotSelected(item->objectName);
    }
}

void VantaSelectorManager::CheckLockItem() {
    // An item is locked as long as the store has no key with its objectName; the key's value does
    // not matter.
    for (engine::Transform* child : transform()->children())
        if (auto* item = child->game_object()->get_component<VantaItem>()) item->Locked = !prefs::has_key(item->objectName);
}

void VantaSelectorManager::UpdateBonusCharacter() {
    current = itemAt(1);
    if (!current) return;
    current->Locked = false;
    prefs::set_int(PrefKeys::BonusCharacter, 1);
}

void VantaSelectorManager::UpdateValues() {
    pressed = true;
    // An index past either end goes to the other end: with eight items 8 becomes 0 and -1 becomes
    // 7. It is not a modulo, so 12 also becomes 0.
    if (IndexSelected >= count()) IndexSelected = 0;
    if (IndexSelected < 0) IndexSelected = count() - 1;
    current = itemAt(IndexSelected);
    if (!current) return;
    const bool locked = current->Locked;
    if (unlockByCoinsButton) unlockByCoinsButton->game_object()->set_active(locked);
    if (buyButtonPriceText) buyButtonPriceText->set_text(std::to_string(current->price));
    if (watchVideoButton) watchVideoButton->set_active(locked);
    if (normalSelectButton) normalSelectButton->set_active(!locked);
    if (lockSprite) lockSprite->set_active(locked);
    reportNextUnlockPrice();
}

void VantaSelectorManager::reportNextUnlockPrice() const {
    if (!isCarSelection && !isRobotSelection) return;
    // -1 means that nothing is left to unlock, also in the raised event. With locked items at 500
    // and 300 and an unlocked one at 100, 300 is reported.
    int lowest = -1;
    for (int i = 0; i < count(); ++i)
        if (const VantaItem* item = itemAt(i); item && item->Locked && (lowest < 0 || item->price < lowest))
            lowest = item->price;
    nextUnlockPriceChanged.raise(isRobotSelection, lowest);
}

void VantaSelectorManager::update() {
    if (RotateItem) TurnTableItem(IndexSelected);
    CameraFix();
    if (input::key_down(input::Key::Left)) Pressed(false);
    if (input::key_down(input::Key::Right)) Pressed(true);
    if (input::key_down(input::Key::Up)) Pressed(true);
    if (input::key_down(input::Key::Down)) Pressed(false);
    // The pointer drives the carousel for presses that begin off the screen's widgets.
    const auto& pointer = input::pointer();
    if (pointer.down[0]) {
        auto* ui = engine::ui::UiSystem::find();
        // Decided at the press and kept until the release, so a drag that begins on the carousel
        // goes on over a button, and one that begins on a button leaves the carousel alone.
        pointerOnCarousel_ = !ui || !ui->events().over_widget();
    }
    if (pointerOnCarousel_ && (pointer.down[0] || pointer.held[0] || pointer.up[0])) SelectbyClick();
    // Cleared after SelectbyClick has seen the release, which it needs to handle clicks and to
    // settle a drag.
    if (pointer.up[0]) pointerOnCarousel_ = false;
}

void VantaSelectorManager::TurnTableItem(int index) {
    VantaItem* item = itemAt(index);
    engine::Renderer* mesh = item ? item->ItemMesh() : nullptr;
    if (!mesh) return;
    item->transform()->rotate_around(mesh->bounds().center, RotationVector,
                                     RotationItem * engine::time::delta_time() * 10);
}

void VantaSelectorManager::CameraFix() {
    if (!FrameCamera || !cam || !current) return;
    VantaItem* first = itemAt(0);
    if (!first) return;
    engine::Vec3 target = InitialPosCam;
    // Compares collider heights: with a first item 2 high and the current one 3 high, the target
    // lies 1.5 further along x than the camera's starting place. Item 0 itself gives the starting
    // place.
    target.x = InitialPosCam.x - 1.5f * (first->BoundingBox().y - current->BoundingBox().y);
    engine::Transform* t = cam->transform();
    // Covers a share of the remaining way per frame, about 8 percent at 60 frames per second; the
    // clamp keeps a frame longer than 0.2 s from overshooting.
    const float k = std::clamp(engine::time::delta_time() * 5, 0.0f, 1.0f);
    t->set_position(t->position() + (target - t->position()) * k);
}

void VantaSelectorManager::Pressed(bool next) {
    setItemActive(IndexSelected, false);
    IndexSelected += next ? 1 : -1;
    if (auto* turn = game_object()->get_component_in_parent<GarageRotationScript>()) turn->resetRotation = true;
    // Must come between the step and the switch-on, because it wraps the index: from item 0 a step
    // back gives -1, which setItemActive would ignore.
    UpdateValues();
    setItemActive(IndexSelected, true);
    if (auto* sm = SoundManager::Instance()) sm->EffectsSounds(sm->buttonSound);
}

// The price comes off the stored balance (and the global manager's copy of it) before the item is
// unlocked; the counters then run down to the new balance.
void VantaSelectorManager::UnlockItem() {
    VantaItem* item = itemAt(IndexSelected);
    if (!item || !item->Locked) return;
    const int price = item->price;
    const int balance = prefs::get_int(PrefKeys::Coins, 0);
    // A balance equal to the price is enough: 300 coins buy an item at 300 and leave 0.
    if (balance < price) return;
    prefs::set_int(PrefKeys::Coins, balance - price);
    if (auto* gm = GlobalGameManager::Instance(); gm && gm->globalData) gm->globalData->coins = balance - price;
    unlock(item);
    prefs::save();
    // UpdateCoinsUI gets the change, -300 for a price of 300, not the new balance.
    if (auto* counters = engine::find_object_of_type<CoinsAndGemsUI>()) counters->UpdateCoinsUI(-price);
    UpdateValues();
}

// The item the player asked about is unlocked only when the advert grants its reward.
void VantaSelectorManager::watchVideoButtonPressed() {
    if (auto* sm = SoundManager::Instance()) sm->EffectsSounds(sm->buttonSound);
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance->get();
    if (!ads || !ads->IsRewardedVideoAvailable()) {
        if (mainUI) mainUI->showRewardedVideoNotice();
        return;
    }
    engine::Ref<VantaSelectorManager> self(this);
    // The item is fixed here, as the selection may move on before the reward arrives; the callback
    // tests both Refs because either object may be gone by then.
    engine::Ref<VantaItem> asked(itemAt(IndexSelected));
    ads->ShowRewardedVideo(
        [self, asked] {
            if (!self || !asked) return;
            self->unlock(asked.get());
            prefs::save();
            self->UpdateValues();
        },
        [] {});
}

// Sets the flag for this run and the key that CheckLockItem looks for in later ones. The coin and
// advert paths call prefs::save afterwards. Two items with the same objectName would share one key
// and so one lock.
void VantaSelectorManager::unlock(VantaItem* item) {
    item->Locked = false;
    prefs::set_int(item->objectName, 1);
}

void VantaSelectorManager::UnlockThisItem() {
    setCurrentItemUnlocked();
    UpdateValues();
}

void VantaSelectorManager::UnlockItemAtIndex(int itemToUnlockIndex) {
    IndexSelected = itemToUnlockIndex;
    if (VantaItem* item = itemAt(itemToUnlockIndex)) {
        current = item;
        unlock(item);
        prefs::save();
    }
}

void VantaSelectorManager::setCurrentItemUnlocked() {
    if (current) unlock(current.get());
}

bool VantaSelectorManager::isLocked() const {
    VantaItem* item = itemAt(IndexSelected);
    return item && item->Locked;
}

void VantaSelectorManager::Action() {
    // Handled here because selecting needs the carousel; the item deals with the animation and
    // material actions and ignores Nothing.
    if (Onclick == ActionOnCLick::SelectSelected) {
        Select();
        return;
    }
    if (VantaItem* item = itemAt(IndexSelected)) item->doActionOnClick(Onclick, AnimToPlay);
}

// Confirming also tells the main menu which car or robot was chosen, so its play button can go on,
// and keeps the choice for the levels, whose player takes that car's and robot's forms.
void VantaSelectorManager::Select() {
    VantaItem* item = itemAt(IndexSelected);
    // A non-null item also proves that IndexSelected is valid for the direct Items accesses below.
    if (!item || item->Locked) return;
    if (isCarSelection || isRobotSelection) {
        if (const Catalogue* catalogue = chosen_characters::shipped()) {
            if (isCarSelection) chosen_characters::chooseCar(*catalogue, IndexSelected);
            if (isRobotSelection) chosen_characters::chooseRobot(*catalogue, IndexSelected);
        }
    }
    if (GlobalVariables) {
        GlobalVariables->ItemSelected = Items[IndexSelected];
        GlobalVariables->SelectedCharacter(Items[IndexSelected].get());
    }
    if (mainUI) {
        if (isCarSelection) mainUI->carSelected(item->objectName);
        if (isRobotSelection) mainUI->robotSelected(item->objectName);
    }
    game_object()->set_active(false);
    if (selectorMenu) selectorMenu->set_active(false);
}

void VantaSelectorManager::skinChangeButtonPressed() {
    if (VantaItem* item = itemAt(IndexSelected)) item->SetNewMaterial(true);
}

void VantaSelectorManager::nextScreenButtonPressed() {
    VantaItem* item = itemAt(IndexSelected);
    if (mainUI) mainUI->cspNextButtonPressed(IndexSelected, item ? item->objectName : std::string());
}

void VantaSelectorManager::backMenuButtonPressed() {
    if (mainUI) mainUI->cspBackButtonPressed();
}

// Brings the carousel back after Select and removes the showcase's copy; the choice that Select
// stored is not taken back.
void VantaSelectorManager::backToSelection() {
    game_object()->set_active(true);
    if (selectorMenu) selectorMenu->set_active(true);
    if (selectionEndMenu) selectionEndMenu->set_active(false);
    if (GlobalVariables) GlobalVariables->destroyCurrentlySelectedItem();
}

// The carousel's turn and place are read in its parent's space, where its layout lies: a carousel on a
// turntable, or beside another one away from the origin, drags as one at the origin would.
void VantaSelectorManager::SelectbyClick() {
    const auto& pointer = input::pointer();
    engine::Transform* t = transform();
    // The release relies on the values stored at the press, which is why update passes on just
    // those pointer phases that follow a press on the carousel. Zeroing Deltamouse makes a press
    // without held frames count as a click.
    if (pointer.down[0]) {
        MouseStartPos = {pointer.position.x, pointer.position.y, 0};
        TransformStartRot = t->local_euler_angles();
        TransformStartPos = t->local_position();
        Deltamouse = {0, 0};
    }
    const bool circular = !circleS || circleS->Type == SelectorType::Circular;
    if (pointer.held[0]) {
        Deltamouse = {MouseStartPos.x - pointer.position.x, MouseStartPos.y - pointer.position.y};
        // Derived from the whole drag since the press and added to the starting turn, so nothing
        // accumulates. With a fixed step of 0.02, DragSpeed 20 and a pointer 100 to the left of
        // its start, rot is 40.
        rot = engine::time::fixed_delta_time() * Deltamouse.x * DragSpeed;
        if (circular) {
            t->set_local_euler_angles(TransformStartRot + engine::Vec3{0, rot, 0});
        } else {
            const engine::Vec3 p = t->local_position();
            const float span = distance * static_cast<float>(count() - 1);
            for (int axis = 0; axis < 3; ++axis) {
                if (p[axis] < linear[axis] * -span) IndexSelected = count() - 1;
                if (p[axis] > 0) IndexSelected = 0;
            }
        }
    }
    if (!pointer.up[0]) return;
    // A pointer that ends where it began is a click; a larger distance is a drag.
    if (std::sqrt(Deltamouse.x * Deltamouse.x + Deltamouse.y * Deltamouse.y) < 1e-3f) {
        engine::Camera* main = engine::Camera::main();
        if (!main) return;
        // The camera's y runs the other way: on a screen 1080 high, a pointer y of 200 becomes
        // 880.
        const engine::Vec2 screen{pointer.position.x, static_cast<float>(main->pixel_height()) - pointer.position.y};
        const engine::Ray ray = main->screen_point_to_ray(screen);
        if (auto hit = engine::physics::raycast(ray.origin, ray.direction)) {
            engine::Transform* hitT = hit->transform.get();
            for (int i = 0; hitT && i < t->child_count(); ++i) {
                engine::Transform* child = t->get_child(i);
                // The collider may be on the item or on a direct child, where the editor adds one
                // beside a renderer; a deeper hit matches nothing.
                if (hitT != child && hitT->parent() != child) continue;
                // Clicking another item just shows it; clicking the shown item performs the
                // action.
                if (i != IndexSelected) {
                    setItemActive(IndexSelected, false);
                    IndexSelected = i;
                    UpdateValues();
                    setItemActive(IndexSelected, true);
                    return;
                }
                Action();
                UpdateValues();
                if (isLocked() && ItemData) ItemData->set_text("Unlock First");
                return;
            }
            return;
        }
        // A click that hits no collider steps by screen half: at a width of 1920, x = 959 goes
        // back and 960 goes on.
        Pressed(pointer.position.x >= static_cast<float>(main->pixel_width()) * 0.5f);
        UpdateValues();
        return;
    }
    if (!circular) {
        int axis = 0;
        for (int k = 1; k < 3; ++k)
            if (linear[k] >= linear[axis]) axis = k;
        if (linear[axis] != 0) {
            const float a = t->local_position()[axis] / linear[axis];
            // Moving the carousel by k distances brings item k to the start: with a distance of 2
            // and a = -4.2, the quotient 2.1 rounds to item 2.
            if (a != 0 && distance != 0) IndexSelected = static_cast<int>(std::nearbyint(std::fabs(a) / distance));
        }
    } else if (angle != 0) {
        // Rounds to the nearest step: with eight items and a turn of 100 degrees, 100 / 45 = 2.2
        // gives item 2. A turn of 350 gives 8, which UpdateValues wraps to 0.
        IndexSelected = static_cast<int>(std::nearbyint(t->local_euler_angles().y / angle));
    }
    UpdateValues();
}
