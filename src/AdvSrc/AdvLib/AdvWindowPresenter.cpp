/*
 * Computes the look of the message window frame by frame and draws it through the window canvas.
 * ShowStep and HideStep move one progress value, from which both the slide offset and the opacity
 * come. SetState stores what the window asks for and SetSpeaker then takes over the name plate and
 * colours and steps the arrows, so they are called in that order, once per frame. The draw methods
 * change nothing, so they may run any number of times between steps. The colour table is one
 * shared instance, which SetSpeaker and the backlog look up.
 */
#include "AdvSrc/AdvLib/AdvWindowPresenter.h"

#include <cctype>
#include <cstring>

#include "AdvSrc/AdvLib/AdvWindowDraw.h"

namespace advlib {

namespace {

// Design units to drawing space: a design x of 1842 lands at 1228.
constexpr float kDesign = 2.0f / 3.0f;
constexpr int32_t kArrowLayer = 113;
constexpr int32_t kBubbleLayer = 110;
constexpr int32_t kGuideLayer = 110;
constexpr float kPadGlyphScale = 0.87f;

// One key of the bounce: the downward offset, in design units, reached at that frame.
struct ArrowKey {
    int32_t frame;
    float offset;
};
// Frames must rise strictly, because StepArrows divides by the distance between neighbours. The
// first and last offsets are equal, so the loop closes without a jump.
constexpr ArrowKey kArrowKeys[] = {{0, 0.0f}, {15, 8.0f}, {20, 10.0f}, {30, 4.0f}, {35, 0.0f}};
constexpr int32_t kArrowKeyCount = int32_t(sizeof kArrowKeys / sizeof kArrowKeys[0]);

uint32_t WithAlpha(uint32_t colour, float alpha)
{
    const float a = alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha;
    return uint32_t(a * 255.0f) << 24 | (colour & 0xFFFFFFu);
}

// An image given in design units (top-left and size), scaled into the drawing space.
void DesignImage(const char* name, float x, float y, float w, float h, uint32_t colour, float shift)
{
    StoryImageDraw draw;
    draw.name = name;
    draw.x = x * kDesign;
    // The shift is added after the scaling because the slide offset is already in the drawing
    // space.
    draw.y = y * kDesign + shift;
    draw.w = w * kDesign;
    draw.h = h * kDesign;
    draw.colour = colour;
    draw.layer = kGuideLayer;
    GetAdvWindowCanvas().Image(draw);
}

}  // namespace

// ---- character colours -------------------------------------------------------------------

CharaColorTable& CharaColorTable::GetInstance()
{
    static CharaColorTable table;
    return table;
}

// Integer arithmetic, each channel rounded down: 0x67D710 becomes 0x52AC0C. The default plate
// colour is a constant of its own and does not come from here.
uint32_t DimColour(uint32_t colour)
{
    const auto dim = [&](int shift) { return (uint32_t((colour >> shift & 0xFFu) * 4u / 5u) & 0xFFu) << shift; };
    return (colour & 0xFF000000u) | dim(16) | dim(8) | dim(0);
}

void CharaColorTable::Assign(const std::vector<std::pair<std::string, uint32_t>>& characters)
{
    colours_.clear();
    // emplace keeps the entry that is already there, so the first of two equal codes wins.
    for (const auto& [code, colour] : characters)
        colours_.emplace(code, std::make_pair(colour, DimColour(colour)));
}

// Either out-argument may be null, as GetBubbleColour does with the plate.
bool CharaColorTable::Find(const std::string& code, uint32_t* bubble, uint32_t* plate) const
{
    const auto it = colours_.find(code);
    const bool found = it != colours_.end();
    if (bubble != nullptr)
        *bubble = found ? it->second.first : kDefaultBubble;
    if (plate != nullptr)
        *plate = found ? it->second.second : kDefaultPlate;
    return found;
}

uint32_t CharaColorTable::GetBubbleColour(const std::string& code) const
{
    uint32_t bubble = kDefaultBubble;
    Find(code, &bubble, nullptr);
    return bubble;
}

// ---- presenter --------------------------------------------------------------------------

std::unique_ptr<WindowPresenter> WindowPresenter::Create()
{
    return std::unique_ptr<WindowPresenter>(new WindowPresenter);
}

// Starts fully shown. At most one of the two counters is above zero at any time, and ShowStep and
// HideStep tell by that which way the window was moving.
void WindowPresenter::ResetShown()
{
    for (int32_t i = 0; i < 2; ++i) {
        arrowFrame_[i] = 0;
        arrowSegment_[i] = 0;
        arrowOffset_[i] = 0.0f;
    }
    progress_ = 1.0f;
    showCounter_ = kShowFrames;
    hideCounter_ = 0;
}

void WindowPresenter::ShowStep()
{
    // A reversal keeps its place: half the hide length is the whole show length.
    if (hideCounter_ > 0) {
        // Example: hiding has come down to 4 of 6, progress 0.667; the show counter becomes 8, is
        // stepped to 9 and progress goes on at 0.75.
        showCounter_ = hideCounter_ * 2;
        hideCounter_ = 0;
    }
    if (showCounter_ < kShowFrames)
        ++showCounter_;
    progress_ = float(showCounter_) / float(kShowFrames);
}

void WindowPresenter::HideStep()
{
    if (showCounter_ > 0) {
        // From the full 12 the counter becomes 6 and is stepped to 5 in the same call, progress
        // 0.833. Halving rounds down, so a show counter of 1 hides the window at once.
        hideCounter_ = showCounter_ / 2;
        showCounter_ = 0;
    }
    if (hideCounter_ > 0)
        --hideCounter_;
    progress_ = float(hideCounter_) / float(kHideFrames);
}

// The name-plate request waits in its own field until SetSpeaker takes it over; the other flags
// count at once.
void WindowPresenter::SetState(bool windowShown, bool namePlate, bool arrowsActive, bool animate)
{
    windowShown_ = windowShown;
    namePlateRequest_ = namePlate;
    arrowsActive_ = arrowsActive;
    arrowsAnimate_ = animate;
}

void WindowPresenter::SetSpeaker(const char* code)
{
    // Forgetting the speaker makes the next shown one be looked up afresh. The arrows stand still
    // meanwhile.
    if (!windowShown_) {
        speaker_.clear();
        return;
    }
    const std::string next = code != nullptr ? code : "";
    if (next.empty()) {
        colourA_ = CharaColorTable::kDefaultBubble;
        colourB_ = CharaColorTable::kDefaultPlate;
        notFound_ = true;
    } else if (next != speaker_) {
        // Looked up only when the code changes, so a table replaced in mid-speech shows its
        // colours after the next change of speaker or after the window was hidden.
        notFound_ = !CharaColorTable::GetInstance().Find(next, &colourA_, &colourB_);
    }
    speaker_ = next;
    namePlate_ = namePlateRequest_;
    bubble_ = colourA_;
    plate_ = colourB_;
    // The arrow animation runs from here, so a second call in one frame would double its speed.
    StepArrows();
}

void WindowPresenter::StepArrows()
{
    for (int32_t i = 0; i < 2; ++i) {
        // Back to the first key, so that the next wait starts the bounce from rest.
        if (!arrowsActive_) {
            arrowFrame_[i] = 0;
            arrowSegment_[i] = 0;
            arrowOffset_[i] = 0.0f;
            continue;
        }
        if (!arrowsAnimate_)
            continue;
        // Frames run from 0 to 35, which makes a cycle of 36 steps.
        if (++arrowFrame_[i] > kArrowKeys[kArrowKeyCount - 1].frame)
            arrowFrame_[i] = 0;
        int32_t k = 0;
        // Finds the pair of keys around the frame. k stops at 3, so that k + 1 stays inside the
        // five keys.
        while (k + 2 < kArrowKeyCount && arrowFrame_[i] >= kArrowKeys[k + 1].frame)
            ++k;
        arrowSegment_[i] = k;
        const ArrowKey& a = kArrowKeys[k];
        const ArrowKey& b = kArrowKeys[k + 1];
        // Example: frame 25 lies between the keys 20 and 30, t is 0.5 and the offset is 10 + (4 -
        // 10) * 0.5 = 7.
        const float t = float(arrowFrame_[i] - a.frame) / float(b.frame - a.frame);
        arrowOffset_[i] = a.offset + (b.offset - a.offset) * (t > 1.0f ? 1.0f : t);
    }
}

void WindowPresenter::DrawBubble(float offset) const
{
    if (!windowShown_)
        return;
    AdvWindowCanvas& canvas = GetAdvWindowCanvas();
    const float a = progress_;
    StoryImageDraw draw;
    draw.x = 188.667f;
    draw.y = offset + 554.667f;
    draw.w = 853.333f;
    draw.h = 170.667f;
    draw.hasSource = true;
    // A 72-texel strip from inside the texture, stretched over the whole bubble width.
    const float bubbleSource[4] = {92.0f, 0.0f, 72.0f, 256.0f};
    std::memcpy(draw.source, bubbleSource, sizeof bubbleSource);
    draw.layer = kBubbleLayer;
    draw.name = "Story_SpeechBubble_03";
    draw.colour = WithAlpha(0xFFFFFFu, a);
    canvas.Image(draw);
    // Drawn second, so the part in the speaker's colour lies over the white one on the same layer.
    draw.name = "Story_SpeechBubble_04";
    draw.colour = WithAlpha(bubble_, a);
    canvas.Image(draw);
    if (!namePlate_)
        return;
    StoryImageDraw plate;
    plate.name = "Story_NameBg_00";
    plate.w = 276.0f;
    plate.h = 42.667f;
    plate.hasSource = true;
    const float plateSource[4] = {30.0f, 0.0f, 4.0f, 64.0f};
    std::memcpy(plate.source, plateSource, sizeof plateSource);
    plate.layer = kBubbleLayer;
    plate.colour = WithAlpha(plate_, a);
    // Minus half the plate's size makes (x, y) its centre, about which it is tilted by 1.8
    // degrees.
    plate.offsetX = -138.0f;
    plate.offsetY = -21.333f;
    plate.angle = -0.0314159f;
    plate.x = 376.667f;
    plate.y = offset + 575.333f;
    canvas.Image(plate);
    // The second plate, untilted and in the bubble colour, shares the first one's centre: 238.667
    // + 138 = 376.667 and 554 + 21.333 = 575.333.
    plate.colour = WithAlpha(bubble_, a);
    plate.offsetX = plate.offsetY = plate.angle = 0.0f;
    plate.x = 238.667f;
    plate.y = offset + 554.0f;
    canvas.Image(plate);
}

void WindowPresenter::DrawArrows(float offset, float alpha) const
{
    if (!arrowsActive_)
        return;
    for (int32_t i = 0; i < 2; ++i) {
        StoryImageDraw draw;
        draw.name = i == 0 ? "Story_SpeechArrow_00" : "Story_SpeechArrow_01";
        draw.colour = WithAlpha(i == 0 ? bubble_ : 0xFFFFFFu, alpha);
        draw.x = 978.0f;
        // The bounce is scaled with the position: at its largest offset, 10, the arrow stands at
        // 682.667 instead of 676.
        draw.y = (1014.0f + arrowOffset_[i]) * kDesign + offset;
        draw.w = draw.h = 42.667f;
        draw.layer = kArrowLayer;
        GetAdvWindowCanvas().Image(draw);
    }
}

// ---- guide bar --------------------------------------------------------------------------

void GuideBar::Draw(float offset, float alpha) const
{
    // A button's place in design units and the pad glyph drawn on it; the offsets of plate, icon
    // and glyph below are all taken from that place.
    struct Button {
        float x, y;
        const char* pad;
    };
    constexpr Button kAuto{1666.0f, 928.0f, "West_S"};
    constexpr Button kForward{1786.0f, 928.0f, "North_S"};
    constexpr Button kLog{1786.0f, 1004.0f, "R2_S"};
    constexpr Button kHide{1666.0f, 1004.0f, "R1_S"};
    constexpr Button kMenu{1842.0f, 70.0f, "Start_S"};
    // The plates are fainter than the icons on them: about 70 % of the bar's alpha.
    const uint32_t plate = WithAlpha(0xFFFFFFu, alpha * 178.0f / 255.0f);
    const uint32_t white = WithAlpha(0xFFFFFFu, alpha);
    for (const Button& b : {kAuto, kForward, kLog, kHide})
        DesignImage("Story_GeneralButton", b.x - 48.0f, b.y - 32.0f, 96.0f, 64.0f, plate, offset);
    // The menu button sits at the top, so it takes the offset negated and slides up while the
    // others slide down.
    if (menuShown_)
        DesignImage("Story_GeneralButton", kMenu.x - 118.0f, kMenu.y - 32.0f, 236.0f, 64.0f, plate, -offset);
    // The lit plate goes over the plain one and under the icon, so it has to stay between the two
    // draws.
    if (auto_)
        DesignImage("Story_GeneralButton_On", kAuto.x - 64.0f, kAuto.y - 32.0f, 128.0f, 64.0f, white, offset);
    DesignImage(auto_ ? "Story_GuideIcon_Auto01" : "Story_GuideIcon_Auto02", kAuto.x - 85.0f, kAuto.y - 34.0f, 128.0f,
                64.0f, white, offset);
    DesignImage("Story_GuideIcon_Fastforward", kForward.x - 42.0f, kForward.y - 32.0f, 64.0f, 64.0f, white, offset);
    DesignImage("Story_GuideIcon_Log", kLog.x - 35.0f, kLog.y - 35.0f, 64.0f, 64.0f, white, offset);
    DesignImage("Story_GuideIcon_HiddenUI", kHide.x - 40.0f, kHide.y - 33.0f, 64.0f, 64.0f, white, offset);
    AdvWindowCanvas& canvas = GetAdvWindowCanvas();
    for (const Button& b : {kAuto, kForward, kLog, kHide})
        canvas.PadGlyph(b.pad, (b.x + 12.0f) * kDesign, (b.y - 3.0f) * kDesign + offset, kPadGlyphScale, kGuideLayer);
    if (menuShown_) {
        DesignImage("Story_GuideIcon_Menu", kMenu.x - 103.0f, kMenu.y - 40.0f, 64.0f, 64.0f, white, -offset);
        canvas.PadGlyph(kMenu.pad, (kMenu.x - 49.0f) * kDesign, (kMenu.y - 1.0f) * kDesign - offset, kPadGlyphScale,
                        kGuideLayer);
    }
}

// ---- small routines ---------------------------------------------------------------------

void InitSpriteDrawParam(SpriteDrawParam* param)
{
    if (param == nullptr)
        return;
    // Clears the flags too. The block must remain plain data for this to be valid.
    std::memset(param, 0, sizeof *param);
    param->scaleX = param->scaleY = 1.0f;
    param->red = param->green = param->blue = param->alpha = 1.0f;
}

void MakeCharacterIconName(const char* code, char (&out)[32])
{
    constexpr char kPrefix[] = "cmn_icon_a_";
    // The zero fill also supplies the terminator, which the loop below does not write.
    std::memset(out, 0, sizeof out);
    std::memcpy(out, kPrefix, sizeof kPrefix - 1);
    std::size_t at = sizeof kPrefix - 1;
    // The prefix takes 11 characters, so 20 of the code fit before the last byte; longer codes are
    // cut. The cast matters because tolower is undefined for negative char values.
    for (const char* p = code != nullptr ? code : ""; *p != '\0' && at + 1 < sizeof out; ++p)
        out[at++] = char(std::tolower(static_cast<unsigned char>(*p)));
}

}  // namespace advlib
