// Content reading costs: descrambling beside a plain memcpy of the same size, the stored
// name of a path, and a whole package read through the request ring and reader thread.
//
// Targets: descrambling at no less than half the speed of memcpy (see the
// "speed_vs_memcpy" counter); a stored name in a few microseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "QXLib/File/QXWin_CFileReader_Thread.h"
#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_CFileController.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"

namespace fs = std::filesystem;

namespace {

// The key is fixed, so the package stored under one call's key is read back under an equal key
// from another call. The cast keeps the low eight bits: the bytes begin 13, 110, 207, 48 (3 * 97 +
// 13 = 304, less 256).
QX_ScrambleKey BenchKey()
{
    QX_ScrambleKey::Bytes bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 97 + 13);
    return QX_ScrambleKey(bytes);
}

// The generator starts from the same seed on every call, so equal sizes give equal bytes and runs
// can be compared.
std::vector<uint8_t> Bytes(size_t n)
{
    std::vector<uint8_t> v(n);
    std::mt19937 rng(42);
    for (auto& b : v)
        b = uint8_t(rng());
    return v;
}

// memcpy throughput over `n` bytes, measured the same way as the benchmark loop.
double MemcpyBytesPerSecond(size_t n)
{
    std::vector<uint8_t> from = Bytes(n), to(n);
    // Copies about 256 MiB in all: 65,536 rounds for 4 KiB, 64 for 4 MiB, and at least 4 however
    // large the size. The inner max keeps a size of 0 from dividing by zero.
    const int rounds = int(std::max<size_t>(4, (size_t(256) << 20) / std::max<size_t>(n, 1)));
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        std::memcpy(to.data(), from.data(), n);
        // Nothing reads the copies, so without these two calls the compiler could drop them and
        // the rate would mean nothing.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return double(n) * rounds / seconds;
}

void BM_Memcpy(benchmark::State& state)
{
    const size_t n = size_t(state.range(0));
    std::vector<uint8_t> from = Bytes(n), to(n);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), n);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n));
}
BENCHMARK(BM_Memcpy)->Arg(4 << 10)->Arg(256 << 10)->Arg(4 << 20);

void BM_Descramble(benchmark::State& state)
{
    const size_t n = size_t(state.range(0));
    const QX_ScrambleKey key = BenchKey();
    std::vector<uint8_t> buffer = Bytes(n);
    uint32_t start = 0;
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        key.Apply(buffer.data(), n, start);
        // Each pass starts one index further on, wrapping from 255 to 0, so the time is not tied
        // to a single start value.
        start = (start + 1) & 0xff;
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    // The clock is read before MemcpyBytesPerSecond runs, or the copying would count as
    // descrambling time.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n));
    const double memcpyRate = MemcpyBytesPerSecond(n);
    state.counters["memcpy_Bps"] = memcpyRate;
    // With 100 passes over 4 MiB in 0.1 s the rate is about 4.19 GB/s; beside a memcpy rate of
    // 8.39 GB/s the counter reads 0.5. If either divisor is 0 the counter is left out.
    if (seconds > 0 && memcpyRate > 0)
        state.counters["speed_vs_memcpy"] = double(state.iterations()) * double(n) / seconds / memcpyRate;
}
BENCHMARK(BM_Descramble)->Arg(4 << 10)->Arg(256 << 10)->Arg(4 << 20);

void BM_AssetNameOf(benchmark::State& state)
{
    const std::string path = "data/Scene/Title/Title_BG_Image.pac";
    for (auto _ : state)
        benchmark::DoNotOptimize(AssetNameOf(path));
}
BENCHMARK(BM_AssetNameOf);

void BM_AssetStartIndex(benchmark::State& state)
{
    const std::string stored = AssetNameOf("data/Scene/Title/Title_BG_Image.pac");
    for (auto _ : state)
        benchmark::DoNotOptimize(AssetStartIndex(stored));
}
BENCHMARK(BM_AssetStartIndex);

// A content folder with one package of `n` bytes of entries, read whole through the ring,
// the controller's frame step and the reader thread (page cache warm after the first read).
void BM_PackageReadThroughRing(benchmark::State& state)
{
    const size_t n = size_t(state.range(0));
    const fs::path folder = fs::temp_directory_path() / ("ferrolune-bench-" + std::to_string(std::random_device{}()));
    std::vector<content_tools::PackageEntry> entries;
    // The entries share the bytes evenly: 256 KiB makes eight of 32 KiB. The built package need
    // not be n bytes long, so the buffer and the rates below go by package.size().
    for (int i = 0; i < 8; ++i)
        entries.push_back({"entry" + std::to_string(i), Bytes(n / 8)});
    std::vector<uint8_t> package;
    std::string error;
    if (!content_tools::BuildPackage(entries, {}, package, &error) ||
        !content_tools::WriteStoredFile(folder.string(), "data/bench/package.pac", package, BenchKey(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SetContentFolder(folder.string());
    SetScrambleKey(BenchKey());

    // The reader and the controller are given this ring's address, so it is declared first and
    // destroyed last.
    QX_CFileRequestManager ring;
    ring.Init(128);
    QXWin_CFileReader_Thread reader(&ring);
    reader.Start(128);
    QX_CFileController controller(&reader, 128, &ring);
    std::vector<uint8_t> buffer(package.size());

    for (auto _ : state) {
        int32_t id = -1;
        ring.RequestRead(buffer.data(), "data/bench/package.pac", 0, 0, 0, &id);
        do {
            controller.Update();
            // The yield gives the reader thread a chance to run; it is skipped once the request is
            // done.
            if (!ring.IsDone(id))
                std::this_thread::yield();
        } while (!ring.IsDone(id));
        if (ring.IsFailed(id)) {
            state.SkipWithError("read failed");
            break;
        }
        ring.Release(id);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(package.size()));
    state.counters["memcpy_Bps"] = MemcpyBytesPerSecond(package.size());

    // The thread stops before the folder, the key and the files it reads from are taken away.
    reader.Stop();
    SetContentFolder("asset");
    SetScrambleKey(QX_ScrambleKey());
    std::error_code ec;
    fs::remove_all(folder, ec);
}
// The reading is done on another thread, so wall time is measured; the main thread's CPU time
// would miss it.
BENCHMARK(BM_PackageReadThroughRing)->Arg(256 << 10)->Arg(4 << 20)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
