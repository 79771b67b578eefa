/*
 * Works out what raising one item by some levels costs and gives, lets the player adjust and
 * confirm that, and reports the outcome through callbacks. The asked level count goes through
 * Recompute, which refreshes the grant, cost, stat preview and affordability together; the button
 * faces and the drawn texts read those results. The outer host builds the inner window, passes it
 * input only while no tracked animation plays, and keeps it alive until the closing animation
 * ends. The decide and close callbacks run at the end of a button animation, not at the key press.
 * No miles are spent here.
 */
#include "TZSrc/SurvivalHub/SurvivalPowerUpWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/ResultScreenPanels.h"
#include "TZSrc/SurvivalHub/SurvivalEquipWindows.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/SurvivalListRows.h"
#include "TZSrc/SurvivalHub/Survival_Resources.h"
#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"

namespace {

// Plain RGB without alpha; PowerText adds the alpha byte.
constexpr uint32_t kPowerWhite = 0xFFFFFFu, kPowerRed = 0xFF0000u, kPowerYellow = 0xFFFF00u;
constexpr float kPowerTextSize = 40.0f;
// Anchor of the name; the level and the icon are placed to its right and left by the same measured
// distance.
constexpr float kNameX = 628.0003f, kNameY = 232.0001f;
const SurvivalGuideSet kPowerUpGuides = {{1, "GB_Return"}, {0, "GB_Decide"}};
// The stat rows of the objects' user values 0-3: speed, power, stamina, guts.
constexpr int32_t kPowerRows[4] = {0, 2, 1, 3};

// Gives the text the object's own opacity, so it fades with its object. A draw alpha of 0.5 gives
// 127, and yellow becomes 0x7FFFFF00.
void PowerText(const GAME_CETCObjParam& o, const char* id, float x, float y, uint32_t rgb, int32_t number,
               int32_t vertical, int32_t horizontal)
{
    const uint32_t a = uint32_t(std::clamp(o.GetDrawAlpha() * 255.0f, 0.0f, 255.0f));
    DrawEquipText(o, id, x, y, kPowerTextSize, (rgb & 0xFFFFFFu) | (a << 24), number, vertical, horizontal);
}

} // namespace

// Walks the levels above the current one and sums their rows. From level 3 with 3 asked, room is 6
// and wanted 3; if levels 4 and 5 cost 100 and 200 and level 6 has no row, the result is 2 levels
// for 300 miles. At level 9 or above the loop does not run and all fields stay 0.
PowerUpCost ComputePowerUpCost(const game_EquipmentData& tables, uint8_t level, uint8_t rarity, uint8_t asked)
{
    PowerUpCost cost;
    const int32_t room = std::max(0, SurvivalPowerUpWindow::kLevelCap - int32_t(level));
    const int32_t wanted = std::min<int32_t>(asked, room);
    for (int32_t k = 1; k <= wanted; ++k) {
        const EnhanceParam* row = tables.FindEnhance(uint8_t(level + k), rarity);
        if (row == nullptr)
            break;  // no levels past a missing row, and none of them charged
        cost.miles += row->requiring_mile;
        // Overwritten, not summed: a row's status stands for the whole bonus at that level.
        cost.bonus = row->enhance_status;
        cost.levels = uint8_t(k);
    }
    return cost;
}

// ---- SurvivalPowerUpWindow ---------------------------------------------------------------------

SurvivalPowerUpWindow::SurvivalPowerUpWindow(UIAnimationPlayer& animations, SurvivalFooterGuide& footer,
                                             Survival_KeyManager& keys, const Survival_Equipment& item,
                                             const game_EquipmentData& tables, const PowerUpItemBlock& block,
                                             OnDecide onDecide, std::function<void()> onClose)
    : m_onDecide(std::move(onDecide)),
      m_onClose(std::move(onClose)),
      m_tables(tables),
      m_item(item),
      m_block(block),
      m_animations(animations),
      m_footer(footer),
      m_keys(keys)
{
    // Must run before Build, because Used and Other choose the button face from m_affordable. It
    // already counts one asked level, the default of m_levels.
    Recompute();
}

SurvivalPowerUpWindow::~SurvivalPowerUpWindow() = default;

