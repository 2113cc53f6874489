#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace swish {

// A view into the world from its object's position and rotation (looking
// along the transform's forward, z). Screen points are pixels with the
// origin bottom-left; the aspect follows the device's screen size.
// Matrices are column-major 4x4 floats in OpenGL's conventions (eye space
// looks down -z, clip z in [-w, w]), ready for the renderer.
class Camera : public Component {
public:
    float fieldOfView = 60;       // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;   // half the view height in world units
    float depth = 0;              // cameras draw by depth, lowest first
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    bool clearColor = true;       // false: keep what lower cameras drew
    unsigned cullingMask = 0xffffffffu;

    // The enabled camera tagged "MainCamera" (else the first enabled one).
    static Camera* main();
    // Enabled cameras by depth.
    static std::vector<Camera*> allCameras();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // Ray from the near plane through a screen point.
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    Ray ScreenPointToRay(Vector3 screenPoint) const { return ScreenPointToRay(Vector2{screenPoint.x, screenPoint.y}); }
    // World point at 'depth' units in front of the camera (along its view
    // axis) under a screen point; z of the argument is that depth.
    Vector3 ScreenToWorldPoint(Vector3 screenPointAndDepth) const;
    // Screen pixels with z = distance along the view axis (negative behind).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // As above in 0..1 of the screen.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportAndDepth) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    void GetViewMatrix(float out[16]) const;
    void GetProjectionMatrix(float out[16]) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace swish
