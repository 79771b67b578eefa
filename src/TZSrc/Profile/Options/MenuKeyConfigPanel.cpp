/*
 * Rebinds the menu keys on top of the shared panel base. m_copy is the working set: Reload fills
 * it from the save, the rows edit its bytes, and a taken key or a pressed button commits it
 * straight back. Init has to run first, because Reload loops over the rows it adds.
 */
#include "TZSrc/Profile/Options/MenuKeyConfigPanel.h"

#include "TZSrc/Profile/Options/KeyConfigInput.h"
#include "TZSrc/Profile/Options/game_KeyConfigSettingElement.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"

namespace Scene::Options {

void MenuKeyConfigPanel::Init(int32_t player, int32_t pad, float x, float y, float w, float h)
{
    InitView(player, pad, x, y, w, h);
    // Each row is given the address of its own byte in m_copy, so the panel must not move in
    // memory while its rows are alive.
    for (int32_t r = 0; r < key_binding::kMenuKeyRowCount; ++r)
        AddRow(new game_KeyConfigSettingElement(player, &m_copy[r], GetMenuKeyLabel(r), "", 0));
    Reload();
}

void MenuKeyConfigPanel::Reload(int32_t pad)
{
    m_pad = pad;
    Reload();
}

void MenuKeyConfigPanel::Reload()
{
    m_state = kLoaded;
    key_binding::LoadMenuKeySet(m_copy);
    ResetView();
    for (int32_t r = 0; r < m_rowCount; ++r)
        m_rows[r]->SetPadMode(false);
}

bool MenuKeyConfigPanel::Trigger(int32_t code) const { return m_cooldown == 0 && KeyConfigPanelBase::Trigger(code); }
bool MenuKeyConfigPanel::Repeat(int32_t code) const { return m_cooldown == 0 && KeyConfigPanelBase::Repeat(code); }

void MenuKeyConfigPanel::Update()
{
    // The cooldown counts down at the end of the frame, unless the frame took a key.
    const int32_t cooldownAtStart = m_cooldown;
    // A key taken in frame 1 sets the cooldown to 2 while start is 0, so nothing is subtracted.
    // Frame 2 goes from 2 to 1, frame 3 from 1 to 0, and frame 4 hears input again. The destructor
    // runs after UpdatePanel has returned.
    struct CountDown {
        int32_t& cooldown;
        int32_t start;
        ~CountDown()
        {
            if (start > 0 && cooldown == start)
                --cooldown;
        }
    } countDown{m_cooldown, cooldownAtStart};

    UpdatePanel();
}

void MenuKeyConfigPanel::ActOnButton(bool ok)
{
    if (ok)
        m_state = kFinishedOk;
    else
        key_binding::ResetMenuKeySet(m_copy);
    // Both buttons commit: OK writes the set as it stands, the other writes the reset set and
    // leaves m_state alone.
    key_binding::CommitMenuKeySet(m_copy);
}

void MenuKeyConfigPanel::UpdateRows()
{
    const int32_t r = GetCursor();
    game_KeyConfigSettingElement* row = GetRow(r);
    if (row == nullptr)
        return;
    if (!m_waiting) {
        if (StartWaiting(row))
            return;
    } else {
        const int32_t* keys = key_binding::GetAcceptedKeys();
        for (int32_t i = 0; i < key_binding::kAcceptedKeyCount; ++i) {
            // This asks the keyboard directly, not through Trigger, and before the cancel test, so
            // an accepted key that also means cancel is bound. The first hit in table order wins.
            if (!GetKeyConfigInput().keyTriggered(keys[i]))
                continue;
            TakeValue(m_copy, key_binding::kMenuKeyRowCount, row, uint8_t(keys[i]), key_binding::kNoExcludedSlot);
            key_binding::CommitMenuKeySet(m_copy);
            m_cooldown = kCooldownFrames;
            m_list.UpdateElements();
            return;
        }
        if (Trigger(kCodeCancel)) {
            PlaySeDecide();
            m_waiting = 0;
            row->SetWaiting(false);
        }
        m_list.UpdateElements();
        return;
    }
    if (m_cooldown != 0) {
        m_list.UpdateElements();
        return;
    }
    MoveOnRows(r);
}

void MenuKeyConfigPanel::ChooseDescription()
{
    const char* text;
    if (m_buttons.focused)
        text = m_buttons.okSelected ? kDescriptionSave : kDescriptionDefault;
    else if (m_waiting)
        text = kDescriptionWaitingKey;
    else
        text = GetMenuKeyDescription(GetCursor());
    m_description.Step(text, kMenuKeyDescriptionWidths, CSaveDataManager::GetInstance()->GetLanguage());
}

void MenuKeyConfigPanel::Draw(float depth, int32_t layer) { DrawView(217.0f, depth, layer); }

} // namespace Scene::Options