// Call after each change of m_levels. It reads the saved miles again and may flip m_affordable,
// which swaps what Used and Other return. m_item is a reference and is read here, so it must still
// be alive.
void SurvivalPowerUpWindow::Recompute()
{
    const PowerUpCost c = ComputePowerUpCost(m_tables, m_block.level, m_item.rarity, m_levels);
    m_granted = c.levels;
    m_cost = c.miles;
    m_bonus = c.bonus;
    // With no level granted the preview equals the current stats, so no difference is drawn.
    if (m_granted == 0) {
        m_after = m_block.current;
    } else {
        const EquipmentStatus after = m_tables.GetEnhancedStats(m_item, m_bonus);
        for (int32_t k = 0; k < 5; ++k)
            m_after.values[k] = int32_t(after.values[k]);
        // The fifth value is cleared because the window shows four stats only; kPowerRows never
        // reaches it.
        m_after.values[4] = 0;
    }
    // Nothing granted (the next level has no row) is nothing to pay for.
    m_affordable = m_granted > 0 && SurvivalSave::GetMiles() >= m_cost;
}

// Slot 2 marks an arrow that can go no further. At item level 6 with 3 levels asked the sum is 9,
// so the right arrow gets slot 2; the left one gets it at 1 level.
void SurvivalPowerUpWindow::StepperFaces()
{
    m_animations.Start(kRightArrow, m_block.level + m_levels >= kLevelCap ? 2 : 1);
    m_animations.Start(kLeftArrow, m_levels <= 1 ? 2 : 1);
}

// Sets the first state: focus on the stepper row, answer on cancel, so confirming takes a
// deliberate move to the power-up button.
void SurvivalPowerUpWindow::Build()
{
    m_animations.Start(kLayout, 1);
    m_animations.Start(kCancelButton, 2);
    const int32_t used = Used(), other = Other();
    // The face ids are captured by value, so the follow-up animation lands on the same face even
    // if m_affordable has changed by then.
    m_animations.Play(other, 2, [this, other] { m_animations.Start(other, 5); });
    m_animations.Play(used, 2, [this, used] { m_animations.Start(used, 6); });
    m_animations.Start(kStepperRow, 0);
    m_animations.Start(kRightArrow, m_block.level + m_levels >= kLevelCap ? 2 : 1);
    m_animations.Start(kLeftArrow, 2);
    m_focusRow = 1;
    m_answer = 1;
}

// Moves between the two buttons while the button row has the focus; 0 and 1 are the only answers
// used.
void SurvivalPowerUpWindow::SetAnswer(uint8_t answer)
{
    // An unchanged answer returns early, so neither the animations nor the sound restart.
    if (answer == m_answer)
        return;
    m_answer = answer;
    const int32_t used = Used(), other = Other();
    if (answer == 0) {
        m_animations.Play(used, 6, [this, used] { m_animations.Start(used, 0); });
        m_animations.Start(other, 5);
        m_animations.Start(kCancelButton, 1);
    } else {
        m_animations.Start(kCancelButton, 0);
        m_animations.Start(kPowerUpFace, 1);
        m_animations.Start(kRefusedFace, 1);
    }
    PlaySurvivalSe("se401.wav");
}

// Replays the faces for the current row and answer. Callers set m_focusRow and m_answer first,
// since both branches read them.
void SurvivalPowerUpWindow::Refresh()
{
    const int32_t used = Used(), other = Other();
    if (m_focusRow == 1) {
        if (m_answer == 1) {
            m_animations.Play(kCancelButton, 1, nullptr);
            m_animations.Start(used, 2);
            m_animations.Start(other, 5);
        } else {
            m_animations.Start(kCancelButton, 2);
            m_animations.Start(other, 2);
            m_animations.Play(used, 1, nullptr);
        }
        m_animations.Start(kStepperRow, 0);
        StepperFaces();
    } else {
        m_animations.Start(kCancelButton, m_answer == 1 ? 0 : 2);
        m_animations.Start(other, 5);
        // Copied so that the callback rests the face on the answer valid now, not on a later one.
        const uint8_t answer = m_answer;
        m_animations.Play(used, 6, [this, used, answer] { m_animations.Start(used, answer == 1 ? 2 : 0); });
        m_animations.Start(kStepperRow, 1);
        m_animations.Start(kRightArrow, 2);
        m_animations.Start(kLeftArrow, 2);
    }
    PlaySurvivalSe("se401.wav");
}

