/*
 * Runs small scenes through the engine and checks what bodies, contacts, triggers, raycasts and
 * drawn poses do. A scene is built from Box and Place, time advances through Step, Frames or
 * Simulate on a TestEngine, and PhysicsLog components gather the events to be compared afterwards.
 * The engine is local to a test or to one pass of its loop, so cases share no physics state.
 * Expected numbers follow from the geometry and from a fixed step of 0.02 s, so a change of that
 * step or of the default collider sizes shifts them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/Collider.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/TestEngine.h"

using platform::BoxCollider;
using platform::CapsuleCollider;
using platform::Collider;
using platform::Contact;
using platform::CylinderCollider;
using platform::ForceSpace;
using platform::ObjectHandle;
using platform::PhysicsWorld;
using platform::Quat;
using platform::RaycastHit;
using platform::Rigidbody;
using platform::RigidbodyConstraints;
using platform::SceneObject;
using platform::SphereCollider;
using platform::Time;
using platform::Vec3;
using platform::World;
using testing_support::TestEngine;

namespace {

// The kinds differ in the Rigidbody that Place adds: Static gets none, the other two get one with
// the kinematic flag on or off.
enum class Kind { Static, Kinematic, Dynamic };

// Records every physics event its object receives, and can act on a contact.
class PhysicsLog : public platform::Component {
public:
    std::vector<Contact> contacts;
    std::vector<ObjectHandle> triggers;
    // Optional; when empty the log only records. It receives the log itself, so a callback can
    // reach the object through it.
    std::function<void(PhysicsLog&)> onContact;

protected:
    void OnContact(const Contact& contact) override {
        // The record is stored before the callback runs, because the callback may destroy this
        // very object. Keep it last: the method touches no member after the call returns.
        contacts.push_back(contact);
        if (onContact) {
            onContact(*this);
        }
    }
    // Keeps a handle, not the reference, since the list is read long after the event, when the
    // other object may be gone.
    void OnTriggerEnter(SceneObject& other) override { triggers.push_back(other.Handle()); }
};

// Call it after the collider has been added and, where it matters, after the rotation is set. The
// position is set before the Rigidbody exists, so the body starts out in its place rather than
// being moved there.
SceneObject& Place(SceneObject& o, Vec3 position, Kind kind) {
    o.GetTransform().SetPosition(position);
    if (kind != Kind::Static) {
        o.AddComponent<Rigidbody>().SetKinematic(kind == Kind::Kinematic);
    }
    return o;
}

// The size is the full edge length, not half of it: a box of height 1 placed at y = 0 has its top
// face at 0.5, and a unit box resting on it has its centre at 1.0. Many expected heights below are
// worked out this way.
SceneObject& Box(World& w, const char* name, Vec3 position, Vec3 size, Kind kind) {
    SceneObject& o = w.CreateObject(name);
    o.AddComponent<BoxCollider>().SetSize(size);
    return Place(o, position, kind);
}

// Dereferences without a check, so the object must have been placed as Kinematic or Dynamic; a
// Static one has no Rigidbody.
Rigidbody& BodyOf(SceneObject& o) {
    return *o.GetComponent<Rigidbody>();
}
PhysicsWorld& Physics(TestEngine& t) {
    return t.Engine().GetPhysics();
}
Vec3 PositionOf(const SceneObject& o) {
    return o.GetTransform().Position();
}

// Runs exactly one physics step per call.
void Step(TestEngine& t) {
    // The frame lasts as long as the fixed step, with no remainder left over. Tests that count
    // steps, such as the force ones, rely on this; a frame of another length could run none or
    // several.
    t.Engine().Frame(Time::kFixedStep);
}

// The tolerance applies to each axis separately, not to the length of the difference. A NaN in the
// actual value fails too, because no comparison with it holds.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Reaches 20 units, so a ray from y = 9 ends at y = -11, and uses Raycast's default layer mask and
// trigger setting.
bool RayDown(TestEngine& t, Vec3 from, RaycastHit& hit) {
    return Physics(t).Raycast(from, Vec3::Down(), 20.0f, hit);
}

}  // namespace

// --- Contacts -------------------------------------------------------------------------------

TEST(PhysicsContact, DroppedBoxReportsOneContactEnterAtTheTopFaceThenRests) {
    for (Kind ground : {Kind::Kinematic, Kind::Static}) {
        SCOPED_TRACE(ground == Kind::Kinematic ? "kinematic ground" : "static ground");
        TestEngine t;
        SceneObject& base = Box(t.World(), "base", {0, 0, 0}, {4, 1, 4}, ground);
        SceneObject& box = Box(t.World(), "box", {0.3f, 3, -0.2f}, {1, 1, 1}, Kind::Dynamic);
        auto& baseLog = base.AddComponent<PhysicsLog>();
        auto& boxLog = box.AddComponent<PhysicsLog>();

        // Long enough for the fall and for the box to come to rest, so a contact that was reported
        // again while resting would show up as a second entry.
        t.Simulate(4.0f);

        ASSERT_EQ(boxLog.contacts.size(), 1u);
        ASSERT_EQ(baseLog.contacts.size(), 1u);
        const Contact& c = boxLog.contacts[0];
        EXPECT_TRUE(c.other == base.Handle());
        EXPECT_TRUE(baseLog.contacts[0].other == box.Handle());
        // Without a point the loop below would check nothing and still pass.
        ASSERT_GT(c.pointCount, 0);
        for (int i = 0; i < c.pointCount; ++i) {
            EXPECT_NEAR(c.points[i].point.y, 0.5f, 0.05f) << "on the base's top face";
            ExpectNear(c.points[i].normal, Vec3::Up(), 1e-3f, "from the base towards the box");
            // The same contact seen from the other side has its normal turned round. The base's
            // record is read at the box's index, so both sides must list matching points.
            ExpectNear(baseLog.contacts[0].points[i].normal, Vec3::Down(), 1e-3f);
        }
        EXPECT_TRUE(boxLog.triggers.empty());
        // The base's top is at 0.5 and half the box is 0.5, which puts the centre at 1.0; x and z
        // must stay where it was dropped.
        ExpectNear(PositionOf(box), {0.3f, 1.0f, -0.2f}, 0.02f);
        EXPECT_LT(BodyOf(box).Velocity().Length(), 0.01f);
    }
}

TEST(PhysicsContact, PairReportsAgainOnlyAfterComingApart) {
    TestEngine t;
    Box(t.World(), "ground", {0, 0, 0}, {10, 1, 10}, Kind::Static);
    SceneObject& ball = t.World().CreateObject("ball");
    ball.AddComponent<SphereCollider>();
    Place(ball, {0, 2, 0}, Kind::Dynamic);
    auto& log = ball.AddComponent<PhysicsLog>();

    t.Simulate(3.0f);
    EXPECT_EQ(log.contacts.size(), 1u);
    // Lifts the resting ball clear of the ground, which ends the pair. The second landing is then
    // a new contact, while the seconds spent lying there added none.
    ball.GetTransform().SetPosition({0, 3, 0});
    t.Simulate(3.0f);
    EXPECT_EQ(log.contacts.size(), 2u);
}

// A kinematic body pushed by code through a still one: no event, unless the kinematic body
// reports static contacts and the other is static; then both hear of it once and nothing is
// pushed.
TEST(PhysicsContact, StillObjectsRaiseNoEventsUnlessAKinematicBodyReportsStaticContacts) {
    struct Case {
        const char* name;
        Kind wall;
        bool reports;
        std::size_t contacts;
    };
    const Case cases[] = {
        {"static wall", Kind::Static, false, 0},
        {"kinematic wall", Kind::Kinematic, false, 0},
        {"static wall, reported", Kind::Static, true, 1},
        {"kinematic wall, reporting pusher", Kind::Kinematic, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        SceneObject& wall = Box(t.World(), "wall", {0, 0, 0}, {2, 2, 2}, c.wall);
        SceneObject& pusher = Box(t.World(), "pusher", {-3, 0, 0}, {1, 1, 1}, Kind::Kinematic);
        BodyOf(pusher).SetReportsStaticContacts(c.reports);
        auto& wallLog = wall.AddComponent<PhysicsLog>();
        auto& pusherLog = pusher.AddComponent<PhysicsLog>();
        for (int i = 0; i < 60; ++i) {
            // Sixty moves of 0.05 take the pusher from x = -3 to 0. Its front face reaches the
            // wall's face at -1 when its centre is at -1.5, about halfway, so the rest of the run
            // is spent overlapping and still may not add a second report.
            pusher.GetTransform().Translate({0.05f, 0, 0});
            t.Frames(1);
        }
        EXPECT_EQ(wallLog.contacts.size(), c.contacts);
        // Stops here on a wrong count, since the first entry is read below.
        ASSERT_EQ(pusherLog.contacts.size(), c.contacts);
        if (c.contacts > 0) {
            EXPECT_TRUE(pusherLog.contacts[0].other == wall.Handle());
            EXPECT_GT(pusherLog.contacts[0].pointCount, 0);
        }
        EXPECT_TRUE(wallLog.triggers.empty());
        ExpectNear(PositionOf(wall), Vec3::Zero(), 1e-6f, "nothing is pushed");
    }
}

TEST(PhysicsContact, MovedKinematicBodyPushesASleepingBody) {
    TestEngine t;
    Box(t.World(), "ground", {0, 0, 0}, {20, 1, 20}, Kind::Static);
    SceneObject& box = Box(t.World(), "box", {0, 1, 0}, {1, 1, 1}, Kind::Dynamic);
    // Set at 1.1 so its underside at 0.6 clears the ground's top at 0.5 and it meets only the box.
    SceneObject& pusher = Box(t.World(), "pusher", {-3, 1.1f, 0}, {1, 1, 1}, Kind::Kinematic);
    // Gives the box time to fall asleep, so the push has to wake it as well as move it.
    t.Simulate(4.0f);
    const float restX = PositionOf(box).x;
    // The pusher travels 120 * 0.04 = 4.8 units, from -3 to 1.8, with its front face ending at
    // 2.3. A box that is pushed must end with its centre near 2.8, far beyond the one unit asked
    // for.
    for (int i = 0; i < 120; ++i) {
        pusher.GetTransform().Translate({0.04f, 0, 0});
        t.Frames(1);
    }
    EXPECT_GT(PositionOf(box).x, restX + 1.0f);
}

// --- Triggers -------------------------------------------------------------------------------

TEST(PhysicsTrigger, FiresOncePerEntryForBothSidesAndNeverAsAContact) {
    for (Kind mover : {Kind::Kinematic, Kind::Dynamic}) {
        SCOPED_TRACE(mover == Kind::Kinematic ? "kinematic mover" : "dynamic mover");
        TestEngine t;
        SceneObject& zone = Box(t.World(), "zone", {0, 0, 0}, {2, 2, 2}, Kind::Static);
        zone.GetComponent<Collider>()->SetTrigger(true);
        SceneObject& slice = Box(t.World(), "slice", {-5, 0, 0}, {0.5f, 0.5f, 0.5f}, mover);
        // Without this the dynamic mover would drop out of the zone between the moves.
        BodyOf(slice).SetUseGravity(false);
        auto& zoneLog = zone.AddComponent<PhysicsLog>();
        auto& sliceLog = slice.AddComponent<PhysicsLog>();

        // Outside, in, two stays, two stops on the far side, in again, then a shift within the
        // zone. The counts are running totals: only the second and the seventh position add one,
        // hence 0, 1, 1, 1, 1, 1, 2, 2.
        const float xs[] = {-5, 0, 0, 0, 5, 5, 0, 0.3f};
        std::vector<std::size_t> entries;
        for (float x : xs) {
            slice.GetTransform().SetPosition({x, 0, 0});
            // Clears speed gathered so far, so the position set by code is the one tested.
            BodyOf(slice).SetVelocity(Vec3::Zero());
            t.Simulate(0.25f);
            entries.push_back(zoneLog.triggers.size());
        }
        const std::vector<std::size_t> expected = {0, 1, 1, 1, 1, 1, 2, 2};
        EXPECT_EQ(entries, expected);
        ASSERT_EQ(sliceLog.triggers.size(), 2u);
        EXPECT_TRUE(sliceLog.triggers[0] == zone.Handle());
        EXPECT_TRUE(zoneLog.triggers[0] == slice.Handle());
        EXPECT_TRUE(zoneLog.contacts.empty());
        EXPECT_TRUE(sliceLog.contacts.empty());
    }
}

// A trigger is entered when the shapes meet, not their bounds: a ball beside a corner of the
// zone, inside its bounding box but clear of it, has not entered; one closer has. The same for a
// zone whose collider sits off its object's origin, and however deep the ball is inside; across
// a face, clear of it, or clear of it by a hundredth; and for a disc tilted by 30 degrees
// (radius 0.5, 0.2 thick), which reaches 0.48 along x.
TEST(PhysicsTrigger, EntryFollowsTheShapesNotTheirBounds) {
    struct Case {
        const char* name;
        Vec3 zoneCentre;
        Vec3 ball;
        bool entered;
        bool disc = false;
    };
    // The zone's corner is at (1, 1). From (1.4, 1.4) it is 0.4 * 1.414 = 0.566 away, beyond the
    // radius 0.5, although the ball's bounds reach in to 0.9. From (1.3, 1.3) it is 0.424 away and
    // inside. Along a face, 1.51 - 0.5 = 1.01 just misses. The disc reaches 0.5 * cos 30 + 0.1 *
    // sin 30 = 0.483, so 1.45 enters and 1.52 does not.
    const Case cases[] = {
        {"clear of the corner", {0, 0, 0}, {1.4f, 1.4f, 0}, false},
        {"at the corner", {0, 0, 0}, {1.3f, 1.3f, 0}, true},
        {"deep inside", {0, 0, 0}, {0.1f, 0, 0}, true},
        {"clear of an offset zone", {0, 3, 0}, {1.4f, 4.4f, 0}, false},
        {"at an offset zone", {0, 3, 0}, {1.3f, 4.3f, 0}, true},
        {"across a face", {0, 0, 0}, {1.3f, 0, 0}, true},
        {"clear of a face", {0, 0, 0}, {1.6f, 0, 0}, false},
        {"a hundredth clear of a face", {0, 0, 0}, {1.51f, 0, 0}, false},
        {"tilted disc across a face", {0, 0, 0}, {1.45f, 0, 0}, true, true},
        {"tilted disc clear of a face", {0, 0, 0}, {1.52f, 0, 0}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        SceneObject& zone = Box(t.World(), "zone", {0, 0, 0}, {2, 2, 2}, Kind::Static);
        zone.GetComponent<Collider>()->SetCenter(c.zoneCentre);
        zone.GetComponent<Collider>()->SetTrigger(true);
        SceneObject& ball = t.World().CreateObject("ball");
        if (c.disc) {
            auto& disc = ball.AddComponent<CylinderCollider>();
            disc.SetRadius(0.5f);
            disc.SetHeight(0.2f);
            ball.GetTransform().SetRotation(Quat::Euler(0, 0, 30));
        } else {
            ball.AddComponent<SphereCollider>().SetRadius(0.5f);
        }
        // Kinematic, so that gravity does not move the ball off the position whose distance is
        // being tested.
        Place(ball, c.ball, Kind::Kinematic);
        auto& log = zone.AddComponent<PhysicsLog>();
        t.Simulate(0.25f);
        EXPECT_EQ(log.triggers.size(), c.entered ? 1u : 0u);
    }
}

TEST(PhysicsTrigger, TriggerPushesNothing) {
    TestEngine t;
    SceneObject& zone = Box(t.World(), "zone", {0, 0, 0}, {4, 1, 4}, Kind::Static);
    zone.GetComponent<Collider>()->SetTrigger(true);
    SceneObject& box = Box(t.World(), "box", {0, 2, 0}, {1, 1, 1}, Kind::Dynamic);
    auto& log = box.AddComponent<PhysicsLog>();
    t.Simulate(1.0f);
    // The zone's top is at 0.5, so a solid one would have held the box with its centre at 1.0.
    EXPECT_LT(PositionOf(box).y, -1.0f) << "fell straight through";
    EXPECT_EQ(log.triggers.size(), 1u);
}

TEST(PhysicsTrigger, TriggerOnABodyFollowsItAndReportsToTheBodyToo) {
    TestEngine t;
    SceneObject& gate = Box(t.World(), "gate", {0, 0, 5}, {4, 4, 0.5f}, Kind::Static);
    gate.GetComponent<Collider>()->SetTrigger(true);
    SceneObject& pillar = Box(t.World(), "pillar", {3, 0, 8}, {1, 4, 1}, Kind::Static);
    SceneObject& car = Box(t.World(), "car", {0, 0, 0}, {1, 1, 1}, Kind::Kinematic);
    // The sensor has a collider but no Rigidbody of its own, so it belongs to the car's body and
    // moves with it.
    SceneObject& sensor = t.World().CreateObject("sensor", &car);
    sensor.GetTransform().SetLocalPosition({3, 0, 0});
    sensor.AddComponent<BoxCollider>().SetTrigger(true);
    auto& carLog = car.AddComponent<PhysicsLog>();
    auto& sensorLog = sensor.AddComponent<PhysicsLog>();
    auto& pillarLog = pillar.AddComponent<PhysicsLog>();
    auto& gateLog = gate.AddComponent<PhysicsLog>();
    // The car runs from z = 0 to 12. Its box spans x from -0.5 to 0.5 and meets the gate, which
    // spans -2 to 2; the sensor spans 2.5 to 3.5, which misses the gate and meets the pillar. The
    // gate at z = 5 comes before the pillar at z = 8, which fixes the order of the car's two
    // entries.
    for (int i = 0; i < 120; ++i) {
        car.GetTransform().Translate({0, 0, 0.1f});
        t.Frames(1);
    }
    // The car's box passes the gate; its sensor, off to the side, passes the pillar.
    ASSERT_EQ(carLog.triggers.size(), 2u);
    EXPECT_TRUE(carLog.triggers[0] == gate.Handle());
    // The car's own box does not come near the pillar; this entry was made by its sensor and
    // reported to the body's object as well.
    EXPECT_TRUE(carLog.triggers[1] == pillar.Handle());
    ASSERT_EQ(sensorLog.triggers.size(), 1u);
    EXPECT_TRUE(sensorLog.triggers[0] == pillar.Handle());
    ASSERT_EQ(pillarLog.triggers.size(), 1u);
    // The pillar is told of the object that holds the collider, not of the car that owns the body,
    // and only once.
    EXPECT_TRUE(pillarLog.triggers[0] == sensor.Handle());
    EXPECT_EQ(gateLog.triggers.size(), 1u) << "two triggers never report each other";
    EXPECT_TRUE(carLog.contacts.empty());
}

// --- Raycasts -------------------------------------------------------------------------------

namespace {

// One collider type with its default size, and the points needed to test rays against it.
struct ShapeCase {
    const char* name;
    // Adds the collider to the given object, so each scene gets a fresh one.
    std::function<Collider&(SceneObject&)> add;
    // Where a ray from straight above meets the shape, for a shape centred on y = 3.
    float topY;
    // Origins just under the surface, where Bullet's rounded margins can see the ray start
    // outside (a cylinder's rim does).
    std::vector<Vec3> nearSurface;
};

const std::vector<ShapeCase>& ShapeCases() {
    // Built on the first call and shared afterwards. The lambdas spell out their Collider& result
    // because a deduced one would be a copy. The heights follow from the default sizes: the
    // capsule reaches 1 above its centre at y = 3, the other shapes 0.5.
    static const std::vector<ShapeCase> cases = {
        {"box",
         [](SceneObject& o) -> Collider& { return o.AddComponent<BoxCollider>(); },
         3.5f,
         {{0.49f, 3.49f, 0.49f}, {-0.49f, 2.51f, 0.3f}}},
        {"sphere",
         [](SceneObject& o) -> Collider& { return o.AddComponent<SphereCollider>(); },
         3.5f,
         {{0.35f, 3.35f, 0.0f}, {0.0f, 3.49f, 0.0f}}},
        {"capsule",
         [](SceneObject& o) -> Collider& { return o.AddComponent<CapsuleCollider>(); },
         4.0f,
         {{0.49f, 3.5f, 0.0f}, {0.3f, 3.85f, 0.1f}}},
        {"cylinder",
         [](SceneObject& o) -> Collider& { return o.AddComponent<CylinderCollider>(); },
         3.5f,
         {{0.4917f, 3.492f, 0.0233f}, {-0.1223f, 3.4978f, -0.484f}, {0.49f, 2.51f, 0.0f}}},
    };
    return cases;
}

}  // namespace

TEST(PhysicsRaycast, RayFromInsideAShapeSkipsItAndHitsTheBoxBelow) {
    for (const ShapeCase& shape : ShapeCases()) {
        // These three points lie within each of the four shapes; the ones close to the surface
        // differ by shape and are added after them.
        std::vector<Vec3> inside = {{0, 3, 0}, {0.2f, 3.3f, -0.1f}, {-0.3f, 2.9f, 0.25f}};
        inside.insert(inside.end(), shape.nearSurface.begin(), shape.nearSurface.end());
        for (Kind kind : {Kind::Static, Kind::Kinematic, Kind::Dynamic}) {
            SCOPED_TRACE(shape.name);
            TestEngine t;
            SceneObject& below = Box(t.World(), "below", {0, 0, 0}, {2, 1, 2}, Kind::Static);
            SceneObject& upper = t.World().CreateObject("upper");
            shape.add(upper);
            Place(upper, {0, 3, 0}, kind);
            // Keeps the shape centred on y = 3, since the origins are given in world coordinates
            // and would otherwise end up outside it.
            if (kind == Kind::Dynamic) {
                BodyOf(upper).SetUseGravity(false);
            }
            t.Frames(2);
            for (Vec3 origin : inside) {
                RaycastHit hit;
                ASSERT_TRUE(RayDown(t, origin, hit));
                // Confirms that the origin really is inside. Otherwise a hit on the lower box
                // could merely mean that the ray had started beside or under the shape.
                ASSERT_TRUE(upper.GetComponent<Collider>()->Contains(origin));
                EXPECT_TRUE(hit.object == below.Handle())
                    << "from inside at " << origin.x << " " << origin.y << " " << origin.z;
                EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
                // The ray points straight down, so the distance is the drop to the lower box's
                // top: from y = 3.3 it is 2.8.
                EXPECT_NEAR(hit.distance, origin.y - 0.5f, 1e-3f);
                ExpectNear(hit.normal, Vec3::Up(), 1e-3f);
            }
            // The counter-check: the same shape must stop a ray that starts outside it, so it is
            // skipped for the origin's sake and not missing from the world.
            RaycastHit fromAbove;
            ASSERT_TRUE(RayDown(t, {0, 10, 0}, fromAbove));
            EXPECT_TRUE(fromAbove.object == upper.Handle());
            EXPECT_NEAR(fromAbove.point.y, shape.topY, 0.01f);
            EXPECT_EQ(fromAbove.collider.Get(), upper.GetComponent<Collider>());
        }
    }
}

TEST(PhysicsRaycast, LayerMaskTriggersAndDistanceFilterHits) {
    TestEngine t;
    SceneObject& floor = Box(t.World(), "floor", {0, 0, 0}, {4, 1, 4}, Kind::Static);
    SceneObject& shelf = Box(t.World(), "shelf", {0, 2, 0}, {4, 0.2f, 4}, Kind::Static);
    shelf.SetLayer(5);
    SceneObject& zone = Box(t.World(), "zone", {0, 4, 0}, {4, 1, 4}, Kind::Static);
    zone.GetComponent<Collider>()->SetTrigger(true);
    const uint32_t all = PhysicsWorld::kAllLayers;
    // Clears the bit of layer 5, leaving the other layers in the mask.
    const uint32_t noShelf = all & ~(1u << 5);

    // Measured from y = 9, the zone's top at 4.5 is 4.5 away, the shelf's at 2.1 is 6.9 away and
    // the floor's at 0.5 is 8.5 away. A limit of 6.95 therefore still reaches the shelf and 6.8
    // ends short of it. A null expected object means that the ray must miss.
    struct Case {
        uint32_t mask;
        bool triggers;
        float maxDistance;
        const SceneObject* expected;
    } cases[] = {
        {all, false, 20, &shelf},     {noShelf, false, 20, &floor}, {all, true, 20, &zone},
        {1u << 5, false, 20, &shelf}, {all, false, 6.95f, &shelf},  {all, false, 6.8f, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found =
            Physics(t).Raycast({0, 9, 0}, Vec3::Down(), c.maxDistance, hit, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr) << "mask " << c.mask;
        if (found) {
            EXPECT_TRUE(hit.object == c.expected->Handle()) << c.expected->Name();
        }
    }
}

TEST(PhysicsRaycast, DisabledDeactivatedOrDestroyedCollidersAreNotHit) {
    TestEngine t;
    SceneObject& floor = Box(t.World(), "floor", {0, 0, 0}, {4, 1, 4}, Kind::Static);
    SceneObject& crate = Box(t.World(), "crate", {0, 2, 0}, {1, 1, 1}, Kind::Kinematic);
    RaycastHit hit;
    ASSERT_TRUE(RayDown(t, {0, 9, 0}, hit));
    EXPECT_TRUE(hit.object == crate.Handle());

    // No frame runs between the change and the next ray, so the query has to see it at once; the
    // same goes for switching back on and for deactivating.
    crate.GetComponent<Collider>()->SetEnabled(false);
    ASSERT_TRUE(RayDown(t, {0, 9, 0}, hit));
    EXPECT_TRUE(hit.object == floor.Handle()) << "disabled";
    crate.GetComponent<Collider>()->SetEnabled(true);
    ASSERT_TRUE(RayDown(t, {0, 9, 0}, hit));
    EXPECT_TRUE(hit.object == crate.Handle()) << "enabled again";

    crate.SetActive(false);
    ASSERT_TRUE(RayDown(t, {0, 9, 0}, hit));
    EXPECT_TRUE(hit.object == floor.Handle()) << "deactivated";
    crate.SetActive(true);
    t.Frames(1);

    // The ray that follows comes before any further step, so the collider has to be gone from the
    // queries as soon as DestroyNow returns.
    t.World().DestroyNow(crate);
    ASSERT_TRUE(RayDown(t, {0, 9, 0}, hit));
    EXPECT_TRUE(hit.object == floor.Handle()) << "destroyed";
    // Steps on after the crate is gone, so that anything still holding on to it would be used
    // here.
    t.Frames(3);
}

TEST(PhysicsRaycast, SeesTransformsMovedByCodeAtOnceAndScale) {
    TestEngine t;
    SceneObject& crate = Box(t.World(), "crate", {0, 0, 0}, {1, 1, 1}, Kind::Static);
    t.Frames(2);
    // Moved and scaled with no frame before the rays. The crate now covers x from 4 to 6 with its
    // top at 1.5.
    crate.GetTransform().SetPosition({5, 0, 0});
    crate.GetTransform().SetLocalScale({2, 3, 2});
    RaycastHit hit;
    EXPECT_FALSE(RayDown(t, {0, 9, 0}, hit));
    // At 5.9 the ray hits only if the scale counts: unscaled, the crate would end at 5.5.
    ASSERT_TRUE(RayDown(t, {5.9f, 9, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

TEST(PhysicsRaycast, ZeroDirectionOrDistanceMissesAndInfiniteDistanceWorks) {
    TestEngine t;
    Box(t.World(), "floor", {0, 0, 0}, {4, 1, 4}, Kind::Static);
    RaycastHit hit;
    EXPECT_FALSE(Physics(t).Raycast({0, 9, 0}, Vec3::Zero(), 20.0f, hit));
    EXPECT_FALSE(Physics(t).Raycast({0, 9, 0}, Vec3::Down(), 0.0f, hit));
    // NaN fails both "greater" and "less" comparisons, so a plain check for a distance of zero or
    // below would let it through.
    EXPECT_FALSE(Physics(t).Raycast({0, 9, 0}, Vec3::Down(), std::nanf(""), hit));
    // The direction is not of unit length, yet the distance must come out in world units: 9 - 0.5
    // = 8.5, not a fifth of it.
    ASSERT_TRUE(Physics(t).Raycast({0, 9, 0}, {0, -5, 0}, INFINITY, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 0.01f);
}

// --- Hierarchy ------------------------------------------------------------------------------

TEST(PhysicsHierarchy, MovingAParentCarriesItsChildBody) {
    for (Kind kind : {Kind::Kinematic, Kind::Dynamic}) {
        SCOPED_TRACE(kind == Kind::Kinematic ? "kinematic child" : "dynamic child");
        TestEngine t;
        SceneObject& car = t.World().CreateObject("car");
        SceneObject& slice = Box(t.World(), "slice", {0, 0, 0}, {1, 0.2f, 1}, kind);
        slice.GetTransform().SetParent(&car.GetTransform());
        BodyOf(slice).SetUseGravity(false);
        // Only the dynamic child is expected to move by this; a kinematic one goes where code puts
        // it.
        BodyOf(slice).SetVelocity({0, 0, 1});
        t.Frames(6);
        const Vec3 before = PositionOf(slice);

        // The car has no body or collider, so the slice can only be carried through the transform
        // hierarchy.
        car.GetTransform().Translate({5, 0, 0});
        t.Frames(6);

        // Six frames are taken as about 0.1 s, which at 1 unit per second gives 0.1. The tolerance
        // of 0.03 leaves room for one step of 0.02 more or less.
        const float drift = kind == Kind::Dynamic ? 0.1f : 0.0f;
        EXPECT_NEAR(PositionOf(slice).x, before.x + 5.0f, 1e-4f);
        EXPECT_NEAR(PositionOf(slice).z, before.z + drift, 0.03f) << "keeps its velocity";
        RaycastHit hit;
        ASSERT_TRUE(RayDown(t, PositionOf(slice) + Vec3{0, 5, 0}, hit));
        EXPECT_TRUE(hit.object == slice.Handle()) << "its collider went with it";
    }
}

TEST(PhysicsHierarchy, DynamicChildOfADynamicBodyKeepsItsOwnMotion) {
    TestEngine t;
    SceneObject& parent = Box(t.World(), "parent", {0, 0, 0}, {1, 1, 1}, Kind::Dynamic);
    SceneObject& child = Box(t.World(), "child", {3, 0, 0}, {1, 1, 1}, Kind::Dynamic);
    child.GetTransform().SetParent(&parent.GetTransform());
    for (SceneObject* o : {&parent, &child}) {
        BodyOf(*o).SetUseGravity(false);
    }
    BodyOf(parent).SetVelocity({1, 0, 0});
    BodyOf(child).SetVelocity({0, 0, 1});
    // Fifty steps of 0.02 s make one second, so each body covers one unit along its own axis. A
    // child that was carried along would end at x = 4 instead of 3.
    for (int i = 0; i < 50; ++i) {
        Step(t);
    }
    // Only code moving the parent carries the child; the parent's simulated motion does not.
    ExpectNear(PositionOf(parent), {1, 0, 0}, 1e-4f);
    ExpectNear(PositionOf(child), {3, 0, 1}, 1e-4f);
}

TEST(PhysicsHierarchy, ChildCollidersJoinTheirParentsBody) {
    TestEngine t;
    SceneObject& ground = Box(t.World(), "ground", {0, 0, 0}, {10, 1, 10}, Kind::Static);
    SceneObject& cart = Box(t.World(), "cart", {0, 3, 0}, {1, 1, 1}, Kind::Dynamic);
    SceneObject& wheel = t.World().CreateObject("wheel", &cart);
    wheel.GetTransform().SetLocalPosition({2, 0, 0});
    // No Rigidbody here: the collider becomes part of the cart's body. That is why the pair can
    // stand level and why the wheel stays 2 units to the side.
    wheel.AddComponent<BoxCollider>();
    auto& cartLog = cart.AddComponent<PhysicsLog>();
    auto& wheelLog = wheel.AddComponent<PhysicsLog>();
    auto& groundLog = ground.AddComponent<PhysicsLog>();

    t.Simulate(4.0f);

    EXPECT_NEAR(PositionOf(cart).y, 1.0f, 0.02f) << "rests on both boxes, level";
    EXPECT_NEAR(PositionOf(wheel).y, 1.0f, 0.02f);
    EXPECT_NEAR(PositionOf(wheel).x - PositionOf(cart).x, 2.0f, 1e-3f);
    EXPECT_EQ(cartLog.contacts.size(), 1u) << "one per object pair, however many colliders";
    EXPECT_EQ(wheelLog.contacts.size(), 1u);
    // Events are counted per pair of objects, not per body, so the ground hears separately of the
    // two objects that share one body.
    EXPECT_EQ(groundLog.contacts.size(), 2u) << "other: the cart, then the wheel";
    RaycastHit hit;
    ASSERT_TRUE(RayDown(t, PositionOf(wheel) + Vec3{0, 5, 0}, hit));
    // A hit names the object that holds the collider, not the one that owns the body.
    EXPECT_TRUE(hit.object == wheel.Handle());
}

// A still collider off its object's origin, on a turned object, stands where its shape is and
// follows the object when code moves it: a ball dropped on it rests on it, rays hit it there and
// nowhere else. (The box is 4 long along its object's x, turned to run along the world's -z.)
TEST(PhysicsHierarchy, StillColliderOffItsOriginStandsWhereItsShapeIs) {
    TestEngine t;
    SceneObject& ramp = Box(t.World(), "ramp", {5, 0, 0}, {4, 1, 2}, Kind::Static);
    // With the offset the box runs from 0 to 4 along its own x. Turned by 90 degrees it covers z
    // from 0 to -4 and x from 4 to 6, so the ball at z = -3 lies over its far half.
    ramp.GetComponent<Collider>()->SetCenter({2, 0, 0});
    ramp.GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    SceneObject& ball = t.World().CreateObject("ball");
    ball.AddComponent<SphereCollider>().SetRadius(0.25f);
    Place(ball, {5, 3, -3}, Kind::Dynamic);
    auto& log = ball.AddComponent<PhysicsLog>();

    t.Simulate(2.0f);

    ASSERT_EQ(log.contacts.size(), 1u);
    // The top at 0.5 plus the radius of 0.25.
    ExpectNear(PositionOf(ball), {5, 0.75f, -3}, 0.02f, "rests on the shape");
    RaycastHit hit;
    ASSERT_TRUE(RayDown(t, {5, 5, -0.5f}, hit));
    EXPECT_TRUE(hit.object == ramp.Handle());
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    ExpectNear(hit.normal, Vec3::Up(), 1e-3f);
    // A collider that ignored its offset would reach from z = -2 to 2 and be hit here.
    EXPECT_FALSE(RayDown(t, {5, 5, 0.5f}, hit)) << "nothing on the object's other side";
    // Beyond the width, which ends at x = 6.
    EXPECT_FALSE(RayDown(t, {6.5f, 5, -2}, hit));

    // Raised by 2 with no frame in between; the top must be found at 2.5 straight away.
    ramp.GetTransform().SetPosition({5, 2, 0});
    ASSERT_TRUE(RayDown(t, {5, 5, -0.5f}, hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
}

// --- Constraints, kinematic switching ---------------------------------------------------------

TEST(PhysicsConstraints, OnlyVerticalMotionKeepsXZAndRotationUnderSidewaysPushes) {
    TestEngine t;
    Box(t.World(), "ground", {0, 0, 0}, {20, 1, 20}, Kind::Static);
    SceneObject& slice = Box(t.World(), "slice", {0.5f, 3, -0.25f}, {1, 0.3f, 1}, Kind::Dynamic);
    slice.GetTransform().SetRotation(Quat::Euler(0, 30, 0));
    Rigidbody& body = BodyOf(slice);
    body.SetConstraints(RigidbodyConstraints::OnlyVerticalMotion);
    const Vec3 start = PositionOf(slice);
    const Quat startRotation = slice.GetTransform().Rotation();
    t.Simulate(1.5f);
    // The ground's top at 0.5 plus half the thickness of 0.3 gives 0.65.
    EXPECT_NEAR(PositionOf(slice).y, 0.65f, 0.02f) << "falls and lands";

    // Struck off-centre from the side, pushed, and set spinning and sliding.
    SceneObject& hammer =
        Box(t.World(), "hammer", {-3, 0.65f, 0.1f}, {0.5f, 0.5f, 0.5f}, Kind::Dynamic);
    BodyOf(hammer).SetUseGravity(false);
    BodyOf(hammer).SetVelocity({12, 0, 1});
    // Together with the hammer this tries the separate ways of moving the slice: a world force, a
    // force in its own turned axes, spin and a velocity set directly. A constraint applied to only
    // some of them would let it slip.
    body.AddForce({800, 0, 300});
    body.AddForce({0, 0, 500}, ForceSpace::Body);
    body.SetAngularVelocity({3, 2, 1});
    body.SetVelocity({4, 0, 4});
    t.Simulate(1.5f);

    // Shows that the blow had the chance to land; otherwise an unmoved slice would prove little.
    EXPECT_GT(PositionOf(hammer).x, -1.0f) << "the hammer reached the slice";
    // Compared exactly: the held axes may not drift even by rounding, since small shifts would add
    // up over a long run.
    EXPECT_EQ(PositionOf(slice).x, start.x);
    EXPECT_EQ(PositionOf(slice).z, start.z);
    EXPECT_LT(platform::Angle(slice.GetTransform().Rotation(), startRotation), 1e-3f);
    EXPECT_NEAR(PositionOf(slice).y, 0.65f, 0.02f);

    // Lifts the constraint and pushes along the axis that was held, which shows that the body was
    // restrained and not merely stuck.
    body.SetConstraints(RigidbodyConstraints::None);
    body.AddForce({800, 0, 0});
    t.Simulate(0.5f);
    EXPECT_GT(PositionOf(slice).x, start.x + 0.5f) << "free again";
}

TEST(PhysicsKinematic, SwitchingAtRunTimeHoldsReleasesAndFreezes) {
    TestEngine t;
    Box(t.World(), "ground", {0, 0, 0}, {10, 1, 10}, Kind::Static);
    SceneObject& slice = Box(t.World(), "slice", {0, 3, 0}, {1, 0.2f, 1}, Kind::Kinematic);
    Rigidbody& body = BodyOf(slice);
    auto& log = slice.AddComponent<PhysicsLog>();
    // Landing freezes the slice where it touched, as the stack does.
    log.onContact = [&body](PhysicsLog&) {
        body.SetKinematic(true);
        body.SetConstraints(RigidbodyConstraints::OnlyVerticalMotion);
    };
    // Swept sideways while kinematic: it must not carry that motion into its fall.
    for (int i = 0; i < 30; ++i) {
        // 1.5 units over thirty frames. A body that kept this speed on release would drift during
        // its fall far beyond the 0.001 allowed below.
        slice.GetTransform().Translate({0.05f, 0, 0});
        t.Frames(1);
    }
    EXPECT_NEAR(PositionOf(slice).y, 3.0f, 1e-6f);
    const float releasedX = PositionOf(slice).x;

    body.SetKinematic(false);
    t.Simulate(2.0f);
    ASSERT_EQ(log.contacts.size(), 1u);
    EXPECT_TRUE(body.IsKinematic());
    // Turning kinematic must clear the falling speed, or the release further down would start with
    // it.
    EXPECT_EQ(body.Velocity(), Vec3::Zero());
    const Vec3 frozen = PositionOf(slice);
    EXPECT_NEAR(frozen.x, releasedX, 1e-3f);
    // Resting height is 0.5 + 0.1 = 0.6. The wide tolerance is needed because the slice freezes
    // where the contact was found, before it has settled.
    EXPECT_NEAR(frozen.y, 0.6f, 0.1f);
    t.Simulate(1.0f);
    EXPECT_EQ(PositionOf(slice), frozen);

    // Otherwise the next contact would freeze the slice again and it could not settle.
    log.onContact = nullptr;
    body.SetKinematic(false);
    t.Simulate(1.0f);
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_NEAR(PositionOf(slice).y, 0.6f, 0.01f) << "released again, settles";
    EXPECT_EQ(PositionOf(slice).x, frozen.x) << "kept its constraint";
}

// A swept body stops at a thin wall, standing still, carried by code or flying slower ahead of
// it, that a discrete one passes through; a trigger does not stop it.
TEST(PhysicsDetection, ContinuousStopsAFastBodyAtAThinWallButNotAtATrigger) {
    using platform::CollisionDetection;
    struct Case {
        const char* name;
        Kind wall;
        bool trigger;
        CollisionDetection detection;
        // Applied to dynamic walls only; the other rows leave it at zero.
        float wallSpeed;
        bool stopped;
    };
    // At 100 units per second a step covers 2 units. A discrete bullet stands at x = 4 and then at
    // 6, so it is not found touching the wall, which is 0.1 thick and stands at 5.
    const Case cases[] = {
        {"static, discrete", Kind::Static, false, CollisionDetection::Discrete, 0.0f, false},
        {"static", Kind::Static, false, CollisionDetection::Continuous, 0.0f, true},
        {"kinematic", Kind::Kinematic, false, CollisionDetection::Continuous, 0.0f, true},
        {"dynamic, still", Kind::Dynamic, false, CollisionDetection::Continuous, 0.0f, true},
        {"dynamic, flying slower", Kind::Dynamic, false, CollisionDetection::Continuous, 40.0f,
         true},
        {"trigger", Kind::Static, true, CollisionDetection::Continuous, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        SceneObject& wall = Box(t.World(), "wall", {5, 0, 0}, {0.1f, 4, 4}, c.wall);
        wall.GetComponent<Collider>()->SetTrigger(c.trigger);
        if (c.wall == Kind::Dynamic) {
            BodyOf(wall).SetUseGravity(false);
            BodyOf(wall).SetVelocity({c.wallSpeed, 0, 0});
        }
        SceneObject& bullet =
            Box(t.World(), "bullet", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, Kind::Dynamic);
        Rigidbody& body = BodyOf(bullet);
        body.SetUseGravity(false);
        body.SetDetection(c.detection);
        body.SetVelocity({100, 0, 0});
        // A bullet that is not stopped gets to x = 20 in ten steps. The wall flying at 40 is then
        // at 5 + 8 = 13, so a swept bullet must have caught up with it on the way.
        for (int i = 0; i < 10; ++i) {
            Step(t);
        }
        if (c.stopped) {
            // Compared with the wall's present position, because a dynamic wall has moved by now.
            EXPECT_LT(PositionOf(bullet).x, PositionOf(wall).x);
        } else {
            EXPECT_GT(PositionOf(bullet).x, PositionOf(wall).x + 5.0f);
        }
    }
}

// --- Coarse contacts ------------------------------------------------------------------------

// A disc dropped beside a still disc or box meets it as the true shapes do, or, where both
// colliders allow coarse contacts, as the squares of the discs' area (half side 0.886 radii);
// allowed after the pair formed, it takes effect at once.
TEST(PhysicsCoarseContacts, DiscsMeetAsSquaresOnlyWhereBothCollidersAllowIt) {
    constexpr float kRadius = 2.0f;
    constexpr float kThickness = 0.2f;
    // Discs of radius 2 overlap up to 4 units apart, their squares up to 3.545.
    const Vec3 side{3.89f, 0.0f, 0.0f};
    // The opposite case: the centres are 4.243 apart, too far for discs, but only 3 along each
    // axis, which is less than the 3.545 of the squares.
    const Vec3 diagonal{3.0f, 0.0f, 3.0f};
    struct Case {
        const char* name;
        bool lowerIsBox;
        Vec3 offset;
        bool coarseLower;
        bool coarseUpper;
        bool allowedLate;
        bool meets;
    };
    const Case cases[] = {
        {"true discs, side by side", false, side, false, false, false, true},
        {"coarse discs, side by side", false, side, true, true, false, false},
        {"only the lower coarse", false, side, true, false, false, true},
        {"only the upper coarse", false, side, false, true, false, true},
        {"coarse, allowed once the pair formed", false, side, true, true, true, false},
        {"true discs, corner to corner", false, diagonal, false, false, false, false},
        {"coarse discs, corner to corner", false, diagonal, true, true, false, true},
        {"true disc beside a box", true, side, false, false, false, true},
        {"coarse disc beside a coarse box", true, side, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        SceneObject& lower = t.World().CreateObject("lower");
        if (c.lowerIsBox) {
            lower.AddComponent<BoxCollider>().SetSize({2 * kRadius, kThickness, 2 * kRadius});
        } else {
            auto& disc = lower.AddComponent<CylinderCollider>();
            disc.SetRadius(kRadius);
            disc.SetHeight(kThickness);
        }
        Place(lower, {}, Kind::Static);
        SceneObject& upper = t.World().CreateObject("upper");
        auto& disc = upper.AddComponent<CylinderCollider>();
        disc.SetRadius(kRadius);
        disc.SetHeight(kThickness);
        // 0.03 above the lower one: near enough for the pair to form at the first step, too far
        // to touch.
        Place(upper, c.offset + Vec3{0.0f, kThickness + 0.03f, 0.0f}, Kind::Dynamic);
        auto& log = upper.AddComponent<PhysicsLog>();
        // Sets both flags, also when they are false. The order is the point: called before the
        // first step, or after it, once the pair exists.
        auto allow = [&] {
            lower.GetComponent<Collider>()->SetCoarseContacts(c.coarseLower);
            disc.SetCoarseContacts(c.coarseUpper);
        };
        if (!c.allowedLate) {
            allow();
        }
        Step(t);
        // One step of fall covers a small part of the 0.03 gap. A contact already here would make
        // the late case meaningless.
        ASSERT_TRUE(log.contacts.empty());
        if (c.allowedLate) {
            allow();
        }
        // One second of falling, ample to close the gap; an upper disc that does not meet the
        // lower one drops past it.
        for (int i = 0; i < 50; ++i) {
            Step(t);
        }
        EXPECT_EQ(!log.contacts.empty(), c.meets);
    }
}

// --- Forces ---------------------------------------------------------------------------------

TEST(PhysicsForce, OneStepForceChangesVelocityByForceTimesStepOverMass) {
    // The change is force * 0.02 / mass, for example 50 * 0.02 / 2.5 = 0.4. In the body rows the
    // force turns with the object: 90 degrees about y takes its x to the world's -z, and 90
    // degrees about x takes its z to the world's -y.
    struct Case {
        float mass;
        Vec3 force;
        ForceSpace space;
        Vec3 euler;
        Vec3 expected;
    } cases[] = {
        {1.0f, {10, 0, 0}, ForceSpace::World, {0, 0, 0}, {0.2f, 0, 0}},
        {2.5f, {0, 50, 0}, ForceSpace::World, {0, 45, 0}, {0, 0.4f, 0}},
        {1.0f, {10, 0, 0}, ForceSpace::Body, {0, 90, 0}, {0, 0, -0.2f}},
        {4.0f, {0, 0, 8}, ForceSpace::Body, {90, 0, 0}, {0, -0.04f, 0}},
        {0.5f, {3, 0, -1000}, ForceSpace::World, {0, 0, 0}, {0.12f, 0, -40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.x + 10 * c.expected.y + 100 * c.expected.z);
        TestEngine t;
        SceneObject& o = Box(t.World(), "body", {0, 0, 0}, {1, 1, 1}, Kind::Dynamic);
        o.GetTransform().SetRotation(Quat::Euler(c.euler));
        Rigidbody& body = BodyOf(o);
        body.SetMass(c.mass);
        body.SetUseGravity(false);
        body.SetAngularDrag(0.0f);
        // Shows that the body is at rest without a force, so what is measured next comes from the
        // force alone.
        Step(t);
        ASSERT_EQ(body.Velocity(), Vec3::Zero());

        body.AddForce(c.force, c.space);
        Step(t);
        // The tolerance grows with the expected speed, since a float holds fewer decimals at 40
        // than at 0.04.
        ExpectNear(body.Velocity(), c.expected, 1e-5f * (1.0f + c.expected.Length()));
        // A second step with no new force must leave the velocity as it is; a force that was not
        // cleared would double it.
        Step(t);
        ExpectNear(body.Velocity(), c.expected, 1e-5f * (1.0f + c.expected.Length()),
                   "acts for one step only");
    }
}

TEST(PhysicsForce, ForceAddedInAFrameWithoutAStepActsOnTheNextStep) {
    TestEngine t;
    SceneObject& o = Box(t.World(), "body", {0, 0, 0}, {1, 1, 1}, Kind::Dynamic);
    Rigidbody& body = BodyOf(o);
    body.SetUseGravity(false);
    Step(t);

    body.AddForce({0, 0, 50});
    // Neither frame is long enough for a step. The force has to be kept through both and not be
    // cleared at the end of a frame.
    t.Engine().Frame(0.0f);
    t.Engine().Frame(0.001f);
    EXPECT_EQ(body.Velocity(), Vec3::Zero()) << "no step ran yet";
    Step(t);
    // 50 * 0.02 = 1, as the body's mass is left at its default of 1.
    ExpectNear(body.Velocity(), {0, 0, 1.0f}, 1e-5f);
}

TEST(PhysicsForce, ForceOnAKinematicBodyIsDroppedAndGravityMovesOnlyDynamicOnes) {
    TestEngine t;
    SceneObject& held = Box(t.World(), "held", {0, 5, 0}, {1, 1, 1}, Kind::Kinematic);
    // If it were kept until the release, it would give the body 1000 * 0.02 = 20 units per second
    // upwards, and the final check, which expects it to have fallen, would fail.
    BodyOf(held).AddForce({0, 1000, 0});
    t.Simulate(0.5f);
    EXPECT_EQ(PositionOf(held), (Vec3{0, 5, 0}));
    BodyOf(held).SetKinematic(false);
    t.Simulate(0.5f);
    EXPECT_LT(PositionOf(held).y, 4.0f) << "the dropped force did not wait for the release";
}

// --- Lifetime -------------------------------------------------------------------------------

TEST(PhysicsLifetime, ChangingABodyInsideItsOwnContactCallbackIsSafe) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> act;
        // Whether a listener after the acting one still hears of the contact.
        bool laterListenerHears;
        // Whether the box still stands in the way of a ray afterwards.
        bool boxRemains;
    };
    // Destroy waits, so the second listener still hears the event; DestroyNow and deactivation cut
    // it off at once. Disabling one component leaves the object and its listeners in place.
    // Removing the body leaves the collider behind as a still box, which is why only that row
    // keeps it in the way of the ray.
    const Case cases[] = {
        {"destroy", [](SceneObject& o) { o.GetWorld().Destroy(o); }, true, false},
        {"destroy now", [](SceneObject& o) { o.GetWorld().DestroyNow(o); }, false, false},
        {"deactivate", [](SceneObject& o) { o.SetActive(false); }, false, false},
        {"disable collider", [](SceneObject& o) { o.GetComponent<Collider>()->SetEnabled(false); },
         true, false},
        {"remove body", [](SceneObject& o) { o.GetComponent<Rigidbody>()->SetEnabled(false); },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        SceneObject& ground = Box(t.World(), "ground", {0, 0, 0}, {10, 1, 10}, Kind::Static);
        auto& groundLog = ground.AddComponent<PhysicsLog>();
        SceneObject& box = Box(t.World(), "box", {0, 2, 0}, {1, 1, 1}, Kind::Dynamic);
        int acted = 0;
        int heardLater = 0;
        // Two logs sit on the same box: the first acts in its callback, the second only counts
        // whether the event still gets to it.
        box.AddComponent<PhysicsLog>().onContact = [&](PhysicsLog& self) {
            ++acted;
            c.act(self.Object());
        };
        box.AddComponent<PhysicsLog>().onContact = [&](PhysicsLog&) { ++heardLater; };

        t.Simulate(2.0f);

        // The ground's report does not depend on what the box's listener did.
        EXPECT_EQ(groundLog.contacts.size(), 1u);
        EXPECT_EQ(acted, 1);
        EXPECT_EQ(heardLater, c.laterListenerHears ? 1 : 0);
        RaycastHit hit;
        ASSERT_TRUE(RayDown(t, {0, 9, 0}, hit));
        // The ray comes down over the box, so it reaches the ground exactly when the box's
        // collider is gone.
        EXPECT_EQ(hit.object == ground.Handle(), !c.boxRemains);
    }
}

TEST(PhysicsLifetime, RemovingTheGroundWakesWhatRestsOnIt) {
    TestEngine t;
    SceneObject& ground = Box(t.World(), "ground", {0, 0, 0}, {10, 1, 10}, Kind::Static);
    SceneObject& box = Box(t.World(), "box", {0, 1, 0}, {1, 1, 1}, Kind::Dynamic);
    // Lets the box come to rest and sleep. A sleeping body is not moved by gravity, so without a
    // wake-up it would hang in the air once the ground is gone.
    t.Simulate(4.0f);
    ground.GetComponent<Collider>()->SetEnabled(false);
    t.Simulate(1.0f);
    EXPECT_LT(PositionOf(box).y, -2.0f);
}

// A fast swept body that finds another in its path keeps a note of it for the next step;
// taking both away before that step must leave nothing that still points at the first gone.
TEST(PhysicsLifetime, BodiesASweptBodyIsHeadingForCanGoBeforeTheNextStep) {
    for (const bool now : {false, true}) {
        SCOPED_TRACE(now ? "destroy now" : "destroy at the end of the frame");
        TestEngine t;
        SceneObject& target = Box(t.World(), "target", {3, 0, 0}, {1, 1, 1}, Kind::Dynamic);
        BodyOf(target).SetUseGravity(false);
        SceneObject& bullet =
            Box(t.World(), "bullet", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, Kind::Dynamic);
        Rigidbody& body = BodyOf(bullet);
        body.SetUseGravity(false);
        body.SetDetection(platform::CollisionDetection::Continuous);
        body.SetVelocity({100, 0, 0});
        // The bullet covers 2 units, which puts its front at 2.1, while the target's face is at
        // 2.5. The hit is thus foreseen but has not happened, and it would come in the next step.
        Step(t);
        if (now) {
            // The target goes first, while the bullet that was heading for it still exists.
            t.World().DestroyNow(target);
            t.World().DestroyNow(bullet);
        } else {
            t.World().Destroy(target);
            t.World().Destroy(bullet);
        }
        // Steps where a leftover note of the target would be followed; in the deferred case the
        // objects go only when this frame runs.
        Step(t);
        Step(t);
        EXPECT_EQ(t.World().FindByName("bullet"), nullptr);
    }
}

// A car body carries a stack of swept slices held kinematic under it, then lets them go as
// dynamic bodies thrown down onto its deck. Bullet notes the hits it foresees for each falling
// slice until the next step; whatever goes first, in whatever order, nothing left behind may
// point at it.
TEST(PhysicsLifetime, ReleasedSweptStackUnderACarBodyCanBeTornDownInAnyOrder) {
    struct Case {
        const char* name;
        // Called between two steps; the slices are listed from the bottom up.
        std::function<void(World&, SceneObject& car, std::vector<SceneObject*>& slices)> act;
    };
    // The first row does nothing on purpose: its scene stays whole until the engine goes out of
    // scope at the end of the pass. The others remove the car, its body, its collider or the
    // slices in differing orders, so that either side of a foreseen hit can go first.
    const Case cases[] = {
        {"world torn down", [](World&, SceneObject&, std::vector<SceneObject*>&) {}},
        {"car destroyed now",
         [](World& w, SceneObject& car, std::vector<SceneObject*>&) { w.DestroyNow(car); }},
        {"car destroyed at the end of the frame",
         [](World& w, SceneObject& car, std::vector<SceneObject*>&) { w.Destroy(car); }},
        {"car body removed, then the slices",
         [](World& w, SceneObject& car, std::vector<SceneObject*>& slices) {
             BodyOf(car).SetEnabled(false);
             for (SceneObject* slice : slices) {
                 w.DestroyNow(*slice);
             }
         }},
        {"bottom slice first",
         [](World& w, SceneObject&, std::vector<SceneObject*>& slices) {
             for (SceneObject* slice : slices) {
                 w.DestroyNow(*slice);
             }
         }},
        {"top slice first",
         [](World& w, SceneObject&, std::vector<SceneObject*>& slices) {
             for (auto it = slices.rbegin(); it != slices.rend(); ++it) {
                 w.DestroyNow(**it);
             }
         }},
        {"deck collider disabled, then the car deactivated",
         [](World&, SceneObject& car, std::vector<SceneObject*>&) {
             car.GetComponent<Collider>()->SetEnabled(false);
             car.SetActive(false);
         }},
        {"slices held again, then the car destroyed",
         [](World& w, SceneObject& car, std::vector<SceneObject*>& slices) {
             for (SceneObject* slice : slices) {
                 BodyOf(*slice).SetKinematic(true);
             }
             w.DestroyNow(car);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        SceneObject& car = Box(t.World(), "car", {0, 0, 0}, {2, 0.5f, 2}, Kind::Kinematic);
        std::vector<SceneObject*> slices;
        for (int i = 0; i < 4; ++i) {
            // Resting on the deck and on each other, the top one a little apart.
            const float y = 0.4f + 0.3f * static_cast<float>(i) + (i == 3 ? 0.5f : 0.0f);
            // The deck's top at 0.25 plus half a slice gives 0.4 for the lowest; the next ones are
            // at 0.7 and 1.0, and the top one at 1.8 after its extra 0.5.
            SceneObject& slice = Box(t.World(), "slice", {0, y, 0}, {1, 0.3f, 1}, Kind::Kinematic);
            Rigidbody& body = BodyOf(slice);
            body.SetConstraints(RigidbodyConstraints::OnlyVerticalMotion);
            body.SetDetection(platform::CollisionDetection::Continuous);
            slice.GetTransform().SetParent(&car.GetTransform(), true);
            slices.push_back(&slice);
        }
        // One step while the slices are still held, so they are known to the simulation as
        // kinematic before they change over.
        Step(t);
        for (std::size_t i = 0; i < slices.size(); ++i) {
            Rigidbody& body = BodyOf(*slices[i]);
            body.SetKinematic(false);
            // From 20 for the lowest to 50 for the top one, so each slice is faster than the one
            // beneath it. A step covers 0.4 to 1.0 units, more than a slice's thickness of 0.3,
            // which gives the sweep hits to foresee.
            body.SetVelocity({0, -20.0f - 10.0f * static_cast<float>(i), 0});
        }
        // This step lets the foreseen hits be noted; acting right after it is what the case
        // depends on.
        Step(t);
        c.act(t.World(), car, slices);
        // There is no expectation to check: a case passes when these steps and the teardown of the
        // engine run to their end.
        Step(t);
        Step(t);
    }
}

// --- Robustness, determinism ------------------------------------------------------------------

TEST(PhysicsRobustness, BodyFallingForeverStaysFinite) {
    TestEngine t;
    SceneObject& box = Box(t.World(), "box", {0, 0, 0}, {1, 1, 1}, Kind::Dynamic);
    t.Simulate(120.0f);
    EXPECT_TRUE(IsFinite(PositionOf(box)));
    // Makes sure that the body really kept falling for the two minutes; one that was halted or
    // held back would be finite too.
    EXPECT_LT(PositionOf(box).y, -50000.0f);
    // Infinity and NaN would spread from the velocity into the position with the next step, so
    // both are checked for having stayed finite.
    BodyOf(box).SetVelocity({INFINITY, 0, std::nanf("")});
    t.Simulate(0.1f);
    EXPECT_TRUE(IsFinite(PositionOf(box)));
    EXPECT_TRUE(IsFinite(BodyOf(box).Velocity()));
}

TEST(PhysicsRobustness, ZeroSizeShapesSimulateAndCastSafely) {
    TestEngine t;
    Box(t.World(), "ground", {0, 0, 0}, {10, 1, 10}, Kind::Static);
    // Three ways to have no extent: a box of size zero, a sphere of radius zero below, and a
    // normal box scaled to zero. With no half height they come to rest at the ground's top, 0.5.
    SceneObject& speck = Box(t.World(), "speck", {0, 2, 0}, {0, 0, 0}, Kind::Dynamic);
    SceneObject& dot = t.World().CreateObject("dot");
    dot.AddComponent<SphereCollider>().SetRadius(0.0f);
    Place(dot, {1, 2, 0}, Kind::Dynamic);
    SceneObject& flat = Box(t.World(), "flat", {-1, 2, 0}, {1, 1, 1}, Kind::Dynamic);
    flat.GetTransform().SetLocalScale({0, 0, 0});
    t.Simulate(3.0f);
    for (const SceneObject* o : {&speck, &dot, &flat}) {
        EXPECT_TRUE(IsFinite(PositionOf(*o))) << o->Name();
        EXPECT_NEAR(PositionOf(*o).y, 0.5f, 0.05f) << o->Name() << " rests on the ground";
    }
    RaycastHit hit;
    EXPECT_TRUE(RayDown(t, {0, 9, 0}, hit));
}

// --- Drawn poses ---------------------------------------------------------------------------

// A body gliding at a constant speed, stepped at 50 Hz under frames of 60, 90 and 120 Hz: its
// simulated pose moves only in frames that ran a step, while the pose it is drawn at, and so
// its children's, moves by the same distance in every frame.
TEST(PhysicsDrawnPose, ABodyAtConstantVelocityIsDrawnMovingEvenlyAtAnyFrameRate) {
    constexpr float kSpeed = 6.0f;
    for (int rate : {60, 90, 120}) {
        SCOPED_TRACE(rate);
        TestEngine t;
        SceneObject& box = Box(t.World(), "box", {0, 5, 0}, {1, 1, 1}, Kind::Dynamic);
        SceneObject& look = t.World().CreateObject("look", &box);
        look.GetTransform().SetLocalPosition({0, 0.5f, 0});
        BodyOf(box).SetUseGravity(false);
        BodyOf(box).SetVelocity({kSpeed, 0, 0});
        const float frame = 1.0f / static_cast<float>(rate);
        // Five frames at once, which holds at least two fixed steps at each of the three rates, so
        // the drawn pose has two simulated ones to move between when the measuring starts.
        t.Engine().Frame(frame * 5.0f);
        // Works out where the child is drawn: the parent's drawn position plus the child's own
        // offset turned by the parent's drawn rotation. The parent has no parent, so its local
        // pose is its world pose.
        auto drawnX = [&] {
            const platform::Transform& b = box.GetTransform();
            return (b.DrawnLocalPosition() +
                    b.DrawnLocalRotation() * look.GetTransform().LocalPosition())
                .x;
        };
        float drawn = drawnX();
        float simulated = PositionOf(box).x;
        int stillFrames = 0;
        // One second of frames. Each should move the drawn pose by 6 / rate, 0.1 at 60 Hz and 0.05
        // at 120 Hz, within five per cent.
        for (int i = 0; i < rate; ++i) {
            t.Engine().Frame(frame);
            const float nowDrawn = drawnX();
            EXPECT_NEAR(nowDrawn - drawn, kSpeed * frame, 0.05f * kSpeed * frame) << "frame " << i;
            // Adds 1 for a frame in which the simulated position did not change.
            stillFrames += PositionOf(box).x == simulated;
            drawn = nowDrawn;
            simulated = PositionOf(box).x;
        }
        // 50 steps in 60 frames leave about 10 frames without one, and 120 frames leave about 70;
        // a tenth of the rate is a low bar for both.
        EXPECT_GT(stillFrames, rate / 10) << "the simulation itself steps at 50 Hz";
        // One step covers 6 * 0.02 = 0.12 units, the furthest the drawn pose may lag behind.
        EXPECT_NEAR(PositionOf(box).x - drawn, 0.0f, kSpeed * Time::kFixedStep + 1e-4f)
            << "drawn at most one step behind";
    }
}

// Where nothing was stepped in between, a body is drawn where its transform says: moved by
// code, kinematic, or no longer a body.
TEST(PhysicsDrawnPose, BodiesMovedByCodeKinematicOrGoneAreDrawnWhereTheyAre) {
    TestEngine t;
    SceneObject& box = Box(t.World(), "box", {0, 5, 0}, {1, 1, 1}, Kind::Dynamic);
    BodyOf(box).SetUseGravity(false);
    BodyOf(box).SetVelocity({6, 0, 0});
    // Ten frames are not a whole number of steps, so some time is left over and the body is drawn
    // between two poses.
    t.Frames(10);
    platform::Transform& tr = box.GetTransform();
    auto drawnWhereItIs = [&tr] {
        return tr.DrawnLocalPosition() == tr.LocalPosition() &&
               tr.DrawnLocalRotation() == tr.LocalRotation();
    };
    ASSERT_FALSE(drawnWhereItIs()) << "between two steps";

    tr.SetPosition({-4, 5, 0});
    // A frame this short adds too little time for a step, so the drawn pose has to follow the new
    // position without one. Blending from the old pose would show the body sliding across the
    // scene.
    t.Engine().Frame(0.001f);
    EXPECT_TRUE(drawnWhereItIs()) << "teleported by code since the last step";
    t.Frames(10);
    EXPECT_FALSE(drawnWhereItIs());

    BodyOf(box).SetKinematic(true);
    t.Frames(1);
    EXPECT_TRUE(drawnWhereItIs()) << "kinematic";
    BodyOf(box).SetKinematic(false);
    // The velocity is set again because turning kinematic cleared it; a body at rest would be
    // drawn where it is and the check below would fail.
    BodyOf(box).SetVelocity({6, 0, 0});
    t.Frames(10);
    ASSERT_FALSE(drawnWhereItIs());
    // Checked with no frame in between: the blended pose must be dropped as soon as the body is
    // switched off.
    BodyOf(box).SetEnabled(false);
    EXPECT_TRUE(drawnWhereItIs()) << "no longer a body";
}

TEST(PhysicsDeterminism, SameSceneBuiltFreshStepsBitIdentically) {
    // Builds its own engine and scene, so the second run can inherit nothing from the first. The
    // boxes are turned and placed off-centre to give many uneven contacts, where a difference in
    // the order of solving would show.
    auto run = []() {
        TestEngine t;
        Box(t.World(), "ground", {0, 0, 0}, {20, 1, 20}, Kind::Static);
        std::vector<SceneObject*> boxes;
        for (int i = 0; i < 24; ++i) {
            const float f = static_cast<float>(i);
            SceneObject& b = Box(t.World(), "b", {std::sin(f) * 1.5f, 1.5f + f * 0.9f, std::cos(f)},
                                 {1, 0.4f + 0.02f * f, 1}, Kind::Dynamic);
            b.GetTransform().SetRotation(Quat::Euler(f * 7, f * 13, f * 3));
            boxes.push_back(&b);
        }
        t.Simulate(4.0f);
        std::vector<float> state;
        for (const SceneObject* b : boxes) {
            const Vec3 p = PositionOf(*b);
            const Quat q = b->GetTransform().Rotation();
            // Seven numbers for each box, position and rotation, in the order in which the boxes
            // were made.
            state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return state;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    // Has to hold before the comparison, which reads as many bytes from the second list as the
    // first one has.
    ASSERT_EQ(first.size(), second.size());
    // Compares bits, not values: it would tell 0 from -0, which == treats as equal.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}
