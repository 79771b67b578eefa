#pragma once
// The menu screens' shared frame, part three: the footer bar at the bottom right
// ("Common_Footer.hip", a nine-slice whose columns 28 to 35 stretch) holding the guide row
// and, in its bottom-left corner, the guide character. The bar is 34.000015 units wider than
// the row and ends at the footer's position, centred on it vertically.
#include <cstdint>
#include <memory>

#include "TZSrc/UI/game_GuideCharacter.h"

namespace Scene::Common::UI {

struct UIPoint;
class game_GuideButtonManager;

class game_MenuFooter {
public:
    static constexpr uint32_t kBrownBar = 0xFF976D4Eu;
    static constexpr float kExtraWidth = 34.000015f;

    game_MenuFooter();
    ~game_MenuFooter();
    game_MenuFooter(const game_MenuFooter&) = delete;
    game_MenuFooter& operator=(const game_MenuFooter&) = delete;

    // Style 1: a white bar with brown labels; any other: a brown bar with white labels.
    // `position` null: (1260.0006, 690.0003). The guide character takes `voiceManager`
    // over (a VoiceManager when null).
    void Initialize(int32_t style, const UIPoint* position, game_GuideCharacter::IVoiceManager* voiceManager);
    // Guides in the footer's label style; with all eight in use the guide is refused and
    // reported.
    void AddGuide(const char* textId, int32_t actionIndex);
    void AddGuideWithTag(const char* textId, const char* glyphTag, bool isTextId);
    void LayoutGuides();
    void ClearGuides();
    // Passes the value to every guide of the row as its layout variant.
    void SetGuideButtonStyle(int32_t value);
    void SetVisible(bool visible);
    void SetGuideCharacterVisible(bool visible);
    // value in authored pixels: the footer and its row move by value x 0.666667.
    void SetOffsetY(float value);
    game_GuideCharacter& GetGuideCharacter();
    game_GuideButtonManager& GetGuideButtons();
    void Update();
    void Reset();
    void Draw(float alpha, float depth, int32_t layer);

    uint32_t GetColour() const;
    int32_t GetLightStyle() const;
    // The bar's width as it draws now: the extra width plus the row's.
    float GetBarWidth() const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

// A footer of style 1 without its guide character, hidden, moved by `offsetY` (authored
// pixels), holding one guide laid out: what a screen shows once it waits for one key.
std::unique_ptr<game_MenuFooter> MakeOneGuideFooter(float offsetY, const char* textId, int32_t actionIndex);

} // namespace Scene::Common::UI
