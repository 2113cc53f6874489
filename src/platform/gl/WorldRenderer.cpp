/*
 * Draws the 3D scene through OpenGL, once per camera, from a list gathered by one walk of the
 * object tree. Collect pairs meshes and particle systems with the shift to their rigid body's
 * drawn pose, and DrawCamera then paints in a fixed order: opaque meshes, blob shadows, cloths,
 * transparent meshes, particles, lines. Meshes go through one of several lit shader variants,
 * while the rest is built on the CPU as coloured quads in the shared scratch_ buffer and sent by
 * DrawDynamic. Init must succeed before Draw, with the GL context current. The passes rely on the
 * blend, cull and depth state left by the one before.
 */
#include "platform/gl/WorldRenderer.h"

#include "platform/gl/Gl.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/SceneWalk.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Cloth.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"

namespace swish {

namespace {
const char* kLitVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv * uTexST.xy + uTexST.zw;
    gl_Position = uViewProj * w;
}
)";

// Soft arcade lighting: wrapped diffuse from one sun, a sky/ground
// hemisphere for the shadowed side, a highlight and a faint rim.
const char* kLitFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTex;
uniform float uUseTex;
uniform vec3 uLightDir;
uniform vec3 uEye;
uniform float uSmooth;
uniform float uUnlit;
out vec4 oColor;
void main() {
#ifdef LIT_TEXTURED
    vec4 base = uColor * mix(vec4(1.0), texture(uTex, vUv), uUseTex);
#else
    vec4 base = uColor;
#endif
#ifdef LIT_UNLIT
    oColor = vec4(base.rgb + uEmission, base.a);
    return;
#endif
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uEye - vWorld);
    if (dot(n, v) < 0.0) n = -n;  // two-sided quads and planes
    vec3 l = normalize(uLightDir);
    float wrap = clamp(dot(n, l) * 0.5 + 0.5, 0.0, 1.0);
    float diffuse = pow(wrap, 1.5);
    vec3 sky = vec3(0.82, 0.89, 1.0);
    vec3 ground = vec3(0.58, 0.52, 0.50);
    vec3 ambient = mix(ground, sky, n.y * 0.5 + 0.5) * 0.52;
    vec3 h = normalize(l + v);
#ifdef LIT_SMOOTH
    float highlight = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, uSmooth)) * uSmooth * 0.55;
#else
    float highlight = 0.0;
#endif
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.22;
    vec3 lit = base.rgb * (ambient + diffuse * vec3(1.0, 0.97, 0.92) * 0.68) + vec3(highlight) + rim * sky;
    if (uUnlit > 0.5) lit = base.rgb;
    oColor = vec4(lit + uEmission, base.a);
}
)";

// There is no model matrix: callers give positions already in world space. The attribute locations
// must match the layout set up in Init.
const char* kFlatVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Colour times picture, so a white texture leaves the vertex colour as it is.
const char* kFlatFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    oColor = vColor * texture(uTex, vUv);
}
)";

// Appends one vertex of nine floats: position, uv, colour. The stride and offsets in Init and the
// division by 9 in DrawDynamic depend on this layout.
void Push(std::vector<float>& v, Vector3 p, float u, float t, const Color& c) {
    v.insert(v.end(), {p.x, p.y, p.z, u, t, c.r, c.g, c.b, c.a});
}

// Two triangles for a quad a b c d.
void PushQuad(std::vector<float>& v, Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Color& ca, const Color& cb,
              const Color& cc, const Color& cd) {
    // The corners must run round the quad in order, because both triangles share the diagonal a to
    // c. There is no index buffer, so a and c are stored twice and a quad takes six vertices.
    Push(v, a, 0, 0, ca);
    Push(v, b, 1, 0, cb);
    Push(v, c, 1, 1, cc);
    Push(v, a, 0, 0, ca);
    Push(v, c, 1, 1, cc);
    Push(v, d, 0, 1, cd);
}

// An Opaque material with alpha 0.5 also counts as transparent and gets ordinary alpha blending.
// The limit just under 1 tolerates rounding. The texture's own alpha is not looked at.
bool Transparent(const Material& m) {
    return m.blend != Material::Blend::Opaque || m.color.a < 0.999f;
}

