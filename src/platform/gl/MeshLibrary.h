#pragma once
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "platform/engine/render/MeshRenderer.h"

namespace swish {

// A mesh on the GPU: interleaved position, normal, uv; indexed triangles.
struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    bool closed = true;  // back faces can be culled
};

// Unit-size primitive meshes, built once per shape and tessellation.
// Sphere: diameter 1. Box: 1 x 1 x 1. Cylinder: diameter 1, height 1.
// Capsule: diameter 1, height 'shape' (>= 1). Torus: ring radius 1, tube
// radius 'shape'. Quad: 1 x 1 in x-y facing -z. Plane: 1 x 1 in x-z facing +y.
class MeshLibrary {
public:
    ~MeshLibrary();
    const GpuMesh& Get(MeshRenderer::Primitive p, int segments, float shape = 0);
    static int ClampSegments(int s);
    // CPU-side geometry, also used by tests: 8 floats per vertex.
    static void Build(MeshRenderer::Primitive p, int segments, float shape, std::vector<float>& verts,
                      std::vector<uint32_t>& indices);
    void Release();

private:
    std::map<std::tuple<int, int, int>, GpuMesh> meshes_;
};

}  // namespace swish
