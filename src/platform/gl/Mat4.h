/*
 * Builds and combines 4x4 transforms for OpenGL: object placement, a pixel projection and the
 * matrix for normals. Elements are reached through at(row, col), which hides the storage order, so
 * m can go to GL without transposing. Products read right to left: in a * b, b acts on a point
 * first.
 */
#pragma once
#include <cmath>
#include <cstring>

#include "platform/engine/Math.h"

namespace swish {

// Column-major 4x4 float matrix as OpenGL takes it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 From(const float src[16]) {
        Mat4 r;
        std::memcpy(r.m, src, sizeof r.m);
        return r;
    }
    // Row 0, column 3 is m[12], so the translation sits in m[12] to m[14].
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& b) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(rr, k) * b.at(k, c);
                r.at(rr, c) = s;
            }
        return r;
    }
    // Translation * rotation * scale, in world space.
    static Mat4 TRS(Vector3 t, Quaternion q, Vector3 s) {
        Mat4 r;
        // The rotated unit axes, each stretched by its own scale, become the first three columns,
        // so the scale acts before the rotation.
        Vector3 x = q * Vector3{1, 0, 0}, y = q * Vector3{0, 1, 0}, z = q * Vector3{0, 0, 1};
        r.at(0, 0) = x.x * s.x; r.at(1, 0) = x.y * s.x; r.at(2, 0) = x.z * s.x; r.at(3, 0) = 0;
        r.at(0, 1) = y.x * s.y; r.at(1, 1) = y.y * s.y; r.at(2, 1) = y.z * s.y; r.at(3, 1) = 0;
        r.at(0, 2) = z.x * s.z; r.at(1, 2) = z.y * s.z; r.at(2, 2) = z.z * s.z; r.at(3, 2) = 0;
        r.at(0, 3) = t.x; r.at(1, 3) = t.y; r.at(2, 3) = t.z; r.at(3, 3) = 1;
        return r;
    }
    static Mat4 Translate(Vector3 t) { return TRS(t, Quaternion{}, Vector3::one()); }
    static Mat4 Scale(Vector3 s) { return TRS(Vector3::zero(), Quaternion{}, s); }
    // Pixels to clip space: origin bottom-left, y up.
    static Mat4 Ortho(float w, float h) {
        // With w = 800, x = 0 goes to -1, x = 400 to 0 and x = 800 to 1.
        Mat4 r;
        r.at(0, 0) = 2 / w;
        r.at(1, 1) = 2 / h;
        r.at(2, 2) = -1;
        r.at(0, 3) = -1;
        r.at(1, 3) = -1;
        return r;
    }
    // The bottom row is left out and nothing is divided by w, so this fits affine matrices such as
    // TRS, not a perspective one.
    Vector3 MulPoint(Vector3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }
    // Negative when the transform mirrors: a scale of (-1, 1, 1) gives -1, and triangle winding
    // turns round.
    float Determinant3() const {
        return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
               at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
               at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
    }
    // Inverse-transpose of the upper 3x3, for normals (column-major 3x3).
    void NormalMatrix(float out[9]) const {
        float a = at(0, 0), b = at(0, 1), c = at(0, 2), d = at(1, 0), e = at(1, 1), f = at(1, 2), g = at(2, 0),
              h = at(2, 1), i = at(2, 2);
        float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
        // A transform flattened by a scale of 0 has no inverse; k = 0 then gives all-zero normals
        // instead of infinities. A scale of (2, 1, 1) gives det 2 and a diagonal of 0.5, 1, 1.
        float k = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
        // Cofactor matrix / det = inverse transpose.
        float co[9] = {(e * i - f * h), -(d * i - f * g), (d * h - e * g), -(b * i - c * h), (a * i - c * g),
                       -(a * h - b * g), (b * f - c * e), -(a * f - c * d), (a * e - b * d)};
        // co is row-major cofactors: co[r*3+c]; inverse-transpose = co / det.
        for (int r = 0; r < 3; ++r)
            for (int cc = 0; cc < 3; ++cc) out[cc * 3 + r] = co[r * 3 + cc] * k;
    }
};

}  // namespace swish
