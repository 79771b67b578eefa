#pragma once
// The window in which up to four players edit their action bindings side by side. It is
// opened for one player; every other player joins by pressing decide on their pad, and
// each joined player gets a KeyConfigPanel (player slot i edits pad i; only slot 0 may be
// on the keyboard). It zooms and fades in over 8 frames, runs the panels and closes by
// itself (8 frames) once no panel is active. The owner keeps it while Update answers 1.
#include <cstdint>
#include <memory>

#include "TZSrc/Profile/Options/KeyConfigPanel.h"
#include "TZSrc/Profile/Options/KeyConfigPopupFrame.h"

class KeyEntryPrompt;

namespace Scene::Options {

class KeyConfigPopup {
public:
    static constexpr int32_t kSlots = 4;

    KeyConfigPopup();   // Create: the panels are built by Build
    ~KeyConfigPopup();  // Destroy
    KeyConfigPopup(const KeyConfigPopup&) = delete;
    KeyConfigPopup& operator=(const KeyConfigPopup&) = delete;

    // Four new panels (the old ones released first), all slots out, closed.
    void Build();
    void Open(int32_t slot);
    void OpenForFirstPlayer(bool padMode);
    // Sets panel 0's mode (the only one that may be on the keyboard), then opens for `slot`.
    void OpenFor(int32_t slot, bool padMode);
    // One frame; the result word: 1 while open.
    int32_t Update();
    void Draw(float x, float y, float depth, int32_t layer);
    void ReleasePanels();

    int32_t GetResult() const { return m_result; }
    int32_t GetState() const { return m_fade.state; }
    const KeyConfigPopupFade& GetFade() const { return m_fade; }
    bool IsJoined(int32_t slot) const { return slot >= 0 && slot < kSlots && m_joined[slot] != 0; }
    KeyConfigPanel* GetPanel(int32_t slot) const
    {
        return (slot >= 0 && slot < kSlots) ? m_panels[slot].get() : nullptr;
    }
    int32_t GetOpeningSlot() const { return m_openingSlot; }

private:
    void UpdateActive();

    int32_t m_result = 0;
    int32_t m_joined[kSlots] = {};
    std::unique_ptr<KeyConfigPanel> m_panels[kSlots];
    KeyConfigPopupFade m_fade;
    int32_t m_openingSlot = 0;
    std::unique_ptr<KeyEntryPrompt> m_prompts[kSlots];
};

} // namespace Scene::Options
