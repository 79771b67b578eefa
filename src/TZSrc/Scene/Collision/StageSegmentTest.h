#pragma once
// The segment test of 2D characters on staged scenes: the move from the previous to the new
// position against the stage's collision mesh, over the triangles of the start and end
// points' cells, with the front-face triangle test.
#include <cstdint>

#include "platform/Math.h"

struct CollisionMesh;

// Gathers the unvisited triangles of the start cell, then of the end cell when it differs
// (mesh-space points), into the mesh's candidate list; returns their count.
int32_t CollectTriangles(const plat::math::Vec3& start, const plat::math::Vec3& end, CollisionMesh& mesh);

// 1 when something was hit (the out position then holds the last hit point, world space),
// else 0 (also without a grid or candidates, the out position then untouched). The flags
// word is only OR-ed into: bit k - 1 for a hit of kind k.
int32_t TestSegment(const plat::math::Vec3& start, const plat::math::Vec3& end, CollisionMesh& mesh,
                    plat::math::Vec3* outPosition, uint32_t* outFlags, int32_t raise);
