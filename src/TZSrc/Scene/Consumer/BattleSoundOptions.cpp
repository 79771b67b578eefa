/*
 * Lets the player change six volumes, storing and applying each change as it is made.
 * OpenBattleSoundOptions chooses the pad and activates the menu, and OnOpen rebuilds the lines
 * before loading the stored volumes into them. After that the items hold working copies:
 * OnValueChanged carries a copy to the system data and the sound engine, and the default button
 * resets the stored values and reads them back.
 */
#include "TZSrc/Scene/Consumer/BattleSoundOptions.h"

#include <algorithm>
#include <string>

#include "QXLib/Save/SystemData.h"
#include "QXLib/Sound/SoundVolumeControl.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/LegacyMenus.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace {

// The first six names, the volume words below and the cases of OnValueChanged share one line order
// and must be changed together.
constexpr const char* kSoundItemNames[CBattleSoundOptionManager::kItems] = {
    "MOSL_MasterVolume", "MOSL_BGMVolume",  "MOSL_VoiceVolume", "MOSL_SystemVoiceVolume",
    "MOSL_SEVolume",     "MOSL_BGSEVolume", "MOSL_Default",     "MOSL_Exit",
};

// The system data's volume word of each line, in line order.
constexpr int32_t kVolumeFields[CBattleSoundOptionManager::kVolumeLines] = {
    SaveOption::kMasterVolume, SaveOption::kMusicVolume, SaveOption::kVoiceVolume,
    SaveOption::kSystemVoiceVolume, SaveOption::kSeVolume, SaveOption::kBgSeVolume,
};

constexpr int32_t kSampleSoundType = 4;

int32_t Volume(int32_t line) { return GetRecordWord(*GetSystemData(), kVolumeFields[line]); }
void StoreVolume(int32_t line, int32_t v) { SetRecordWord(*GetSystemData(), kVolumeFields[line], v); }

// The bank and cue are local and dropped after the call, so a sample can't be stopped from here.
// Each kind of sample passes its own channel number: 13, 14 or 15.
void PlaySample(const std::string& file, int32_t channel)
{
    int32_t bank = 0;
    int32_t cue = 0;
    PlaySound(kSampleSoundType, channel, file.c_str(), &bank, &cue, 0);
}

} // namespace

CBattleSoundOptionManager::CBattleSoundOptionManager()
{
    Setup("Sound Options", menuItems, kItems, &GetResidentImageSet(), &layout);
    BuildItems();
}

void CBattleSoundOptionManager::BuildItems()
{
    for (int32_t i = 0; i < kItems; ++i) {
        // The two buttons keep this empty range; only the volume lines have limits in the save
        // options.
        SaveOptionLimits limits{0, 0, 0};
        if (i < kVolumeLines)
            limits = GetDefaultMaxMin(kVolumeFields[i]);
        menuItems[i].Setup(kSoundItemNames[i], limits.def, limits.max, limits.min, i, kMenuLinkNone, kMenuLinkNone,
                           (i + 7) % kItems, (i + 9) % kItems, 0, 0, 0, 0, &GetResidentImageSet(),
                           MenuItem::kValueInitial, 0, 0, 0, 0, -1);
        menuItems[i].SetFlags(kItemValueLine);
    }
    // Has to follow the loop, which gives the value line to all eight items.
    menuItems[kItemDefault].ClearFlags(kItemValueLine);
    menuItems[kItemExit].ClearFlags(kItemValueLine);
    for (int32_t i = 0; i < kVolumeLines; ++i)
        menuItems[i].SetFlags(kItemGauge);

    frameW = 690.0f;
    frameX = 295.0f;
    frameY = 196.0f;
    frameH = 246.0f;
    cursorPadH = -34.0f;
    cursorPadW = -61.0f;
    backImage.Assign("sound_language.hip");
    backY = 150;
    SetFlags(kMenuDimsScreen);
    closeDelay = 8;
    drawPriority = 3000;
}

void CBattleSoundOptionManager::ReadVolumes()
{
    // save.dat is the owner's file: a word outside its range is shown (and stepped) within
    // the range, and written back only when the player changes it.
    for (int32_t i = 0; i < kVolumeLines; ++i) {
        MenuItem& item = menuItems[i];
        // std::clamp needs a lower bound that is not above the upper one; the inner max guarantees
        // it, and a reversed range collapses to the minimum.
        item.value = std::clamp(Volume(i), item.minValue, std::max(item.minValue, item.maxValue));
    }
}

int32_t CBattleSoundOptionManager::OnOpen()
{
    // The order matters: ReadVolumes clamps to the limits that Setup has just given, and replaces
    // the default values with the stored ones.
    BuildItems();
    ReadVolumes();
    return 0;
}

int32_t CBattleSoundOptionManager::OnValueChanged(int32_t item)
{
    // The two buttons have no volume word, so their numbers must not reach the store.
    if (item < 0 || item >= kVolumeLines)
        return 0;
    const int32_t v = menuItems[item].value;
    ISoundVolumeControl& sound = GetSoundVolumeControl();
    switch (item) {
    case kItemMaster:
        // Stored before the call below because ApplyVolumes takes no value and can't be told the
        // new one.
        StoreVolume(0, v);
        // The categories multiply by the master factor: each is applied again.
        CSaveDataManager::GetInstance()->ApplyVolumes();
        break;
    case 1:
        StoreVolume(1, v);
        sound.SetMusicVolume(v);
        break;
    case 4:
        StoreVolume(4, v);
        sound.SetSeVolume(v);
        break;
    case 2: {
        // The sample follows the character voice language: 1 plays "brg010_eng.wav", any other
        // value "brg010_jpn.wav".
        const bool english = GetRecordWord(*GetSystemData(), SaveOption::kCharacterVoiceLanguage) == 1;
        PlaySample(std::string("brg010") + (english ? "_eng" : "_jpn") + ".wav", 13);
        StoreVolume(2, v);
        sound.SetVoiceVolume(v);
        break;
    }
    case 3:
        PlaySample("ns072.wav", 14);
        StoreVolume(3, v);
        sound.SetSVoiceVolume(v);
        break;
    case 5:
        PlaySample("stage_se_31.wav", 15);
        StoreVolume(5, v);
        sound.SetBgSeVolume(v);
        break;
    default: break;
    }
    return 0;
}

int32_t CBattleSoundOptionManager::OnDecide()
{
    if (cursor == kItemExit) {
        SetActive(0);
        RestartFlash();
        PlaySeConfirm();
    } else if (cursor == kItemDefault) {
        CSaveDataManager::GetInstance()->ResetVolumes();
        // The lines hold their own copies of the values, so without this they would go on showing
        // the volumes from before the reset.
        ReadVolumes();
        RestartFlash();
        PlaySeDecide();
    }
    return 0;
}

void OpenBattleSoundOptions(int32_t pad)
{
    CBattleSoundOptionManager& menu = GetBattleSoundOptionManager();
    menu.pad = GetGameState()->GetMainPlayerPad();
    if (pad != -1)
        menu.pad = pad;
    menu.SetActive(1);
}