// Handles one key per call in a fixed order: back first, then up and down, then the focused row's
// keys. Each branch returns, so back wins over anything pressed with it.
void SurvivalPowerUpWindow::Update()
{
    if (m_keys.IsTrigger(SurvivalKey::kBack, SurvivalKey::kLockFrames)) {
        PlaySurvivalSe("se400.wav");
        m_animations.Start(kStepperRow, 1);
        m_animations.Start(kRightArrow, 2);
        m_animations.Start(kLeftArrow, 2);
        m_animations.Start(Used(), 2);
        m_animations.Play(kCancelButton, 3, [this] {
            m_animations.Play(kCancelButton, 4, [this] {
                // The callback is called through a local copy, which stays valid even if the call
                // destroys this window and its members.
                if (const std::function<void()> close = m_onClose)
                    close();
            });
        });
        return;
    }
    if (m_keys.IsRepeat(SurvivalKey::kUp)) {
        // A held key moves from the button row to the stepper and stops there; wrapping round from
        // the stepper needs a fresh press. Down mirrors this.
        if (m_focusRow == 0 || IsSurvivalKeyTrigger(SurvivalKey::kUp)) {
            m_focusRow = m_focusRow == 1 ? 0 : 1;
            Refresh();
        }
        return;
    }
    if (m_keys.IsRepeat(SurvivalKey::kDown)) {
        if (m_focusRow == 1 || IsSurvivalKeyTrigger(SurvivalKey::kDown)) {
            m_focusRow = m_focusRow == 0 ? 1 : 0;
            Refresh();
        }
        return;
    }
    if (m_focusRow == 1) {
        // At least 1, so that m_levels never drops to 0. An item at level 9 still asks for 1, but
        // Recompute grants 0 and the power-up stays refused.
        const int32_t room = std::max(1, kLevelCap - int32_t(m_block.level));
        if (m_keys.IsRepeat(SurvivalKey::kRight)) {
            // At level 7 room is 2: the first press gives 2 levels and the right arrow's slot 2,
            // the next keeps 2 and plays no sound.
            if (m_levels + 1 > room) {
                m_levels = uint8_t(room);
            } else {
                ++m_levels;
                PlaySurvivalSe("se401.wav");
                m_animations.Start(kRightArrow, m_block.level + m_levels >= kLevelCap ? 2 : 0);
                m_animations.Start(kLeftArrow, 1);
            }
            Recompute();
            // Used and Other are asked after Recompute, because the new cost can exchange the two
            // faces.
            m_animations.Start(Other(), 5);
            m_animations.Start(Used(), 6);
        } else if (m_keys.IsRepeat(SurvivalKey::kLeft)) {
            if (m_levels > 1) {
                --m_levels;
                PlaySurvivalSe("se401.wav");
                m_animations.Start(kLeftArrow, m_levels == 1 ? 2 : 0);
                m_animations.Start(kRightArrow, 1);
            }
            Recompute();
            m_animations.Start(Other(), 5);
            m_animations.Start(Used(), 6);
        } else if (m_keys.IsRepeat(SurvivalKey::kDecide)) {
            // Decide on the stepper confirms nothing: it moves to the button row with power up
            // selected, and a further decide there is needed.
            m_focusRow = 0;
            m_answer = 0;
            Refresh();
        }
        return;
    }
    // The button row: left and right move between power up (0) and cancel (1), stepping past
    // an end only on a fresh press.
    if (m_keys.IsRepeat(SurvivalKey::kLeft)) {
        if (m_answer == 1 || IsSurvivalKeyTrigger(SurvivalKey::kLeft))
            SetAnswer(m_answer == 1 ? 0 : 1);
        return;
    }
    if (m_keys.IsRepeat(SurvivalKey::kRight)) {
        if (m_answer == 0 || IsSurvivalKeyTrigger(SurvivalKey::kRight))
            SetAnswer(m_answer == 0 ? 1 : 0);
        return;
    }
    if (!m_keys.IsTrigger(SurvivalKey::kDecide, SurvivalKey::kLockFrames))
        return;
    if (m_answer == 1) {
        PlaySurvivalSe("se400.wav");
        m_animations.Play(kCancelButton, 4, [this] {
            if (const std::function<void()> close = m_onClose)
                close();
        });
    } else if (m_affordable) {
        PlaySurvivalSe("se406.wav");
        m_animations.Start(kRefusedFace, 5);
        // Levels and cost are fixed at the key press, so the callback receives what was confirmed.
        // It gets the granted levels, which can be fewer than those asked for.
        const int32_t levels = m_granted, cost = int32_t(m_cost);
        m_animations.Play(kPowerUpFace, 4, [this, levels, cost] {
            if (const OnDecide decide = m_onDecide)
                decide(levels, cost);
        });
    } else {
        // Refused: only the sound and the face's animation play. The window stays open, so the
        // player can lower the levels or cancel.
        PlaySurvivalSe("se416.wav");
        m_animations.Start(kPowerUpFace, 5);
        m_animations.Play(kRefusedFace, 4, nullptr);
    }
}

