#pragma once
#include <map>
#include <vector>

#include "platform/gl/Mat4.h"
#include "platform/gl/MeshLibrary.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/TextureCache.h"
#include "platform/engine/Math.h"

namespace swish {

class Camera;
class Cloth;
class GameObject;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;

// Draws the 3D world of every enabled camera: lit primitives, blob shadows
// under balls, cloth nets, particles as camera-facing quads and trail lines.
// A rigid body and everything under it is drawn at the body's drawn pose
// (RigidBody::drawnPosition), so flights look smooth.
class WorldRenderer {
public:
    struct Stats {
        int meshes = 0, shadows = 0, cloths = 0, particles = 0, lines = 0;
    };

    WorldRenderer(TextureCache& textures) : textures_(textures) {}
    ~WorldRenderer();
    bool Init(std::string& error);
    // Draws into the current framebuffer of w x h pixels; with rows, only
    // rows [bottom, top) are drawn after the clear (the rest will be painted over).
    void Draw(int width, int height);
    void Draw(int width, int height, int bottom, int top);
    const Stats& stats() const { return stats_; }

    // Sun direction (towards the light), world space.
    Vector3 lightDirection = Vector3{-0.35f, 0.85f, -0.45f}.normalized();

private:
    // How a rigid body's subtree is moved from its physics pose to its drawn
    // one (world point x goes to to + turn * (x - from)).
    struct Shift {
        bool moved = false;
        Vector3 from, to;
        Quaternion turn;
        Vector3 Apply(Vector3 p) const { return moved ? to + turn * (p - from) : p; }
        Mat4 Matrix() const;
    };
    struct Scene {
        std::vector<MeshRenderer*> meshes;
        std::vector<Shift> meshShifts;  // one per mesh
        std::vector<Cloth*> cloths;
        std::vector<ParticleSystem*> particles;
        std::vector<Shift> particleShifts;  // one per particle system (local space ones move)
        std::vector<LineRenderer*> lines;
    };
    void Collect(GameObject* go, Scene& s, Shift shift);
    void DrawCamera(Camera& cam, const Scene& s, int width, int height, int bottom, int top);
    void DrawMesh(MeshRenderer& r, const Shift& shift, const Mat4& viewProj, const Mat4& view, Vector3 eye);
    void DrawShadows(const Scene& s, const Mat4& viewProj, unsigned mask);
    void DrawCloths(const Scene& s, const Mat4& viewProj, unsigned mask);
    void DrawParticles(const Scene& s, const Mat4& viewProj, Vector3 camRight, Vector3 camUp, unsigned mask);
    void DrawLines(const Scene& s, const Mat4& viewProj, Vector3 eye, unsigned mask);
    void DrawDynamic(const std::vector<float>& verts, unsigned mode, const Mat4& viewProj, unsigned texture);

    TextureCache& textures_;
    MeshLibrary meshes_;
    // The lit program in variants by what a material uses.
    static constexpr int kTextured = 1, kSmooth = 2, kUnlit = 4, kLitVariants = 8;
    ShaderProgram lit_[kLitVariants];
    ShaderProgram flat_;
    unsigned dynVao_ = 0, dynVbo_ = 0;
    std::vector<float> scratch_;
    Stats stats_;
};

}  // namespace swish
