#pragma once
// The one-slot version of the four-player popup for the keyboard menu keys: a single
// MenuKeyConfigPanel for the first player; it zooms and fades in, runs the panel until the
// panel ends and fades out; nobody else can join.
#include <cstdint>
#include <memory>

#include "TZSrc/Profile/Options/KeyConfigPopupFrame.h"
#include "TZSrc/Profile/Options/MenuKeyConfigPanel.h"

class KeyEntryPrompt;

namespace Scene::Options {

class MenuKeyConfigPopup {
public:
    MenuKeyConfigPopup();
    ~MenuKeyConfigPopup();
    MenuKeyConfigPopup(const MenuKeyConfigPopup&) = delete;
    MenuKeyConfigPopup& operator=(const MenuKeyConfigPopup&) = delete;

    // A new panel (the old one released first), not joined, closed.
    void Build();
    void Open();
    int32_t Update();
    void Draw(float x, float y, float depth, int32_t layer);
    void ReleasePanel();

    int32_t GetResult() const { return m_result; }
    int32_t GetState() const { return m_fade.state; }
    const KeyConfigPopupFade& GetFade() const { return m_fade; }
    bool IsJoined() const { return m_joined != 0; }
    MenuKeyConfigPanel* GetPanel() const { return m_panel.get(); }

private:
    int32_t m_result = 0;
    int32_t m_joined = 0;
    std::unique_ptr<MenuKeyConfigPanel> m_panel;
    KeyConfigPopupFade m_fade;
    std::unique_ptr<KeyEntryPrompt> m_prompt;
};

} // namespace Scene::Options
