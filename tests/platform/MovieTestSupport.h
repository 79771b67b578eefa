#pragma once
// Shared by the movie tests: the pattern clip written into a private temporary folder, and
// checks of decoded pixels against the pattern.
#include <gtest/gtest.h>

#include "movie/MovieClipWriter.h"
#include "support/TestFolders.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

namespace movietest {

// Lossy codecs move flat colours a little; the pattern's colours are far further apart.
constexpr int kTolerance = 24;

inline bool ColorNear(uint32_t actual, uint32_t expected, int tolerance = kTolerance)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
            return false;
    }
    return true;
}

// The frame whose top-left colour is nearest to `color`.
inline int FrameOfColor(uint32_t color, int frames)
{
    int best = -1, bestDistance = 1 << 30;
    for (int f = 0; f < frames; ++f) {
        const uint32_t e = movie_tools::PatternColor(f, 0);
        int d = 0;
        for (int shift = 0; shift < 24; shift += 8)
            d += std::abs(int((color >> shift) & 0xFF) - int((e >> shift) & 0xFF));
        if (d < bestDistance) {
            bestDistance = d;
            best = f;
        }
    }
    return best;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<uint8_t> ClipBytes(const test_support::TempDir& folder, const movie_tools::ClipShape& shape = {})
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(movie_tools::MakeClipBytes(folder.Str(), shape, bytes, &error)) << error;
    return bytes;
}

// Waits (bounded, generously) until `done` holds; `changed` is notified by whoever
// changes what `done` reads.
class Waiter {
public:
    bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return cv_.wait_for(lock, limit, done);
    }
    void Notify()
    {
        std::lock_guard<std::mutex> hold(mutex_);
        cv_.notify_all();
    }
    std::mutex& Mutex() { return mutex_; }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
};

// Waits for a condition that no notification announces (a clock the test moved), by
// polling; bounded. The bound only ends a failing test: it is wide because a decoder thread
// on a machine busy with other test binaries has been seen to need more than 20 s.
inline bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(60))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        // A polling interval, not a wait for something to happen: the bound above is.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

} // namespace movietest
