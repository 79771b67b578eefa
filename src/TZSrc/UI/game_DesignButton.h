#pragma once
// The plate button of the common popups and menus: an "off" plate and an "on" plate with
// the same label, an optional glyph icon, a pulsing select frame and a grey-out mask, all
// under one "animationRoot" node that the button's eight clips animate:
//
//   root (the button)
//     animationRoot
//       off      bg (plate), text (label)
//       on       bg (plate), text (label), frame (select frame)
//       buttonIcon
//       grayout
//
// Owners call Setup (or the separate set-up operations), set the fixed width and icon
// layout when they need them, then UpdateLayout, and drive the button with
// PlayCommonAnimation. Sizes are UI units; plate images are measured as the sprites
// measure them.
#include <cstdint>

#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::Common::UI {

// The text-language index (0 jpn, 1 eng, 2 chi, 3 sim, 4 kor, 5 fre, 6 ita, 7 ger, 8 spa)
// of a language setting (whose 3 is Korean and 4 simplified Chinese); 0 outside 0..8.
int32_t TextLanguageIndexOf(int32_t languageSetting);
// The text-language index of the language the texts are loaded in.
int32_t CurrentTextLanguageIndex();

class game_DesignButton : public game_UIObject {
public:
    enum Type : int32_t { kTypeNormal = 0, kTypeWhiteLabel = 1, kTypeNormalAlt = 2 };
    enum IconLayout : int32_t { kIconBeforeLabel = 0, kIconLeftOfCentredLabel = 1 };
    enum Clip : int32_t {
        kClipIdle = 0,
        kClipIn = 1,
        kClipOut = 2,
        kClipPick = 3,
        kClipSelect = 4,
        kClipWrong = 5,
        kClipInvalid = 6,
        kClipValid = 7,
        kClipEmpty = 8,   // an empty slot: playing it plays nothing
    };
    static constexpr uint32_t kOffLabelColour = 0xFF794016u;
    static constexpr uint32_t kWhite = 0xFFFFFFFFu;
    static constexpr float kLabelLineHeight = 36.0f;
    static constexpr float kIconGap = 5.0f;
    static constexpr float kIconY = 2.000001f;
    static constexpr float kPlateStretch[4] = {72.0f, 0.0f, 16.0f, 128.0f};

    game_DesignButton();
    void Initialize(bool clearName) override;

    // Labels (font mode, line height 36, the text id measured on "off" and copied to "on"),
    // SetType(type), the icon, and the default select frame and grey-out.
    void Setup(const char* textId, int32_t type, int32_t iconId, int32_t fontMode);
    // Plates and label colours of a type; null images take the type's defaults. A type
    // other than 1 or 2 is stored as 0.
    void SetType(int32_t type, const char* offImage = nullptr, const char* onImage = nullptr);
    void SetImages(const char* offImage, const char* onImage, const float stretch[4]);
    // A null image restores the defaults of Setup; a null size or stretch leaves zeros.
    void SetSelectFrame(const char* image, const UIPoint* baseSize, const float* stretch);
    void SetGrayout(const char* image, const UIPoint* baseSize, const float* stretch);
    // Without animation: "on" opaque white and "off" invisible, or the reverse.
    void ShowOn(bool on);
    // The button's size and its parts' measures; every output may be null.
    void Measure(UIPoint* size, UIPoint* iconSize, UIPoint* labelSize, UIPoint* contentSize,
                 UIPoint* plateLeft) const;
    void UpdateLayout();
    // Depth and layer on the whole tree, then the tree under `matrix` with `alpha`.
    void DrawWithDepth(const plat::math::Matrix& matrix, float depth, int32_t layer, float alpha);
    // Clip 0..7, or the empty slot 8; with `immediate` the clip's last frame at once.
    // Other indices do nothing.
    void PlayCommonAnimation(int32_t index, bool immediate);

    void SetFixedWidth(float width) { m_fixedWidth = width; }
    void SetIconLayout(int32_t layout) { m_iconLayout = layout; }
    void SetIconGap(float gap) { m_iconGap = gap; }
    int32_t GetType() const { return m_type; }
    int32_t GetLanguage() const { return m_language; }

    game_UIObject& AnimationRoot() { return m_animationRoot; }
    game_SliceSprite& OffPlate() { return m_offPlate; }
    game_SliceSprite& OnPlate() { return m_onPlate; }
    game_LocalizedText& OffLabel() { return m_offLabel; }
    game_LocalizedText& OnLabel() { return m_onLabel; }
    game_SliceSprite& Frame() { return m_frame; }
    game_SliceSprite& Grayout() { return m_grayout; }
    game_CommonIcon& Icon() { return m_icon; }
    game_UIObject& OffNode() { return m_off; }
    game_UIObject& OnNode() { return m_on; }

private:
    int32_t m_language = 0;
    int32_t m_type = kTypeNormal;
    game_UIObject m_animationRoot;
    game_UIObject m_off;
    game_SliceSprite m_offPlate;
    game_LocalizedText m_offLabel;
    game_UIObject m_on;
    game_SliceSprite m_onPlate;
    game_LocalizedText m_onLabel;
    game_SliceSprite m_frame;
    game_CommonIcon m_icon;
    game_SliceSprite m_grayout;
    UIPoint m_frameBase{};
    UIPoint m_grayoutBase{};
    float m_iconGap = kIconGap;
    float m_fixedWidth = 0.0f;
    int32_t m_iconLayout = kIconBeforeLabel;
};

// A row of the shared table of user resources: the icon image and the largest amount shown.
struct UserResourceInfo {
    const char* iconImage;
    int32_t word;   // always 0
    int64_t maximum;
};
// Rows 0 fans, 1 coins, 2 scout tickets, 3 room tickets; null for any other index.
const UserResourceInfo* GetUserResourceInfo(int32_t index);

} // namespace Scene::Common::UI
