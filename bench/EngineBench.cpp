// Frame cost of the engine's own bookkeeping: one frame over a scene of objects that each
// carry one ticking component.
#include <benchmark/benchmark.h>

#include "platform/World.h"
#include "support/TestEngine.h"

namespace {

class Spinner : public platform::Component {
protected:
    void OnTick() override {
        angle_ += 90.0f * GetEngine().GetTime().DeltaTime();
        GetTransform().SetLocalEulerAngles({0.0f, angle_, 0.0f});
    }

private:
    float angle_ = 0.0f;
};

void BM_FrameOfTickingObjects(benchmark::State& state) {
    testing_support::TestEngine t;
    const int count = static_cast<int>(state.range(0));
    t.LoadFixture([count](platform::World& w) {
        for (int i = 0; i < count; ++i) {
            w.CreateObject("spinner").AddComponent<Spinner>();
        }
    });
    for (auto _ : state) {
        t.Engine().Frame(testing_support::TestEngine::kFrame);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfTickingObjects)->Arg(1000);

}  // namespace
