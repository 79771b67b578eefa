#pragma once
// A header line of a reward list: a tinted band with a white title. The story menu's
// reward panel and the reward popup's list show one above each group of rewards.
#include <cstdint>

#include "TZSrc/UI/game_ElementList.h"

namespace Scene::AdvMenu {

class RewardHeaderElement : public Common::UI::game_ElementBase {
public:
    static constexpr float kHeight = 54.667f;   // 82 design pixels
    static constexpr uint32_t kDrawFlags = 0x10200;

    RewardHeaderElement();
    void Initialize() override {}
    void Update() override {}
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool) override {}

    // 31 characters at most; null empties it.
    void SetTitle(const char* textId);
    // RGB; the band takes the element's alpha.
    void SetTint(uint32_t rgb) { m_tint = rgb & 0x00FFFFFFu; }
    const char* GetTitle() const { return m_title; }
    uint32_t GetTint() const { return m_tint; }
    int32_t GetTextLanguage() const { return m_textLanguage; }
    // The title's vertical offset in design pixels for a text language.
    static int32_t TitleOffsetFor(int32_t textLanguage);

private:
    uint32_t m_drawFlags = kDrawFlags;
    uint32_t m_tint = 0;
    char m_title[32] = {};
    int32_t m_textLanguage = 0;
};

} // namespace Scene::AdvMenu
