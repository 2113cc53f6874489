#pragma once
#include <functional>
#include <string>

#include "content/MiniGameHud.h"
#include "foundation/MiniGameMode.h"
#include "platform/engine/Math.h"

namespace swish {

class Camera;
class GameObject;
class MiniGameAutoPlayer;
class MiniGameSession;

// The pieces the three mini-game scenes share: their camera, their ball,
// bright primitives for the props, and the session with its UI and bot.
class MiniGameSceneKit {
public:
    struct BallDef {
        float radius = 0.3f;
        float bounciness = 0.45f;
        bool flat = true;     // kept in the board's plane (z = 0)
        bool gravity = true;  // false: the game pulls it along its table
    };

    static Camera* MakeCamera(Vector3 pos, Vector3 euler, float fov, Color background);
    // Balls under parent, made at a world position.
    static std::function<GameObject*(Vector3)> BallFactory(GameObject* parent, const BallDef& def);
    // A look without collider; glow adds emission of the same colour.
    static GameObject* Prop(GameObject* parent, const std::string& name, int primitive, Vector3 pos, Vector3 size,
                            Color color, float glow = 0, Vector3 euler = {});

    struct Session {
        MiniGameSession* session = nullptr;
        MiniGameHud::Made hud;
        GameObject* object = nullptr;  // the session's object: add the game's bot parts here
    };
    // The session of mode with its HUD; beginGame starts the game's play.
    static Session MakeSession(MiniGameMode mode, const MiniGameHud::Texts& texts, std::function<void()> beginGame);
    // With autoplay on, the bot on the session's object, told of the
    // session and its buttons (the caller names its game); else null.
    static MiniGameAutoPlayer* AddBot(const Session& s);
    // The canvas position of a world point seen by camera (1080 x 1920 units).
    static Vector2 CanvasPoint(const Camera& camera, Vector3 world);
};

}  // namespace swish
