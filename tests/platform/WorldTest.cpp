/*
 * Pins down the order in which a world creates, enables, starts, ticks and destroys components,
 * and when handles, scene loads and activity changes take effect. Small components write the steps
 * they receive into a shared log, which the tests read back. LoadFixture builds objects the way a
 * scene does and has already run one frame when it returns, so logs and tick counts include that
 * frame. Components added later to active objects through the world are created and enabled at
 * once, but wait for the next Frames call to start and tick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/World.h"
#include "support/TestEngine.h"

using platform::ObjectHandle;
using platform::SceneObject;
using platform::Template;
using platform::Vec3;
using platform::World;
using testing_support::TestEngine;

namespace {

// Writes every lifecycle step it receives into a shared log as "name:step".
class LogComponent : public platform::Component {
public:
    LogComponent(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}

    // Counted apart from the log, so a test can ask how often one component ticked without
    // searching the shared sequence.
    int ticks = 0;

protected:
    void OnCreate() override { Log("create"); }
    void OnEnabled() override { Log("enable"); }
    void OnDisabled() override { Log("disable"); }
    void OnFirstFrame() override { Log("first"); }
    void OnTick() override {
        ++ticks;
        Log("tick");
    }
    void OnDestroy() override { Log("destroy"); }

private:
    void Log(const char* step) { log_.push_back(name_ + ":" + step); }

    // Held by reference, so the vector must outlive the component, its destroy step included.
    std::vector<std::string>& log_;
    std::string name_;
};

// Spawns a logging object from its tick, once.
class Spawner : public platform::Component {
public:
    explicit Spawner(std::vector<std::string>& log) : log_(log) {}
    // Tests false until the spawn, which makes it both the guard against a second spawn and the
    // result the test reads.
    ObjectHandle spawned;

protected:
    void OnTick() override {
        if (!spawned) {
            // Creating an object here changes the world while its tick walk is under way, which is
            // the situation the test needs.
            SceneObject& o = Object().GetWorld().CreateObject("spawned");
            o.AddComponent<LogComponent>(log_, "spawned");
            spawned = o.Handle();
        }
    }

private:
    std::vector<std::string>& log_;
};

// Ticks declared every way a component may declare them, and a component with none.
class PublicTick : public platform::Component {
public:
    explicit PublicTick(std::vector<std::string>& log) : log_(log) {}
    void OnTick() override { log_.push_back("public"); }

private:
    std::vector<std::string>& log_;
};
class PrivateTick : public platform::Component {
public:
    explicit PrivateTick(std::vector<std::string>& log) : log_(log) {}

private:
    void OnTick() override { log_.push_back("private"); }
    std::vector<std::string>& log_;
};
// Declares no tick itself, so it ticks only if the world also finds one declared in a base class.
class InheritedTick : public LogComponent {
public:
    using LogComponent::LogComponent;
};
class NoTick : public platform::Component {
protected:
    // Shows that being passed over by the tick walk does not cost a component its first-frame
    // step.
    void OnFirstFrame() override { started = true; }

public:
    bool started = false;
};

}  // namespace

// Only components whose class declares no tick are passed over by the tick walk: one declared
// public, protected or private, or in a base class, still ticks, in order.
TEST(World, TicksEveryComponentWithATickOfItsOwn) {
    std::vector<std::string> log;
    TestEngine t;
    NoTick* quiet = nullptr;
    t.LoadFixture([&](World& w) {
        SceneObject& mixed = w.CreateObject("mixed");
        // The component without a tick comes first, so passing over it must not drop or reorder
        // the two behind it.
        mixed.AddComponent<NoTick>();
        mixed.AddComponent<PublicTick>(log);
        mixed.AddComponent<PrivateTick>(log);
        w.CreateObject("inherited").AddComponent<InheritedTick>(log, "inherited");
        quiet = &w.CreateObject("quiet").AddComponent<NoTick>();
    });
    // Drops the steps logged while the fixture loaded, leaving exactly the two frames that follow.
    log.clear();
    t.Frames(2);
    const std::vector<std::string> expected = {"public", "private", "inherited:tick",
                                               "public", "private", "inherited:tick"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(quiet->started);
}

TEST(World, SceneLoadRunsCreationForAllThenEnableThenFirstFrameThenTicks) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    TestEngine t;
    t.LoadFixture([&log](World& w) {
        w.CreateObject("a").AddComponent<LogComponent>(log, "a");
        w.CreateObject("b").AddComponent<LogComponent>(log, "b");
    });
    // Each step finishes for both objects before the next step begins, so a component can rely on
    // the others having been created by the time it is enabled. Running "a" through all its steps
    // before "b" would fail here.
    const std::vector<std::string> expected = {"a:create", "b:create", "a:enable", "b:enable",
                                               "a:first",  "b:first",  "a:tick",   "b:tick"};
    EXPECT_EQ(log, expected);
}

TEST(World, SceneLoadTakesEffectAtTheNextFrameAndKeepsOnlyKeptObjects) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    TestEngine t;
    t.Engine().RegisterScene("One", [&log](World& w) {
        w.CreateObject("plain").AddComponent<LogComponent>(log, "plain");
        SceneObject& kept = w.CreateObject("kept");
        // Only the parent is marked; its child is expected to survive the load along with it.
        kept.KeepAcrossLoads();
        w.CreateObject("keptChild", &kept);
    });
    t.Engine().RegisterScene("Two", [](World& w) { w.CreateObject("fresh"); });
    ASSERT_TRUE(t.Engine().LoadScene("One"));
    // An unknown name is refused and leaves the pending load of "One" in place, since the next
    // frame still builds that scene.
    EXPECT_FALSE(t.Engine().LoadScene("Missing"));
    EXPECT_EQ(t.World().ObjectCount(), 0u);
    t.Frames(1);
    // A handle is kept rather than a reference because it can still be asked about the object
    // after the load has destroyed it.
    const ObjectHandle plain = t.World().FindByName("plain")->Handle();
    // Scenes can also be picked by registration index, counted from zero: "One" is 0 and "Two" is
    // 1.
    ASSERT_TRUE(t.Engine().LoadScene(1));
    EXPECT_TRUE(plain) << "the load waits for the next frame";
    t.Frames(1);
    EXPECT_FALSE(plain);
    EXPECT_EQ(t.Engine().ActiveSceneName(), "Two");
    EXPECT_NE(t.World().FindByName("kept"), nullptr);
    EXPECT_NE(t.World().FindByName("keptChild"), nullptr);
    EXPECT_NE(t.World().FindByName("fresh"), nullptr);
    // The three are "kept", "keptChild" and "fresh"; "plain" went with the old scene.
    EXPECT_EQ(t.World().ObjectCount(), 3u);
    EXPECT_EQ(log.back(), "plain:destroy");
}

TEST(World, DestroyedObjectHandleTestsFalseAndChildrenGoWithIt) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    TestEngine t;
    t.LoadFixture([](World&) {});
    SceneObject& parent = t.World().CreateObject("parent");
    SceneObject& child = t.World().CreateObject("child", &parent);
    LogComponent& childLog = child.AddComponent<LogComponent>(log, "child");
    const ObjectHandle parentHandle = parent.Handle();
    const ObjectHandle childHandle = child.Handle();
    // A reference to a component must turn false too, not just the handles of the objects.
    const platform::Ref<LogComponent> childRef(&childLog);

    // Only the parent is destroyed by name; the child's handle and component reference must turn
    // false through the hierarchy alone.
    t.World().Destroy(parent);
    EXPECT_TRUE(parentHandle) << "a deferred destroy waits for the end of the frame";
    t.Frames(1);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(t.World().ObjectCount(), 0u);

    // A new object may reuse the slot; the old handle must still test false.
    SceneObject& reuse = t.World().CreateObject("reuse");
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_TRUE(reuse.Handle());
}

TEST(World, DestroyNowIsImmediateAndSafeFromInsideOwnTick) {
    class SelfDestroyer : public platform::Component {
    protected:
        void OnTick() override { Object().GetWorld().DestroyNow(Object()); }
    };
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    TestEngine t;
    t.LoadFixture([&log](World& w) {
        SceneObject& o = w.CreateObject("self");
        // Added before the logging component, so the object is already gone when the walk would
        // reach "after".
        o.AddComponent<SelfDestroyer>();
        o.AddComponent<LogComponent>(log, "after");
    });
    // No Frames call is needed, because the frame run by LoadFixture has already ticked the
    // destroyer.
    EXPECT_EQ(t.World().FindByName("self"), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "after:tick"), 0)
        << "no component of a destroyed object runs again";
}

TEST(World, DelayedDestroyFallsDueAfterExactlyItsSeconds) {
    TestEngine t;
    t.LoadFixture([](World&) {});
    SceneObject& o = t.World().CreateObject("delayed");
    const ObjectHandle h = o.Handle();
    t.World().Destroy(o, 1.0f);
    // The test frame lasts a sixtieth of a second, so 1.0 second falls due on frame 60: after 59
    // frames the object must still be there, and one more removes it.
    t.Frames(59);
    EXPECT_TRUE(h);
    t.Frames(1);
    EXPECT_FALSE(h);
}

TEST(World, ObjectsCreatedDuringTicksAreTickedFromTheNextFrame) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    TestEngine t;
    Spawner* spawner = nullptr;
    t.LoadFixture(
        [&](World& w) { spawner = &w.CreateObject("spawner").AddComponent<Spawner>(log); });
    ASSERT_TRUE(spawner->spawned);
    // The spawner ticks in the fixture's frame. Its new object is created and enabled on the spot,
    // but its first-frame step and tick are held back to the next frame.
    const std::vector<std::string> sameFrame = {"spawned:create", "spawned:enable"};
    EXPECT_EQ(log, sameFrame);
    t.Frames(1);
    EXPECT_EQ(log.back(), "spawned:tick");
}

TEST(World, DeactivationDisablesSubtreeAndReactivationEnablesWithoutRecreating) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    TestEngine t;
    t.LoadFixture([](World&) {});
    SceneObject& parent = t.World().CreateObject("parent");
    SceneObject& child = t.World().CreateObject("child", &parent);
    LogComponent& c = child.AddComponent<LogComponent>(log, "c");
    // Comes after the component was created and enabled but before any frame, so it is switched
    // off while its first-frame step is still owed.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    t.Frames(2);
    EXPECT_EQ(c.ticks, 0);
    parent.SetActive(true);
    t.Frames(1);
    // The second enable has no create before it, and the first-frame step appears only once the
    // parent is active again. The two inactive frames leave nothing in the log.
    const std::vector<std::string> expected = {"c:create", "c:enable", "c:disable",
                                               "c:enable", "c:first",  "c:tick"};
    EXPECT_EQ(log, expected);
}

TEST(World, InactiveTemplateChildIsCreatedOnlyWhenFirstActivated) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    TestEngine t;
    t.LoadFixture([](World&) {});
    const Template recipe{"root", [&log](SceneObject& root) {
                              root.GetTransform().SetLocalPosition({0, 2, 0});
                              SceneObject& hidden = root.GetWorld().CreateObject("hidden", &root);
                              hidden.AddComponent<LogComponent>(log, "hidden");
                              // Switched off while the template is still being built. Instantiate
                              // must therefore finish the build before it runs any creation step,
                              // or "hidden:create" would already be in the log.
                              hidden.SetActive(false);
                          }};
    SceneObject& parent = t.World().CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    SceneObject& made = t.World().Instantiate(recipe, &parent);
    // The parent stands at (10, 0, 0) and the template sets a local (0, 2, 0), which add up to
    // (10, 2, 0).
    EXPECT_EQ(made.GetTransform().Position(), Vec3(10, 2, 0))
        << "the template's local placement holds under the new parent";
    EXPECT_TRUE(log.empty());
    // The first activation runs the postponed creation and then the enable, both inside this call;
    // no frame passes before the log is compared.
    made.GetTransform().Child(0).Object().SetActive(true);
    const std::vector<std::string> expected = {"hidden:create", "hidden:enable"};
    EXPECT_EQ(log, expected);
}

TEST(World, ComponentLookupInChildrenFollowsHierarchyOrderAndSkipsInactive) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    TestEngine t;
    t.LoadFixture([](World&) {});
    World& w = t.World();
    SceneObject& root = w.CreateObject("root");
    SceneObject& first = w.CreateObject("first", &root);
    SceneObject& firstChild = w.CreateObject("firstChild", &first);
    SceneObject& off = w.CreateObject("off", &root);
    SceneObject& last = w.CreateObject("last", &root);
    // Components are added in an order unlike the hierarchy's, so a search that returned them in
    // the order they were added would fail.
    for (SceneObject* o : {&last, &firstChild, &off, &first, &root}) {
        o->AddComponent<LogComponent>(log, o->Name());
    }
    off.SetActive(false);
    std::vector<LogComponent*> found;
    root.GetComponentsInChildren(found);
    std::vector<std::string> names;
    for (LogComponent* c : found) {
        names.push_back(c->Object().Name());
    }
    // Parents come before their children, and a whole branch is finished before the next sibling:
    // "firstChild" precedes "last". The inactive "off" is left out.
    const std::vector<std::string> expected = {"root", "first", "firstChild", "last"};
    EXPECT_EQ(names, expected);
    found.clear();
    // With true as the second argument inactive objects are included, so "off" makes the fifth.
    root.GetComponentsInChildren(found, true);
    EXPECT_EQ(found.size(), 5u);
    // The root's component was added last, yet it is the one found, because the root was the first
    // object created.
    EXPECT_EQ(w.FindInstance<LogComponent>(), root.GetComponent<LogComponent>())
        << "the first live instance in creation order";
}

TEST(World, ComponentDisabledIsNotTicked) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    TestEngine t;
    LogComponent* c = nullptr;
    t.LoadFixture([&](World& w) { c = &w.CreateObject("o").AddComponent<LogComponent>(log, "o"); });
    c->SetEnabled(false);
    t.Frames(3);
    // The single tick comes from the fixture's frame; the three frames run while disabled add
    // none.
    EXPECT_EQ(c->ticks, 1);
    EXPECT_EQ(log.back(), "o:disable");
}

// A component that could not start (disabled, or under an inactive parent) starts in the frame
// after whatever frees it, however many frames went by with nothing to start.
TEST(World, AWaitingComponentStartsTheFrameAfterItIsFreed) {
    struct Case {
        const char* name;
        // The second argument differs between the two calls: hold gets the object about to be
        // switched off, free gets the one that stays active. The lambdas capture nothing, so they
        // convert to plain function pointers.
        void (*hold)(SceneObject& held, SceneObject& off, LogComponent& c);
        void (*free)(SceneObject& held, SceneObject& on, LogComponent& c);
    };
    const Case cases[] = {
        {"enabled", [](SceneObject&, SceneObject&, LogComponent& c) { c.SetEnabled(false); },
         [](SceneObject&, SceneObject&, LogComponent& c) { c.SetEnabled(true); }},
        {"reparented under an active object",
         [](SceneObject& held, SceneObject& off, LogComponent&) {
             held.GetTransform().SetParent(&off.GetTransform(), false);
         },
         [](SceneObject& held, SceneObject& on, LogComponent&) {
             held.GetTransform().SetParent(&on.GetTransform(), false);
         }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;  // outlives the engine, whose teardown still logs
        TestEngine t;
        t.LoadFixture([](World&) {});
        SceneObject& off = t.World().CreateObject("off");
        SceneObject& on = t.World().CreateObject("on");
        SceneObject& held = t.World().CreateObject("held");
        LogComponent& logged = held.AddComponent<LogComponent>(log, "c");
        // The component has already been created and enabled here, so what it still waits for is
        // its first-frame step.
        c.hold(held, off, logged);
        // Holds back the reparented case, where "held" now sits below this object; in the other
        // case the disabled component is what waits.
        off.SetActive(false);
        // Several frames pass with nothing able to start, so a world that stops looking for
        // waiting components must notice when one is freed.
        t.Frames(3);
        EXPECT_EQ(logged.ticks, 0) << c.name;
        c.free(held, on, logged);
        t.Frames(1);
        EXPECT_EQ(log.back(), "c:tick") << c.name;
        // Exactly one first-frame step: waiting must neither lose it nor repeat it.
        EXPECT_EQ(std::count(log.begin(), log.end(), "c:first"), 1) << c.name;
    }
}

// A component that switches off or destroys its own object in its tick ends the object's turn:
// the components after it are not ticked that frame.
TEST(World, ATickThatSwitchesItsObjectOffEndsItsTurn) {
    class Stopper : public platform::Component {
    public:
        explicit Stopper(void (*stop)(SceneObject&)) : stop_(stop) {}

    protected:
        // Runs the case's action in the middle of the object's own turn, with the logging
        // component still to come.
        void OnTick() override { stop_(Object()); }

    private:
        void (*stop_)(SceneObject&);
    };
    struct Case {
        const char* name;
        void (*stop)(SceneObject&);
    };
    // The object can lose its turn through its own switch, its parent's, a new inactive parent or
    // destruction, so checking its own flag alone would not be enough.
    const Case cases[] = {
        {"itself", [](SceneObject& o) { o.SetActive(false); }},
        {"its parent",
         [](SceneObject& o) { o.GetTransform().Parent()->Object().SetActive(false); }},
        {"moved under a switched-off object",
         [](SceneObject& o) {
             // Relies on FindByName also finding inactive objects, since "off" was switched off
             // when the scene was built.
             o.GetTransform().SetParent(&o.GetWorld().FindByName("off")->GetTransform(), false);
         }},
        {"destroyed at once", [](SceneObject& o) { o.GetWorld().DestroyNow(o); }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;  // outlives the engine, whose teardown still logs
        TestEngine t;
        t.LoadFixture([&](World& w) {
            w.CreateObject("off").SetActive(false);
            SceneObject& parent = w.CreateObject("parent");
            SceneObject& o = w.CreateObject("o", &parent);
            // Must be added before the logging component, because components tick in the order
            // they were added.
            o.AddComponent<Stopper>(c.stop);
            o.AddComponent<LogComponent>(log, "after");
        });
        // The stop already happened in the fixture's frame; this extra frame checks that the
        // object stays unticked afterwards.
        t.Frames(1);
        // Read from the log: a destroyed object's components are gone by now.
        EXPECT_EQ(std::count(log.begin(), log.end(), "after:tick"), 0) << c.name;
    }
}

// The answer is asked far more often than the hierarchy changes, so it is kept between
// changes; every kind of change must still reach a deep descendant at once.
TEST(World, ActiveInHierarchyFollowsEveryChangeAboveAnObject) {
    TestEngine t;
    t.LoadFixture([](World&) {});
    World& w = t.World();
    SceneObject& root = w.CreateObject("root");
    SceneObject& middle = w.CreateObject("middle", &root);
    SceneObject& leaf = w.CreateObject("leaf", &middle);
    SceneObject& off = w.CreateObject("off");
    off.SetActive(false);
    struct Step {
        const char* name;
        void (*change)(World&);
        bool leafActive;
    };
    // The steps build on one another, so their order matters. Asking after each one also leaves a
    // kept answer behind, which the next change has to replace.
    const Step steps[] = {
        {"as built", [](World&) {}, true},
        {"grandparent off", [](World& w) { w.FindByName("root")->SetActive(false); }, false},
        {"grandparent on", [](World& w) { w.FindByName("root")->SetActive(true); }, true},
        {"parent moved under an inactive object",
         [](World& w) {
             w.FindByName("middle")->GetTransform().SetParent(&w.FindByName("off")->GetTransform(),
                                                              false);
         },
         false},
        {"that object switched on", [](World& w) { w.FindByName("off")->SetActive(true); }, true},
        {"moved to the top, the old parent off again",
         [](World& w) {
             // Once "middle" is at the top, switching "off" off again must no longer reach it or
             // the leaf.
             w.FindByName("middle")->GetTransform().SetParent(nullptr, false);
             w.FindByName("off")->SetActive(false);
         },
         true},
    };
    for (const Step& step : steps) {
        step.change(w);
        EXPECT_EQ(leaf.ActiveInHierarchy(), step.leafActive) << step.name;
        EXPECT_EQ(middle.ActiveInHierarchy(), step.leafActive) << step.name;
    }
    // Asked during its own teardown, an object is still active; once destroyed it is not.
    class AsksOnDestroy : public platform::Component {
    public:
        bool activeDuringDestroy = false;

    protected:
        // Records the answer while teardown is running, since afterwards the object reports itself
        // inactive.
        void OnDestroy() override { activeDuringDestroy = Object().ActiveInHierarchy(); }
    };
    AsksOnDestroy& asker = leaf.AddComponent<AsksOnDestroy>();
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    // Destroys the leaf's parent, so the leaf's teardown is reached through the hierarchy.
    w.DestroyNow(middle);
    EXPECT_TRUE(asker.activeDuringDestroy);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
}
