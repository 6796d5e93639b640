/*
 * Checks how play and stop requests travel through a hierarchy of particle systems, without
 * stepping any particles. Group supplies a small tree with automatic play turned off, so play
 * counts start from zero and change only through the calls a test makes. Requests go downwards
 * from the system they are made on, skip inactive objects and can be limited to that one system.
 * The last test builds its own template, because it is about the automatic play at creation.
 */
#include <gtest/gtest.h>

#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestEngine.h"

using platform::ParticleSystem;
using platform::SceneObject;
using platform::Template;
using platform::World;
using testing_support::TestEngine;

namespace {

// An effect group loaded as a scene: root, child, grandchild, and a second child that is
// switched off.
struct Group {
    // The callback captures this and runs inside LoadFixture, so the pointers are set once the
    // constructor returns.
    explicit Group(TestEngine& t) {
        t.LoadFixture([this](World& w) { Build(w); });
    }
    void Build(World& w) {
        root = &Add(w.CreateObject("root"));
        child = &Add(w.CreateObject("child", &root->Object()));
        grandchild = &Add(w.CreateObject("grandchild", &child->Object()));
        off = &Add(w.CreateObject("off", &root->Object()));
        off->Object().SetActive(false);
    }
    static ParticleSystem& Add(SceneObject& o) {
        ParticleSystem& p = o.AddComponent<ParticleSystem>();
        // Set while the scene is still being built, before the creation step reads it; otherwise
        // the play counts below would be off by one.
        p.playOnCreate = false;
        return p;
    }

    ParticleSystem* root = nullptr;
    ParticleSystem* child = nullptr;
    ParticleSystem* grandchild = nullptr;
    ParticleSystem* off = nullptr;
};

}  // namespace

TEST(RenderParticleSystem, PlayAndStopReachActiveDescendants) {
    TestEngine t;
    Group g(t);
    g.root->Play();
    EXPECT_TRUE(g.root->IsPlaying());
    EXPECT_TRUE(g.child->IsPlaying());
    EXPECT_TRUE(g.grandchild->IsPlaying());
    EXPECT_FALSE(g.off->IsPlaying());
    EXPECT_EQ(g.grandchild->PlayCount(), 1u);
    // Goes down from child but not up: grandchild reaches 2 while root stays at 1.
    g.child->Play();
    EXPECT_EQ(g.root->PlayCount(), 1u);
    EXPECT_EQ(g.grandchild->PlayCount(), 2u);

    g.child->Stop();
    EXPECT_TRUE(g.root->IsPlaying());
    EXPECT_FALSE(g.child->IsPlaying());
    EXPECT_FALSE(g.grandchild->IsPlaying());
    g.root->Stop();
    EXPECT_FALSE(g.root->IsPlaying());
}

TEST(RenderParticleSystem, WithoutChildrenOnlyTheSystemItself) {
    TestEngine t;
    Group g(t);
    g.root->Play(false);
    EXPECT_TRUE(g.root->IsPlaying());
    EXPECT_FALSE(g.child->IsPlaying());
    g.child->Play();
    // The child was started on its own above, and a stop without children must leave it running.
    g.root->Stop(false);
    EXPECT_FALSE(g.root->IsPlaying());
    EXPECT_TRUE(g.child->IsPlaying());
}

TEST(RenderParticleSystem, PlayWithChildrenOnAnInactiveObjectDoesNothing) {
    TestEngine t;
    Group g(t);
    g.root->Object().SetActive(false);
    g.root->Play();
    EXPECT_FALSE(g.root->IsPlaying());
    // The child's own switch is still on; it stays silent because the request was made on an
    // inactive root.
    EXPECT_FALSE(g.child->IsPlaying());
}

TEST(RenderParticleSystem, PlayOnCreatePlaysEachSystemOnceWhenFirstActive) {
    TestEngine t;
    ParticleSystem* root = nullptr;
    ParticleSystem* child = nullptr;
    ParticleSystem* hidden = nullptr;
    ParticleSystem* quiet = nullptr;
    // The pointers are captured by reference and filled in when the template is instantiated, so
    // they are null until then.
    const Template burst{"burst", [&](SceneObject& o) {
                             root = &o.AddComponent<ParticleSystem>();
                             World& w = o.GetWorld();
                             child = &w.CreateObject("child", &o).AddComponent<ParticleSystem>();
                             SceneObject& h = w.CreateObject("hidden", &o);
                             hidden = &h.AddComponent<ParticleSystem>();
                             // Switched off inside the builder, before its creation step, which
                             // puts off its automatic play until it is first activated.
                             h.SetActive(false);
                             quiet = &w.CreateObject("quiet", &o).AddComponent<ParticleSystem>();
                             quiet->playOnCreate = false;
                         }};
    t.World().Instantiate(burst);
    EXPECT_EQ(root->PlayCount(), 1u);
    // Each system answers for itself at creation. If the root's automatic play also reached its
    // children, child would be at 2 and quiet would be playing.
    EXPECT_EQ(child->PlayCount(), 1u);
    EXPECT_EQ(hidden->PlayCount(), 0u);
    EXPECT_FALSE(quiet->IsPlaying());
    hidden->Object().SetActive(true);
    EXPECT_EQ(hidden->PlayCount(), 1u);
}
