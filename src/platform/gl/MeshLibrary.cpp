/*
 * Generates primitive shapes as interleaved vertices and triangle indices, uploads them to GL once
 * and hands out the cached result. Get turns the request into a key, and on a miss calls Build for
 * the CPU data and fills a vertex array with it. Build makes the sphere, capsule and cylinder from
 * Lathe and Disc and the other shapes directly, through a Builder that appends to the caller's
 * vectors. Get and Release need a current GL context.
 */
#include "platform/gl/MeshLibrary.h"

#include "platform/gl/Gl.h"

#include <cmath>

namespace swish {

namespace {
constexpr float kPi = 3.14159265358979f;

struct Builder {
    std::vector<float>& v;
    std::vector<uint32_t>& i;
    uint32_t Vertex(Vector3 p, Vector3 n, float u, float t) {
        v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, u, t});
        // Eight floats a vertex: after the third one v holds 24 floats, and the index returned is
        // 2.
        return static_cast<uint32_t>(v.size() / 8 - 1);
    }
    // Triangles wind so that cross(b - a, c - a) points along the outward normal.
    void Tri(uint32_t a, uint32_t b, uint32_t c) { i.insert(i.end(), {a, b, c}); }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // a b c d counter-clockwise seen from outside
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

// A surface of revolution around y: profile points (radius, y) with normals
// (nr, ny), from bottom to top.
void Lathe(Builder& b, const std::vector<float>& prof, int seg) {
    size_t rows = prof.size() / 4;
    // Indices start after whatever the vectors already hold, so several parts can share one mesh.
    uint32_t base = static_cast<uint32_t>(b.v.size() / 8);
    for (size_t r = 0; r < rows; ++r) {
        float rad = prof[r * 4], y = prof[r * 4 + 1], nr = prof[r * 4 + 2], ny = prof[r * 4 + 3];
        // s runs to seg inclusive: the last column repeats the first position with u = 1, so the
        // picture does not run backwards across the seam.
        for (int s = 0; s <= seg; ++s) {
            float a = 2 * kPi * s / seg;
            float c = std::cos(a), sn = std::sin(a);
            b.Vertex({rad * c, y, rad * sn}, {nr * c, ny, nr * sn}, static_cast<float>(s) / seg,
                     rows > 1 ? static_cast<float>(r) / (rows - 1) : 0);
        }
    }
    for (size_t r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < seg; ++s) {
            // One row is seg + 1 vertices, so c is the vertex above a: with seg = 6 and base 0, a
            // = 2 gives c = 9. A profile listed from top to bottom would turn the faces inward.
            uint32_t a = base + static_cast<uint32_t>(r * (seg + 1) + s), c = a + seg + 1;
            // Going round +angle from +x towards +z, then up: outward winding is a, c, c+1 / a, c+1, a+1.
            b.Tri(a, c, c + 1);
            b.Tri(a, c + 1, a + 1);
        }
}

// A fan round a centre vertex, with normals of its own so the rim keeps a hard edge against the
// side; up picks the winding that agrees with the normal.
void Disc(Builder& b, float y, float r, int seg, bool up) {
    uint32_t centre = b.Vertex({0, y, 0}, {0, up ? 1.0f : -1.0f, 0}, 0.5f, 0.5f);
    uint32_t first = centre + 1;
    for (int s = 0; s <= seg; ++s) {
        float a = 2 * kPi * s / seg;
        b.Vertex({r * std::cos(a), y, r * std::sin(a)}, {0, up ? 1.0f : -1.0f, 0}, 0.5f + 0.5f * std::cos(a),
                 0.5f + 0.5f * std::sin(a));
    }
    for (int s = 0; s < seg; ++s) {
        if (up)
            b.Tri(centre, first + s + 1, first + s);
        else
            b.Tri(centre, first + s, first + s + 1);
    }
}
}  // namespace

MeshLibrary::~MeshLibrary() { Release(); }

