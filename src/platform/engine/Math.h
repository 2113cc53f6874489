/*
 * Small value types for the 3D code: scalar helpers, vectors, a rotation, a colour, a ray and a
 * rectangle. Everything is passed by value and nothing is shared, so calls can come in any order.
 * Rotations build on the vector type: AngleAxis makes one turn, Euler multiplies three of them,
 * and multiplying by a vector applies the result. The rotation formulas expect unit quaternions.
 * Degenerate input such as a zero-length direction mostly gets a fixed fallback value.
 */
#pragma once
// Value types of the 3D world, with the conventions of a left-handed, y-up
// world as the game's numbers were tuned in (z forward, angles in degrees).
#include <algorithm>
#include <cmath>

namespace swish {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1e-6f;
    // The lower bound is applied last and wins if the bounds are swapped: Clamp(5, 3, 1) gives 3.
    static float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Also works for a falling range: from 20 to 10, the value 15 gives -5 / -10 = 0.5. Equal ends
    // return 0 and avoid the division by zero.
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    static float MoveTowards(float cur, float target, float maxDelta) {
        // Landing on the target when it is within reach prevents overshoot: from 9 towards 10 with
        // a step of 3 gives 10, not 12.
        if (std::fabs(target - cur) <= maxDelta) return target;
        return cur + (target > cur ? maxDelta : -maxDelta);
    }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger value but never falls below 0.000008, which governs
        // up to a magnitude of 8. At a million it is about 1.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
    }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
};

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    static Vector2 zero() { return {0, 0}; }
    static Vector2 one() { return {1, 1}; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    bool operator==(const Vector3&) const = default;
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        // Vectors this short have no reliable direction and become zero; LookRotation tests for
        // exactly that result.
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: swapping the arguments flips the sign. Up crossed with forward gives right
    // (1, 0, 0), which LookRotation depends on.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
        Vector3 d = target - cur;
        float m = d.magnitude();
        // The zero test matters when maxDelta is negative: the first test then fails even at the
        // target, and d / m would divide by zero.
        if (m <= maxDelta || m == 0.0f) return target;
        return cur + d / m * maxDelta;
    }
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

// Unit quaternion. Euler angles in degrees, applied z, then x, then y.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    bool operator==(const Quaternion&) const = default;

    // In a product the right-hand rotation acts first, which is why Euler writes its factors as y,
    // x, z.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y,
                w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x,
                w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates without building a matrix, and is right only for a unit quaternion. For 90 degrees
    // about y applied to forward (0, 0, 1): t is (1.414, 0, 0), t * w is (1, 0, 0) and the last
    // cross product is (0, 0, -1), which sums to (1, 0, 0).
    Vector3 operator*(const Vector3& v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Flipping the vector part inverts unit quaternions only; others would also need dividing by
    // the squared length.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 0 ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 a = axis.normalized();
        // A quaternion stores half the angle, so 180 degrees about y becomes (0, 1, 0, 0).
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    static Quaternion Euler(float ex, float ey, float ez) {
        return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Degrees in [0, 360), the inverse of Euler().
    Vector3 eulerAngles() const {
        // This is the sine of the x angle, taken from the rotation's matrix form.
        float sinx = 2.0f * (w * x - y * z);
        float ex, ey, ez;
        // Near 90 degrees up or down, from about 89.74 on, the y and z turns share one axis and
        // can't be told apart. The x angle snaps to 90 with the matching sign, z is set to 0 and y
        // takes the whole turn. This branch also keeps asin away from arguments beyond 1 caused by
        // rounding.
        if (std::fabs(sinx) >= 0.99999f) {
            ex = std::copysign(90.0f, sinx);
            ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
            ez = 0;
            ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
        } else {
            ex = std::asin(sinx) * Mathf::Rad2Deg;
            ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
            ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
        }
        // fmod keeps the sign, so negative angles need the added turn: -30 becomes 330.
        auto wrap = [](float a) { a = std::fmod(a, 360.0f); return a < 0 ? a + 360.0f : a; };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b) {
        // q and -q are the same rotation, hence the absolute value. The cap at 1 keeps rounding
        // from pushing acos out of its domain.
        float d = std::min(std::fabs(Dot(a, b)), 1.0f);
        // A quarter turn apart gives a dot of 0.7071, an acos of 45 degrees and, doubled, 90.
        // Differences below about 0.16 degrees are reported as 0.
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        float d = Dot(a, b);
        // Negating b leaves its rotation unchanged but makes the blend take the shorter way round.
        if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
        // For nearly equal rotations sin(th) is close to 0 and the division below would be
        // unstable, so a straight blend is renormalized instead.
        if (d > 0.9995f)
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
        float th = std::acos(d), s = std::sin(th);
        // The weights keep the turning speed even. With th at 45 degrees and t = 0.5 both are
        // 0.3827 / 0.7071 = 0.541.
        float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    // Rotation whose forward (z) looks along dir with the given up.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up()) {
        Vector3 f = forward.normalized();
        if (f.sqrMagnitude() == 0) return identity();
        Vector3 r = Vector3::Cross(up, f).normalized();
        // Happens when up is parallel to forward or zero; any perpendicular axis would do for
        // straight up or down, and world right is used.
        if (r.sqrMagnitude() == 0) r = Vector3::right();
        Vector3 u = Vector3::Cross(f, r);
        // The matrix columns are the right, up and forward axes, named by row and then column.
        float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
        float tr = m00 + m11 + m22;
        Quaternion q;
        // Each branch first derives a component that is large enough to divide by, chosen by the
        // trace or the largest diagonal entry. Looking along +x has trace 1, s = 2.828 and y = w =
        // 0.707, a 90 degree turn about y. Looking backwards has trace -1 and takes the m11 branch
        // with s = 4, giving (0, 1, 0, 0).
        if (tr > 0) {
            float s = std::sqrt(tr + 1.0f) * 2;
            q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
        } else if (m00 > m11 && m00 > m22) {
            float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
            q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
        } else if (m11 > m22) {
            float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
            q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
        } else {
            float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
            q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
        }
        return q.normalized();
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static Color Lerp(Color x, Color y, float t) {
        // Alpha is blended like the other channels, and t outside 0 to 1 yields one of the end
        // colours.
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    // d is a true distance only while direction has unit length.
    Vector3 GetPoint(float d) const { return origin + direction * d; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // All four edges count as inside, so a point on the border of two touching rectangles is in
    // both. With a negative width or height nothing is inside.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

}  // namespace swish
