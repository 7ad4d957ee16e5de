/*
 * Walks agents over a small test yard with a block in the middle and an island that cannot be
 * reached on foot, and checks where they go, when they stop and when they refuse. Each test places
 * an agent, gives it a destination and advances the simulation frame by frame or for some seconds.
 * set_destination plans the path at once and the frames that follow move the transform along it,
 * so a path can be inspected before the first step. Stopping, warping, disabling and moving the
 * object by hand are then tried on a walk under way.
 */
#include "NavYard.hpp"

#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/nav/NavigationWorld.hpp"
#include "engine/testing/Sim.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

using nav_test::kBlockHalf;

// Matched against the log, so it has to stay the same as the text the agent writes.
constexpr const char* kRefusal =
    "\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.";

// Leaves out height, so a pivot offset or a raised target does not count as distance.
float flat_distance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

class AgentTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the yard is built with the simulation
    // already in place.
    AgentTest() { nav_test::make_yard(); }

    // The position is set before the component is added, so the agent starts from there and not
    // from the object's default place.
    NavMeshAgent* agent_at(const Vec3& position) {
        GameObject* go = sim.object("Walker");
        go->transform()->set_position(position);
        return go->add_component<NavMeshAgent>();
    }
    // Runs until the agent stands still at its stopping distance (or the seconds pass).
    bool arrive(NavMeshAgent& agent, double seconds = 20.0) {
        // Both conditions are needed, since an agent can be within its distance and still rolling.
        // Without a path the remaining distance is 0, so a resting agent would pass at once;
        // assert that set_destination succeeded first.
        return sim.run_until(
            [&] {
                return agent.remaining_distance() <= agent.stopping_distance + 0.01f &&
                       magnitude(agent.velocity()) < 1e-3f;
            },
            seconds);
    }

    testing::Sim sim;
};

TEST_F(AgentTest, WalksAroundTheBlockAndStopsAtItsStoppingDistance) {
    struct Case {
        const char* name;
        float stopping_distance;
        float base_offset;
        bool auto_braking;
    };
    const Case cases[] = {
        {"to the point", 0.0f, 0.0f, true},
        {"two metres short", 2.0f, 0.0f, true},
        {"pivot a metre up, no braking", 0.5f, 1.0f, false},
    };
    // Start and goal lie on opposite sides of the block, half a metre either side of its middle
    // line, so the straight way is barred.
    const Vec3 goal(10, 0, -0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts 0.3 m too high; the height check in the loop shows that the agent is put on the
        // ground, with its pivot at base_offset.
        NavMeshAgent* agent = agent_at(Vec3(-10, c.base_offset + 0.3f, 0.5f));
        agent->stopping_distance = c.stopping_distance;
        agent->base_offset = c.base_offset;
        agent->auto_braking = c.auto_braking;
        ASSERT_TRUE(agent->set_destination(goal));
        EXPECT_FALSE(agent->path_pending());
        EXPECT_EQ(agent->path_status(), NavMeshPathStatus::Complete);
        EXPECT_GT(agent->path().corners.size(), 2u) << "the path bends around the block";

        Transform* t = agent->transform();
        float top_speed = 0.0f;
        Vec3 last = t->position();
        bool arrived = false;
        // Stepping by hand instead of calling arrive lets each frame's move be checked against the
        // block. The limit of 1200 frames ends the loop if the agent gets stuck.
        for (int frame = 0; frame < 20 * 60 && !arrived; ++frame) {
            sim.step();
            const Vec3 now = t->position();
            EXPECT_FALSE(nav_test::crosses_square(last, now, kBlockHalf)) << "frame " << frame;
            EXPECT_NEAR(now.y, c.base_offset, 0.05f) << "frame " << frame;
            top_speed = std::max(top_speed, magnitude(agent->velocity()));
            last = now;
            arrived = agent->remaining_distance() <= c.stopping_distance + 0.01f &&
                      magnitude(agent->velocity()) < 1e-3f;
        }
        ASSERT_TRUE(arrived);
        EXPECT_LE(top_speed, agent->speed + 1e-3f);
        EXPECT_GT(top_speed, agent->speed * 0.95f) << "it got up to speed on the way";
        const float off = flat_distance(t->position(), goal);
        EXPECT_LE(off, c.stopping_distance + 0.05f);
        // Without braking the agent may roll on past its stopping distance, so only the braked
        // cases have a lower bound.
        if (c.auto_braking) {
            EXPECT_GE(off, c.stopping_distance - 0.05f) << "braked to stop at the distance";
        }
        EXPECT_GT(t->forward().x, 0.9f) << "it faces the way it went";

        sim.frames(30);
        EXPECT_LT(distance(t->position(), last), 1e-4f) << "it stays where it stopped";
        EXPECT_EQ(magnitude(agent->velocity()), 0.0f);
        // Removed at once, so that the next case has the yard to itself.
        engine::destroy_immediate(agent->game_object());
    }
}

