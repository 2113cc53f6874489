#pragma once
#include <string>

namespace swish {

// The scenes of the game by the names they are loaded under. The level
// scene answers to "GameLevel" and "gameLevel", the lucky shot to
// "gameLuckyshot" and "gameLuckyShot"; a name whose scene is not part of
// the build yet loads nothing (the caller says so to the player).
class SceneMap {
public:
    static constexpr const char* kLevel = "GameLevel";
    static constexpr const char* kLevelAlias = "gameLevel";
    static constexpr const char* kArcade = "gameArcade";
    static constexpr const char* kTimeAttack = "gameTimeAttack";
    static constexpr const char* kDropball = "gameDropball";
    static constexpr const char* kPinball = "gamePinball";
    static constexpr const char* kLuckyshot = "gameLuckyshot";
    static constexpr const char* kLuckyShotAlias = "gameLuckyShot";
    static constexpr const char* kStart = "StartScene";
    static constexpr const char* kLoading = "LoadingScene";
    static constexpr const char* kGameTime = "GameTime";
    static constexpr const char* kGameEndless = "GameEndless";
    static constexpr const char* kBallScene = "BallScene";

    // The second names of scenes registered under one: the lucky shot's.
    static void InstallAliases();
    // Loads name when its scene is built; false (logged) otherwise.
    static bool Load(const std::string& name);
};

}  // namespace swish
