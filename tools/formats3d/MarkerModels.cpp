#include "formats3d/MarkerModels.h"

#include <algorithm>
#include <cmath>

#include "formats3d/MuaWriter.h"

namespace formats3d_tools {

namespace {

constexpr int32_t kSides = 24;
constexpr int32_t kExpressionGroup = 0x10000000;

MuaVertex Vertex(float x, float y, float z, float nx, float ny, float nz, float u, float v)
{
    MuaVertex p;
    p.position[0] = x, p.position[1] = y, p.position[2] = z;
    p.normal[0] = nx, p.normal[1] = ny, p.normal[2] = nz;
    p.uv0[0] = u, p.uv0[1] = v;
    p.blendWeight[0] = 1.0f;
    return p;
}

void AddQuad(MuaMesh& mesh, MuaSubMesh& sub, const MuaVertex (&q)[4])
{
    const uint16_t base = static_cast<uint16_t>(mesh.vertices.size());
    for (const MuaVertex& v : q)
        mesh.vertices.push_back(v);
    for (const uint16_t i : {0, 1, 2, 1, 3, 2})
        sub.indices.push_back(static_cast<uint16_t>(base + i));
}

// A unit-radius tube from y b to b + h with both caps; the caps map the texture across
// their disc, the side wraps it once.
void BuildTube(MuaMesh& mesh, MuaSubMesh& sub, float b, float h)
{
    const float top = b + h;
    const float pi = 3.14159265f;
    for (int32_t i = 0; i < kSides; ++i) {
        const float a0 = 2 * pi * float(i) / kSides, a1 = 2 * pi * float(i + 1) / kSides;
        const float x0 = std::cos(a0), z0 = std::sin(a0), x1 = std::cos(a1), z1 = std::sin(a1);
        const float u0 = float(i) / kSides, u1 = float(i + 1) / kSides;
        AddQuad(mesh, sub, {Vertex(x0, top, z0, x0, 0, z0, u0, 0), Vertex(x1, top, z1, x1, 0, z1, u1, 0),
                            Vertex(x0, b, z0, x0, 0, z0, u0, 1), Vertex(x1, b, z1, x1, 0, z1, u1, 1)});
        for (const float y : {top, b}) {
            const bool up = y == top;
            const float ny = up ? 1.0f : -1.0f;
            const uint16_t base = static_cast<uint16_t>(mesh.vertices.size());
            mesh.vertices.push_back(Vertex(0, y, 0, 0, ny, 0, 0.5f, 0.5f));
            mesh.vertices.push_back(Vertex(x0, y, z0, 0, ny, 0, 0.5f + x0 / 2, 0.5f + z0 / 2));
            mesh.vertices.push_back(Vertex(x1, y, z1, 0, ny, 0, 0.5f + x1 / 2, 0.5f + z1 / 2));
            if (up)
                sub.indices.insert(sub.indices.end(), {base, uint16_t(base + 2), uint16_t(base + 1)});
            else
                sub.indices.insert(sub.indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2)});
        }
    }
}

// A box of half size 1 in x and z from y 0 to h; the top carries the whole texture.
void BuildBox(MuaMesh& mesh, MuaSubMesh& sub, float h) { AppendBox(mesh, sub, {-1, 0, -1}, {1, h, 1}); }

} // namespace

void AppendBox(MuaMesh& mesh, MuaSubMesh& sub, const std::array<float, 3>& lo, const std::array<float, 3>& hi,
               const std::array<float, 4>& uv)
{
    // Laid out on the unit box (its corners at -1 and 1, its normals from them), then moved
    // onto the given corners and texture rectangle.
    auto at = [&](float x, float y, float z, float nx, float ny, float nz, float u, float v) {
        return Vertex(x < 0 ? lo[0] : hi[0], y == 0 ? lo[1] : hi[1], z < 0 ? lo[2] : hi[2], nx, ny, nz,
                      uv[0] + u * (uv[2] - uv[0]), uv[1] + v * (uv[3] - uv[1]));
    };
    const float h = 1.0f;
    AddQuad(mesh, sub, {at(-1, h, -1, 0, 1, 0, 0, 0), at(1, h, -1, 0, 1, 0, 1, 0), at(-1, h, 1, 0, 1, 0, 0, 1),
                        at(1, h, 1, 0, 1, 0, 1, 1)});
    AddQuad(mesh, sub, {at(-1, 0, 1, 0, -1, 0, 0, 1), at(1, 0, 1, 0, -1, 0, 1, 1), at(-1, 0, -1, 0, -1, 0, 0, 0),
                        at(1, 0, -1, 0, -1, 0, 1, 0)});
    const float sides[4][4] = {{-1, -1, 1, -1}, {1, -1, 1, 1}, {1, 1, -1, 1}, {-1, 1, -1, -1}};
    for (const auto& q : sides) {
        const float nx = (q[1] + q[3]) == 0 ? q[0] : 0, nz = (q[0] + q[2]) == 0 ? q[1] : 0;
        AddQuad(mesh, sub, {at(q[0], h, q[1], nx, 0, nz, 0, 0), at(q[2], h, q[3], nx, 0, nz, 1, 0),
                            at(q[0], 0, q[1], nx, 0, nz, 0, 1), at(q[2], 0, q[3], nx, 0, nz, 1, 1)});
    }
}

std::vector<uint8_t> WriteMarkerModel(const MarkerModelSource& s)
{
    MuaModel model;
    MuaSkeleton group;
    group.word18 = kExpressionGroup;
    MuaNode root;
    root.name = "root";
    group.nodes.push_back(root);
    model.skeletons.push_back(group);
    MuaMesh mesh;
    mesh.name = s.name;
    mesh.values13[3] = 1.5f + std::max(std::fabs(s.bottom), std::fabs(s.bottom + s.height));   // bounding sphere
                                                                                                 // about the origin
    MuaSubMesh sub;
    if (s.shape == MarkerShape::kTube)
        BuildTube(mesh, sub, s.bottom, s.height);
    else
        BuildBox(mesh, sub, s.height);
    mesh.subMeshes.push_back(sub);
    model.meshes.push_back(mesh);
    MuaMaterial material;
    material.word = 0;   // one-sided: the stencil passes tell front and back faces apart
    MuaStage diffuse;
    diffuse.kind = 1;
    diffuse.texture = "white.dds";
    if (s.scrollFrames > 0)
        diffuse.keys = {KeyAt(0, 0, 0, 1, 1), KeyAt(uint32_t(s.scrollFrames), 1, 0, 1, 1)};
    material.stages.push_back(diffuse);
    model.materials.push_back(material);
    return WriteMua(model);
}

std::vector<MarkerModelSource> MatchMarkerModels()
{
    // The shadows hang their volume one unit below what casts them and scale it by their
    // height factor (down to 0.01 in the dodgeball game, whose loose balls lay theirs flat at
    // 0.005): from 50 below its origin to 150 above, every such volume straddles the floor.
    return {{"tube", MarkerShape::kTube, 200.0f, 0, -50.0f}, {"white_tube", MarkerShape::kTube, 1.0f, 0},
            {"white_box00", MarkerShape::kBox, 1.0f, 0},  {"white_box01", MarkerShape::kBox, 1.0f, 0},
            {"white_box02", MarkerShape::kBox, 1.0f, 0},  {"white_box02_xscr", MarkerShape::kBox, 1.0f, 60}};
}

} // namespace formats3d_tools