// The & 31 keeps the shift within the 32 bits of the mask, since a larger shift would be
// undefined; layer 33 therefore tests bit 1.
bool InMask(const Component* c, unsigned mask) { return (mask >> (c->gameObject()->layer & 31)) & 1u; }

// The proportion that scaling the unit mesh cannot give, so it has to be built into the mesh. A
// capsule of size x 0.5 and y 2 gives 4; a torus of radius 2 and tube 0.5 gives 0.25. Zero sizes
// take a fixed ratio instead of dividing by zero.
float ShapeOf(const MeshRenderer& r) {
    using P = MeshRenderer::Primitive;
    if (r.primitive == P::Capsule) return r.size.x > 0 ? r.size.y / r.size.x : 1;
    if (r.primitive == P::Torus) return r.torusRadius > 0 ? r.torusTube / r.torusRadius : 0.1f;
    return 0;
}

// Local scale that takes the unit mesh to the renderer's size.
Vector3 MeshScale(const MeshRenderer& r) {
    using P = MeshRenderer::Primitive;
    // Capsule and torus scale evenly, which keeps caps and tube round; ShapeOf supplies their
    // height or thickness. Quad has no depth and Plane no height, so that axis stays 1 and the
    // matrix is not flattened.
    switch (r.primitive) {
        case P::Sphere: return {r.size.x, r.size.x, r.size.x};
        case P::Box: return r.size;
        case P::Cylinder: return {r.size.x, r.size.y, r.size.x};
        case P::Capsule: return {r.size.x, r.size.x, r.size.x};
        case P::Torus: return {r.torusRadius, r.torusRadius, r.torusRadius};
        case P::Quad: return {r.size.x, r.size.y, 1};
        case P::Plane: return {r.size.x, 1, r.size.z};
    }
    // Reached only by a value outside the cases above.
    return r.size;
}

// Read right to left: size first, then offset, then the object's transform. The offset is thus
// unaffected by the renderer's size but does follow the object's scale: offset y 1 under scale 2
// lifts the mesh by 2.
Mat4 ModelOf(const MeshRenderer& r) {
    const Transform& t = r.gameObject()->transform;
    return Mat4::TRS(t.position(), t.rotation(), t.lossyScale()) * Mat4::Translate(r.offset) * Mat4::Scale(MeshScale(r));
}
}  // namespace

// Moves the pivot "from" to the origin, turns there, then carries it to "to". With from x 1, to x
// 3 and no turn, a point at x 2 lands at x 4.
Mat4 WorldRenderer::Shift::Matrix() const {
    if (!moved) return Mat4::Identity();
    return Mat4::Translate(to) * Mat4::TRS(Vector3::zero(), turn, Vector3::one()) * Mat4::Translate(from * -1.0f);
}

// Needs the GL context still current. A zero name means the object was never made, and its delete
// is skipped.
WorldRenderer::~WorldRenderer() {
    if (dynVbo_) glDeleteBuffers(1, &dynVbo_);
    if (dynVao_) glDeleteVertexArrays(1, &dynVao_);
}

