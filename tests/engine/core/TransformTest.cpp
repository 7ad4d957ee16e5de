#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/testing/Sim.hpp"

using engine::GameObject;
using engine::Transform;
using engine::testing::Sim;

// A watched transform is listed at the first change of itself or of an ancestor, and only once.
TEST(TransformWatches, AChangeHereOrAboveListsTheTransformOnceAndEndsTheWatch) {
    struct Case {
        const char* name;
        std::function<void(GameObject* top, GameObject* middle, GameObject* leaf, GameObject* other)> change;
    };
    const std::vector<Case> cases = {
        {"its own position", [](GameObject*, GameObject*, GameObject* l, GameObject*) { l->transform()->set_local_position({1, 0, 0}); }},
        {"its own scale", [](GameObject*, GameObject*, GameObject* l, GameObject*) { l->transform()->set_local_scale({2, 2, 2}); }},
        {"its parent turned", [](GameObject*, GameObject* m, GameObject*, GameObject*) { m->transform()->rotate({0, 30, 0}); }},
        {"the top moved", [](GameObject* t, GameObject*, GameObject*, GameObject*) { t->transform()->set_position({0, 5, 0}); }},
        {"itself given another parent",
         [](GameObject*, GameObject*, GameObject* l, GameObject* o) { l->transform()->set_parent(o->transform()); }},
        {"its parent given another parent",
         [](GameObject*, GameObject* m, GameObject*, GameObject* o) { m->transform()->set_parent(o->transform()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim;
        GameObject* top = sim.object("Top");
        GameObject* middle = top->create_child("Middle");
        GameObject* leaf = middle->create_child("Leaf");
        GameObject* other = sim.object("Other");
        std::vector<Transform*> moved;
        leaf->transform()->watch(moved);
        leaf->transform()->watch(moved);  // the same watch
        c.change(top, middle, leaf, other);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(moved[0], leaf->transform());
        EXPECT_FALSE(leaf->transform()->watched());
        c.change(top, middle, leaf, other);
        leaf->transform()->translate({1, 0, 0});
        EXPECT_EQ(moved.size(), 1u) << "the watch ended when it fired";
    }
}

// A watch goes where its branch goes; siblings' changes and ended watches list nothing.
TEST(TransformWatches, AWatchFollowsItsBranchAndOnlyItsAncestorsFireIt) {
    Sim sim;
    GameObject* top = sim.object("Top");
    GameObject* middle = top->create_child("Middle");
    GameObject* leaf = middle->create_child("Leaf");
    GameObject* sibling = middle->create_child("Sibling");
    GameObject* other = sim.object("Other");
    std::vector<Transform*> moved;
    leaf->transform()->watch(moved);
    sibling->transform()->set_local_position({3, 0, 0});
    other->transform()->set_local_position({3, 0, 0});
    EXPECT_TRUE(moved.empty());
    middle->transform()->set_parent(other->transform());
    ASSERT_EQ(moved.size(), 1u);

    moved.clear();
    leaf->transform()->watch(moved);
    top->transform()->set_position({0, 9, 0});  // no longer above it
    EXPECT_TRUE(moved.empty());
    other->transform()->set_position({0, 9, 0});
    EXPECT_EQ(moved.size(), 1u);

    moved.clear();
    leaf->transform()->watch(moved);
    sibling->transform()->watch(moved);
    leaf->transform()->unwatch();
    other->transform()->set_position({0, 1, 0});
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], sibling->transform());
    other->transform()->set_position({0, 2, 0});
    EXPECT_EQ(moved.size(), 1u);
}
