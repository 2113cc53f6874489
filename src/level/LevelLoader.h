#pragma once

namespace swish {

class Component;
class LevelLimits;
class SpecialShooterSwitch;
struct LevelPlayState;
struct LevelSceneRefs;

// Sets up level _level for a new play: the play's counters from nothing,
// the level's config and file, its limit blocks, target figures, machine
// and scoreboard, then (after the shooter choice) the start panel, the
// titles and the level-wide collectables.
class LevelLoader {
public:
    LevelLoader(Component& host, LevelPlayState& play, LevelSceneRefs& scene, LevelLimits& limits,
                SpecialShooterSwitch& shooters)
        : host_(host), play_(play), scene_(scene), limits_(limits), shooters_(shooters) {}

    // False when the level table has no level _level (nothing more is set up).
    bool Load();
    // The start panel for the level, the titles and the collectables.
    void Present();

private:
    Component& host_;
    LevelPlayState& play_;
    LevelSceneRefs& scene_;
    LevelLimits& limits_;
    SpecialShooterSwitch& shooters_;
};

}  // namespace swish