// Dropping the entries along with their GL objects lets a later Get build afresh and leaves the
// destructor nothing to delete twice. References from Get are dead after this.
void MeshLibrary::Release() {
    for (auto& [k, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }
    meshes_.clear();
}

int MeshLibrary::ClampSegments(int s) { return s < 6 ? 6 : (s > 32 ? 32 : s); }

void MeshLibrary::Build(MeshRenderer::Primitive p, int seg, float shape, std::vector<float>& verts,
                        std::vector<uint32_t>& idx) {
    using P = MeshRenderer::Primitive;
    verts.clear();
    idx.clear();
    Builder b{verts, idx};
    seg = ClampSegments(seg);
    switch (p) {
        case P::Sphere: {
            // Half as many rings as segments: 32 gives 16, while 6 would give 3 and is raised to
            // 4.
            int rings = seg / 2 < 4 ? 4 : seg / 2;
            std::vector<float> prof;
            for (int r = 0; r <= rings; ++r) {
                float lat = -kPi / 2 + kPi * r / rings;
                prof.insert(prof.end(), {0.5f * std::cos(lat), 0.5f * std::sin(lat), std::cos(lat), std::sin(lat)});
            }
            Lathe(b, prof, seg);
            break;
        }
        case P::Capsule: {
            float h = shape < 1 ? 1 : shape;
            // Shape 2 gives half = 0.5: cap centres at y = -0.5 and 0.5, ends at -1 and 1. At
            // shape 1 both centres meet at 0 and the result is a sphere.
            float half = h / 2 - 0.5f;  // centre of each cap
            int capRows = seg / 4 < 2 ? 2 : seg / 4;
            std::vector<float> prof;
            for (int r = 0; r <= capRows; ++r) {
                float lat = -kPi / 2 + (kPi / 2) * r / capRows;
                prof.insert(prof.end(), {0.5f * std::cos(lat), -half + 0.5f * std::sin(lat), std::cos(lat), std::sin(lat)});
            }
            // The lower cap ended on its equator and this one starts on its own; Lathe joins those
            // two rows into the straight side.
            for (int r = 0; r <= capRows; ++r) {
                float lat = (kPi / 2) * r / capRows;
                prof.insert(prof.end(), {0.5f * std::cos(lat), half + 0.5f * std::sin(lat), std::cos(lat), std::sin(lat)});
            }
            Lathe(b, prof, seg);
            break;
        }
        case P::Cylinder:
            Lathe(b, {0.5f, -0.5f, 1, 0, 0.5f, 0.5f, 1, 0}, seg);
            Disc(b, 0.5f, 0.5f, seg, true);
            Disc(b, -0.5f, 0.5f, seg, false);
            break;
        case P::Torus: {
            float tube = shape > 0 ? shape : 0.1f;
            int tubeSeg = seg / 2 < 6 ? 6 : seg / 2;
            uint32_t base = 0;
            for (int s = 0; s <= seg; ++s) {
                float a = 2 * kPi * s / seg;
                Vector3 dir{std::cos(a), 0, std::sin(a)};
                for (int t = 0; t <= tubeSeg; ++t) {
                    float bta = 2 * kPi * t / tubeSeg;
                    Vector3 n = dir * std::cos(bta) + Vector3{0, std::sin(bta), 0};
                    b.Vertex(dir * 1.0f + n * tube, n, static_cast<float>(s) / seg, static_cast<float>(t) / tubeSeg);
                }
            }
            for (int s = 0; s < seg; ++s)
                for (int t = 0; t < tubeSeg; ++t) {
                    uint32_t a = base + s * (tubeSeg + 1) + t, c = a + tubeSeg + 1;
                    b.Tri(a, a + 1, c + 1);
                    b.Tri(a, c + 1, c);
                }
            break;
        }
        case P::Box: {
            const Vector3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
            for (const Vector3& f : n) {
                // Two axes in the face with u x v = f.
                Vector3 u = std::fabs(f.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
                // For f = +x, u is +y and v comes out as +z; u x v is +x again, so the corner
                // order below faces outward. Each face has four corners of its own, which keeps
                // the normals flat.
                Vector3 v = Vector3::Cross(f, u);
                u = Vector3::Cross(v, f);
                Vector3 c = f * 0.5f;
                uint32_t a = b.Vertex(c - u * 0.5f - v * 0.5f, f, 0, 0);
                b.Vertex(c + u * 0.5f - v * 0.5f, f, 1, 0);
                b.Vertex(c + u * 0.5f + v * 0.5f, f, 1, 1);
                b.Vertex(c - u * 0.5f + v * 0.5f, f, 0, 1);
                b.Quad(a, a + 1, a + 2, a + 3);
            }
            break;
        }
        case P::Quad: {
            Vector3 nrm{0, 0, -1};
            uint32_t a = b.Vertex({-0.5f, -0.5f, 0}, nrm, 0, 0);
            b.Vertex({-0.5f, 0.5f, 0}, nrm, 0, 1);
            b.Vertex({0.5f, 0.5f, 0}, nrm, 1, 1);
            b.Vertex({0.5f, -0.5f, 0}, nrm, 1, 0);
            b.Quad(a, a + 1, a + 2, a + 3);
            break;
        }
        case P::Plane: {
            Vector3 nrm{0, 1, 0};
            uint32_t a = b.Vertex({-0.5f, 0, -0.5f}, nrm, 0, 0);
            b.Vertex({-0.5f, 0, 0.5f}, nrm, 0, 1);
            b.Vertex({0.5f, 0, 0.5f}, nrm, 1, 1);
            b.Vertex({0.5f, 0, -0.5f}, nrm, 1, 0);
            b.Quad(a, a + 1, a + 2, a + 3);
            break;
        }
    }
}

const GpuMesh& MeshLibrary::Get(MeshRenderer::Primitive p, int segments, float shape) {
    using P = MeshRenderer::Primitive;
    segments = ClampSegments(segments);
    bool shaped = p == P::Capsule || p == P::Torus;
    // 1.234 becomes 123 and Build gets 1.23 back, so the mesh does not depend on which request
    // came first. A torus shape below 0.005 rounds to 0 and takes Build's default tube.
    int shapeKey = shaped ? static_cast<int>(std::lround(shape * 100)) : 0;  // 0.01 steps
    if (!shaped || p == P::Box || p == P::Quad || p == P::Plane) shapeKey = 0;
    // Tessellation makes no difference to flat faces, so one key serves every segment count.
    if (p == P::Box || p == P::Quad || p == P::Plane) segments = 0;
    auto key = std::make_tuple(static_cast<int>(p), segments, shapeKey);
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return it->second;

    std::vector<float> v;
    std::vector<uint32_t> idx;
    Build(p, segments ? segments : 6, shapeKey / 100.0f, v, idx);
    GpuMesh m;
    m.closed = !(p == P::Quad || p == P::Plane);
    m.indexCount = static_cast<int>(idx.size());
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    // The vertex array records this binding, so it is made while m.vao is bound and must not be
    // undone before m.vao is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Stride 32 is eight 4-byte floats; position, normal and uv start at bytes 0, 12 and 24.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
    glBindVertexArray(0);
    // Map nodes stay put as others are added, so the reference holds until Release.
    return meshes_.emplace(key, m).first->second;
}

}  // namespace swish
