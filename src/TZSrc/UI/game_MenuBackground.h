#pragma once
// The menu screens' shared frame, part one: the animated background. A base picture
// centred at twice its size, a diagonal band of pattern (tilted -30 degrees) that scrolls
// one image width every 1,020 frames, and an optional mask over it (white or black at the
// mask alpha, or the left mask). All coordinates are in the 1280 x 720 UI space.
//
// Images: "MenuBg.hip", "MenuBg_Scroll.hip", "cmn_white.hip", "cmn_black.hip",
// "Common_MenuBg_LeftMask.hip", found by name in the scene's texture tables; an image that
// is not there is skipped when drawing.
#include <cstdint>

namespace Scene::Common::UI {

// Draws the source rectangle {x, y, w, h} (image pixels) of an image stretched over the
// destination rectangle {x, y, w, h} (UI units), mirrored left to right on request. Nothing
// for a missing image (handle -1 or 0), one without the texture, or a source of no width or
// height.
void DrawImagePartStretched(int32_t image, const float source[4], const float destination[4], float depth,
                            int32_t layer, uint32_t colour, bool mirrored = false);

class game_MenuBackground {
public:
    enum MaskMode : int32_t { kMaskNone = 0, kMaskWhite = 1, kMaskBlack = 2, kMaskLeft = 3 };
    static constexpr int32_t kScrollPeriod = 1020;

    // Finds the images; with a band image the scroll restarts; mask mode 3 (left mask).
    void Load(uint8_t maskAlpha);
    void SetMode(int32_t mode) { m_maskMode = mode; }
    // Only the white and black masks use it.
    void SetMaskAlpha(uint8_t alpha) { m_maskAlpha = alpha; }
    // One frame of the band's scroll (nothing without a band image).
    void Update();
    void Draw(int32_t layer);

    float GetBandOffsetU() const { return m_bandU; }
    float GetBandOffsetV() const { return m_bandV; }
    int32_t GetMode() const { return m_maskMode; }
    uint8_t GetMaskAlpha() const { return m_maskAlpha; }

private:
    int32_t m_baseImage = 0;
    int32_t m_bandImage = 0;
    int32_t m_whiteImage = 0;
    int32_t m_blackImage = 0;
    int32_t m_leftMaskImage = 0;
    float m_bandU = 0.0f;
    float m_bandV = 0.0f;
    int32_t m_counter = 0;
    int32_t m_period = 0;
    float m_bandWidth = 0.0f;
    float m_bandHeight = 0.0f;
    uint8_t m_maskAlpha = 255;
    int32_t m_maskMode = kMaskNone;
};

// An image handle that names no image: -1 (not found) or 0 (not looked up).
inline bool IsMissingImage(int32_t handle) { return handle == -1 || handle == 0; }

} // namespace Scene::Common::UI
