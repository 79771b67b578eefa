#pragma once
// Geometry tests shared by the collision code: box and sphere overlaps with push-outs, an
// oriented-box test, point in triangle, a move segment against one mesh triangle with its
// sliding response, fixed-point helpers (1/4096 units) and decimal rounding.
//
// The results of the segment tests also land in one shared record (main thread only; a
// caller reads it right after its own test).
#include <cstdint>

#include "platform/Math.h"

struct CollisionMesh;

struct CollisionResultRecord {
    plat::math::Vec3 ledgeCorner;  // written by the segment tests' callers
    plat::math::Vec3 floorNormal;  // last slide on a triangle of attribute 1
    plat::math::Vec3 lastNormal;   // last triangle hit
    plat::math::Vec3 wallNormal;   // last slide on a triangle of attribute 1 to 4
    plat::math::Vec3 largestCorner; // max of 0 and the vertices of the last triangle tested
};

CollisionResultRecord& GetCollisionResultRecord();
plat::math::Vec3* GetCollisionMaxCorner();
plat::math::Vec3* GetCollisionWallNormal();
plat::math::Vec3* GetCollisionFloorNormal();

using Vec3 = plat::math::Vec3;

float AbsDot(const Vec3& a, const Vec3& b);
void Cross(Vec3* out, const Vec3& a, const Vec3& b);
float LengthSquared(const Vec3& v);
int32_t IsWithinRadius(const Vec3& v, float r);
float ProjectedRadius3(const Vec3& axis, const Vec3& e1, const Vec3& e2, const Vec3& e3);
float ProjectedRadius2(const Vec3& axis, const Vec3& e1, const Vec3& e2);

float Round5(float x);
float Round5Div(float x);
float Round4(float x);

// The square root in the same 1/4096 scale, truncated to a whole unit; 0 for 0 or less.
int64_t FixedSqrt(int64_t v);
// out = (in x s) >> 12, cut to 32 bits and sign-extended.
void FixedScale(int64_t out[3], const int64_t in[3], int64_t s);

// Sizes are full edge lengths; touching faces overlap.
int32_t BoxesOverlap(const Vec3& centreA, const Vec3& sizeA, const Vec3& centreB, const Vec3& sizeB);
int32_t BoxesOverlapPush(const Vec3& move, const Vec3& centreA, const Vec3& sizeA, const Vec3& centreB,
                         const Vec3& sizeB, Vec3* pushA, Vec3* pushB);

struct OrientedBox {
    Vec3 centre, size, angles; // angles in radians about x, y, z
};
int32_t OrientedBoxesOverlap(const OrientedBox& a, const OrientedBox& b);
int32_t OrientedBoxesOverlapPush(const Vec3& move, const OrientedBox& a, const OrientedBox& b, Vec3* pushA,
                                 Vec3* pushB);

// With push-outs wanted, each sphere is moved half the penetration away from the other.
int32_t SpheresOverlap(const Vec3& centreA, float radiusA, const Vec3& centreB, float radiusB, Vec3* pushA,
                       Vec3* pushB);

int32_t PointInTriangle(const Vec3& p, const Vec3& normal, const Vec3& v0, const Vec3& v1, const Vec3& v2);

// The move from p1 (old) to p0 (new) against triangle t: 0 no hit, else the attribute + 1.
// `dir` is the normalised move; `n` comes in as the triangle's normal and goes out as the
// response normal of a slide.
int32_t HitMeshTriangle(const Vec3& p0, const Vec3& p1, const CollisionMesh& mesh, int32_t t, Vec3* out,
                        const Vec3& offset, Vec3 dir, Vec3* n);
int32_t HitMeshTriangleFront(const Vec3& p0, const Vec3& p1, const CollisionMesh& mesh, int32_t t, Vec3* out,
                             const Vec3& offset);
int32_t HitMeshTriangleBack(const Vec3& p0, const Vec3& p1, const CollisionMesh& mesh, int32_t t, Vec3* out,
                            const Vec3& offset);
