/*
 * Answers overlap and hit questions for boxes, spheres and mesh triangles, and works out where a
 * blocked body goes. The overlap tests return 0 or 1, and some also fill optional push vectors.
 * For a triangle, the front and back entry points filter by the side the move comes from, then
 * share HitMeshTriangle, which finds the point on the plane, asks PointInTriangle and computes the
 * slid position. It also writes g_record, which the next triangle test may overwrite.
 */
#include "TZSrc/Scene/Collision/GeometryTests.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "TZSrc/Scene/Collision/CollisionMesh.h"

using plat::math::Dot;
using plat::math::Normalize;

namespace {

CollisionResultRecord g_record;

constexpr float kLift = 1.0f / 512.0f;

// Push-apart rule: A moves back by half its move, B forward and to the side it lies on.
void PushApart(const Vec3& move, const Vec3& d, Vec3* pushA, Vec3* pushB)
{
    if (!pushA && !pushB)
        return;
    const Vec3 u = Normalize(move);
    const float h = plat::math::Length(move) / 2.0f;
    // Horizontal and at right angles to the move. A move of (2, 0, 0) gives h = 1 and side (0, 0,
    // 1): A gets (-1, 0, 0), and B gets (1, 0, 1) if d.z is positive, else (1, 0, -1).
    const Vec3 side{-u.z, 0.0f, u.x};
    const float s = Dot(d, side) > 0.0f ? 1.0f : -1.0f;
    if (pushA)
        *pushA = u * -h;
    if (pushB)
        *pushB = (u + side * s) * h;
}

// The unit x, y and z axes after turning about x, then y, then z. A quarter turn about z alone
// gives axes[0] = (0, 1, 0).
void Axes(const Vec3& angles, Vec3 axes[3])
{
    const float sx = std::sin(angles.x), cx = std::cos(angles.x);
    const float sy = std::sin(angles.y), cy = std::cos(angles.y);
    const float sz = std::sin(angles.z), cz = std::cos(angles.z);
    axes[0] = {cy * cz, cy * sz, -sy};
    axes[1] = {sx * sy * cz - cx * sz, sx * sy * sz + cx * cz, sx * cy};
    axes[2] = {cx * sy * cz + sx * sz, cx * sy * sz - sx * cz, cx * cy};
}

float Component(const Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

Vec3 Max0(const Vec3& a, const Vec3& b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

} // namespace

CollisionResultRecord& GetCollisionResultRecord() { return g_record; }
Vec3* GetCollisionMaxCorner() { return &g_record.largestCorner; }
Vec3* GetCollisionWallNormal() { return &g_record.wallNormal; }
Vec3* GetCollisionFloorNormal() { return &g_record.floorNormal; }

float AbsDot(const Vec3& a, const Vec3& b) { return std::fabs(Dot(a, b)); }
void Cross(Vec3* out, const Vec3& a, const Vec3& b) { *out = plat::math::Cross(a, b); }
float LengthSquared(const Vec3& v) { return Dot(v, v); }
int32_t IsWithinRadius(const Vec3& v, float r) { return Dot(v, v) <= r * r ? 1 : 0; }
float ProjectedRadius3(const Vec3& axis, const Vec3& e1, const Vec3& e2, const Vec3& e3)
{
    return AbsDot(axis, e1) + AbsDot(axis, e2) + AbsDot(axis, e3);
}
float ProjectedRadius2(const Vec3& axis, const Vec3& e1, const Vec3& e2) { return AbsDot(axis, e1) + AbsDot(axis, e2); }

float Round5(float x) { return std::trunc(x * 100000.0f) * 0.00001f; }
// Truncates toward zero like Round5 (1.234567 gives 1.23456), but divides in double instead of
// multiplying by a rounded 0.00001f, so the two can differ in the last bits.
float Round5Div(float x) { return float(double(std::trunc(x * 100000.0f)) / 100000.0); }
float Round4(float x) { return std::trunc(x * 10000.0f) * 0.0001f; }

int64_t FixedSqrt(int64_t v)
{
    if (v <= 0)
        return 0;
    // sqrt(v / 4096) x 4096 = sqrt(v x 4096): an integer root of a 75-bit value.
    const unsigned __int128 n = static_cast<unsigned __int128>(v) << 12;
    // The floating root can be off by rounding; the loops step it to the exact floor. For v = 8192
    // (2.0) the result is 5792, about 1.414.
    uint64_t r = uint64_t(std::sqrt(static_cast<long double>(n)));
    while (static_cast<unsigned __int128>(r) * r > n)
        --r;
    while (static_cast<unsigned __int128>(r + 1) * (r + 1) <= n)
        ++r;
    return int64_t(r);
}

void FixedScale(int64_t out[3], const int64_t in[3], int64_t s)
{
    for (int i = 0; i < 3; ++i) {
        const __int128 product = static_cast<__int128>(in[i]) * s;
        out[i] = int64_t(int32_t(uint32_t(uint64_t(product >> 12))));
    }
}

int32_t BoxesOverlap(const Vec3& centreA, const Vec3& sizeA, const Vec3& centreB, const Vec3& sizeB)
{
    for (int i = 0; i < 3; ++i) {
        const float h = (Component(sizeA, i) + Component(sizeB, i)) / 2.0f;
        const float a = Component(centreA, i), b = Component(centreB, i);
        // Sizes 2 and 4 give h = 3: centres 3 apart overlap, 3.5 apart do not. The negated form
        // makes a NaN count as apart.
        if (!(a - h <= b && b <= a + h))
            return 0;
    }
    return 1;
}

int32_t BoxesOverlapPush(const Vec3& move, const Vec3& centreA, const Vec3& sizeA, const Vec3& centreB,
                         const Vec3& sizeB, Vec3* pushA, Vec3* pushB)
{
    if (!BoxesOverlap(centreA, sizeA, centreB, sizeB))
        return 0;
    PushApart(move, centreB - centreA, pushA, pushB);
    return 1;
}

// Separating-axis test: the three face directions of each box, then the nine cross products of
// their edges. One axis on which the centres lie farther apart than both projected half-sizes
// proves a gap; if none does, the boxes overlap.
int32_t OrientedBoxesOverlap(const OrientedBox& a, const OrientedBox& b)
{
    Vec3 axesA[3], axesB[3], extA[3], extB[3];
    Axes(a.angles, axesA);
    Axes(b.angles, axesB);
    for (int i = 0; i < std::ssize(extA); ++i) {
        extA[i] = axesA[i] * (Component(a.size, i) / 2.0f);
        extB[i] = axesB[i] * (Component(b.size, i) / 2.0f);
    }
    const Vec3 d = a.centre - b.centre;
    for (int i = 0; i < std::ssize(axesA); ++i)
        if (AbsDot(d, axesA[i]) > Component(a.size, i) / 2.0f + ProjectedRadius3(axesA[i], extB[0], extB[1], extB[2]))
            return 0;
    for (int j = 0; j < std::ssize(axesB); ++j)
        if (AbsDot(d, axesB[j]) > Component(b.size, j) / 2.0f + ProjectedRadius3(axesB[j], extA[0], extA[1], extA[2]))
            return 0;
    for (int i = 0; i < std::ssize(axesA); ++i)
        for (int j = 0; j < std::ssize(axesB); ++j) {
            const Vec3 axis = plat::math::Cross(axesA[i], axesB[j]);
            // The axis is perpendicular to edge i of A and edge j of B, so those two add nothing.
            // Exactly parallel edges give a zero axis, where 0 > 0 fails and nothing is ruled out.
            const float ra = ProjectedRadius2(axis, extA[(i + 1) % 3], extA[(i + 2) % 3]);
            const float rb = ProjectedRadius2(axis, extB[(j + 1) % 3], extB[(j + 2) % 3]);
            if (AbsDot(d, axis) > ra + rb)
                return 0;
        }
    return 1;
}

int32_t OrientedBoxesOverlapPush(const Vec3& move, const OrientedBox& a, const OrientedBox& b, Vec3* pushA,
                                 Vec3* pushB)
{
    if (!OrientedBoxesOverlap(a, b))
        return 0;
    PushApart(move, b.centre - a.centre, pushA, pushB);
    return 1;
}

int32_t SpheresOverlap(const Vec3& centreA, float radiusA, const Vec3& centreB, float radiusB, Vec3* pushA,
                       Vec3* pushB)
{
    const Vec3 d = centreA - centreB;
    const float reach = radiusA + radiusB;
    if (Dot(d, d) > reach * reach)
        return 0;
    if (!pushA && !pushB)
        return 1;
    const int64_t fixed[3] = {int64_t(d.x * 4096.0f), int64_t(d.y * 4096.0f), int64_t(d.z * 4096.0f)};
    if (fixed[0] == 0 && fixed[1] == 0 && fixed[2] == 0)
        return 0;
    int64_t lengthSq = 0;
    for (int64_t c : fixed)
        lengthSq += (c * c) >> 12;
    if (lengthSq == 0)
        lengthSq = 1;
    int64_t length = FixedSqrt(lengthSq);
    if (length == 0)
        length = 1;
    // 16777216 is 4096 x 4096, so this is 1 / length in the same scale: 8192 (2.0) gives 2048
    // (0.5).
    const int64_t inverse = 16777216 / length;
    int64_t unit[3];
    for (int i = 0; i < std::ssize(unit); ++i)
        unit[i] = (fixed[i] * inverse) >> 12;
    const int64_t r = int64_t(reach * 4096.0f);
    // Negative while the spheres penetrate: reach 3 and distance 2 give (8192 - 12288) / 2 =
    // -2048. The unit vector points from B to A, so A moves 0.5 along it and B 0.5 against it.
    const int64_t overlap = (FixedSqrt(lengthSq) - r) / 2;
    auto push = [&](int64_t amount, Vec3* out) {
        if (!out)
            return;
        int64_t scaled[3];
        FixedScale(scaled, unit, amount);
        *out = {Round5Div(float(scaled[0]) / 4096.0f), Round5Div(float(scaled[1]) / 4096.0f),
                Round5Div(float(scaled[2]) / 4096.0f)};
    };
    push(-overlap, pushA);
    push(overlap, pushB);
    return 1;
}

// Checks that p lies on the inner side of each edge. It does not check the plane, so p must
// already be on it, and the corners must wind counter-clockwise around the normal. A zero cross
// product, as for a point in line with an edge, counts as outside.
int32_t PointInTriangle(const Vec3& p, const Vec3& normal, const Vec3& v0, const Vec3& v1, const Vec3& v2)
{
    const Vec3 v[3] = {v0, v1, v2};
    for (int i = 0; i < std::ssize(v); ++i) {
        const Vec3 e = Normalize(v[i] - v[(i + 1) % 3]);
        const Vec3 w = Normalize(v[i] - p);
        const Vec3 c = plat::math::Cross(e, w);
        if (Dot(c, c) <= 0.0f || Dot(normal, c) < 0.0f)
            return 0;
    }
    return 1;
}

int32_t HitMeshTriangle(const Vec3& p0, const Vec3& p1, const CollisionMesh& mesh, int32_t t, Vec3* out,
                        const Vec3& offset, Vec3 dir, Vec3* n)
{
    const Vec3 normal = *n;
    const float dn = Dot(dir, normal);
    if (dn == 0.0f)
        return 0;
    const Vec3 corners[3] = {mesh.Vertex(t, 0), mesh.Vertex(t, 1), mesh.Vertex(t, 2)};
    // Taken from the corners without the offset and before the hit is decided, so a miss changes
    // it too; a move parallel to the plane returns earlier and does not.
    g_record.largestCorner = Max0(Max0(Max0(Vec3{}, corners[0]), corners[1]), corners[2]);
    const Vec3 v0 = corners[0] + offset, v1 = corners[1] + offset, v2 = corners[2] + offset;
    const float along = -Dot(p1 - v0, normal) / dn;
    const Vec3 hit = p1 + dir * along;
    if (!PointInTriangle(hit, normal, v0, v1, v2))
        return 0;
    const Vec3 toNew = hit - p0, toOld = hit - p1;
    const bool zero = LengthSquared(toNew) == 0.0f || LengthSquared(toOld) == 0.0f;
    // The plane point may lie beyond either end of the move. Between the ends the two directions
    // oppose (-1); beyond them they agree (1) and there is no hit. A point exactly on an end
    // counts as a hit.
    const float c = zero ? -1.0f : Dot(Normalize(toNew), Normalize(toOld));
    if (c >= 0.0f)
        return 0;
    const int32_t k = int32_t(mesh.attributes[size_t(t)]) + 1;
    // Attributes 10 to 13, and moves along the normal, report a hit but leave the end point as it
    // is.
    if (dn <= 0.0f && (k < 11 || k > 14)) {
        // Slides straight up unless the triangle is nearly vertical, then along the normal, which
        // keeps the divisor below at 0.0625 or more in size. On a floor at y = 0 with p0 at y =
        // -0.5, back is 0.5 and the result is y = 1/512, just off the surface.
        const Vec3 q = std::fabs(normal.y) > 0.0625f ? p0 + Vec3{0.0f, kLift, 0.0f} : p0 + normal * kLift;
        const Vec3 slide = Normalize(q - p0);
        const float back = -Dot(p0 - v0, normal) / Dot(slide, normal);
        *out = p0 + normal * kLift + slide * back;
        g_record.lastNormal = normal;
        // Attributes 1 to 4 answer with a horizontal response, the others with a vertical one.
        if (k >= 2 && k <= 5) {
            *n = {normal.x / 512.0f, 0.0f, normal.z / 512.0f};
            g_record.wallNormal = normal;
            if (k == 2)
                g_record.floorNormal = normal;
        } else {
            *n = {0.0f, normal.y / 512.0f, 0.0f};
        }
    } else {
        *out = p0;
    }
    g_record.lastNormal = normal;
    return k;
}

int32_t HitMeshTriangleFront(const Vec3& p0, const Vec3& p1, const CollisionMesh& mesh, int32_t t, Vec3* out,
                             const Vec3& offset)
{
    const Vec3 d = p0 - p1;
    if (LengthSquared(d) == 0.0f)
        return 0;
    const Vec3 dir = Normalize(d);
    Vec3 n = mesh.normals[size_t(t)];
    if (Dot(dir, n) > 0.0f)
        return 0;
    return HitMeshTriangle(p0, p1, mesh, t, out, offset, dir, &n);
}

int32_t HitMeshTriangleBack(const Vec3& p0, const Vec3& p1, const CollisionMesh& mesh, int32_t t, Vec3* out,
                            const Vec3& offset)
{
    const uint8_t attribute = mesh.attributes[size_t(t)];
    if (attribute != 10 && attribute != 11)
        return 0;
    const Vec3 d = p0 - p1;
    if (LengthSquared(d) == 0.0f)
        return 0;
    const Vec3 dir = Normalize(d);
    Vec3 n = mesh.normals[size_t(t)];
    if (Dot(dir, n) <= 0.0f)
        return 0;
    const int32_t k = HitMeshTriangle(p0, p1, mesh, t, out, offset, dir, &n);
    // Adding 2 tells a hit from behind apart from a front hit on the same triangle: attribute 10
    // gives 11 from the front and 13 from behind. A front hit on attribute 12 also returns 13.
    return k == 11 || k == 12 ? k + 2 : k;
}
