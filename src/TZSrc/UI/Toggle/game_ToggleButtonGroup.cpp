/*
 * Applies the on/off and preview rules to a set of buttons that the group points to but does not
 * own. ValidateToggleGroupDesc mends a copy of a descriptor, while AddButton fills two parallel
 * vectors, buttons and records, so that one index serves both. Press and TogglePlaying look the
 * button up through IndexOf and then write the new state into the buttons themselves; the group
 * keeps no separate note of which one is on. The bulk methods at the end write to the buttons
 * without the checks that Press makes.
 */
#include "TZSrc/UI/Toggle/game_ToggleButtonGroup.h"

#include <cstring>

#include "TZSrc/Scene/Debug/TzAssert.h"
#include "TZSrc/UI/Toggle/game_ToggleButton.h"

namespace Scene::Common::UI {

// The unchecked kinds share the press rule of their plain kinds; they differ in
// ValidateToggleGroupDesc, which lets them start with no button on.
int32_t ToggleGroupKindOf(int32_t descKind)
{
    switch (descKind) {
    case kToggleCheck: return kGroupIndependent;
    case kToggleRadio:
    case kToggleRadioUnchecked:
    case kToggleCarrot:
    case kToggleCarrotUnchecked: return kGroupRadio;
    case kToggleBgm: return kGroupExclusivePlay;
    default: return -1;
    }
}

namespace {

// Keeps exactly one flag set among the buttons: the first set one, or button 0 when none.
void KeepOne(std::vector<ToggleButtonDesc>& buttons, bool ToggleButtonDesc::*flag, const char* noneMessage,
             const char* manyMessage, const char* sourcePath)
{
    int32_t first = -1;
    int32_t count = 0;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].*flag) {
            if (first < 0)
                first = int32_t(i);
            ++count;
        }
    if (count == 0) {
        // Index 0 exists here because ValidateToggleGroupDesc returns early for a group without
        // buttons.
        buttons[0].*flag = true;
        GameAssertContinue(sourcePath, __LINE__, "%s", noneMessage);
    } else if (count > 1) {
        // Flags 0, 1, 1 give first 1 and count 2, and this loop leaves 0, 1, 0.
        for (size_t i = 0; i < buttons.size(); ++i)
            buttons[i].*flag = int32_t(i) == first;
        GameAssertContinue(sourcePath, __LINE__, "%s", manyMessage);
    }
}

} // namespace

ToggleGroupDesc ValidateToggleGroupDesc(const ToggleGroupDesc& desc, const char* sourcePath)
{
    ToggleGroupDesc copy = desc;
    if (copy.m_LineButtonNum <= 0) {
        copy.m_LineButtonNum = 1;
        GameAssertContinue(sourcePath, __LINE__, "%s",
                           "game_ToggleButtonGroup: Assign a value of 1 or more to m_LineButtonNum.");
    }
    if (copy.kind == kToggleCheck || copy.kind == kToggleRadioUnchecked || copy.kind == kToggleCarrotUnchecked)
        return copy;
    if (copy.buttons.empty()) {
        // Nothing can be on in a group without buttons; say so rather than mark a button
        // that does not exist.
        GameAssertContinue(sourcePath, __LINE__, "game_ToggleButtonGroup: The group \"%.32s\" has no buttons.",
                           copy.title);
        return copy;
    }
    KeepOne(copy.buttons, &ToggleButtonDesc::initialOn,
            "game_ToggleButtonGroup: The initial state of all radio buttons in the same group is OFF.",
            "game_ToggleButtonGroup: The initial state of multiple radio buttons in the same group is ON.",
            sourcePath);
    KeepOne(copy.buttons, &ToggleButtonDesc::defaultOn,
            "game_ToggleButtonGroup: The default state of all radio buttons in the same group is OFF.",
            "game_ToggleButtonGroup: The default state of multiple radio buttons in the same group is ON.",
            sourcePath);
    return copy;
}

void game_ToggleButtonGroup::AddButton(game_ToggleButton* button, const Record& record)
{
    // The id is taken before the push, so it equals the slot the button lands in: the third button
    // gets id 2. A null button still takes a slot and a record, which keeps the vectors in step.
    if (button)
        button->SetName(button->GetName(), int32_t(m_buttons.size()));
    m_buttons.push_back(button);
    m_records.push_back(record);
}

int32_t game_ToggleButtonGroup::IndexOf(const game_ToggleButton* button) const
{
    if (!button)
        return -1;
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i] == button)
            return int32_t(i);
    return -1;
}

bool game_ToggleButtonGroup::Press(game_ToggleButton* button, bool animate)
{
    // IndexOf gives -1 for null, so the left test also guards the call on the right.
    if (IndexOf(button) < 0 || !button->IsEnabled())
        return false;
    if (m_kind == kGroupRadio || m_kind == kGroupExclusivePlay) {
        // Pressing the button that is already on is accepted but changes nothing, so a press
        // cannot switch a radio group off.
        if (button->IsOn())
            return true;
        // With button 0 on and button 2 pressed, 0 goes off without animation, 1 is left alone and
        // 2 goes on with the caller's animate.
        for (game_ToggleButton* b : m_buttons) {
            const bool target = b == button;
            if (b && b->IsOn() != target)
                b->SetOn(target, target && animate);
        }
        return true;
    }
    button->SetOn(!button->IsOn(), animate);
    return true;
}

void game_ToggleButtonGroup::TogglePlaying(game_ToggleButton* button, bool animate)
{
    if (m_kind != kGroupExclusivePlay || IndexOf(button) < 0)
        return;
    // Read before the loop changes it. If the button was playing, target is false for the whole
    // group, so it stops and no other starts.
    const bool wasPlaying = button->IsPlaying();
    for (game_ToggleButton* b : m_buttons) {
        const bool target = b == button && !wasPlaying;
        if (b && b->IsPlaying() != target)
            b->SetPlaying(target, b == button && animate);
    }
}

bool game_ToggleButtonGroup::IsEnabled(const game_ToggleButton* button) const
{
    return IndexOf(button) >= 0 && button->IsEnabled();
}

const char* game_ToggleButtonGroup::GetDescription(const game_ToggleButton* button) const
{
    const int32_t index = IndexOf(button);
    if (index < 0 || m_records[size_t(index)].description[0] == '\0')
        return nullptr;
    // Points into the record, so a later AddButton that makes the vector grow can invalidate it.
    return m_records[size_t(index)].description;
}

void game_ToggleButtonGroup::GetStates(std::vector<bool>& out) const
{
    out.assign(m_buttons.size(), false);
    for (size_t i = 0; i < m_buttons.size(); ++i)
        out[i] = m_buttons[i] && m_buttons[i]->IsOn();
}

void game_ToggleButtonGroup::ResetToDefaults()
{
    // Bypasses Press, so disabled buttons are reset too; a single on button then depends on the
    // defaultOn flags in the records.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i])
            m_buttons[i]->SetOn(m_records[i].defaultOn, false);
}

// Leaves even a radio group with nothing on, until the next accepted press.
void game_ToggleButtonGroup::ClearAll()
{
    for (game_ToggleButton* b : m_buttons)
        if (b)
            b->SetOn(false, false);
}

void game_ToggleButtonGroup::SetAllPlaying(bool playing)
{
    for (game_ToggleButton* b : m_buttons)
        if (b)
            b->SetPlaying(playing, false);
}

} // namespace Scene::Common::UI
