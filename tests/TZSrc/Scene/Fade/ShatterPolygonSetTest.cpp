// The shatter polygon set of the break and background-change fades, and the motion those
// two kinds give their pieces.
#include "FadeTestSupport.h"

#include "TZSrc/Scene/Fade/ShatterPolygonSet.h"

#include <cmath>
#include <memory>

namespace {

using namespace fadetest;

// Uses the shoelace formula: the cross products of neighbouring corners are summed, and half the
// absolute sum is the area. The modulo joins the last corner to the first, and the absolute value
// makes the winding direction irrelevant. The sum is kept in double because the areas of many
// small pieces are later added and compared with the whole screen.
double Area(const ShatterPolygonSet& s, int32_t p)
{
    double a = 0.0;
    const int32_t n = s.Piece(p).vertexCount;
    for (int32_t k = 0; k < n; ++k) {
        const float* u = s.Vertex(s.PieceVertex(p, k));
        const float* v = s.Vertex(s.PieceVertex(p, (k + 1) % n));
        a += double(u[0]) * v[1] - double(v[0]) * u[1];
    }
    return std::fabs(a) / 2.0;
}

// The modulo brings in the closing edge from the last vertex to the first. Without it a long
// closing edge would go unnoticed.
float LongestEdge(const ShatterPolygonSet& s, int32_t p)
{
    float longest = 0.0f;
    const int32_t n = s.Piece(p).vertexCount;
    for (int32_t k = 0; k < n; ++k) {
        const float* u = s.Vertex(s.PieceVertex(p, k));
        const float* v = s.Vertex(s.PieceVertex(p, (k + 1) % n));
        longest = std::max(longest, std::hypot(v[0] - u[0], v[1] - u[1]));
    }
    return longest;
}

class ShatterTest : public FadeFixture {};

TEST_F(ShatterTest, AMinimumLargerThanTheScreenKeepsTheSingleRectangle)
{
    // 1281 is the first whole number above the longest screen edge of 1280, so no edge is long
    // enough to be cut.
    for (int32_t minimum : {1281, 5000}) {
        auto s = std::make_unique<ShatterPolygonSet>();
        EXPECT_EQ(s->passCount, 22);
        s->Build(minimum);
        EXPECT_EQ(s->pieceCount, 1);
        EXPECT_EQ(s->vertexCount, 4);
        EXPECT_EQ(s->indexCount, 4);
        EXPECT_EQ(s->Piece(0).vertexCount, 4);
        EXPECT_FLOAT_EQ(s->Piece(0).centroid[0], 640.0f);
        EXPECT_FLOAT_EQ(s->Piece(0).centroid[1], 360.0f);
        EXPECT_EQ(QX_CRandom::GetInstance()->GetCounter(0), 0u) << "no cut draws a number";
    }
}

TEST_F(ShatterTest, PiecesTileTheScreenWithEveryEdgeBelowTheMinimum)
{
    for (int32_t minimum : {96, 128, 400}) {
        // The counters start from 0 for each minimum, since the number of random draws is checked
        // against the cuts below.
        ResetRandomCounters();
        auto s = std::make_unique<ShatterPolygonSet>();
        s->Build(minimum);
        ASSERT_GT(s->pieceCount, 1);
        // Staying below the table size shows that cutting stopped because the edges were short
        // enough and not because room ran out.
        ASSERT_LT(s->pieceCount, ShatterPolygonSet::kMaxPieces);
        // A cut turns one piece into two. It adds two vertices, and as both halves use both of
        // them, four index entries. Ten pieces mean nine cuts: 4 + 18 = 22 vertices and 4 + 36 =
        // 40 indices.
        EXPECT_EQ(s->vertexCount, 4 + 2 * (s->pieceCount - 1));
        EXPECT_EQ(s->indexCount, 4 + 4 * (s->pieceCount - 1));
        // Each cut draws two numbers from stream 0.
        EXPECT_EQ(QX_CRandom::GetInstance()->GetCounter(0), uint32_t(2 * (s->pieceCount - 1)));
        double area = 0.0;
        int32_t indices = 0;
        for (int32_t p = 0; p < s->pieceCount; ++p) {
            ASSERT_GE(s->Piece(p).vertexCount, 3) << p;
            EXPECT_LT(LongestEdge(*s, p), float(minimum)) << "piece " << p << " of minimum " << minimum;
            area += Area(*s, p);
            indices += s->Piece(p).vertexCount;
            // The centroid is the mean of the piece's vertices.
            double cx = 0, cy = 0;
            for (int32_t k = 0; k < s->Piece(p).vertexCount; ++k) {
                cx += s->Vertex(s->PieceVertex(p, k))[0];
                cy += s->Vertex(s->PieceVertex(p, k))[1];
            }
            EXPECT_NEAR(s->Piece(p).centroid[0], cx / s->Piece(p).vertexCount, 1e-3);
            EXPECT_NEAR(s->Piece(p).centroid[1], cy / s->Piece(p).vertexCount, 1e-3);
        }
        EXPECT_EQ(indices, s->indexCount);
        // The areas must add up to 1280 x 720 = 921600 within 1, so a cut neither loses nor
        // doubles any part of the screen.
        EXPECT_NEAR(area, 1280.0 * 720.0, 1.0) << minimum;
    }
}

TEST_F(ShatterTest, TheSmallestPiecesFillTheTablesWithoutPassingThem)
{
    // A minimum below 32 is taken as 32, which cuts until the vertex table is full.
    auto a = std::make_unique<ShatterPolygonSet>();
    a->Build(0);
    EXPECT_LE(a->pieceCount, ShatterPolygonSet::kMaxPieces);
    EXPECT_LE(a->vertexCount, ShatterPolygonSet::kMaxVertices);
    // A cut needs two free vertex entries. The build therefore ends with at most one entry left,
    // which puts the count above the maximum less 2.
    EXPECT_GT(a->vertexCount, ShatterPolygonSet::kMaxVertices - 2);
    EXPECT_LE(a->indexCount, ShatterPolygonSet::kIndexHalf);
    double area = 0.0;
    for (int32_t p = 0; p < a->pieceCount; ++p) {
        area += Area(*a, p);
        // Each index must point into the filled part of the vertex table, not merely inside its
        // bounds.
        for (int32_t k = 0; k < a->Piece(p).vertexCount; ++k)
            ASSERT_LT(a->PieceVertex(p, k), a->vertexCount);
    }
    EXPECT_NEAR(area, 1280.0 * 720.0, 1.0);

    // The same seed cuts the same pieces.
    QX_CRandom::GetInstance()->Init(4);
    auto b = std::make_unique<ShatterPolygonSet>();
    // The first set asked for 0 and this one asks for 32. Both are cut with the same minimum and
    // from the same seed, so they must match.
    b->Build(32);
    ASSERT_EQ(b->pieceCount, a->pieceCount);
    for (int32_t p = 0; p < a->pieceCount; ++p) {
        // Exact comparison is right here: the same operations on the same numbers give the same
        // bits.
        EXPECT_EQ(a->Piece(p).centroid[0], b->Piece(p).centroid[0]);
        EXPECT_EQ(a->Piece(p).centroid[1], b->Piece(p).centroid[1]);
    }
}

TEST_F(ShatterTest, APieceWaitsForItsDelayThenMoves)
{
    auto s = std::make_unique<ShatterPolygonSet>();
    // This minimum leaves one piece, so its motion can be followed without any random values.
    s->Build(5000);
    ShatterPiece& p = s->Piece(0);
    p.delay = 2;
    p.velocity[0] = 1.0f;
    p.acceleration[0] = 0.5f;
    p.velocityFactor[0] = 0.5f;
    p.rotationAcceleration[2] = 0.25f;
    s->Move();
    s->Move();
    // Both moves were spent on the delay. The move that brings it to 0 does not shift the piece
    // yet; motion begins with the next one.
    EXPECT_EQ(p.delay, 0);
    EXPECT_EQ(p.position[0], 0.0f);
    s->Move();
    // position += 0.5 + 1; velocity = 1.5 x 0.5; rotation speed 0.25, rotation 0.25.
    EXPECT_FLOAT_EQ(p.position[0], 1.5f);
    EXPECT_FLOAT_EQ(p.velocity[0], 0.75f);
    EXPECT_FLOAT_EQ(p.rotationSpeed[2], 0.25f);
    EXPECT_FLOAT_EQ(p.rotation[2], 0.25f);
    s->Move();
    // Second moving frame: the velocity becomes 0.75 + 0.5 = 1.25 and the position 1.5 + 1.25 =
    // 2.75, then the factor cuts the velocity to 0.625. The rotation speed has grown to 0.5, so
    // the rotation is 0.25 + 0.5 = 0.75. Applying the factor before the position would give other
    // numbers.
    EXPECT_FLOAT_EQ(p.position[0], 2.75f);
    EXPECT_FLOAT_EQ(p.velocity[0], 0.625f);
    EXPECT_FLOAT_EQ(p.rotation[2], 0.75f);
}

class BreakFadeTest : public FadeFixture {
protected:
    void SetUp() override
    {
        FadeFixture::SetUp();
        MakeFades();
    }
};

TEST_F(BreakFadeTest, SetupGivesEveryPieceItsDelayAndRandomMotion)
{
    auto* f = Fade<GAMEDX_CFadeTaskBreak>(4);
    // A counter other than 0 shows that Setup winds it back.
    f->counter = 9;
    f->Setup(0, 0);
    EXPECT_EQ(f->counter, 0);
    ASSERT_GT(f->shatter.pieceCount, 1);
    for (int32_t p = 0; p < f->shatter.pieceCount; ++p) {
        const ShatterPiece& s = f->shatter.Piece(p);
        const float dx = s.centroid[0] - 1280.0f, dy = s.centroid[1] - 768.0f;
        // The delay grows with the distance from the point (1280, 768), at 45 frames for 640
        // units, so the break spreads from the lower right. A piece 320 units away waits 22
        // frames, 22.5 with the fraction dropped.
        EXPECT_EQ(s.delay, int32_t(std::sqrt(dx * dx + dy * dy) / 640.0f * 45.0f)) << p;
        EXPECT_LE(std::fabs(s.rotationSpeed[2]), 0.05f);
        EXPECT_GE(s.acceleration[1], -0.1f);
        EXPECT_LT(s.acceleration[1], 0.1f);
        EXPECT_EQ(s.velocityFactor[0], 1.0f);
        EXPECT_EQ(s.velocityFactor[2], 1.0f);
        EXPECT_EQ(s.velocity[0], 0.0f);
        EXPECT_EQ(s.position[1], 0.0f);
        // All edges are below 128, which is the bound the break cuts its pieces to.
        EXPECT_LT(LongestEdge(f->shatter, p), 128.0f);
    }
    // One number of stream 1 per piece; two of stream 0 per cut and one per piece.
    const int32_t n = f->shatter.pieceCount;
    EXPECT_EQ(QX_CRandom::GetInstance()->GetCounter(1), uint32_t(n));
    EXPECT_EQ(QX_CRandom::GetInstance()->GetCounter(0), uint32_t(2 * (n - 1) + n));
}

TEST_F(BreakFadeTest, BreakRunsUpToItsLengthAndClearsAtOnceOnTheWayBack)
{
    auto* f = Fade<GAMEDX_CFadeTaskBreak>(4);
    f->Setup(0, 0);
    f->active = 1;
    f->duration = 3;
    // The piece nearest the lower right corner starts first.
    int32_t first = 0;
    for (int32_t p = 1; p < f->shatter.pieceCount; ++p)
        if (f->shatter.Piece(p).delay < f->shatter.Piece(first).delay)
            first = p;
    // This is a copy and not a reference, because the steps below change the piece itself.
    const ShatterPiece before = f->shatter.Piece(first);
    // The piece must start within the 20 steps. Otherwise m below would be 0 or less and the
    // motion check would prove nothing.
    ASSERT_LT(before.delay, 20);
    for (int i = 0; i < 20; ++i)
        f->Step();
    // The counter stops at the length of 3, but the pieces go on moving through all 20 steps.
    EXPECT_EQ(f->counter, 3);
    EXPECT_EQ(f->finished, 1);
    EXPECT_EQ(f->active, 1);
    // It moved for the frames after its delay: uniformly accelerated, turning evenly.
    const ShatterPiece& after = f->shatter.Piece(first);
    const int32_t m = 20 - before.delay;
    EXPECT_EQ(after.delay, 0);
    // The acceleration is added to the velocity before each move, and the velocity factor is 1, so
    // m frames add up to a x (1 + 2 + ... + m). With a delay of 17, m is 3 and the piece has moved
    // by 6 a. The tolerance covers float rounding over the separate additions.
    EXPECT_NEAR(after.position[1], before.acceleration[1] * float(m * (m + 1) / 2), 1e-4f);
    EXPECT_NEAR(after.rotation[2], before.rotationSpeed[2] * float(m), 1e-5f);
    TakeCommands();
    f->Draw();
    EXPECT_TRUE(TakeCommands().empty()) << "the break draws nothing";
    f->direction = 1;
    // On the way back the counter goes from 3 to 0 in a single step, where a plain fade would
    // count down one by one.
    f->Step();
    EXPECT_EQ(f->active, 0);
    EXPECT_EQ(f->finished, 1);
    EXPECT_EQ(f->counter, 0);
}

TEST_F(BreakFadeTest, BackgroundChangeSetupByMode)
{
    auto* f = Fade<GAMEDX_CFadeTaskBGChange>(5);
    EXPECT_EQ(f->level, 1.0f);
    f->Setup(2, 5);
    EXPECT_EQ(f->timerB, 60);
    EXPECT_EQ(f->timerA, 0);
    EXPECT_EQ(f->mode, 2);
    EXPECT_EQ(f->parameter, 5);
    // Set by hand, so that the next two calls show which mode keeps the flag and which clears it.
    f->captured = 1;
    f->Setup(3, 9);   // keeps the timers
    EXPECT_EQ(f->timerB, 60);
    EXPECT_EQ(f->captured, 1);
    EXPECT_EQ(f->mode, 3);
    EXPECT_EQ(f->parameter, 9);

    // Mode 1 runs on timer A in place of timer B, drops the captured flag and cuts the shatter
    // set.
    f->Setup(1, 0);
    EXPECT_EQ(f->timerA, 60);
    EXPECT_EQ(f->timerB, 0);
    EXPECT_EQ(f->captured, 0);
    ASSERT_GT(f->shatter.pieceCount, 1);
    for (int32_t p = 0; p < f->shatter.pieceCount; ++p) {
        const ShatterPiece& s = f->shatter.Piece(p);
        const float dx = s.centroid[0] - 640.0f, dy = s.centroid[1] - 384.0f;
        const float len = std::sqrt(dx * dx + dy * dy);
        // The factor 0.00078125 is 1 / 1280, so the speed is 30 x (1 - len / 1280): close to 30
        // near the point (640, 384) and 15 at a distance of 640. Dividing dx and dy by len gives
        // only the direction, away from that point.
        EXPECT_NEAR(s.velocity[0], dx / len * 30.0f * (1280.0f - len) * 0.00078125f, 1e-3f) << p;
        EXPECT_NEAR(s.velocity[1], dy / len * 30.0f * (1280.0f - len) * 0.00078125f, 1e-3f) << p;
        EXPECT_EQ(s.velocity[2], -0.05f);
        // The turn follows the sideways motion, and a piece without any does not turn.
        EXPECT_EQ(s.rotationSpeed[2], s.velocity[0] < 0 ? -0.2f : (s.velocity[0] > 0 ? 0.2f : 0.0f));
        EXPECT_EQ(s.acceleration[1], 2.0f);
        EXPECT_EQ(s.velocityFactor[0], 0.95f);
        EXPECT_EQ(s.velocityFactor[1], 0.98f);
        // A factor of 0 clears the z velocity after each move, while 0.95 and 0.98 slow the other
        // two axes little by little.
        EXPECT_EQ(s.velocityFactor[2], 0.0f);
        // Pieces near the middle leave first: at a distance of 320 the delay is 7.5 frames, cut to
        // 7.
        EXPECT_EQ(s.delay, int32_t(len / 640.0f * 15.0f));
        EXPECT_LT(LongestEdge(f->shatter, p), 96.0f);
    }
}

TEST_F(BreakFadeTest, BackgroundChangeEndsWhenItsTimersAndLevelAreDone)
{
    auto* f = Fade<GAMEDX_CFadeTaskBGChange>(5);
    f->Setup(2, 0);
    f->active = 1;
    f->duration = 10;
    int steps = 0;
    // The limit of 200 ends the loop if the change never goes inactive.
    while (f->active && steps < 200) {
        f->Step();
        ++steps;
    }
    // The length of 10 does not end the change early; it stays active as long as the timer runs.
    EXPECT_EQ(steps, 60);   // timer B counts 60 frames down
    EXPECT_EQ(f->finished, 1);
    EXPECT_EQ(f->counter, 0);

    // Mode 0 darkens the level before half the length and brings it back after.
    f->Reset();
    f->Setup(0, 0);
    f->active = 1;
    f->finished = 0;
    f->duration = 10;
    // The level is set by hand so that the result does not depend on the mode 2 run above.
    f->level = 1.0f;
    for (int i = 0; i < 4; ++i)
        f->Step();
    // Four steps take the level from 1 to 0.6, one tenth per step for a length of 10.
    EXPECT_NEAR(f->level, 0.6f, 1e-5f);
    for (int i = 0; i < 5; ++i)
        f->Step();
    // After nine steps the level is back at 1, one step before the length is reached.
    EXPECT_NEAR(f->level, 1.0f, 1e-5f);
}

} // namespace
