/*
 * Checks copying objects, sending messages, loading scenes from JSON documents or builder
 * functions, and transform arithmetic. Linker is the common subject: its describe names the fields
 * that copying and loading fill in, and the messages it answers. The document tests write files
 * into a temporary asset folder, point the engine's asset path at it, then load by scene name. An
 * immediate load reports success or an error text at once, while an asynchronous one takes effect
 * in a later frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Template.hpp"
#include "engine/storage/Documents.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/testing/Sim.hpp"

using engine::testing::Sim;
using engine::GameObject;
using engine::Ref;

namespace {

// A component holding each kind of reference the tests need: a single object, a list of objects
// and another component. damage_taken is not described as a field, so a document cannot set it.
struct Linker : engine::Behaviour {
    int Health = 100;
    Ref<GameObject> LightSmoke;
    std::vector<Ref<GameObject>> Wheels;
    Ref<Linker> Partner;
    int damage_taken = 0;
    void describe(engine::Fields& f) override {
        // These strings are the keys used under "fields" in the documents below and in the error
        // texts, so renaming one means changing both.
        f("Health", Health);
        f("LightSmoke", LightSmoke);
        f("Wheels", Wheels);
        f("Partner", Partner);
        // Adds up rather than overwrites, so a message delivered twice or not at all changes the
        // total.
        f.message<int>("TakeDamage", [this](int v) { damage_taken += v; });
        f.message("Die", [this] { Health = 0; });
    }
};
ENGINE_COMPONENT(Linker)

void write(const std::filesystem::path& file, const std::string& text) {
    // The assets folder starts without a scenes folder, and opening the stream would fail if its
    // directory were missing.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything loads it.
    std::ofstream(file) << text;
}

}  // namespace

TEST(Instantiate, NamesTheCopyCloneAndRemapsReferencesInsideIt) {
    Sim sim;
    GameObject* outside = sim.object("Outside");
    GameObject* tmpl = engine::templates::create("Car");
    auto* car = tmpl->add_component<Linker>();
    GameObject* smoke = tmpl->create_child("Smoke");
    GameObject* wheel = tmpl->create_child("Wheel");
    car->Health = 42;
    car->LightSmoke = smoke;
    // One target inside the template and one outside it in the same list, so the copy must decide
    // for each entry whether to remap it.
    car->Wheels = {wheel, outside};
    car->Partner = car;
    EXPECT_FALSE(car->awoken()) << "templates never wake";

    GameObject* copy = engine::instantiate(tmpl, engine::Vec3(5, 0, 0), engine::identity_rotation());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Car(Clone)");
    EXPECT_TRUE(copy->active_in_hierarchy());
    auto* c = copy->get_component<Linker>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->awoken());
    EXPECT_EQ(c->Health, 42);
    // Must be the copy's own Smoke, found by searching below the copy, and not the template's
    // child that was assigned above.
    EXPECT_EQ(c->LightSmoke.get(), copy->transform()->find("Smoke")->game_object());
    EXPECT_EQ(c->Wheels[0].get(), copy->transform()->find("Wheel")->game_object());
    EXPECT_EQ(c->Wheels[1].get(), outside) << "references outside the copy are kept";
    // A component reference is remapped as well: the template's Linker pointed at itself, so the
    // copy's must point at the copy's.
    EXPECT_EQ(c->Partner.get(), c);
    EXPECT_FLOAT_EQ(copy->transform()->position().x, 5);
    EXPECT_EQ(car->LightSmoke.get(), smoke) << "the template is untouched";
}

TEST(Messages, ReachEveryHandlerOfThatNameAndNoHandlerIsNoError) {
    Sim sim;
    GameObject* go = sim.object("Target");
    auto* a = go->add_component<Linker>();
    auto* b = go->add_component<Linker>();
    engine::send_message(go, "TakeDamage", 5);
    engine::send_message(go, "TakeDamage", 2.0f);  // numbers convert
    engine::send_message(go, "Nobody");
    engine::send_message(go, "Die");
    // 5 + 2 = 7, the 2.0f having arrived as a whole number. Both components count it, so a message
    // does not stop at its first handler.
    EXPECT_EQ(a->damage_taken, 7);
    EXPECT_EQ(b->damage_taken, 7);
    EXPECT_EQ(a->Health, 0);
    go->set_active(false);
    engine::send_message(go, "TakeDamage", 5);
    // Still 7: an inactive object's handlers are not called.
    EXPECT_EQ(a->damage_taken, 7);
}

TEST(SceneDocuments, LoadObjectsComponentsAndReferencesByPath) {
    Sim sim;
    engine::testing::TempDir assets;
    engine::paths::set_assets(assets.path().string());
    // The position in this list becomes the build index, so "Start" gets 0.
    write(assets.path() / "scenes/build.json", R"({"scenes": ["Start", "Next"]})");
    // The Linker refers to "Other", which comes later in the document, and to an inactive child,
    // so references can be resolved only once the objects exist.
    write(assets.path() / "scenes/Start.json", R"({"objects": [
        {"name": "Car", "tag": "TrafficCar", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Linker", "fields": {"Health": 7, "LightSmoke": {"ref": "Car/Smoke"},
                                                      "Wheels": [{"ref": "Other"}, null]}}],
         "children": [{"name": "Smoke", "active": false}]},
        {"name": "Other"}
    ]})");
    ASSERT_TRUE(sim.runtime().scenes().load_now("Start"));
    EXPECT_EQ(engine::scenes::active()->name(), "Start");
    EXPECT_EQ(engine::scenes::active()->build_index(), 0);
    auto* car = engine::find_object_of_type<Linker>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Health, 7);
    EXPECT_EQ(car->game_object()->tag(), "TrafficCar");
    EXPECT_EQ(car->game_object()->layer(), 8);
    ASSERT_TRUE(car->LightSmoke);
    EXPECT_EQ(car->LightSmoke->name(), "Smoke");
    EXPECT_FALSE(car->LightSmoke->active_self());
    // The null entry keeps its place as an empty reference, so the list has two elements and not
    // one.
    EXPECT_EQ(car->Wheels.size(), 2u);
    EXPECT_EQ(car->Wheels[0]->name(), "Other");
    // Compared with a tolerance because the angle has been through a rotation and back.
    EXPECT_NEAR(car->transform()->euler_angles().y, 90, 1e-3);
    // The reference above reached the same inactive object, so a path in a document does not
    // follow this rule.
    EXPECT_EQ(GameObject::find("Car/Smoke"), nullptr) << "find sees active objects only";
}

TEST(SceneDocuments, AMismatchIsRejectedWithFileObjectAndFieldAndNothingIsLeftBehind) {
    Sim sim;
    engine::testing::TempDir assets;
    engine::paths::set_assets(assets.path().string());
    struct Case {
        const char* doc;
        // Only the part after the file name. It gives the object's full path, so the nested case
        // says 'Car/Body' and not just 'Body'.
        const char* message;
    } cases[] = {
        {R"({"objects": [{"name": "Car", "children": [{"name": "Body", "components": [{"type": "Linker", "fields": {"Health": "full"}}]}]}]})",
         "object 'Car/Body', field 'Linker': Health: expected a whole number"},
        {R"({"objects": [{"name": "Car", "components": [{"type": "Linker", "fields": {"Speed": 3}}]}]})",
         "object 'Car', field 'Linker': Speed: no such field"},
        {R"({"objects": [{"name": "Car", "components": [{"type": "Nope"}]}]})",
         "object 'Car': unknown component type \"Nope\""},
        {R"({"objects": [{"name": "Car", "components": [{"type": "Linker", "fields": {"LightSmoke": {"ref": "Ghost"}}}]}]})",
         "object 'Car', field 'Linker': LightSmoke: no object \"Ghost\" in this document"},
    };
    for (const auto& c : cases) {
        // The cases overwrite the same file, so a load has to read it afresh each time.
        write(assets.path() / "scenes/Bad.json", c.doc);
        std::string error;
        EXPECT_FALSE(sim.runtime().scenes().load_now("Bad", &error));
        std::string file = (assets.path() / "scenes/Bad.json").string();
        EXPECT_EQ(error, "Scene 'Bad' could not be loaded: " + file + ": " + c.message);
        // In the last case the Linker itself is fine and only its reference fails, yet it must be
        // gone too: a load that fails at any point takes back what it made.
        EXPECT_EQ(engine::find_object_of_type<Linker>(true), nullptr);
        EXPECT_EQ(engine::scenes::active()->name(), "Test") << "the old scene stays";
    }
}

TEST(SceneLoading, ReplacesTheSceneInALaterFrameAndKeepsPersistentObjects) {
    Sim sim;
    // A scene made by code instead of a document. It is asked for by its registered name in the
    // same way.
    engine::SceneManager::register_builder("Built", [](engine::Scene&) {
        GameObject::create("FromBuilder")->add_component<Linker>();
    });
    GameObject* keep = sim.object("Keep");
    engine::dont_destroy_on_load(keep);
    // Held through a Ref because the load destroys this object; a plain pointer could not be
    // tested afterwards. keep survives the load, so a plain pointer will do there.
    Ref<GameObject> gone = sim.object("Gone");
    std::vector<std::string> changes;
    sim.runtime().scenes().active_scene_changed.subscribe(
        [&](engine::Scene* from, engine::Scene* to) { changes.push_back(from->name() + ">" + to->name()); });

    engine::AsyncOperation op = engine::scenes::load_async("Built");
    EXPECT_FALSE(op.is_done());
    // Asking for the load changes nothing yet: the old scene lives on until a frame is run.
    EXPECT_TRUE(gone);
    sim.step();
    EXPECT_TRUE(op.is_done());
    EXPECT_FALSE(op.failed());
    EXPECT_FALSE(gone);
    EXPECT_TRUE(keep->alive());
    EXPECT_NE(GameObject::find("FromBuilder"), nullptr);
    // The old scene can still be named when the change is announced, and a single load announces
    // it once.
    EXPECT_EQ(changes, (std::vector<std::string>{"Test>Built"}));

    // A routine can wait for a load.
    struct Loader : engine::Behaviour {
        bool loaded = false;
        engine::Routine Go() {
            co_await engine::scenes::load_async("Built");
            loaded = true;
        }
    };
    // Put on the persistent object, because the load destroys the objects of the old scene and a
    // routine there would end before it could resume.
    auto* l = keep->add_component<Loader>();
    l->start_routine(l->Go());
    sim.frames(3);
    EXPECT_TRUE(l->loaded);
}

TEST(Transforms, WorldAndLocalValuesFollowTheParent) {
    Sim sim;
    GameObject* parent = sim.object("P");
    GameObject* child = parent->create_child("C");
    parent->transform()->set_position({10, 0, 0});
    parent->transform()->set_euler_angles({0, 90, 0});
    // With the parent at x = 10 and turned 90 degrees about Y, the local offset (0, 0, 1) becomes
    // (1, 0, 0) in the world, hence x = 11.
    child->transform()->set_local_position({0, 0, 1});
    engine::Vec3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 11, 1e-4);  // +Z forward turned 90 degrees about Y points along +X
    EXPECT_NEAR(p.z, 0, 1e-4);
    child->transform()->set_parent(nullptr);
    EXPECT_NEAR(child->transform()->position().x, 11, 1e-4) << "world position kept";
    // The child stands at (11, 0, 0), so the target lies straight ahead along +Z. The quarter turn
    // about Y after it moves forward on to +X.
    child->transform()->look_at(engine::Vec3(11, 0, 10));
    EXPECT_NEAR(child->transform()->forward().z, 1, 1e-4);
    child->transform()->rotate(engine::vec3::up, 90);
    EXPECT_NEAR(child->transform()->forward().x, 1, 1e-4);
    // Angles survive the way into a rotation and back. Three different values would reveal axes
    // that were swapped.
    engine::Vec3 e = engine::euler_angles(engine::euler(30, 45, 60));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 60, 1e-3);
    // The child goes back first and D is created after it, so D starts at index 1. Moving D to the
    // front pushes the child from 0 to 1.
    child->transform()->set_parent(parent->transform());
    GameObject* second = parent->create_child("D");
    second->transform()->set_as_first_sibling();
    EXPECT_EQ(parent->transform()->get_child(0)->game_object(), second);
    EXPECT_EQ(child->transform()->sibling_index(), 1);
}
