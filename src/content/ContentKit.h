#pragma once
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace swish {

class BoxCollider;
class MeshRenderer;

// Small builders for the scene and template code: named objects with a
// primitive look and an optional collider.
class ContentKit {
public:
    static GameObject* Empty(const std::string& name, GameObject* parent, Vector3 localPos = {});

    // A solid box (static unless under a body).
    struct BoxDef {
        std::string name{};
        Vector3 pos{};  // local
        Vector3 size{1, 1, 1};
        Color color{};
        std::string tag = "Untagged";
        bool draw = true;  // false leaves it invisible
        Vector3 eulerDegrees{};
    };
    static GameObject* Box(GameObject* parent, const BoxDef& def);
    static GameObject* TriggerBox(const std::string& name, GameObject* parent, Vector3 localPos, Vector3 size,
                                  const std::string& tag = "Untagged");
    // Walls that balls slide along instead of sticking to.
    static void Slippery(GameObject* o);
    // A look without a collider.
    static MeshRenderer* Look(GameObject* o, int primitive, Vector3 size, Color color);
};

}  // namespace swish
