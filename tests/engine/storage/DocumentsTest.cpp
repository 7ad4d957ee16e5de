/*
 * Checks how scene and template documents are read from an asset folder, mostly with documents
 * that must be refused. A refusal has to name the file, object or loop at fault, keep nothing of
 * the document, and take the runtime out of its building state so that later objects wake
 * normally. Each case sets up a Sim and then an Assets folder, writes JSON text into it and asks
 * the engine to load by name. The helpers generate the linked and deeply nested documents.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Template.hpp"
#include "engine/storage/Documents.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/testing/Sim.hpp"

using engine::GameObject;
using engine::Ref;
using engine::testing::Sim;
using engine::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// A component whose only field refers to another object. In a document the field is filled with
// {"template": name}, so reading one template makes the engine read the next, which is how the
// tests build chains and loops.
struct DocLink : engine::Behaviour {
    Ref<GameObject> Target;
    void describe(engine::Fields& f) override { f("Target", Target); }
};
ENGINE_COMPONENT(DocLink)

void write(const fs::path& file, const std::string& text) {
    // Creates missing parents as well, which lets a name such as "Cars/Police" bring its own
    // sub-folder. Folders that already exist are no error.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// An asset folder of its own for one test.
struct Assets {
    // A member, so the folder exists before the constructor body hands its path to the engine.
    TempDir dir;
    Assets() { engine::paths::set_assets(dir.path().string()); }
    void scene(const std::string& name, const std::string& text) { write(dir.path() / "scenes" / (name + ".json"), text); }
    void tmpl(const std::string& name, const std::string& text) { write(dir.path() / "templates" / (name + ".json"), text); }
    // Must give the same path that scene() writes to, because the error messages are compared with
    // it in full.
    std::string scene_file(const std::string& name) const { return (dir.path() / "scenes" / (name + ".json")).string(); }
};

// Both names are pasted in without escaping, so they must not contain quotes or backslashes.
std::string linking_to(const std::string& name, const std::string& target) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "DocLink", "fields": {"Target": {"template": ")" +
           target + R"("}}}]})";
}

// A chain of objects, each the only child of the one before: {"name": "L0", "children": [{"name": "L1", ...}]}.
std::string nested(int levels) {
    // The opening text grows at its end and the closing text at its front, so the brackets pair up
    // from the inside out. Two levels give {"objects": [{"name": "L0", "children": [{"name":
    // "L1"}]}]}; the innermost object has no "children" member.
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += R"({"name": "L)" + std::to_string(i) + "\"" + (i + 1 < levels ? R"(, "children": [)" : "");
        close = (i + 1 < levels ? "]}" : "}") + close;
    }
    return R"({"objects": [)" + open + close + "]}";
}

}  // namespace

TEST(TemplateDocuments, ATemplateReachingItselfIsRejectedWithItsName) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> templates;
        // The loop is named from the template where it begins, not from the one asked for. In the
        // third case Car is requested, but the message reads Wheel -> Hub -> Wheel, because Car
        // only leads into the loop.
        const char* loop;
    } cases[] = {
        {"itself", {{"Car", "Car"}}, "the template \"Car\" refers to itself (Car -> Car)"},
        {"through another", {{"Car", "Wheel"}, {"Wheel", "Car"}}, "the template \"Car\" refers to itself (Car -> Wheel -> Car)"},
        {"through two others", {{"Car", "Wheel"}, {"Wheel", "Hub"}, {"Hub", "Wheel"}},
         "the template \"Wheel\" refers to itself (Wheel -> Hub -> Wheel)"},
    };
    for (const auto& c : cases) {
        Sim sim;
        Assets assets;
        for (const auto& [name, target] : c.templates) assets.tmpl(name, linking_to(name, target));
        EXPECT_EQ(engine::templates::get("Car"), nullptr) << c.what;
        EXPECT_TRUE(engine::log::contains_prefix("Template 'Car' could not be loaded: ")) << c.what;
        bool named = false;
        // The loop text is looked for anywhere within a line, since it follows the prefix checked
        // above.
        for (const auto& line : sim.logs()) named = named || line.text.find(c.loop) != std::string::npos;
        EXPECT_TRUE(named) << c.what;
        EXPECT_FALSE(sim.runtime().building()) << c.what;
        EXPECT_EQ(engine::find_object_of_type<DocLink>(true), nullptr) << c.what << ": nothing half-read is kept";
    }
}

TEST(TemplateDocuments, ATemplateUsedTwiceIsNoLoop) {
    Sim sim;
    Assets assets;
    assets.tmpl("Wheel", R"({"name": "Wheel"})");
    // By the time the second link asks for Wheel, its first reading is finished. Only a template
    // still being read counts as a loop, not one that has been seen before.
    assets.tmpl("Car", R"({"name": "Car", "components": [
        {"type": "DocLink", "fields": {"Target": {"template": "Wheel"}}},
        {"type": "DocLink", "fields": {"Target": {"template": "Wheel"}}}]})");
    GameObject* car = engine::templates::get("Car");
    ASSERT_NE(car, nullptr);
    // Templates are shared: the second link and a later request by name give the same object.
    EXPECT_EQ(car->get_components<DocLink>()[1]->Target.get(), engine::templates::get("Wheel"));
}

TEST(TemplateDocuments, NamesStayInsideTheTemplateFolder) {
    Sim sim;
    Assets assets;
    // Real files wait at the places the bad names lead to, so a null result comes from the check
    // of the name and not from a missing file.
    write(assets.dir.path() / "escaped.json", R"({"name": "Escaped"})");
    write(assets.dir.path() / "scenes/escaped.json", R"({"name": "Escaped"})");
    assets.tmpl("Cars/Police", R"({"name": "Police"})");
    // An absolute path needs its own case: joining one to a folder with std::filesystem replaces
    // the folder altogether.
    const std::string outside = (assets.dir.path() / "escaped").string();
    // "Cars//Police" and "./Cars/Police" would lead to a file that exists inside the folder, yet
    // they are refused too. Only the plain spelling is accepted.
    for (const std::string& name : {std::string("../escaped"), std::string("../scenes/escaped"),
                                    std::string("Cars/../../escaped"), outside, std::string("Cars//Police"),
                                    std::string("./Cars/Police"), std::string("")}) {
        EXPECT_EQ(engine::templates::get(name), nullptr) << name;
        EXPECT_TRUE(sim.logged("Template '" + name +
                               "' could not be loaded: a template name is a path inside the template folder, "
                               "without \"..\""))
            << name;
    }
    GameObject* police = engine::templates::get("Cars/Police");
    ASSERT_NE(police, nullptr) << "sub-folders are inside";
    // The object is named after the path it was requested by, not after the "Police" in its
    // document.
    EXPECT_EQ(police->name(), "Cars/Police");
}

TEST(TemplateDocuments, ARejectedTemplateLeavesBuildingSoLaterObjectsWake) {
    // The name's wrong kind used to escape as the JSON library's own exception.
    for (const char* doc : {R"({"name": 7})", R"({"name": "Car", "children": [{"name": ["Wheel"]}]})",
                            R"({"name": "Car", "layer": 1e10})"}) {
        Sim sim;
        Assets assets;
        assets.tmpl("Car", doc);
        EXPECT_EQ(engine::templates::get("Car"), nullptr) << doc;
        EXPECT_FALSE(sim.runtime().building()) << doc;
        // Were the runtime still in its building state after the rejection, this object would not
        // wake on being added.
        auto* later = sim.add<DocLink>("Later");
        EXPECT_TRUE(later->awoken()) << doc;
    }
}

TEST(SceneDocuments, FieldsOfTheWrongKindAreRejectedWithFileObjectAndField) {
    struct Case {
        const char* doc;
        // A "?" in the path stands for an object whose name could not be read. A null name counts
        // as the wrong kind, while an absent one gets a message of its own. Layer 4294967304 is 2
        // to the power of 32 plus 8, which cut to 32 bits would pass as layer 8, so the range has
        // to be checked before narrowing.
        const char* message;
    } cases[] = {
        {R"({"objects": [{"name": 5}]})", "object '?', field 'name': expected a text"},
        {R"({"objects": [{"name": null}]})", "object '?', field 'name': expected a text"},
        {R"({"objects": [{"name": "Car", "children": [{"name": {"first": "Body"}}]}]})",
         "object 'Car/?', field 'name': expected a text"},
        {R"({"objects": [{"name": "Car", "children": [{"tag": "Body"}]}]})",
         "object 'Car/?': an object needs a \"name\" text"},
        {R"({"objects": [{"name": "Car", "children": [7]}]})", "object 'Car/?': an object must be a JSON object"},
        {R"({"objects": [{"name": "Car", "tag": 5}]})", "object 'Car', field 'tag': expected a text"},
        {R"({"objects": [{"name": "Car", "layer": "8"}]})", "object 'Car', field 'layer': must be a whole number from 0 to 31"},
        {R"({"objects": [{"name": "Car", "layer": 8.5}]})", "object 'Car', field 'layer': must be a whole number from 0 to 31"},
        {R"({"objects": [{"name": "Car", "layer": 4294967304}]})", "object 'Car', field 'layer': must be a whole number from 0 to 31"},
        {R"({"objects": [{"name": "Car", "layer": 1e300}]})", "object 'Car', field 'layer': must be a whole number from 0 to 31"},
        {R"({"objects": [{"name": "Car", "active": 1}]})", "object 'Car', field 'active': expected true or false"},
        {R"({"objects": [{"name": "Car", "children": [{"name": "A", "children": [{"name": "B", "active": "no"}]}]}]})",
         "object 'Car/A/B', field 'active': expected true or false"},
    };
    for (const auto& c : cases) {
        Sim sim;
        Assets assets;
        assets.scene("Bad", c.doc);
        std::string error;
        EXPECT_FALSE(sim.runtime().scenes().load_now("Bad", &error)) << c.doc;
        EXPECT_EQ(error, "Scene 'Bad' could not be loaded: " + assets.scene_file("Bad") + ": " + c.message) << c.doc;
        // A failed load must leave the scene that was active before in place.
        EXPECT_EQ(engine::scenes::active()->name(), "Test") << c.doc;
        EXPECT_FALSE(sim.runtime().building()) << c.doc;
    }
}

TEST(SceneDocuments, NestingIsCappedBySettingAndJustUnderTheCapLoads) {
    struct Case {
        const char* limit;  // nullptr: the default
        // The limit itself is still allowed: with "8", eight levels load and nine do not. A
        // setting of "0" is out of range, so 256 applies and 257 levels are refused.
        int levels;
        bool loads;
    } cases[] = {
        {nullptr, 256, true}, {nullptr, 257, false}, {nullptr, 20000, false},
        {"4096", 4096, true},  // the largest limit the setting takes fits on the stack of a sanitizer build
        {"8", 8, true},       {"8", 9, false},       {"0", 257, false},  // out of range: the default
    };
    for (const auto& c : cases) {
        Sim sim;
        Assets assets;
        if (c.limit) engine::settings::set("documents.max_depth", c.limit);
        assets.scene("Deep", nested(c.levels));
        std::string error;
        EXPECT_EQ(sim.runtime().scenes().load_now("Deep", &error), c.loads) << c.levels << " " << error;
        if (c.loads) {
            // Builds the path L0/L1/... down to the last level. Finding that object shows that the
            // whole chain was created, not just its top.
            std::string path = "L0";
            for (int i = 1; i < c.levels; ++i) path += "/L" + std::to_string(i);
            EXPECT_NE(GameObject::find(path), nullptr) << c.levels;
            continue;
        }
        // Works out the limit the message should quote: the setting where it is at least 1,
        // otherwise the default. "8" gives 8, while "0" and no setting give 256.
        const long long limit = c.limit && std::stoi(c.limit) >= 1 ? std::stoi(c.limit) : 256;
        EXPECT_NE(error.find("field 'children': objects nest deeper than " + std::to_string(limit) +
                             " levels (setting documents.max_depth)"),
                  std::string::npos)
            << error;
        EXPECT_EQ(GameObject::find("L0"), nullptr) << "nothing of the document is kept";
    }
}
