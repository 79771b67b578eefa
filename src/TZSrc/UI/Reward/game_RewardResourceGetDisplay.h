#pragma once
// The reward popup's display of resources gained: the reward list above the resource panel.
// The popup builds it from a reward display list, hides the items until its window has
// opened, then starts the reveal; while the reveal runs the display is busy and a decide
// press skips it (every item stamped at once, with the confirm sound).
#include <cstdint>

#include "TZSrc/UI/Reward/RewardDisplayList.h"
#include "TZSrc/UI/Reward/game_ResourceDisplay.h"
#include "TZSrc/UI/Reward/game_RewardDisplays.h"
#include "TZSrc/UI/Reward/game_RewardScrollView.h"

namespace Scene::Common::UI {

class game_RewardResourceGetDisplay : public game_RewardDisplayBase {
public:
    static constexpr float kListWidth = 746.67f;
    static constexpr float kListHeight = 400.0f;
    static constexpr uint8_t kListMask = 10;

    game_RewardResourceGetDisplay();
    void Initialize(bool clearName) override;
    // Headers and items in order (lines of other kinds are skipped), then the four
    // (before, gained) pairs. The popup calls it before Setup, whose panel set-up shows 0
    // everywhere: the pairs are kept and shown again once the panel is set up.
    void SetData(const RewardDisplayList& list);
    void Setup();
    void HideItems() { m_scrollView.HideItems(); }

    void Start() override { m_scrollView.StartReveal(); }
    void UpdateInput(int32_t pad) override;
    void UpdateScroll(int32_t pad) override { m_scrollView.UpdateScrollInput(pad); }
    bool IsBusy() override { return m_scrollView.IsRevealing(); }

    game_RewardScrollView& ScrollView() { return m_scrollView; }
    game_RewardUserResource& UserResource() { return m_userResource; }

private:
    void ShowAmounts();

    game_RewardScrollView m_scrollView;
    game_RewardUserResource m_userResource;
    RewardAmountPair m_amounts[4];   // money, fans, scout tickets, room tickets
};

// The key query the display's skip reads (the engine's unless a test installs another;
// null restores it).
void SetRewardDisplayKeyQuery(bool (*trigger)(int32_t pad, int32_t button));

} // namespace Scene::Common::UI
