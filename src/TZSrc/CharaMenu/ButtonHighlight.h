#pragma once
// The highlight of the character menu's focusable widgets: a frame that pops in when the
// widget gains the cursor (8 updates from the peak size down to the base size), then
// breathes (the pulse: 20 updates growing, 2 held at the peak, 18 shrinking, 10 resting),
// and a decide animation of 13 updates that squashes the whole widget about its anchor and
// fades the frame out. One piece of code for every member; each member brings its numbers
// (ButtonHighlightNumbers). Sizes are design pixels (1920 x 1080); one update per frame.
//
// The update runs every frame whether or not the widget is selected, so the pulse keeps its
// phase while the widget is not highlighted; selecting it again always restarts with the
// pop. A decide started during the pop stops it at once.
#include <cstdint>

#include "TZSrc/CharaMenu/CharaMenuCanvas.h"

namespace Scene::CharaMenu {

// Design pixels to the 1280 x 720 drawing space.
constexpr float kDesignScale = 0.666667f;
// Its short name in the layout arithmetic of the menu's sources (`using design::kK;`): one
// entity, so sources compiled together may each declare it.
namespace design {
constexpr float kK = kDesignScale;
} // namespace design

// The values of the language setting (CSaveDataManager::GetLanguage) that move the menu's
// texts and glyphs.
enum MenuLanguage : int32_t {
    kJapanese = 0,
    kEnglish = 1,
    kTraditionalChinese = 2,
    kKorean = 3,
    kSimplifiedChinese = 4,
    kSpanish = 8,
};

enum class HighlightMember : int32_t {
    kTeamButton = 0,
    kConfirmButton = 1,
    kSkillIcon = 2,
    kMemberSlot = 3,
    kCharaButton = 4,
    kTopButton = 5,
    kSkillButton = 6,
};
constexpr int32_t kHighlightMemberCount = 7;

struct ButtonHighlightNumbers {
    float baseW, baseH;
    float peakW, peakH;
    float popStepW, popStepH;       // subtracted per pop frame from the peak
    float growW, growH;             // pulse frames 0..20
    float shrinkW, shrinkH;         // pulse frames 23..40
    bool hasDecide;                 // the member slot has no decide animation
    float squashedW, squashedH;
    float squashStep;               // decide frames 1..4: scale 1 - step x n
    float heldScale;                // decide frames 5..6
    float recoveryStep;             // decide frames 7..9: held + step x (n - 6)
    bool animatedAlpha;             // the member slot's frame is always opaque
    // What the frame's size is divided by to scale its corner about the anchor: the base
    // size, except the member slot's 270 x 742.
    float frameDivisorW, frameDivisorH;
    // The frame image and its nine-slice grid (image pixels).
    const char* frameImage;
    float frameSlices[4];
};

const ButtonHighlightNumbers& GetButtonHighlightNumbers(HighlightMember member);

// The animation state a widget keeps after its own flags (names as the widgets' records
// have them).
struct ButtonHighlight {
    static constexpr int32_t kPopFrames = 8;
    static constexpr int32_t kPulseFrames = 50;
    static constexpr int32_t kDecideFrames = 13;

    int32_t wasSelected = 0;
    int32_t popCounter = -1;
    float popW = 0.0f, popH = 0.0f;
    int32_t pulseCounter = -1;
    float pulseW = 0.0f, pulseH = 0.0f;
    int32_t decideCounter = -1;     // the owner starts the decide animation by setting 0
    int32_t decided = 0;            // 1 only during the update in which the decide ended
    float scaleX = 1.0f, scaleY = 1.0f;
    float decideW = 0.0f, decideH = 0.0f;
    float frameAlpha = 1.0f;

    // Counters -1, flags 0, sizes 0, scales and alpha 1.
    void Reset() { *this = ButtonHighlight(); }
    // One frame with the widget's current selection.
    void Update(const ButtonHighlightNumbers& numbers, bool selected);
    void StartDecide() { decideCounter = 0; }
    bool IsDeciding() const { return decideCounter != -1; }

    // The frame's size: the sum of the three contributions (at most one is non-zero).
    float FrameW() const { return decideW + popW + pulseW; }
    float FrameH() const { return decideH + popH + pulseH; }
    // The factor the frame's corner moves by about the anchor, per axis: frame size over the
    // member's divisor times the scale, or the scale alone while the frame size is 0.
    float FrameFactorX(const ButtonHighlightNumbers& numbers) const;
    float FrameFactorY(const ButtonHighlightNumbers& numbers) const;
    // The frame's colour: white with frameAlpha x 255 truncated (opaque for a member whose
    // alpha is not animated).
    uint32_t FrameColour(const ButtonHighlightNumbers& numbers) const;
};

// A drawn element's top-left point p moved about the anchor a by k: a - (a - p) x k.
inline float ScaleAboutAnchor(float anchor, float point, float k) { return anchor - (anchor - point) * k; }

// A widget's drawing frame in 2D units: its origin, its anchor (both already in 2D units)
// and its scale. Place gives the 2D point of a design-pixel offset moved about the anchor.
struct WidgetPlacement {
    float x = 0.0f, y = 0.0f;
    float anchorX = 0.0f, anchorY = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;

    // Origin (x, y) and the anchor given as a design-pixel offset from it.
    static WidgetPlacement At(float x, float y, float anchorDesignX, float anchorDesignY, float scaleX, float scaleY);
    float PlaceX(float designX) const { return ScaleAboutAnchor(anchorX, x + designX * kDesignScale, scaleX); }
    float PlaceY(float designY) const { return ScaleAboutAnchor(anchorY, y + designY * kDesignScale, scaleY); }
    // The same with factors of its own (the highlight frame's).
    float PlaceX(float designX, float k) const { return ScaleAboutAnchor(anchorX, x + designX * kDesignScale, k); }
    float PlaceY(float designY, float k) const { return ScaleAboutAnchor(anchorY, y + designY * kDesignScale, k); }

    // The widget's elements on the installed canvas at design offsets, drawn with the
    // widget's scale multiplied into their own: a nine-slice of a design size (the grid
    // scales whole), an image, a text and a glyph. Image answers whether it was found.
    void Slice(const char* name, float designX, float designY, float designW, float designH, const float slices[4],
               const CanvasStyle& style) const;
    bool Image(const char* name, float designX, float designY, float imageScaleX, float imageScaleY,
               const CanvasStyle& style) const;
    void Text(const char* textId, float designX, float designY, TextAlign align, const CanvasStyle& style) const;
    void Glyph(const char* name, float designX, float designY, const CanvasStyle& style) const;
};

// The member's highlight frame: its corner at the design offset (cornerX, cornerY) moved
// about the anchor by the frame factors, sized frame size x scale, in the frame colour;
// `style` gives the depth, layer, effect and flags.
void DrawHighlightFrame(const WidgetPlacement& at, const ButtonHighlightNumbers& numbers,
                        const ButtonHighlight& highlight, float cornerX, float cornerY, CanvasStyle style);

} // namespace Scene::CharaMenu
