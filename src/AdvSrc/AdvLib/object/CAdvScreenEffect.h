#pragma once
// The story's full-screen colour filter ("mono", "sepia", "nega") with a cross-fade from
// the previous filter, and the two mask captures that objects on layer 1 ask for. The
// engine counts the fade down after the object list's update and draws the effect after
// the object list's draw; the requests live for the frame they were made in.
#include <cstdint>

namespace advlib {

class CAdvScreenEffect {
public:
    enum Filter : int32_t { kFilterNone = 0, kFilterMono = 1, kFilterSepia = 2, kFilterNega = 3 };
    // Request bits: capture mask A (layer 75 into target 26), mask B (layer 69 into 27).
    static constexpr uint32_t kCaptureMaskA = 2;
    static constexpr uint32_t kCaptureMaskB = 4;

    CAdvScreenEffect() = default;
    virtual ~CAdvScreenEffect() = default;
    CAdvScreenEffect(const CAdvScreenEffect&) = delete;
    CAdvScreenEffect& operator=(const CAdvScreenEffect&) = delete;

    void Init();
    // The new filter over `frames` (at once when 0 or less); the old one becomes previous.
    void SetFilter(int32_t filter, int32_t frames);
    void StepFilter();
    void RequestCaptures(uint32_t bits) { requests_ |= bits; }
    // The captures asked for this frame, then the filter; the requests are then cleared.
    virtual void Draw();

    int32_t GetFilter() const { return filter_; }
    int32_t GetPreviousFilter() const { return previous_; }
    int32_t GetRemaining() const { return remaining_; }
    int32_t GetLength() const { return length_; }
    uint32_t GetRequests() const { return requests_; }

private:
    void DrawFilter() const;

    int32_t filter_ = 0;
    int32_t previous_ = 0;
    int32_t remaining_ = 0;
    int32_t length_ = 0;
    uint32_t requests_ = 0;
};

}  // namespace advlib
