#include "flow/RoadBuilder.h"

#include "flow/RoadPart.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace flow {

namespace {

// A start entry plus this many following entries are probed for a free part.
constexpr int kProbeCount = 10;
constexpr float kPickUpScale = 1.5f;
constexpr float kKeyModelScale = 0.5f;
// One in this many object-bearing parts carries the key, while the level has none yet.
constexpr int kKeyDraws = 20;
constexpr int kLaneDraws = 4;
constexpr int kKindDraws = 4;
// Kind draws from here up place an obstacle, below it a slice.
constexpr int kFirstObstacleDraw = 2;

platform::Vec3 LanePoint(const RoadPart& part, int lane) {
    // Four draws over three lanes: the right lane takes two of them.
    const platform::ObjectHandle& point =
        lane == 0 ? part.leftPos : (lane == 1 ? part.centerPos : part.rightPos);
    return point ? point->GetTransform().Position() : part.GetTransform().Position();
}

}  // namespace

void RoadBuilder::PlaceObjectsRoad(platform::Random& random) {
    objectsByRoad_.assign(static_cast<std::size_t>(maxSpawnRoad > 0 ? maxSpawnRoad : 0), 0);
    if (objectsByRoad_.empty()) {
        return;
    }
    const int length = static_cast<int>(objectsByRoad_.size());
    for (int placed = 0; placed < countRoadObjects; ++placed) {
        int i = random.Range(0, length);
        for (int probe = 0; probe < kProbeCount && objectsByRoad_[i] != 0; ++probe) {
            i = (i + 1) % length;
        }
        // A placement that found no free entry lands on a taken one and changes nothing.
        objectsByRoad_[i] = 1;
    }
}

void RoadBuilder::ManageRoad(platform::Engine& engine, platform::Vec3 carPosition,
                             const std::vector<platform::Template>& slicesTemplates) {
    if (!objectsByRoad_.empty() && lastRoadPart &&
        platform::Distance(carPosition, lastRoadPart->GetTransform().Position()) <
            static_cast<float>(offsetSpawnRoad) * kPartLength) {
        SpawnNewRoadPart(engine, slicesTemplates);
    }

    if (roadParts.empty()) {
        return;
    }
    const platform::Ref<RoadPart>& oldest = roadParts.front();
    if (!oldest) {
        roadParts.erase(roadParts.begin());
        return;
    }
    if (carPosition.z > oldest->GetTransform().Position().z + kCleanUpDistance) {
        engine.GetWorld().Destroy(oldest->Object());
        roadParts.erase(roadParts.begin());
    }
}

void RoadBuilder::SpawnNewRoadPart(platform::Engine& engine,
                                   const std::vector<platform::Template>& slicesTemplates) {
    if (!lastRoadPart || lastRoadPart == finishRoad) {
        return;
    }
    const int n = ++currentIdSpawnRoad_;
    platform::Transform& last = lastRoadPart->GetTransform();

    if (n > maxSpawnRoad) {
        if (finishRoad) {
            finishRoad->SetActive(true);
            finishRoad->GetTransform().SetPosition(last.Position() +
                                                   platform::Vec3::Forward() * kFinishGap);
            lastRoadPart = finishRoad;
        }
        return;
    }

    platform::SceneObject* parent = last.Parent() ? &last.Parent()->Object() : nullptr;
    platform::SceneObject& created = engine.GetWorld().Instantiate(roadPartTemplate, parent);
    created.GetTransform().SetPosition(last.Position());
    created.GetTransform().Translate(platform::Vec3::Forward() * kPartLength,
                                     platform::Space::World);

    // A part without its component could never be cleaned up nor carry anything, so it is
    // kept out of the list rather than stored as an empty entry.
    if (RoadPart* part = created.GetComponent<RoadPart>()) {
        roadParts.emplace_back(part);
        const std::size_t index = static_cast<std::size_t>(n - 1);
        if (index < objectsByRoad_.size() && objectsByRoad_[index] == 1) {
            PutObjectOnPart(engine, *part, slicesTemplates);
        }
    }
    lastRoadPart = created.Handle();
}

void RoadBuilder::PutObjectOnPart(platform::Engine& engine, RoadPart& part,
                                  const std::vector<platform::Template>& slicesTemplates) {
    platform::Random& random = engine.GetRandom();
    platform::World& world = engine.GetWorld();
    const int a = random.Range(0, kKeyDraws);
    const int b = random.Range(0, kLaneDraws);
    const int c = random.Range(0, kKindDraws);
    const platform::Vec3 at = LanePoint(part, b);
    platform::Transform* partTransform = &part.GetTransform();

    if (a == 0 && !alreadyKey_) {
        platform::SceneObject& pickUp = CreatePickUp(engine, at);
        pickUp.SetTag("KeyObject");
        platform::SceneObject& key = world.Instantiate(keyObjectTemplate, &pickUp);
        key.GetTransform().SetLocalScale(key.GetTransform().LocalScale() * kKeyModelScale);
        pickUp.GetTransform().SetParent(partTransform, true);
        alreadyKey_ = true;
        return;
    }

    if (c >= kFirstObstacleDraw) {
        // An empty obstacle list is a scene fault; the part then stays empty.
        if (badObjects.empty()) {
            return;
        }
        const int pick = random.Range(0, static_cast<int>(badObjects.size()));
        platform::SceneObject& obstacle = world.Instantiate(badObjects[pick]);
        obstacle.GetTransform().SetPosition(at);
        obstacle.GetTransform().SetParent(partTransform, true);
        return;
    }

    // No slice templates is a scene fault too; an empty pick-up would only confuse the player.
    if (slicesTemplates.empty()) {
        return;
    }
    platform::SceneObject& pickUp = CreatePickUp(engine, at);
    const int pick = random.Range(0, static_cast<int>(slicesTemplates.size()));
    world.Instantiate(slicesTemplates[pick], &pickUp);
    pickUp.GetTransform().SetParent(partTransform, true);
}

platform::SceneObject& RoadBuilder::CreatePickUp(platform::Engine& engine, platform::Vec3 at) {
    platform::SceneObject& pickUp = engine.GetWorld().Instantiate(objectTriggerTemplate);
    platform::Transform& t = pickUp.GetTransform();
    t.SetLocalScale(t.LocalScale() * kPickUpScale);
    t.SetPosition(at);
    return pickUp;
}

}  // namespace flow
