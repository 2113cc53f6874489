#pragma once
#include <vector>

namespace swish {

class GameObject;

// The root objects of what is loaded (the active scene, then the objects
// kept across loads), for the renderer's walk.
class SceneWalk {
public:
    static std::vector<GameObject*> Roots();
};

}  // namespace swish
