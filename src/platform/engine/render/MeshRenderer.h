#pragma once
#include "platform/engine/Math.h"
#include "platform/engine/render/Renderer.h"

namespace swish {

// A primitive mesh drawn with its material at its object's transform.
// Sizes are in local units before the transform's scale; all primitives
// are centred on the object's origin.
//   Sphere: diameter size.x. Box: size. Cylinder and Capsule: diameter
//   size.x, height size.y (along local y). Torus: ring radius
//   torusRadius, tube radius torusTube, in the local x-z plane.
//   Quad: size.x by size.y facing -z (towards a default camera).
//   Plane: size.x by size.z facing +y.
class MeshRenderer : public Renderer {
public:
    enum class Primitive { Sphere, Box, Cylinder, Capsule, Torus, Quad, Plane };
    Primitive primitive = Primitive::Box;
    Vector3 size{1, 1, 1};
    float torusRadius = 0.5f;
    float torusTube = 0.05f;
    int segments = 24;           // tessellation around curved shapes
    Vector3 offset{0, 0, 0};    // local centre

    void SetPrimitive(Primitive p, Vector3 s = {1, 1, 1}) { primitive = p; size = s; }
};

}  // namespace swish
