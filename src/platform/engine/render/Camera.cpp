/*
 * Keeps a list of enabled cameras and converts points between world, viewport and screen space.
 * Screen conversions go through the viewport form, so the projection maths lives in one pair of
 * functions that undo each other. Field of view, size and aspect enter those functions and the
 * projection matrix in the same way, so a change to one must be matched in the other or picking
 * will no longer agree with the picture.
 */
#include "platform/engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {

// In order of enabling, which decides ties in allCameras and the fallback in main.
std::vector<Ref<Camera>> cameras;
ProcessStateRegistrar resetCameras([] { cameras.clear(); });

// Guards the projections against points on the camera plane.
float SafeDepth(float z) { return std::fabs(z) < 1e-6f ? (z < 0 ? -1e-6f : 1e-6f) : z; }

}  // namespace

void Camera::OnEnable() { cameras.emplace_back(this); }

void Camera::OnDisable() {
    // Entries whose camera is gone are swept out along with this one.
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [this](const Ref<Camera>& r) { return !r || r.get() == this; }),
                  cameras.end());
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (auto& r : cameras)
        if (Camera* c = r.get(); c && !c->isDestroyed() && c->isActiveAndEnabled()) out.push_back(c);
    // The stable sort keeps cameras of equal depth in the order they were enabled.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (auto& r : cameras) {
        Camera* c = r.get();
        if (!c || c->isDestroyed() || !c->isActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        // The fallback goes by order of enabling, not by depth; with no usable camera the result
        // is nullptr.
        if (!first) first = c;
    }
    return first;
}

// At least 1, so the aspect and the viewport divisions hold even when the screen size is 0.
int Camera::pixelWidth() const { return std::max(1, Device::screenWidth()); }
int Camera::pixelHeight() const { return std::max(1, Device::screenHeight()); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float nx = v.x * 2 - 1, ny = v.y * 2 - 1, d = v.z;
    Vector3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, d};
    } else {
        // Half the view height at depth 1. With 60 degrees it is 0.577, so viewport (1, 0.5) at
        // depth 10 and aspect 2 lies 11.5 units to the right of the axis.
        float th = std::tan(fieldOfView * Mathf::Deg2Rad / 2);
        local = {nx * th * aspect() * d, ny * th * d, d};
    }
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    Vector3 local = transform().rotation().Inverse() * (w - transform().position());
    if (orthographic)
        return {local.x / (orthographicSize * aspect()) * 0.5f + 0.5f, local.y / orthographicSize * 0.5f + 0.5f, local.z};
    float th = std::tan(fieldOfView * Mathf::Deg2Rad / 2);
    // The guarded depth is used for dividing only; the true one is returned, so callers can tell
    // by a negative z that a point is behind the camera. Such points come out mirrored in x and y.
    float z = SafeDepth(local.z);
    return {local.x / (z * th * aspect()) * 0.5f + 0.5f, local.y / (z * th) * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ScreenPointToRay(Vector2 p) const {
    Vector3 v = ScreenToViewportPoint({p.x, p.y, nearClipPlane});
    Vector3 origin = ViewportToWorldPoint(v);
    // Orthographic rays are parallel. A perspective ray runs from the eye through the near-plane
    // point, so nearClipPlane must not be 0, or the two would coincide and give no direction.
    Vector3 dir = orthographic ? transform().forward() : (origin - transform().position()).normalized();
    return {origin, dir};
}

void Camera::GetViewMatrix(float m[16]) const {
    Quaternion q = transform().rotation();
    Vector3 pos = transform().position();
    Vector3 r = q * Vector3::right(), u = q * Vector3::up(), f = q * Vector3::forward();
    // Eye space is right-handed and looks down -z: its z axis is -forward.
    Vector3 rows[3] = {r, u, -f};
    // The axes fill the rows, which inverts the rotation, and the last column moves the eye to the
    // origin. For an unrotated camera at (0, 0, -10), the world origin gets eye z = -10, in front.
    for (int row = 0; row < 3; ++row) {
        m[0 * 4 + row] = rows[row].x;
        m[1 * 4 + row] = rows[row].y;
        m[2 * 4 + row] = rows[row].z;
        m[3 * 4 + row] = -Vector3::Dot(rows[row], pos);
    }
    m[3] = m[7] = m[11] = 0;
    m[15] = 1;
}

void Camera::GetProjectionMatrix(float m[16]) const {
    std::fill(m, m + 16, 0.0f);
    float n = nearClipPlane, fa = farClipPlane, a = aspect();
    if (orthographic) {
        m[0] = 1 / (orthographicSize * a);
        m[5] = 1 / orthographicSize;
        // Maps eye z = -near to -1 and -far to 1, with w left at 1.
        m[10] = -2 / (fa - n);
        m[14] = -(fa + n) / (fa - n);
        m[15] = 1;
        return;
    }
    float f = 1 / std::tan(fieldOfView * Mathf::Deg2Rad / 2);
    m[0] = f / a;
    m[5] = f;
    m[10] = (fa + n) / (n - fa);
    // Sets w to -z, the distance in front, for the perspective divide. At z = -near, the clip z is
    // -near and w is near, giving -1.
    m[11] = -1;
    m[14] = 2 * fa * n / (n - fa);
}

}  // namespace swish
