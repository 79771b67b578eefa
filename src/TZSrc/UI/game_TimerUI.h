#pragma once
// A minutes-and-seconds read-out on a plate (the result popup's countdown). The owner
// passes the time each frame; the timer does not count by itself.
#include <cstdint>

#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::Common::UI {

class game_TimerUI : public game_UIObject {
public:
    static constexpr uint32_t kTextColour = 0xFF794016u;
    static constexpr float kTextLineHeight = 30.0f;

    game_TimerUI();
    void Initialize(bool clearName) override;

    // `language` is a text-language index (TextLanguageIndexOf); `stretch` the plate's
    // stretch region in image pixels. The timer is as wide as its plate's fixed part plus
    // its text, or minWidth when that is larger.
    void Setup(int32_t language, const char* textId, const char* bgImage, const float stretch[4], float minWidth);
    // "%02d" of each value into the text's first two inserts; the text is measured again.
    void SetTime(int32_t minutes, int32_t seconds);

    const char* GetMinutesText() const { return m_minutes; }
    const char* GetSecondsText() const { return m_seconds; }
    game_SliceSprite& Background() { return m_bg; }
    game_LocalizedText& Text() { return m_text; }

private:
    void MeasureText();

    game_SliceSprite m_bg;
    game_LocalizedText m_text;
    char m_minutes[16] = {};
    char m_seconds[16] = {};
};

} // namespace Scene::Common::UI