// Stops at the first shader that fails to build and returns false with the reason in error; the
// buffers are not created then.
bool WorldRenderer::Init(std::string& error) {
    // The loop number is itself a set of feature bits, and DrawMesh picks its program with the
    // same bits. A new feature needs its bit, its define and its place in that index.
    for (int v = 0; v < kLitVariants; ++v) {
        std::string defines;
        if (v & kTextured) defines += "#define LIT_TEXTURED\n";
        if (v & kSmooth) defines += "#define LIT_SMOOTH\n";
        if (v & kUnlit) defines += "#define LIT_UNLIT\n";
        // The defines go in front of the source because its #ifdef lines must see them.
        if (!lit_[v].Build(kLitVs, defines + kLitFs)) {
            error = "WorldRenderer.Init lit shader " + lit_[v].error();
            return false;
        }
    }
    if (!flat_.Build(kFlatVs, kFlatFs)) {
        error = "WorldRenderer.Init flat shader " + flat_.error();
        return false;
    }
    glGenVertexArrays(1, &dynVao_);
    // The vertex array remembers the attribute setup together with the buffer, so DrawDynamic can
    // just bind it.
    glBindVertexArray(dynVao_);
    glGenBuffers(1, &dynVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    glEnableVertexAttribArray(0);
    // A vertex is 9 floats of 4 bytes, so the stride is 36: position at byte 0, uv at 12 after
    // three floats, colour at 20 after five.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(20));
    glBindVertexArray(0);
    return true;
}

// Depth-first walk in which an inactive object hides its whole subtree. The shift is passed by
// value, so a body found in one branch does not affect its siblings.
void WorldRenderer::Collect(GameObject* go, Scene& s, Shift shift) {
    if (!go->activeSelf()) return;
    // A rigid body and what hangs under it are drawn at the body's drawn
    // pose; a body inside another keeps its own.
    if (auto* rb = go->GetComponent<RigidBody>(); rb && !rb->isDestroyed() && rb->enabled()) {
        const Transform& t = go->transform;
        // Starts afresh instead of adding to the inherited shift, because the drawn pose of the
        // inner body is already a world pose.
        shift = {};
        shift.from = t.position();
        shift.to = rb->drawnPosition();
        Quaternion q = t.rotation(), dq = rb->drawnRotation();
        // The turn that takes the transform's rotation to the drawn one: from 30 degrees to 40
        // about the same axis it is 10.
        shift.turn = (dq * q.Inverse()).normalized();
        shift.moved = shift.to != shift.from || dq != q;
    }
    for (const auto& c : go->components()) {
        Component* comp = c.get();
        if (comp->isDestroyed() || !comp->enabled()) continue;
        if (auto* m = dynamic_cast<MeshRenderer*>(comp)) {
            // The shift list grows in step with the mesh list, as the same index reads both later.
            // Particles follow the same rule.
            s.meshes.push_back(m);
            s.meshShifts.push_back(shift);
        } else if (auto* p = dynamic_cast<ParticleSystem*>(comp)) {
            s.particles.push_back(p);
            s.particleShifts.push_back(shift);
        } else if (auto* l = dynamic_cast<LineRenderer*>(comp)) s.lines.push_back(l);
        else if (auto* cl = dynamic_cast<Cloth*>(comp)) s.cloths.push_back(cl);
    }
    for (const auto& ch : go->children()) Collect(ch.get(), s, shift);
}

// The full height leaves no covered rows, so no scissor is set.
void WorldRenderer::Draw(int width, int height) { Draw(width, height, 0, height); }

void WorldRenderer::Draw(int width, int height, int bottom, int top) {
    stats_ = {};
    Scene s;
    // One walk serves all cameras; layer masks are applied later, per camera. The lists hold plain
    // pointers, so objects must not be destroyed while this Draw runs.
    for (GameObject* root : SceneWalk::Roots()) Collect(root, s, {});
    glViewport(0, 0, width, height);
    auto cams = Camera::allCameras();
    // With no camera the screen still gets a plain background instead of the last frame's
    // contents.
    if (cams.empty()) {
        glClearColor(0.19f, 0.30f, 0.47f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // Cameras paint in list order, and as depth is cleared for each, a later one draws over an
    // earlier one. The stats add up over all of them.
    for (Camera* cam : cams) DrawCamera(*cam, s, width, height, bottom, top);
    // Scissor state is global in GL and would otherwise clip whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
}

void WorldRenderer::DrawCamera(Camera& cam, const Scene& s, int width, int height, int bottom, int top) {
    // glClear obeys the scissor, so a rectangle left by the previous camera would limit the clear.
    glDisable(GL_SCISSOR_TEST);
    if (cam.clearColor) {
        glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Keeps the colours already on screen, so this camera's view is laid over them.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (bottom > 0 || top < height) {
        // Software GL shades every pixel it is given: none under opaque bars.
        glEnable(GL_SCISSOR_TEST);
        // The scissor takes a height, not an end row: bottom 100 and top 1000 leave 900 rows
        // starting at row 100.
        glScissor(0, bottom, width, top - bottom);
    }
    float v[16], p[16];
    cam.GetViewMatrix(v);
    cam.GetProjectionMatrix(p);
    // The view is applied before the projection. It is also kept apart, as DrawMesh needs it to
    // find the winding.
    Mat4 view = Mat4::From(v), viewProj = Mat4::From(p) * view;
    Vector3 eye = cam.transform().position();
    unsigned mask = cam.cullingMask;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // Indices are sorted instead of pointers so that each mesh still finds its shift.
    std::vector<size_t> opaque, transparent;  // indices into s.meshes
    for (size_t i = 0; i < s.meshes.size(); ++i) {
        MeshRenderer* r = s.meshes[i];
        if (!InMask(r, mask)) continue;
        (r->sharedMaterial() && Transparent(*r->sharedMaterial()) ? transparent : opaque).push_back(i);
    }
    // Near to far, so hidden fragments fail the depth test before shading
    // (software GL pays for every shaded pixel).
    auto dist = [&](size_t i) {
        // Squared distance sorts the same way and saves the root. It measures to the object's
        // drawn position, leaving out the mesh offset.
        return (s.meshShifts[i].Apply(s.meshes[i]->gameObject()->transform.position()) - eye).sqrMagnitude();
    };
    std::sort(opaque.begin(), opaque.end(), [&](size_t a, size_t b) { return dist(a) < dist(b); });
    // Uniform values belong to a program, so the per-camera ones are set in all variants before
    // DrawMesh switches among them.
    for (ShaderProgram& lit : lit_) {
        lit.Use();
        glUniformMatrix4fv(lit.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
        glUniform3f(lit.Uniform("uLightDir"), lightDirection.x, lightDirection.y, lightDirection.z);
        glUniform3f(lit.Uniform("uEye"), eye.x, eye.y, eye.z);
        glUniform1i(lit.Uniform("uTex"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    for (size_t i : opaque) DrawMesh(*s.meshes[i], s.meshShifts[i], viewProj, view, eye);
    // Needs the opaque depth already written, so that shadows are hidden behind nearer objects.
    DrawShadows(s, viewProj, mask);
    DrawCloths(s, viewProj, mask);

    // Transparent meshes far to near, without writing depth.
    std::sort(transparent.begin(), transparent.end(), [&](size_t a, size_t b) { return dist(a) > dist(b); });
    if (!transparent.empty()) {
        // Depth testing stays on, so opaque things still hide these meshes; without depth writes
        // they do not cut holes in one another.
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        for (size_t i : transparent) {
            MeshRenderer* r = s.meshes[i];
            // The material cannot be null here, since meshes without one were sorted as opaque.
            if (r->sharedMaterial()->blend == Material::Blend::Additive)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            DrawMesh(*r, s.meshShifts[i], viewProj, view, eye);
        }
        glDepthMask(GL_TRUE);
    }
    Vector3 right = cam.transform().right(), up = cam.transform().up();
    DrawParticles(s, viewProj, right, up, mask);
    DrawLines(s, viewProj, eye, mask);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // glClear also obeys the depth mask, so writing must be on again before the next camera clears
    // depth.
    glDepthMask(GL_TRUE);
    (void)width;
    (void)height;
}

// Expects DrawCamera to have set the camera and light uniforms and made texture unit 0 active.
void WorldRenderer::DrawMesh(MeshRenderer& r, const Shift& shift, const Mat4& viewProj, const Mat4& view,
                             Vector3 eye) {
    const GpuMesh& mesh = meshes_.Get(r.primitive, r.segments, ShapeOf(r));
    // The shift goes on the left because it acts in world space, after the mesh has been placed.
    Mat4 model = shift.moved ? shift.Matrix() * ModelOf(r) : ModelOf(r);
    float nm[9];
    model.NormalMatrix(nm);
    static const Material kDefault("Default-Material", Color{0.8f, 0.8f, 0.8f, 1});
    const Material& mat = r.sharedMaterial() ? *r.sharedMaterial() : kDefault;
    GpuTexture tex = mat.texture.empty() ? GpuTexture{} : textures_.Get(mat.texture);
    // Without a usable picture white is bound, so the sampler does not read a texture left by
    // another mesh.
    glBindTexture(GL_TEXTURE_2D, tex.valid() ? tex.id : textures_.White().id);
    // The program without the parts that add nothing for this material
    // (no picture, no highlight, no lighting): the same colours for less work.
    float smooth = Mathf::Clamp01(mat.smoothness);
    // The index must be built from the same bits as in Init. A textured, shiny, lit material gets
    // kTextured | kSmooth.
    ShaderProgram& lit =
        lit_[(tex.valid() ? kTextured : 0) | (smooth > 0 ? kSmooth : 0) | (mat.unlit ? kUnlit : 0)];
    lit.Use();
    glUniform1f(lit.Uniform("uUseTex"), tex.valid() ? 1.0f : 0.0f);
    glUniform4f(lit.Uniform("uTexST"), mat.textureScale.x, mat.textureScale.y, mat.textureOffset.x,
                mat.textureOffset.y);
    glUniformMatrix4fv(lit.Uniform("uModel"), 1, GL_FALSE, model.m);
    glUniformMatrix3fv(lit.Uniform("uNormalMat"), 1, GL_FALSE, nm);
    glUniform4f(lit.Uniform("uColor"), mat.color.r, mat.color.g, mat.color.b, mat.color.a);
    glUniform3f(lit.Uniform("uEmission"), mat.emission.r, mat.emission.g, mat.emission.b);
    glUniform1f(lit.Uniform("uSmooth"), smooth);
    glUniform1f(lit.Uniform("uUnlit"), mat.unlit ? 1.0f : 0.0f);
    if (mesh.closed) {
        // The view flips handedness (the world is left-handed, eye space is
        // not), so which winding faces the camera follows the sign.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // A mirroring scale such as (-1, 1, 1) flips the sign as well, so mirrored meshes also
        // keep their outer faces.
        glFrontFace((view * model).Determinant3() > 0 ? GL_CCW : GL_CW);
    } else {
        // Open shapes are seen from both sides; the lit shader turns the normal towards the eye
        // for the back.
        glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++stats_.meshes;
    (void)viewProj;
    (void)eye;
}

// Fakes shadows: a soft dark disc goes on the highest level surface under a sphere. Other shapes
// cast none.
void WorldRenderer::DrawShadows(const Scene& s, const Mat4& viewProj, unsigned mask) {
    using P = MeshRenderer::Primitive;
    struct Ground {
        float top, cx, cz, hx, hz;
        const MeshRenderer* r;
    };
    std::vector<Ground> grounds;
    for (MeshRenderer* r : s.meshes) {
        if (r->primitive != P::Plane && r->primitive != P::Box) continue;
        const Transform& t = r->gameObject()->transform;
        Vector3 c = t.TransformPoint(r->offset), sc = t.lossyScale();
        Vector3 sz = Vector3::Scale(MeshScale(*r), sc);
        // Only roughly level surfaces catch a shadow.
        if ((t.rotation() * Vector3::up()).y < 0.9f) continue;
        // A box is centred on its position, so its top is half its height above; a plane has no
        // thickness.
        float top = r->primitive == P::Box ? c.y + sz.y / 2 : c.y;
        grounds.push_back({top, c.x, c.z, sz.x / 2, sz.z / 2, r});
    }
    scratch_.clear();
    for (size_t i = 0; i < s.meshes.size(); ++i) {
        MeshRenderer* r = s.meshes[i];
        if (r->primitive != P::Sphere || !r->castShadows || !InMask(r, mask)) continue;
        const Transform& t = r->gameObject()->transform;
        Vector3 c = s.meshShifts[i].Apply(t.TransformPoint(r->offset));
        // size.x is a diameter, hence the half.
        float rad = 0.5f * r->size.x * t.lossyScale().x;
        const Ground* best = nullptr;
        for (const Ground& g : grounds) {
            if (std::fabs(c.x - g.cx) > g.hx || std::fabs(c.z - g.cz) > g.hz) continue;
            // The surface must be at least half a radius below the centre, so a ball sunk slightly
            // into the floor keeps its shadow. With the centre at 5 and radius 1, tops up to 4.5
            // count.
            if (g.top > c.y - rad * 0.5f) continue;
            if (!best || g.top > best->top) best = &g;
        }
        if (!best) continue;
        float h = c.y - rad - best->top;
        // The shadow fades out at a gap of ten radii. For radius 0.5 and gap 1, fade is 0.8, half
        // below is 0.61 and the alpha 0.4. A negative gap, from a sunken ball, clamps to full
        // strength.
        float fade = Mathf::Clamp01(1 - h / (rad * 10));
        if (fade <= 0) continue;
        float half = rad * (1.1f + 0.6f * (1 - fade));
        // The small lift, with the polygon offset below, keeps the disc from flickering against
        // the surface it lies on.
        float y = best->top + 0.004f;
        Color col{0.05f, 0.07f, 0.18f, 0.5f * fade};
        PushQuad(scratch_, {c.x - half, y, c.z - half}, {c.x + half, y, c.z - half}, {c.x + half, y, c.z + half},
                 {c.x - half, y, c.z + half}, col, col, col, col);
        ++stats_.shadows;
    }
    if (scratch_.empty()) return;
    glEnable(GL_BLEND);
    // The separate alpha factors keep an opaque target opaque: source alpha 0.5 over 1 gives 0.5 +
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    DrawDynamic(scratch_, GL_TRIANGLES, viewProj, textures_.SoftDisc().id);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws a cloth as strings between its vertices, not as a filled surface. Blending is off here, so
// the strings are solid and write depth.
void WorldRenderer::DrawCloths(const Scene& s, const Mat4& viewProj, unsigned mask) {
    scratch_.clear();
    for (Cloth* cl : s.cloths) {
        if (!InMask(cl, mask)) continue;
        const auto& v = cl->worldVertices();
        if (v.empty()) continue;
        Color col = Color::white();
        if (auto* r = cl->gameObject()->GetComponent<Renderer>(); r && r->sharedMaterial()) col = r->sharedMaterial()->color;
        Color shade{col.r * 0.8f, col.g * 0.8f, col.b * 0.85f, col.a};
        // Used as an offset to both sides, so a ribbon is twice this wide. A topRadius of 0.5
        // gives 0.006, and below 0.2 the value stays at 0.0024.
        float w = 0.012f * std::max(0.2f, cl->topRadius);  // string thickness (units) scales with the net
        auto string = [&](const Vector3& a, const Vector3& b) {
            Vector3 d = (b - a).normalized();
            Vector3 side = Vector3::Cross(d, Vector3{0, 0, 1});
            // A string running along z has no usable cross product with z, so x is used instead.
            if (side.sqrMagnitude() < 1e-6f) side = Vector3::Cross(d, Vector3{1, 0, 0});
            side = side.normalized() * w;
            // A second ribbon at right angles to the first keeps the string visible when one of
            // them is edge-on.
            Vector3 side2 = Vector3::Cross(d, side).normalized() * w;
            PushQuad(scratch_, a - side, a + side, b + side, b - side, col, col, shade, shade);
            PushQuad(scratch_, a - side2, a + side2, b + side2, b - side2, col, col, shade, shade);
        };
        int rings = cl->rings, seg = cl->segments;
        // The diamonds need a full grid, with vertex k of ring r at r * seg + k. Other vertex
        // layouts fall back to the triangle list.
        if (static_cast<int>(v.size()) == rings * seg && seg > 2) {
            // Strings running diagonally both ways: the diamonds of a knotted net.
            for (int r = 0; r + 1 < rings; ++r)
                for (int k = 0; k < seg; ++k) {
                    const Vector3& a = v[r * seg + k];
                    string(a, v[(r + 1) * seg + (k + 1) % seg]);
                    // Adding seg first keeps the remainder from going negative: with 8 segments,
                    // column 0 links to column 7, closing the ring.
                    string(a, v[(r + 1) * seg + (k + seg - 1) % seg]);
                }
        } else {
            const auto& t = cl->triangles();
            for (size_t i = 0; i + 2 < t.size(); i += 3) {
                string(v[t[i]], v[t[i + 1]]);
                string(v[t[i + 1]], v[t[i + 2]]);
            }
        }
        ++stats_.cloths;
    }
    if (scratch_.empty()) return;
    glDisable(GL_CULL_FACE);
    DrawDynamic(scratch_, GL_TRIANGLES, viewProj, textures_.White().id);
}

// Makes a separate draw for each system, since texture and blend mode can differ. The quads are
// spanned by the camera's right and up, so they face the screen.
void WorldRenderer::DrawParticles(const Scene& s, const Mat4& viewProj, Vector3 right, Vector3 up, unsigned mask) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (size_t i = 0; i < s.particles.size(); ++i) {
        ParticleSystem* ps = s.particles[i];
        if (!InMask(ps, mask) || ps->particleCount() == 0) continue;
        // Local particles ride with a drawn body; world ones were left
        // behind where it was.
        const Shift& shift = s.particleShifts[i];
        scratch_.clear();
        bool local = ps->main.simulationSpace == ParticleSystem::SimulationSpace::Local;
        const Transform& t = ps->gameObject()->transform;
        for (const auto& p : ps->particles()) {
            Vector3 c = local ? shift.Apply(t.TransformPoint(p.position)) : p.position;
            float h = ps->SizeOf(p) * 0.5f;
            Color col = ps->ColorOf(p);
            if (ps->sharedMaterial()) {
                const Color& m = ps->sharedMaterial()->color;
                // The material colour tints the particle's own colour, alpha included.
                col = {col.r * m.r, col.g * m.g, col.b * m.b, col.a * m.a};
            }
            Vector3 rx = right * h, uy = up * h;
            PushQuad(scratch_, c - rx - uy, c + rx - uy, c + rx + uy, c - rx + uy, col, col, col, col);
        }
        const Material* m = ps->sharedMaterial().get();
        if (m && m->blend == Material::Blend::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        GpuTexture tex = (m && !m->texture.empty()) ? textures_.Get(m->texture) : GpuTexture{};
        DrawDynamic(scratch_, GL_TRIANGLES, viewProj, tex.valid() ? tex.id : textures_.SoftDisc().id);
        stats_.particles += ps->particleCount();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// All lines go into one draw, which works because they share the white texture and the blend mode.
void WorldRenderer::DrawLines(const Scene& s, const Mat4& viewProj, Vector3 eye, unsigned mask) {
    scratch_.clear();
    for (LineRenderer* l : s.lines) {
        if (!InMask(l, mask)) continue;
        std::vector<Vector3> pts = l->WorldPositions();
        size_t n = pts.size();
        // A single point has no direction, and the division by n - 1 below would be by zero.
        if (n < 2) continue;
        std::vector<Vector3> left(n), rightSide(n);
        std::vector<Color> cols(n);
        for (size_t i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / (n - 1);
            Vector3 d = (i + 1 < n ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1]).normalized();
            // Inner points take the direction between their two neighbours. Adjoining quads then
            // share the same edge, with no gap at the bend.
            if (i > 0 && i + 1 < n) d = (pts[i + 1] - pts[i - 1]).normalized();
            // Perpendicular to both the line and the direction to the eye, so the ribbon turns its
            // flat side to the camera. Half the width goes to each side.
            Vector3 side = Vector3::Cross(d, (eye - pts[i]).normalized()).normalized() * (l->WidthAt(t) * 0.5f);
            left[i] = pts[i] - side;
            rightSide[i] = pts[i] + side;
            cols[i] = l->ColorAt(t);
        }
        for (size_t i = 0; i + 1 < n; ++i)
            PushQuad(scratch_, left[i], rightSide[i], rightSide[i + 1], left[i + 1], cols[i], cols[i], cols[i + 1],
                     cols[i + 1]);
        ++stats_.lines;
    }
    if (scratch_.empty()) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    DrawDynamic(scratch_, GL_TRIANGLES, viewProj, textures_.White().id);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws vertices laid out by Push. Blending, culling and depth writes are left to the caller, who
// must set them beforehand.
void WorldRenderer::DrawDynamic(const std::vector<float>& verts, unsigned mode, const Mat4& viewProj, unsigned texture) {
    flat_.Use();
    glUniformMatrix4fv(flat_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
    glUniform1i(flat_.Uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(dynVao_);
    // The array buffer binding is not part of the vertex array, so the upload needs its own bind.
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    // glBufferData copies the vertices and replaces the old contents, so the caller may refill
    // scratch_ straight away.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(), GL_STREAM_DRAW);
    // Nine floats make a vertex: one quad is 54 floats, so 6 vertices.
    glDrawArrays(mode, 0, static_cast<GLsizei>(verts.size() / 9));
    glBindVertexArray(0);
}

}  // namespace swish
