/*
 * Splits the screen rectangle into convex pieces and moves them. Build works in passes: each pass
 * reads the pieces' vertex indices from one half of the index buffer, writes whole and cut pieces
 * closely packed into the other half and then swaps the two, while new vertices are appended to
 * one shared list. The centroids are worked out from the last half written. Move changes the
 * motion fields of the same records, and since Build clears them, a piece's motion has to be
 * filled in after Build.
 */
#include "TZSrc/Scene/Fade/ShatterPolygonSet.h"

#include "QXLib/Core/QX_CRandom.h"

#include <algorithm>
#include <cmath>
#include <cstring>

ShatterPolygonSet::ShatterPolygonSet()
    : m_pieces(new ShatterPiece[kMaxPieces]()),
      m_vertices(new float[2 * kMaxVertices]()),
      m_indices(new uint16_t[2 * kIndexHalf]())
{
}

void ShatterPolygonSet::Build(int32_t minimum)
{
    const float minSize = float(std::max(minimum, 32));
    std::memset(m_pieces.get(), 0, sizeof(ShatterPiece) * kMaxPieces);

    const float start[8] = {0, 0, 0, 720, 1280, 720, 1280, 0};
    std::memcpy(m_vertices.get(), start, sizeof start);
    for (uint16_t i = 0; i < 4; ++i)
        m_indices[i] = i;
    m_pieces[0].firstIndex = 0;
    m_pieces[0].vertexCount = 4;
    pieceCount = 1;
    vertexCount = 4;
    indexCount = 4;
    currentHalf = 0;

    bool full = false;
    for (int32_t pass = 0; pass < passCount && !full; ++pass) {
        const uint16_t* in = &m_indices[currentHalf * kIndexHalf];
        uint16_t* out = &m_indices[(1 - currentHalf) * kIndexHalf];
        int32_t written = 0;
        // Pieces added during this pass have their indices in the output half only, so the loop
        // must stop at the count from before the pass.
        const int32_t existing = pieceCount;
        for (int32_t p = 0; p < existing; ++p) {
            ShatterPiece& piece = m_pieces[p];
            const uint16_t* v = in + piece.firstIndex;
            const int32_t n = piece.vertexCount;

            // The longest and second-longest edges (edge k joins vertex k and k + 1).
            int32_t longest = -1, second = -1;
            float longestLen = -1.0f, secondLen = -1.0f;
            if (!full)
                for (int32_t k = 0; k < n; ++k) {
                    const float* a = Vertex(v[k]);
                    const float* b = Vertex(v[(k + 1) % n]);
                    const float len = std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]));
                    if (len > longestLen) {
                        second = longest;
                        secondLen = longestLen;
                        longest = k;
                        longestLen = len;
                    } else if (len > secondLen) {
                        second = k;
                        secondLen = len;
                    }
                }

            // A cut needs two new vertices, four more indices and a free piece; the set
            // stops cutting as soon as one of them would not fit.
            if (!full && (pieceCount >= kMaxPieces || vertexCount + 2 > kMaxVertices || indexCount + 4 > kIndexHalf))
                full = true;

            // A piece left whole is copied too, even once the tables are full: the halves are
            // swapped for all pieces together, so the output half must be complete.
            if (full || second < 0 || longestLen < minSize) {
                std::memmove(out + written, v, sizeof(uint16_t) * size_t(n));
                piece.firstIndex = written;
                written += n;
                continue;
            }

            // The fraction runs from 8/32 = 0.25 to 23/32 = 0.71875 of the edge, which keeps the
            // new points away from the corners.
            const int32_t f0 = (GetRandomNum(0) & 15) + 8;
            const int32_t f1 = (GetRandomNum(0) & 15) + 8;
            // For the start rectangle the edges are 720, 1280, 720 and 1280 long. A tie does not
            // displace the longest, so edge 1 is the longest and edge 3 the second, giving e0 = 1
            // and e1 = 3: the piece keeps 0, 1, a, b and the new one gets a, 2, 3, b.
            const int32_t e0 = std::min(longest, second), e1 = std::max(longest, second);
            auto cut = [&](int32_t edge, int32_t f) {
                const float* a = Vertex(v[edge]);
                const float* b = Vertex(v[(edge + 1) % n]);
                const float t = float(f) / 32.0f;
                float* o = &m_vertices[2 * vertexCount];
                o[0] = a[0] + (b[0] - a[0]) * t;
                o[1] = a[1] + (b[1] - a[1]) * t;
                return uint16_t(vertexCount++);
            };
            const uint16_t va = cut(e0, f0);
            const uint16_t vb = cut(e1, f1);

            // The piece keeps [0..e0, a, b, e1 + 1..last]; the new one is [a, e0 + 1..e1, b].
            const int32_t first = written;
            for (int32_t k = 0; k <= e0; ++k)
                out[written++] = v[k];
            out[written++] = va;
            out[written++] = vb;
            for (int32_t k = e1 + 1; k < n; ++k)
                out[written++] = v[k];
            const int32_t newFirst = written;
            out[written++] = va;
            for (int32_t k = e0 + 1; k <= e1; ++k)
                out[written++] = v[k];
            out[written++] = vb;

            ShatterPiece& added = m_pieces[pieceCount++];
            added.firstIndex = newFirst;
            added.vertexCount = written - newFirst;
            piece.firstIndex = first;
            piece.vertexCount = newFirst - first;
            // Both new points appear in both pieces, so n indices become n + 4.
            indexCount += 4;
            // Above 7036 fewer than four of the 7040 places in a half are left, so no further cut
            // would fit.
            if (pieceCount >= kMaxPieces || indexCount > 7036 || vertexCount > kMaxVertices)
                full = true;
        }
        currentHalf = 1 - currentHalf;
    }

    for (int32_t p = 0; p < pieceCount; ++p) {
        ShatterPiece& piece = m_pieces[p];
        float sx = 0.0f, sy = 0.0f;
        for (int32_t k = 0; k < piece.vertexCount; ++k) {
            const float* q = Vertex(PieceVertex(p, k));
            sx += q[0];
            sy += q[1];
        }
        // The plain mean of the corners, not weighted by area. A cut leaves at least three corners
        // on either side, so the count is not 0.
        piece.centroid[0] = sx / float(piece.vertexCount);
        piece.centroid[1] = sy / float(piece.vertexCount);
    }
}

void ShatterPolygonSet::Move()
{
    for (int32_t p = 0; p < pieceCount; ++p) {
        ShatterPiece& s = m_pieces[p];
        if (s.delay != 0) {
            --s.delay;
            continue;
        }
        for (int a = 0; a < 3; ++a) {
            // The acceleration counts in this frame's step, before the factor: velocity 2,
            // acceleration 1 and factor 0.5 move the piece by 3 and leave a velocity of 1.5.
            const float v = s.acceleration[a] + s.velocity[a];
            s.position[a] += v;
            s.velocity[a] = v * s.velocityFactor[a];
            s.rotationSpeed[a] += s.rotationAcceleration[a];
            s.rotation[a] += s.rotationSpeed[a];
        }
    }
}
