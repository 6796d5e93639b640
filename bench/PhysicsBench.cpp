// Frame cost with physics: 50 boxes resting on the ground (asleep once settled) and 10 falling
// through open space beside them, lifted back to the top whenever they drop below the floor, so
// every measured frame has the same mix.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Collider.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "support/TestEngine.h"

namespace {

using platform::BoxCollider;
using platform::Rigidbody;
using platform::SceneObject;
using platform::Vec3;

SceneObject& AddBox(platform::World& w, Vec3 position, Vec3 size, bool dynamic) {
    SceneObject& o = w.CreateObject("box");
    o.GetTransform().SetPosition(position);
    o.AddComponent<BoxCollider>().SetSize(size);
    if (dynamic) {
        o.AddComponent<Rigidbody>();
    }
    return o;
}

void BM_FrameOfRestingAndFallingBoxes(benchmark::State& state) {
    testing_support::TestEngine t;
    std::vector<SceneObject*> falling;
    t.LoadFixture([&falling](platform::World& w) {
        AddBox(w, {0, -0.5f, 0}, {40, 1, 40}, false);
        for (int i = 0; i < 50; ++i) {
            const float x = static_cast<float>(i % 10) * 1.5f - 7.0f;
            const float z = static_cast<float>(i / 10) * 1.5f - 3.0f;
            AddBox(w, {x, 0.5f, z}, {1, 1, 1}, true);
        }
        for (int i = 0; i < 10; ++i) {
            falling.push_back(
                &AddBox(w, {30.0f + 1.5f * static_cast<float>(i), 20, 0}, {1, 1, 1}, true));
        }
    });
    t.Simulate(3.0f);
    for (auto _ : state) {
        for (SceneObject* box : falling) {
            if (box->GetTransform().Position().y < -20.0f) {
                const Vec3 p = box->GetTransform().Position();
                box->GetTransform().SetPosition({p.x, 20, p.z});
                box->GetComponent<Rigidbody>()->SetVelocity(Vec3::Zero());
            }
        }
        t.Engine().Frame(testing_support::TestEngine::kFrame);
    }
}
BENCHMARK(BM_FrameOfRestingAndFallingBoxes);

}  // namespace
