// The localized-text frame: 200 requests of 40 characters with a drop shadow (every other
// one also outlined), laid out afresh and drawn into the recording device each frame, set
// against the renderer's 10,000-sprite frame in the same run. The target: the texts cost
// at most half the sprite frame ("ratio" <= 0.5).
#include "BenchGlyphs.h"
#include "SpriteFrame.h"

#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRequests = 200;
constexpr int kCharacters = 40;
// 200 x 40 glyphs, each with its shadow and half of them with 4 outline copies.
constexpr int kMostQuads = kRequests * kCharacters * 6;

struct Texts {
    std::vector<uint8_t> table;
    std::vector<std::string> lines;

    // The benchmarks' glyph set on the frame's texture.
    bool Start(int32_t texture)
    {
        if (!bench_glyphs::InstallGlyphs(texture, table))
            return false;
        for (int i = 0; i < kRequests; ++i) {
            char line[kCharacters + 1];
            std::snprintf(line, sizeof line, "Round %03d: the quick brown fox jumped ", i);
            lines.emplace_back(line, kCharacters);
        }
        return true;
    }

    void Frame()
    {
        for (int i = 0; i < kRequests; ++i) {
            TextDrawParam r;
            r.textId = lines[size_t(i)].c_str();
            r.isLiteral = 1;
            r.posX = float((i % 2) * 640);
            r.posY = float((i / 2) * 7);
            r.styleFlags = kTextStyleShadow | (i % 2 ? kTextStyleOutline : 0u);
            cons_LocalizeText::DrawText(&r);
        }
    }
};

// Both frames in one run: the texts' share of the sprite frame.
void BM_TextsAgainstTheSpriteFrame(benchmark::State& state)
{
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state, kMostQuads))
        return;
    Texts texts;
    if (!texts.Start(sprites.texture)) {
        state.SkipWithError("the glyph set could not be made");
        return;
    }
    QX_CRenderController controller(sprites.renderer);
    sprite_frame::MeasureAgainstSpriteFrame(
        state, sprites, controller, [&] {
            texts.Frame();
            controller.Update();
        },
        "texts_us", "ratio");
}
BENCHMARK(BM_TextsAgainstTheSpriteFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