// Called per scene object: its draw-hook word picks the part to draw, and its user value picks the
// entry within that part. Unhandled words draw nothing.
void SurvivalPowerUpWindow::DrawTexts(GAME_CETCObjParam* object)
{
    if (object == nullptr)
        return;
    GAME_CETCObjParam& o = *object;
    const int32_t word = o.paramWords[kSurvivalDrawHookWord];
    const int32_t index = o.paramWords[kSurvivalUserValueWord];
    const bool named = m_block.name[0] != '\0';
    const char* name = named ? m_block.name : "DUNEX_Equipment_con_008";
    // Distance from the name's centre to its neighbours: half the measured width plus a margin,
    // and a correction that grows as names get shorter. A width of 100 gives a half of about 60.7
    // and a correction of about 45.0; a width of 250 gives about 135.7, past 128, and no
    // correction.
    auto shift = [&] {
        float size[2] = {};
        MeasureHudTextById(size, name, kPowerTextSize, 1, 1);
        const float half = size[0] / 2.0f + 10.666672f;
        return half <= 128.0f ? std::pair<float, float>{half, 128.0f / (half + 0.01f) * 32.0f * 0.666667f}
                              : std::pair<float, float>{half, 0.0f};
    };
    if (word == 6) {
        // The mask keeps the colour index within 0 to 3 whatever the rarity byte holds. The
        // fallback name is white.
        const uint32_t colour =
            named ? EquipScrollElement::kRarityColours[m_block.rarity & 3] & 0xFFFFFFu : kPowerWhite;
        PowerText(o, name, kNameX, kNameY, colour, HudTextParam{}.number, 1, 1);
        if (m_block.level > 0) {
            const auto [half, correction] = shift();
            PowerText(o, "DUNEX_Equipment_Level", kNameX + half + correction, kNameY, kPowerYellow, m_block.level, 1, 1);
        }
    } else if (word == 7) {
        const auto [half, correction] = shift();
        const float x = kNameX - half - correction, y = 238.0001f;
        if (m_block.icon[0] != '\0') {
            // Room for the longest terminated icon name: 31 characters, ".hip" and the final zero
            // make 36.
            char image[40];
            std::snprintf(image, sizeof image, "%s.hip", m_block.icon);
            GetSurvivalListPainter().Image(image, x, y, o.GetDepth(), o.renderLayer, 0xFFFFFFFFu, o.scale[0],
                                           o.scale[1], 0, true);
            // Drawn after the icon at the same place, so the mark lies over it; an item without an
            // icon gets no mark.
            if (m_block.equipped != 0)
                GetSurvivalListPainter().Image("Survival_Icon_Equipment.hip", x, y, o.GetDepth(), o.renderLayer,
                                               0xFFFFFFFFu, o.scale[0], o.scale[1], 0, true);
        }
    } else if (word == 700) {
        // Red also covers the case where no level is granted, although the cost is then 0.
        if (index == 0)
            PowerText(o, "DUNEX_Mile_Cost", 846.66705f, 475.6669f, m_affordable ? kPowerWhite : kPowerRed,
                      int32_t(m_cost), 1, 2);
        else if (index == 1)
            GetSurvivalListPainter().Image("Survival_MileIcon.hip", 420.0002f, 452.33356f, o.GetDepth(), o.renderLayer,
                                           0xFFFFFFFFu, o.scale[0], o.scale[1], 0, false);
        else if (index == 2)
            PowerText(o, "DUNEX_Power_Up_Miles", 453.33356f, 475.6669f, kPowerWhite, HudTextParam{}.number, 1, 0);
    } else if (word == 701) {
        HudTextParam p;
        p.textId = "DUNEX_Power_Up_Confirm";
        SetObjectTextFromHudText(&o, p, 0);
    } else if (word == 702) {
        DrawBoxedTextAtObjectEx(o, "DUNEX_Stats_Header", 0.0f, 0.0f, 0, u"", 0xFFFFFFFFu,
                                uint8_t(std::clamp(o.GetDrawAlpha() * 255.0f, 0.0f, 255.0f)));
    } else if ((word == 703 || word == 704) && index >= 0 && index < 4) {
        // Objects and stats are ordered differently: user value 1 shows row 2, and user value 2
        // shows row 1.
        const int32_t row = kPowerRows[index];
        const int32_t now = m_block.current.values[row], after = m_after.values[row];
        const uint32_t colour = now > after ? kPowerRed : now < after ? kPowerYellow : kPowerWhite;
        const float x = o.world[12] + 66.6667f, y = o.world[13];
        // Word 703 draws the resulting value and word 704 the change. Going from 10 to 14 draws 14
        // and 4, both yellow; an unchanged stat draws no change.
        if (word == 703)
            PowerText(o, after != 0 ? "DUNEX_Equipment_Raise_Stats" : "DUNEX_Equipment_Neutral_Stats", x, y, colour,
                      after, 1, 2);
        else if (now != after)
            PowerText(o, "DUNEX_Equipment_Plus_Stats", x, y, colour, after - now, 1, 2);
    } else if (word == 707) {
        HudTextParam p;
        p.textId = "DUNEX_GAMEOVER_016";
        // The granted count, not the asked one, so the number agrees with the cost and the
        // preview.
        p.number = m_granted;
        SetObjectTextFromHudText(&o, p, 0);
    }
}