TEST_F(AgentTest, RefusesADestinationWhenNotPlacedOnTheMesh) {
    struct Case {
        const char* name;
        Vec3 position;
        bool enabled;
        bool active;
    };
    // The first three positions have no mesh close enough. The last two are on good ground, so
    // there only the disabled agent or inactive object causes the refusal.
    const Case cases[] = {
        {"beside the ground", Vec3(30, 0, 0), true, true},
        {"high above the ground", Vec3(5, 6, 5), true, true},
        {"inside the block", Vec3(0, 0, 0), true, true},
        {"agent disabled", Vec3(-10, 0, 0), false, true},
        {"object inactive", Vec3(-10, 0, 0), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count below has to be exactly one for this case, so messages from earlier cases are
        // dropped.
        log::clear_captured();
        NavMeshAgent* agent = agent_at(c.position);
        agent->set_enabled(c.enabled);
        agent->game_object()->set_active(c.active);
        EXPECT_FALSE(agent->is_on_nav_mesh());
        EXPECT_FALSE(agent->set_destination(Vec3(10, 0, 0)));
        EXPECT_EQ(sim.log_count(kRefusal), 1);
        EXPECT_FALSE(agent->has_path());
        sim.frames(10);
        EXPECT_EQ(agent->transform()->position(), c.position) << "an agent off the mesh stays put";
        engine::destroy_immediate(agent->game_object());
    }
}

TEST_F(AgentTest, StopsAndResumesAlongTheSamePath) {
    NavMeshAgent* agent = agent_at(Vec3(-15, 0, 10));
    ASSERT_TRUE(agent->set_destination(Vec3(15, 0, 10)));
    // Long enough to reach full speed, which the next line makes sure of; braking from a lower
    // speed would prove less.
    sim.run_for(1.5);
    ASSERT_NEAR(magnitude(agent->velocity()), agent->speed, 1e-3f);

    agent->set_is_stopped(true);
    // It brakes at its acceleration rather than stopping dead.
    sim.step();
    EXPECT_GT(magnitude(agent->velocity()), 0.0f);
    // Braking from speed v at acceleration a takes v / a seconds; the extra 0.1 covers the
    // rounding to whole frames.
    sim.run_for(agent->speed / agent->acceleration + 0.1);
    EXPECT_EQ(magnitude(agent->velocity()), 0.0f);
    const Vec3 held = agent->transform()->position();
    sim.run_for(2.0);
    EXPECT_EQ(agent->transform()->position(), held);
    // A stopped agent keeps its path, so it can resume without a new set_destination.
    EXPECT_TRUE(agent->has_path());
    EXPECT_TRUE(agent->is_stopped());

    agent->set_is_stopped(false);
    ASSERT_TRUE(arrive(*agent));
    EXPECT_LT(flat_distance(agent->transform()->position(), Vec3(15, 0, 10)), 0.05f);
}

TEST_F(AgentTest, TimeScaleZeroHoldsTheAgent) {
    NavMeshAgent* agent = agent_at(Vec3(-15, 0, 10));
    ASSERT_TRUE(agent->set_destination(Vec3(15, 0, 10)));
    sim.run_for(0.5);
    time::set_time_scale(0.0f);
    const Vec3 held = agent->transform()->position();
    // run_for counts unscaled seconds, so it returns even though game time stands still.
    sim.run_for(1.0);
    EXPECT_EQ(agent->transform()->position(), held);
    // The scale has to be back at 1 before arrive, or the agent would stay put until the time ran
    // out.
    time::set_time_scale(1.0f);
    EXPECT_TRUE(arrive(*agent));
}

TEST_F(AgentTest, WarpMovesTheAgentAndDropsItsPath) {
    NavMeshAgent* agent = agent_at(Vec3(-15, 0, 10));
    ASSERT_TRUE(agent->set_destination(Vec3(15, 0, 10)));
    sim.run_for(1.0);

    ASSERT_TRUE(agent->warp(Vec3(5, 0.5f, -12)));
    EXPECT_LT(distance(agent->transform()->position(), Vec3(5, 0, -12)), 0.05f) << "onto the ground";
    EXPECT_FALSE(agent->has_path());
    EXPECT_EQ(agent->remaining_distance(), 0.0f);
    // A path that survived the warp would show here, by pulling the agent back towards the old
    // destination.
    sim.run_for(1.0);
    EXPECT_LT(distance(agent->transform()->position(), Vec3(5, 0, -12)), 0.05f) << "and stays there";

    // The island is mesh too, just not reachable from the yard: a warp gets there, a walk does not.
    ASSERT_TRUE(agent->warp(Vec3(nav_test::kIslandX, 0, 0)));
    EXPECT_TRUE(agent->is_on_nav_mesh());

    const Vec3 before = agent->transform()->position();
    // Beyond the ground, inside the block and 8 m up: a warp that fails must leave the agent
    // exactly where it was.
    for (const Vec3& nowhere : {Vec3(60, 0, 0), Vec3(0, 0, 0), Vec3(5, 8, 5)}) {
        EXPECT_FALSE(agent->warp(nowhere)) << nowhere.x << ", " << nowhere.y << ", " << nowhere.z;
        EXPECT_EQ(agent->transform()->position(), before);
    }
}

TEST_F(AgentTest, ANewDestinationChangesTheWay) {
    NavMeshAgent* agent = agent_at(Vec3(-15, 0, -15));
    ASSERT_TRUE(agent->set_destination(Vec3(15, 0, -15)));
    sim.run_for(2.0);
    // Given in mid-walk and without a stop, the new destination replaces the old path.
    ASSERT_TRUE(agent->set_destination(Vec3(-15, 0, 15)));
    EXPECT_EQ(agent->destination(), Vec3(-15, 0, 15));
    ASSERT_TRUE(arrive(*agent));
    EXPECT_LT(flat_distance(agent->transform()->position(), Vec3(-15, 0, 15)), 0.05f);
}

TEST_F(AgentTest, ChasesADestinationSetEveryFrame) {
    // A chase: the destination creeps a little every frame, as a walking target's position does.
    NavMeshAgent* agent = agent_at(Vec3(-15, 0, 0));
    agent->stopping_distance = 1.0f;
    Vec3 target(-5, 0, 12);
    for (int frame = 0; frame < 8 * 60; ++frame) {
        // In 480 frames the target covers 480 x 0.02 = 9.6 m, from x = -5 to 4.6.
        target.x = std::min(target.x + 0.02f, 15.0f);
        ASSERT_TRUE(agent->set_destination(target)) << "frame " << frame;
        sim.step();
    }
    // The extra 0.3 m allows for the agent trailing a target that is still moving.
    EXPECT_LT(flat_distance(agent->transform()->position(), target), agent->stopping_distance + 0.3f);
}

TEST_F(AgentTest, ADestinationMovedAMetreAtATimeKeepsAPathThatNeverCutsThroughTheBlock) {
    // The target circles the block in steps too long to keep the path as it is, so the path's end
    // is bent or extended, or the way planned again when the block hides the new point.
    NavMeshAgent* agent = agent_at(Vec3(-15, 0, 0));
    agent->speed = 2.0f;
    const float radius = 6.0f;
    Vec3 target(radius, 0, 0);
    for (int frame = 0; frame < 12 * 60; ++frame) {
        // The integer division holds the angle for ten frames, then adds 0.2 rad, which at a
        // radius of 6 is 1.2 m. After 720 frames the angle is 14.2 rad, a little over two rounds.
        const float angle = static_cast<float>(frame / 10) * 0.2f;  // 1.2 m every tenth frame
        target = Vec3(radius * std::cos(angle), 0, radius * std::sin(angle));
        ASSERT_TRUE(agent->set_destination(target)) << "frame " << frame;
        // Checked before the step, so each path is seen as set_destination left it.
        const NavMeshPath path = agent->path();
        for (std::size_t i = 1; i < path.corners.size(); ++i)
            ASSERT_FALSE(nav_test::crosses_square(path.corners[i - 1], path.corners[i], kBlockHalf))
                << "frame " << frame << " corner " << i;
        EXPECT_LT(flat_distance(path.corners.back(), target), 0.3f) << "frame " << frame;
        sim.step();
    }
    // It has been following: off its start and never into the block.
    const Vec3 at = agent->transform()->position();
    EXPECT_GT(flat_distance(at, Vec3(-15, 0, 0)), 10.0f);
    // The block is a square around the origin, so a point is outside it when the larger of |x| and
    // |z| exceeds the half width.
    EXPECT_GT(std::max(std::abs(at.x), std::abs(at.z)), kBlockHalf);
}

TEST_F(AgentTest, ADestinationOffTheMeshLeadsToItsNearestPoint) {
    NavMeshAgent* agent = agent_at(Vec3(-10, 0, 0));
    // Three metres up (a target in mid-jump) and beside the ground's edge.
    ASSERT_TRUE(agent->set_destination(Vec3(-10, 3, 10)));
    ASSERT_TRUE(arrive(*agent));
    EXPECT_LT(flat_distance(agent->transform()->position(), Vec3(-10, 0, 10)), 0.05f);
    ASSERT_TRUE(agent->set_destination(Vec3(-23, 0, 10)));
    ASSERT_TRUE(arrive(*agent));
    const float x = agent->transform()->position().x;
    // The ground ends at x = -20 and the mesh stops about an agent's radius of 0.5 short of it.
    // Positions from -19.6 to -19 are accepted.
    EXPECT_TRUE(x > -20.0f + 0.5f - 0.1f && x < -20.0f + 1.0f) << x << ": at the edge, the radius in";
    // The island is on the mesh but out of reach: the agent goes as near as it can.
    ASSERT_TRUE(agent->set_destination(Vec3(nav_test::kIslandX, 0, 0)));
    EXPECT_EQ(agent->path_status(), NavMeshPathStatus::Partial);
    // On a partial path the remaining distance runs to the path's end and not to the island, so
    // the agent still arrives.
    ASSERT_TRUE(arrive(*agent, 30.0));
    EXPECT_GT(agent->transform()->position().x, 19.0f);
    // Nothing anywhere near.
    EXPECT_FALSE(agent->set_destination(Vec3(70, 0, 0)));
    // A destination that fails also drops the path the agent had before.
    EXPECT_FALSE(agent->has_path());
    EXPECT_FALSE(sim.logged(kRefusal)) << "the agent itself is fine";
}

TEST_F(AgentTest, FollowsItsTransformWhenSomethingElseMovesIt) {
    NavMeshAgent* agent = agent_at(Vec3(-15, 0, -15));
    ASSERT_TRUE(agent->set_destination(Vec3(15, 0, -15)));
    sim.run_for(1.0);
    // A reset puts the object elsewhere: the agent carries on from there to the same destination.
    agent->transform()->set_position(Vec3(-15, 0, 15));
    // One step is enough to show that the agent accepts the new place; if it kept its own position
    // it would pull the object back.
    sim.step();
    EXPECT_LT(flat_distance(agent->transform()->position(), Vec3(-15, 0, 15)), 0.2f);
    ASSERT_TRUE(arrive(*agent));
    EXPECT_LT(flat_distance(agent->transform()->position(), Vec3(15, 0, -15)), 0.05f);

    agent->transform()->set_position(Vec3(40, 0, 0));
    // No step is run in between, so the answer has to follow the transform straight away.
    EXPECT_FALSE(agent->is_on_nav_mesh());
    agent->transform()->set_position(Vec3(0, 0, 10));
    EXPECT_TRUE(agent->is_on_nav_mesh());
}

TEST_F(AgentTest, DisablingDropsThePath) {
    NavMeshAgent* agent = agent_at(Vec3(-15, 0, -15));
    ASSERT_TRUE(agent->set_destination(Vec3(15, 0, -15)));
    sim.run_for(0.5);
    agent->set_enabled(false);
    const Vec3 held = agent->transform()->position();
    sim.run_for(1.0);
    EXPECT_EQ(agent->transform()->position(), held);
    // Enabling again does not bring the path back, so the agent stays put until it gets a new
    // destination.
    agent->set_enabled(true);
    EXPECT_FALSE(agent->has_path());
    sim.run_for(1.0);
    EXPECT_EQ(agent->transform()->position(), held);
    // Switching off and on must leave the agent registered once, neither lost nor doubled.
    EXPECT_EQ(NavigationWorld::current().agent_count(), 1u);
}

TEST_F(AgentTest, CopiesTakeTheSettingsOnly) {
    NavMeshAgent* agent = agent_at(Vec3(-15, 0, -15));
    agent->speed = 7.0f;
    agent->stopping_distance = 1.5f;
    ASSERT_TRUE(agent->set_destination(Vec3(15, 0, -15)));
    // Copied during a walk, so that there is a path which could wrongly be carried over. The twin
    // has to find its own place on the mesh from the position given here.
    GameObject* copy = engine::instantiate(agent->game_object(), Vec3(-15, 0, 15), identity_rotation());
    auto* twin = copy->get_component<NavMeshAgent>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->speed, 7.0f);
    EXPECT_EQ(twin->stopping_distance, 1.5f);
    EXPECT_FALSE(twin->has_path());
    EXPECT_TRUE(twin->is_on_nav_mesh());
}

}  // namespace
}  // namespace engine
