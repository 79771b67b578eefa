/*
 * Computes the zoom, alpha and slide of a popup from a frame counter, and draws the window and
 * slot backgrounds through them. Open starts the fade and StepOpening ends it in the active state;
 * the owner starts closing by setting the state and a zero counter itself, then calls StepClosing
 * until it answers true. Both drawing functions pass their origins through Place, so everything
 * zooms about the same centre.
 */
#include "TZSrc/Profile/Options/KeyConfigPopupFrame.h"

#include "TZSrc/Profile/Options/KeyConfigCanvas.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace Scene::Options {

namespace {

constexpr float kTwoThirds = 2.0f / 3.0f;
// Slot anchors (design units): slots 0 and 1 on the left, 0 and 2 at the top.
constexpr float kAnchorX[4] = {180.0f, 180.0f, 1000.0f, 1000.0f};
// With the offsets in DrawKeyConfigSlot the slots start at (210 - 165) x 2/3 = 30 and (641 - 165)
// x 2/3 = 317.33 below the popup's origin. The gap of 287.33 equals kSlotHeight, so the lower
// background begins where the upper one ends.
constexpr float kAnchorY[4] = {210.0f, 641.0f, 210.0f, 641.0f};
const char* const kSlotSuffix[4] = {"_01.hip", "_02.hip", "_03.hip", "_04.hip"};
// The slot background covers the slot's panel and its buttons.
constexpr float kSlotWidth = 560.0f;
constexpr float kSlotHeight = 287.33f;

float TitleShift(int32_t language) { return language == 3 ? 4.0f : (language == 1 || language > 4) ? 0.0f : 2.0f; }

} // namespace

void KeyConfigPopupFade::Open()
{
    state = kOpening;
    counter = 0;
    limit = kFrames;
    zoom = 0.0f;
    alpha = 0;
}

void KeyConfigPopupFade::StepOpening()
{
    // Zoom and alpha use the count from before the step, so the ninth call, with c = 8, still
    // yields 1 and 255 although the counter is already reset.
    const int32_t c = counter;
    if (c == limit) {
        limit = kFrames;
        counter = 0;
        state = kActive;
    } else if (c < limit) {
        ++counter;
    }
    zoom = c == 0 ? 0.0f : c == kFrames ? 1.0f : float(c - 1) / 6.0f * 0.52f + 0.5f;
    // Below c = 5 or so the formula goes negative, which a uint8_t cannot take, hence the cut-off;
    // c = 6 gives 0, c = 7 gives 127.
    alpha = c < 6 ? 0 : uint8_t((1.0f - float(kFrames - c) * 0.5f) * 255.0f);
}

bool KeyConfigPopupFade::StepClosing()
{
    const int32_t c = counter;
    bool ended = false;
    if (c == limit) {
        limit = kFrames;
        counter = 0;
        state = kClosed;
        ended = true;
    } else if (c < limit) {
        ++counter;
    }
    // Zoom is left at 1 while closing. c = 1 gives 223, c = 7 gives 31 and c = 8 gives 0.
    alpha = uint8_t((1.0f - float(c) * 0.125f) * 255.0f);
    return ended;
}

// At zoom 0.5 an x of 40 becomes 640 - 300 = 340. Closing adds 6.67 units down per count, up to
// 53.33 at count 8.
void KeyConfigPopupFade::Place(float x, float y, float out[2]) const
{
    out[0] = kCentreX + zoom * (x - kCentreX);
    out[1] = kCentreY + zoom * (y - kCentreY);
    if (state == kClosing)
        out[1] += float(counter) * 0.125f * 80.0f * kTwoThirds;
}

void DrawKeyConfigWindow(const KeyConfigPopupFade& fade, float x, float y, const char* title, float depth,
                         int32_t layer)
{
    IKeyConfigCanvas& canvas = GetKeyConfigCanvas();
    const uint32_t colour = (uint32_t(fade.alpha) << 24) | 0xFFFFFF;
    float o[2];
    fade.Place(x, y, o);
    canvas.Image("Common_BlackBg.hip", -1.0f, -1.0f, 1280.67f, 720.67f, 1.0f, false,
                 KeyConfigDraw{depth + 0.02f, layer, colour});
    canvas.Image("Common_PopBg1.hip", o[0], o[1], 1146.67f * fade.zoom, 654.67f * fade.zoom, 1.0f, false,
                 KeyConfigDraw{depth + 0.015f, layer, colour});
    const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
    // The x terms cancel out to 640, so the title stays centred at any origin and zoom.
    canvas.Text(title, o[0] + (640.0f - x) * fade.zoom, o[1] + (TitleShift(language) + 36.0f) * kTwoThirds * fade.zoom,
                KeyConfigAlign::kCentre, fade.zoom, KeyConfigDraw{depth + 0.005f, layer, colour});
}

void DrawKeyConfigSlot(const KeyConfigPopupFade& fade, float x, float y, int32_t slot, float out[2], float depth,
                       int32_t layer)
{
    const int32_t i = (slot >= 0 && slot < 4) ? slot : 0;
    fade.Place(x + (kAnchorX[i] - 240.0f) * kTwoThirds, y + (kAnchorY[i] - 165.0f) * kTwoThirds, out);
    char name[64];
    GetKeyConfigCanvas().Image(PlayerImageName(name, "Option_KeyConfigBg", i, kSlotSuffix), out[0], out[1],
                               kSlotWidth * fade.zoom, kSlotHeight * fade.zoom, 1.0f, false,
                               KeyConfigDraw{depth + 0.01f, layer, (uint32_t(fade.alpha) << 24) | 0xFFFFFF});
}

} // namespace Scene::Options
