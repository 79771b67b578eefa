#pragma once
// The screen cut into polygon pieces for the break and background-change fades: the
// 1280 x 720 rectangle is split again and again along random points of each piece's two
// longest edges, and every piece then carries its own motion.
#include <cstdint>
#include <memory>

struct ShatterPiece {
    float centroid[2];
    int32_t delay;             // frames before the piece starts moving
    float position[3];         // offset from where it was cut
    float rotation[3];
    float velocity[3];
    float rotationSpeed[3];
    float acceleration[3];
    float rotationAcceleration[3];
    float velocityFactor[3];   // velocity multiplier per frame
    int32_t firstIndex;        // into the current index half
    int32_t vertexCount;
};

class ShatterPolygonSet {
public:
    static constexpr int32_t kMaxPieces = 1760;
    static constexpr int32_t kMaxVertices = 3520;
    static constexpr int32_t kIndexHalf = 7040;

    ShatterPolygonSet();

    // Cuts the screen into pieces no edge of which is at least max(minimum, 32) long
    // (until the tables are full), drawing two random numbers of stream 0 per cut, and
    // sets each piece's centroid. The motion fields are left at 0.
    void Build(int32_t minimum);
    // One frame of motion for every piece: a waiting piece only counts its delay down.
    void Move();

    int32_t passCount = 22;
    int32_t pieceCount = 0;
    int32_t vertexCount = 0;
    int32_t indexCount = 0;
    int32_t currentHalf = 0;   // the index half that holds the finished pieces

    ShatterPiece& Piece(int32_t i) { return m_pieces[i]; }
    const ShatterPiece& Piece(int32_t i) const { return m_pieces[i]; }
    const float* Vertex(int32_t i) const { return &m_vertices[2 * i]; }
    // Vertex number k of piece p.
    uint16_t PieceVertex(int32_t p, int32_t k) const
    {
        return m_indices[currentHalf * kIndexHalf + m_pieces[p].firstIndex + k];
    }

private:
    std::unique_ptr<ShatterPiece[]> m_pieces;
    std::unique_ptr<float[]> m_vertices;
    std::unique_ptr<uint16_t[]> m_indices;   // two halves
};
