/*
 * Starts alpha fades on images in a simulated scene, advances time with run_for and reads the
 * alpha back. The cases cover the course of a fade, scaled against unscaled time, and what a later
 * call does to a running fade.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/core/extensions/FadeExtension.hpp"

using engine::testing::Sim;

TEST(ExtensionsFade, CrossFadeStartsFromZeroAndReachesTheAlphaLinearly) {
    Sim sim;
    auto* img = sim.add<engine::ui::Image>("Image");
    img->set_alpha(0.7f);
    FadeExtension::CrossFadeAlphaFixed(img, 0.8f, 1.0f, false);
    EXPECT_FLOAT_EQ(img->alpha(), 0);
    sim.run_for(0.5);
    // Halfway through one second, 0.8 * 0.5 = 0.4. The tolerance leaves room for the size of a
    // frame step.
    EXPECT_NEAR(img->alpha(), 0.4f, 0.03f);
    sim.run_for(0.6);
    EXPECT_FLOAT_EQ(img->alpha(), 0.8f);
}

TEST(ExtensionsFade, IgnoringTheTimeScaleFadesDuringPause) {
    Sim sim;
    auto* paused = sim.add<engine::ui::Image>("Paused");
    auto* realTime = sim.add<engine::ui::Image>("RealTime");
    engine::time::set_time_scale(0);
    FadeExtension::CrossFadeAlphaFixed(paused, 1, 0.5f, false);
    FadeExtension::CrossFadeAlphaFixed(realTime, 1, 0.5f, true);
    sim.run_for(1);
    EXPECT_FLOAT_EQ(paused->alpha(), 0);
    EXPECT_FLOAT_EQ(realTime->alpha(), 1);
}

TEST(ExtensionsFade, ANewCrossFadeReplacesTheRunningOne) {
    Sim sim;
    auto* img = sim.add<engine::ui::Image>("Image");
    FadeExtension::CrossFadeAlphaFixed(img, 1, 1, false);
    sim.run_for(0.5);
    FadeExtension::CrossFadeAlphaFixed(img, 0.2f, 0.25f, false);
    // Long enough for the first fade to have reached 1, had it still been running.
    sim.run_for(2);
    EXPECT_FLOAT_EQ(img->alpha(), 0.2f);
    FadeExtension::CrossFadeAlphaFixed(img, 0.6f, 0, false);
    EXPECT_FLOAT_EQ(img->alpha(), 0.6f) << "no duration: at once";
    // A null graphic must be accepted: the test only needs this call to return.
    FadeExtension::CrossFadeAlphaFixed(nullptr, 1, 1, false);
}