// ---- SurvivalEquipDetailWindow -----------------------------------------------------------------

SurvivalEquipDetailWindow::SurvivalEquipDetailWindow(std::function<void()> onShown, std::function<void()> onClosed,
                                                     const game_EquipmentData& tables, UIAnimationPlayer& animations,
                                                     SurvivalFooterGuide& footer, Survival_KeyManager& keys)
    : m_onShown(std::move(onShown)),
      m_onClosed(std::move(onClosed)),
      m_tables(tables),
      m_animations(animations),
      m_footer(footer),
      m_keys(keys)
{
}

// Removes the scene objects still recorded, for a host destroyed while its window is shown.
// onClosed is not called on this path.
SurvivalEquipDetailWindow::~SurvivalEquipDetailWindow()
{
    m_window.reset();
    for (const auto& [name, id] : m_created)
        GAME_CETCManager::GetInstance().DeleteObjectByID(id);
}

// The block is copied into the window, but the item is kept by reference until the window is gone.
void SurvivalEquipDetailWindow::Open(const Survival_Equipment& item, const PowerUpItemBlock& block,
                                     SurvivalPowerUpWindow::OnDecide onDecide, std::function<void()> onClose)
{
    if (m_shown)
        return;
    PlaySurvivalSe("se402.wav");
    m_window = std::make_unique<SurvivalPowerUpWindow>(m_animations, m_footer, m_keys, item, m_tables, block,
                                                       std::move(onDecide), std::move(onClose));
    m_window->Build();
    m_footer.Push(kPowerUpGuides);
    m_shown = true;
    // If no object is created, nothing is recorded for deletion, yet the window still counts as
    // shown.
    if (GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().CreateObjectByName(kWindowName, 0, 0))
        m_created.emplace_back(kWindowName, object->id);
    m_animations.Start(SurvivalPowerUpWindow::kWindow, 0);
    // Called last, so the callback already finds IsShown true and GetWindow set.
    if (m_onShown)
        m_onShown();
}

// Call once per Open: the footer guides pushed there are popped here at once, before the animation
// starts.
void SurvivalEquipDetailWindow::Close()
{
    m_footer.Pop();
    // Until the closing animation ends m_shown stays true, so the texts keep drawing and another
    // Open is ignored. That still holds inside onClosed, which runs before the flag is cleared.
    m_animations.Play(SurvivalPowerUpWindow::kWindow, 1, [this] {
        if (m_onClosed)
            m_onClosed();
        m_window.reset();
        m_shown = false;
        DeleteRecordedObjects(m_created, kWindowName);
    });
}

void SurvivalEquipDetailWindow::Update()
{
    // Input waits for running animations, so a key cannot start a second action while a button's
    // callback is pending.
    if (m_shown && m_window && !m_animations.IsPlaying())
        m_window->Update();
}

void SurvivalEquipDetailWindow::DrawTexts(GAME_CETCObjParam* object)
{
    if (m_shown && m_window)
        m_window->DrawTexts(object);
}
