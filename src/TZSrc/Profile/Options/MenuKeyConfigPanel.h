#pragma once
// The 15 keyboard keys that drive the menus ("KeyboardMenuKeys"). Like the action panel,
// with four differences: it knows only the keyboard, a taken key is written to the save
// record and applied at once (so cancel undoes nothing), the wait for a key can be left
// with cancel, and for two frames after a taken key all of its input is ignored.
#include <cstdint>

#include "TZSrc/Profile/Options/KeyBindingData.h"
#include "TZSrc/Profile/Options/KeyConfigPanel.h"
#include "TZSrc/Profile/Options/KeyConfigText.h"

namespace Scene::Options {

class MenuKeyConfigPanel : public KeyConfigPanelBase {
public:
    static constexpr int32_t kCooldownFrames = 2;

    void Init(int32_t player, int32_t pad, float x, float y, float w, float h);
    void Reload();
    void Reload(int32_t pad);
    void Update();
    void Draw(float depth, int32_t layer);

    int32_t GetCooldown() const { return m_cooldown; }
    const uint8_t* GetWorkingCopy() const { return m_copy; }

protected:
    // While the cooldown runs every query of the panel answers "not pressed"; the cooldown
    // is read as it stood at the start of the frame, so the two frames after a taken key
    // are quiet.
    bool Trigger(int32_t code) const override;
    bool Repeat(int32_t code) const override;

private:
    void ActOnButton(bool ok) override;
    void UpdateRows() override;
    void ChooseDescription() override;

    uint8_t m_copy[key_binding::kMenuKeyRowCount] = {};
    int32_t m_cooldown = 0;
};

} // namespace Scene::Options
