#pragma once
// The visual frame of the story message window: the slide in and out, the speech bubble in
// the speaker's colour, the tilted name plate, the two bouncing "continue" arrows, and the
// guide-button bar; the character colour table that gives the bubble and plate colours; and
// the small routines the window and other screens share.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace advlib {

struct SpriteDrawParam;

// The bubble and name-plate colours of each character code (upper-case, compared exactly).
class CharaColorTable {
public:
    static constexpr uint32_t kDefaultBubble = 0xFF67D710u;
    static constexpr uint32_t kDefaultPlate = 0xFF67C30Au;

    static CharaColorTable& GetInstance();
    // Replaces the table: each playable character's code and colour; the plate is the colour
    // at 80 % brightness.
    void Assign(const std::vector<std::pair<std::string, uint32_t>>& characters);
    // False (defaults in the out-arguments) for a code that is not in the table.
    bool Find(const std::string& code, uint32_t* bubble, uint32_t* plate) const;
    uint32_t GetBubbleColour(const std::string& code) const;
    std::size_t GetCount() const { return colours_.size(); }

private:
    std::map<std::string, std::pair<uint32_t, uint32_t>> colours_;
};

// The colour at 80 % brightness (alpha kept).
uint32_t DimColour(uint32_t colour);

class WindowPresenter {
public:
    static constexpr int32_t kShowFrames = 12;
    static constexpr int32_t kHideFrames = 6;
    static constexpr float kSlideDistance = 20.0f;

    static std::unique_ptr<WindowPresenter> Create();
    static void Destroy(std::unique_ptr<WindowPresenter>& presenter) { presenter.reset(); }

    void ResetShown();
    void ShowStep();
    void HideStep();
    float GetProgress() const { return progress_; }
    float GetOffset() const { return (1.0f - progress_) * kSlideDistance; }
    bool IsNotFullyShown() const { return progress_ < 1.0f; }
    bool IsShown() const { return windowShown_; }
    void SetState(bool windowShown, bool namePlate, bool arrowsActive, bool animate);
    void SetSpeaker(const char* code);

    void DrawBubble(float offset) const;
    void DrawArrows(float offset, float alpha) const;

    bool IsNamePlateShown() const { return namePlate_; }
    uint32_t GetBubbleColour() const { return bubble_; }
    uint32_t GetPlateColour() const { return plate_; }
    bool IsSpeakerUnknown() const { return notFound_; }
    bool AreArrowsActive() const { return arrowsActive_; }
    float GetArrowOffset(int32_t arrow) const { return arrowOffset_[arrow]; }

private:
    WindowPresenter() = default;
    void StepArrows();

    bool namePlate_ = false;
    uint32_t bubble_ = CharaColorTable::kDefaultBubble;
    uint32_t plate_ = CharaColorTable::kDefaultPlate;
    int32_t arrowFrame_[2] = {};
    int32_t arrowSegment_[2] = {};
    float arrowOffset_[2] = {};
    bool windowShown_ = false;
    bool namePlateRequest_ = false;
    bool arrowsActive_ = false;
    bool arrowsAnimate_ = false;
    uint32_t colourA_ = 0xFFFFFFFFu;
    uint32_t colourB_ = 0xFFFFFFFFu;
    std::string speaker_;
    bool notFound_ = false;
    float progress_ = 1.0f;
    int32_t showCounter_ = kShowFrames;
    int32_t hideCounter_ = 0;
};

// The guide buttons in the window's corner: auto, fast-forward, log and hide, and the menu
// button when the story's guide menu is shown.
class GuideBar {
public:
    void Draw(float offset, float alpha) const;
    void SetAuto(bool on) { auto_ = on; }
    void SetMenuShown(bool shown) { menuShown_ = shown; }
    bool IsAuto() const { return auto_; }
    bool IsMenuShown() const { return menuShown_; }

private:
    bool auto_ = false;
    bool menuShown_ = false;
};

// A sprite draw-parameter block: scales, colour multipliers and offsets.
struct SpriteDrawParam {
    float scaleX, scaleY;
    float red, green, blue, alpha;
    float offsetX, offsetY;
    int32_t flags;
};
// Zeroes the block, then scales 1.0, colour 1.0 each, offsets 0.
void InitSpriteDrawParam(SpriteDrawParam* param);

// "cmn_icon_a_" followed by the lower-cased character code (at most 31 characters in all,
// zero-filled): the backlog's face icon. Written into the caller's buffer, so that a drawn
// frame allocates nothing.
void MakeCharacterIconName(const char* code, char (&out)[32]);

}  // namespace advlib
