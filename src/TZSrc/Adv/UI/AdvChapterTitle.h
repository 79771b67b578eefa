#pragma once
// The plate that slides in from the left when a story chapter or scene begins: a nine-slice
// background whose picture and text colour follow the scenario's team, with the chapter's
// title on it. It stays for a number of frames (or until hidden) and slides out again. The
// story UI manager owns one for the "show_chaptertitle" command; the message window owns
// another, drawn over its backlog.
#include <cstdint>

#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"
#include "TZSrc/UI/game_UIObject.h"

namespace plat::math {
struct Vec2;
}

namespace Scene::Adv::UI {

// The story screens' lengths are 1920 x 1080 design lengths times this, which fits the
// design into the 1280 x 720 UI space.
inline constexpr float kAdvDesignScale = 0.66666698455810546875f;

// The plate's variant for a team word: cut to 15 characters and lower-cased, "teama" to
// "teamd" are 1 to 4; anything else, or no word, 0.
int32_t ChapterTitleVariant(const char* teamWord);

class AdvChapterTitle : public Scene::Common::UI::game_UIObject {
public:
    static constexpr int32_t kVariantCount = 5;
    enum State : int32_t { kIdle = 0, kShowing = 1 };

    AdvChapterTitle();
    void Initialize(bool clearName) override;
    // Counts down a timed show and starts the slide-out; an idle title hides itself once
    // the clip running is over. The tree update runs it only while the title is visible.
    void Update() override;

    // Prepares the plate for a title, hidden: the variant's picture (none when the story
    // engine does not know it) and text colour, the layout, the rest pose the clips start from.
    void Setup(const char* textId, int32_t variant);
    // Shows the plate until hidden: at rest with `loopClip`, sliding in otherwise.
    void Show(bool loopClip);
    // Slides the plate in and, for frames > 0, out again after that many frames; 0 or less
    // keeps it until hidden.
    void ShowFor(int32_t frames);
    // Gone in this frame when `immediate`, else it slides out.
    void Hide(bool immediate);
    void DrawAt(const plat::math::Vec2& position, const plat::math::Vec2& scale);

    int32_t GetState() const { return m_state; }
    int32_t GetCounter() const { return m_counter; }
    int32_t GetDuration() const { return m_duration; }
    float GetAlpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    float GetYOffset() const { return m_yOffset; }
    void SetYOffset(float offset) { m_yOffset = offset; }
    const Scene::Common::UI::game_UIObject& GetAnimRoot() const { return m_animRoot; }
    const Scene::Common::UI::game_SliceSprite& GetBg() const { return m_bg; }
    const Scene::Common::UI::game_LocalizedText& GetText() const { return m_text; }

    // The background picture's name for a variant; that of 0 outside 0..4.
    static const char* BackgroundName(int32_t variant);

private:
    Scene::Common::UI::game_UIObject m_animRoot;
    Scene::Common::UI::game_LocalizedText m_text;
    Scene::Common::UI::game_SliceSprite m_bg;
    int32_t m_state = kIdle;
    int32_t m_counter = 0;
    int32_t m_duration = 0;
    float m_alpha = 1.0f;
    float m_yOffset = 0.0f;
};

} // namespace Scene::Adv::UI
