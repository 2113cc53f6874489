#pragma once
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace swish {

class Component;
class GameObject;
struct LevelDataCollect;

// The collectables of a level: the level-wide items laid out around the
// machine, and the per-ball list that nothing fills in play.
class LevelCollectables {
public:
    std::vector<Ref<GameObject>> globalCollectObjs;
    std::vector<Ref<GameObject>> collectObjs;
    // Container of the items; made on wake-up when the scene gives none.
    Ref<GameObject> SpawnedCollects;

    void MakeContainer();
    // Replaces the level-wide items with the catalogue's templates at the
    // records' places (x relative to the machine), popping in one after
    // another between 0.5 s and 2.5 s of game time; runner owns the routines.
    void CreateGlobal(const std::vector<LevelDataCollect>& collects, float machineX, Component& runner);
    // Every item of the list (global or per-ball) is collected; true for none.
    bool isCompleted(bool global) const;

private:
    static Routine PopIn(Ref<GameObject> item, float delay);
};

}  // namespace swish
