/*
 * Reads the stage file's sections in file order into a CollisionMesh and maps X/Z points to its
 * grid cells. The header's counts must fit the data before any array is sized; one cursor then
 * fills each array in turn. A failure goes through Refuse, which empties the mesh. A cell number
 * from CellOf indexes cellCounts and cellStarts, which together mark that cell's run in
 * cellTriangles.
 */
#include "TZSrc/Scene/Collision/CollisionMesh.h"

#include <algorithm>

#include "platform/ByteReader.h"

namespace {

constexpr float kFixed = 1.0f / 4096.0f;

bool Refuse(CollisionMesh* mesh, std::string* error, const std::string& why)
{
    mesh->Clear();
    if (error)
        *error = why;
    return false;
}

// Reads into locals first, so a short read leaves v as it was. Raw 4096 becomes 1.0 and -2048
// becomes -0.5.
bool ReadFixed3(plat::bytes::Cursor& in, plat::math::Vec3& v)
{
    int32_t x = 0, y = 0, z = 0;
    if (!in.I32(x) || !in.I32(y) || !in.I32(z))
        return false;
    v = {float(x) * kFixed, float(y) * kFixed, float(z) * kFixed};
    return true;
}

} // namespace

// Needs a grid of at least 1 x 1, or clamp has no valid range. With ten columns and the min bound
// at 0, x 40 and z 20 give column 2, row 1, index 12.
int32_t CollisionMesh::CellOf(float x, float z) const
{
    // A point on the max bound would fall one cell past the grid: keep it in the last cell.
    const int32_t cx = std::clamp(int32_t((x - boundsMin.x) / kCellSize), 0, gridWidth - 1);
    const int32_t cz = std::clamp(int32_t((z - boundsMin.z) / kCellSize), 0, gridHeight - 1);
    return cz * gridWidth + cx;
}

bool BuildCollisionMesh(const void* data, size_t size, CollisionMesh* mesh, std::string* error)
{
    mesh->Clear();
    plat::bytes::Cursor in(data, size);
    int32_t v = 0, n = 0, t = 0, w = 0, h = 0;
    plat::math::Vec3 lo, hi;
    if (!in.I32(v) || !in.I32(n) || !in.I32(t) || !ReadFixed3(in, lo) || !ReadFixed3(in, hi) || !in.I32(w) ||
        !in.I32(h))
        return Refuse(mesh, error, "the header is cut short");
    if (v < 0 || n < 0 || t < 0 || w < 0 || h < 0)
        return Refuse(mesh, error, "a count or grid size is negative");
    // Normals are looked up by triangle number; spare ones are allowed.
    if (n < t)
        return Refuse(mesh, error, "fewer normals than triangles");
    const uint64_t cells = uint64_t(w) * uint64_t(h);
    const uint64_t attributeBytes = (uint64_t(t) + 3) & ~uint64_t(3);
    // Worked out in 64 bits and ahead of the resizes, so a huge count neither wraps nor allocates.
    if (!plat::bytes::Fits(in.Pos(), uint64_t(v) + uint64_t(n), 12, size) ||
        !plat::bytes::Fits(in.Pos() + (uint64_t(v) + uint64_t(n)) * 12, t, 12, size) ||
        !plat::bytes::Fits(in.Pos() + (uint64_t(v) + uint64_t(n) + uint64_t(t)) * 12, 1, attributeBytes, size) ||
        !plat::bytes::Fits(in.Pos() + (uint64_t(v) + uint64_t(n) + uint64_t(t)) * 12 + attributeBytes, cells, 4,
                           size))
        return Refuse(mesh, error, "the counts pass the end of the data");

    CollisionMesh& m = *mesh;
    m.vertexCount = v;
    m.normalCount = n;
    m.triangleCount = t;
    m.boundsMin = lo;
    m.boundsMax = hi;
    m.gridWidth = w;
    m.gridHeight = h;
    m.vertices.resize(size_t(v));
    for (auto& vertex : m.vertices)
        ReadFixed3(in, vertex);
    m.normals.resize(size_t(n));
    for (auto& normal : m.normals)
        ReadFixed3(in, normal);
    m.triangles.resize(size_t(t) * 3);
    for (int32_t& index : m.triangles) {
        in.I32(index);
        // Vertex() indexes without a check of its own and relies on this one.
        if (index < 0 || index >= v)
            return Refuse(mesh, error, "a triangle names a vertex that does not exist");
    }
    m.attributes.resize(size_t(t));
    in.Bytes(m.attributes.data(), m.attributes.size());
    in.Skip(attributeBytes - uint64_t(t));

    // Only the array size is rounded; cells stay packed by the true width. A 5 x 3 grid fills 15
    // of 8 x 4 = 32 entries and the rest stay 0.
    const size_t rounded = size_t((uint64_t(w) + 3) & ~uint64_t(3)) * size_t((uint64_t(h) + 3) & ~uint64_t(3));
    m.cellCounts.assign(rounded, 0);
    m.cellStarts.assign(rounded, 0);
    uint64_t total = 0;
    for (uint64_t c = 0; c < cells; ++c) {
        int32_t count = 0;
        in.I32(count);
        if (count < 0)
            return Refuse(mesh, error, "a cell count is negative");
        m.cellCounts[c] = count;
        // A start is the sum of the earlier counts: 2, 0, 3 start at 0, 2, 2.
        if (c > 0)
            m.cellStarts[c] = int32_t(total);
        total += uint64_t(count);
    }
    if (!in.Ok() || total > uint64_t(INT32_MAX) || !plat::bytes::Fits(in.Pos(), total, 4, size))
        return Refuse(mesh, error, "the cell lists pass the end of the data");
    m.indexTotal = int32_t(total);
    m.cellTriangles.resize(size_t(total));
    for (int32_t& index : m.cellTriangles)
        in.I32(index);
    if (!in.Ok())
        return Refuse(mesh, error, "the data is cut short");
    m.candidates.assign(size_t(total), 0);
    // The marks are indexed by triangle number, so there is one per triangle.
    m.visited.assign(size_t(t), 0);
    m.source = data;
    return true;
}
