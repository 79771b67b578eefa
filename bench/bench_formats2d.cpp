// Decoding a 1024 x 1024 HIP image into a surface, for each coding. The rate is given as
// bytes of decoded output per second ("bytes_per_second").
//
// Target: at least 200 MB/s of output on one core for the compressed codings.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "QXLib/Image/QX_CTexture_HIP.h"
#include "formats2d/HipWriter.h"

namespace {

using formats2d_tools::HipEncoding;

// Sprite-like art: a clear background, filled discs in colour bands a few texels wide, and
// a noisy patch that codes poorly.
std::vector<uint32_t> SpriteArt(int32_t size, bool indexed)
{
    std::vector<uint32_t> v(size_t(size) * size_t(size), 0);
    uint32_t noise = 12345;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            uint32_t& px = v[size_t(y) * size_t(size) + size_t(x)];
            for (int disc = 0; disc < 6; ++disc) {
                const int32_t cx = 150 + disc * 140, cy = 200 + (disc % 3) * 280, r = 120;
                const int32_t dx = x - cx, dy = y - cy;
                if (dx * dx + dy * dy < r * r) {
                    const uint32_t band = uint32_t((dx + 200) / 6 + disc * 7) % 16;
                    px = indexed ? band * 15 + 1 : 0xFF000000u | band * 0x0F0A05u;
                }
            }
            if (x > 800 && y > 850) {
                noise = noise * 1103515245u + 12345u;
                px = indexed ? noise >> 24 : noise | 0xFF000000u;
            }
        }
    }
    return v;
}

struct Fixture {
    std::vector<uint8_t> file;
    QX_CTexture_HIP hip;
    std::vector<uint8_t> surface;
    int ts = 4;
};

void Prepare(Fixture& f, HipEncoding encoding, bool indexed)
{
    formats2d_tools::HipImage image;
    image.pixelFormat = indexed ? 1 : 16;
    image.width = image.height = 1024;
    image.values = SpriteArt(1024, indexed);
    formats2d_tools::WriteHip(image, encoding, f.file, nullptr);
    f.hip.m_dataSize = uint32_t(f.file.size());
    f.hip.Bind(f.file.data());
    f.ts = indexed ? 1 : 4;
    f.surface.assign(1024 * 1024 * size_t(f.ts), 0);
}

void Decode(benchmark::State& state, HipEncoding encoding, bool indexed)
{
    Fixture f;
    Prepare(f, encoding, indexed);
    for (auto _ : state) {
        f.hip.Decode(f.surface.data(), 1024, 1024, 1024 * f.ts, 0);
        benchmark::DoNotOptimize(f.surface.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.surface.size()));
    state.counters["file_bytes"] = double(f.file.size());
}

void BM_Hip32RunLength(benchmark::State& state) { Decode(state, HipEncoding::RunLength, false); }
void BM_Hip32Lz(benchmark::State& state) { Decode(state, HipEncoding::Lz, false); }
void BM_Hip32Raw(benchmark::State& state) { Decode(state, HipEncoding::Raw, false); }
void BM_Hip8RunLength(benchmark::State& state) { Decode(state, HipEncoding::RunLength, true); }
void BM_Hip8Lz(benchmark::State& state) { Decode(state, HipEncoding::Lz, true); }

// Binding checks the whole coded stream once.
void BM_Hip32LzBind(benchmark::State& state)
{
    Fixture f;
    Prepare(f, HipEncoding::Lz, false);
    for (auto _ : state) {
        QX_CTexture_HIP hip;
        hip.m_dataSize = uint32_t(f.file.size());
        benchmark::DoNotOptimize(hip.Bind(f.file.data()));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.surface.size()));
}

} // namespace

BENCHMARK(BM_Hip32RunLength);
BENCHMARK(BM_Hip32Lz);
BENCHMARK(BM_Hip32Raw);
BENCHMARK(BM_Hip8RunLength);
BENCHMARK(BM_Hip8Lz);
BENCHMARK(BM_Hip32LzBind);
BENCHMARK_MAIN();
