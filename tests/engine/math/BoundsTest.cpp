#include <gtest/gtest.h>

#include "engine/math/Bounds.hpp"

using namespace engine;

TEST(Bounds, ContainsPointsInsideAndOnItsFaces) {
    const Bounds box({0, 0, 0}, {2, 4, 6});
    struct Case {
        Vec3 p;
        bool inside;
    };
    for (const Case& c :
         {Case{{0, 0, 0}, true}, Case{{1, 2, 3}, true}, Case{{-1, -2, -3}, true}, Case{{1.01f, 0, 0}, false},
          Case{{0, -2.01f, 0}, false}, Case{{0, 0, 3.5f}, false}}) {
        EXPECT_EQ(box.contains(c.p), c.inside) << c.p.x << ", " << c.p.y << ", " << c.p.z;
    }
    EXPECT_EQ(box.size(), Vec3(2, 4, 6));
    EXPECT_EQ(box.min(), Vec3(-1, -2, -3));
    EXPECT_EQ(box.max(), Vec3(1, 2, 3));
}

TEST(Bounds, IntersectsOverlappingAndTouchingBoxesOnly) {
    const Bounds a({0, 0, 0}, {2, 2, 2});
    struct Case {
        Bounds b;
        bool hit;
    };
    for (const Case& c :
         {Case{Bounds({1.5f, 0, 0}, {2, 2, 2}), true}, Case{Bounds({2, 0, 0}, {2, 2, 2}), true},
          Case{Bounds({2.1f, 0, 0}, {2, 2, 2}), false}, Case{Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f}), true},
          Case{Bounds({0, 5, 0}, {2, 2, 2}), false}}) {
        EXPECT_EQ(a.intersects(c.b), c.hit);
        EXPECT_EQ(c.b.intersects(a), c.hit);
    }
}

TEST(Bounds, EncapsulateGrowsJustEnough) {
    Bounds b({0, 0, 0}, {0, 0, 0});
    b.encapsulate(Vec3(2, -1, 0));
    EXPECT_EQ(b.min(), Vec3(0, -1, 0));
    EXPECT_EQ(b.max(), Vec3(2, 0, 0));
    b.encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    EXPECT_EQ(b.min(), Vec3(-0.5f, -1, -0.5f));
    EXPECT_EQ(b.max(), Vec3(2, 5.5f, 0.5f));
    b.encapsulate(Vec3(1, 1, 0));
    EXPECT_EQ(b.max(), Vec3(2, 5.5f, 0.5f)) << "a point inside changes nothing";
}

TEST(Bounds, ARayEntersAtItsNearFace) {
    const Bounds box({0, 0, 10}, {2, 2, 2});
    float d = -1;
    EXPECT_TRUE(box.intersect_ray(Ray({0, 0, 0}, {0, 0, 1}), &d));
    EXPECT_FLOAT_EQ(d, 9);
    EXPECT_FALSE(box.intersect_ray(Ray({0, 0, 0}, {0, 0, -1})));
    EXPECT_FALSE(box.intersect_ray(Ray({0, 3, 0}, {0, 0, 1})));
    EXPECT_TRUE(box.intersect_ray(Ray({0, 0, 10}, {1, 0, 0}), &d));
    EXPECT_FLOAT_EQ(d, 0) << "from inside";
}
