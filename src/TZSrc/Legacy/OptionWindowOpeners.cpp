#include "TZSrc/Legacy/OptionWindowOpeners.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/LegacyOptionWindows.h"
#include "TZSrc/Legacy/LobbyWindows.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowWork.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Stage/BGDataTable.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"

using Scene::Common::UI::CCmnWindowItemBox;
using Scene::Common::UI::CmnPopupWindow;
using Scene::Common::UI::GetPopupWindow;
using Scene::Common::UI::kPopupWindowCount;

namespace legacy_windows {

namespace {

constexpr int32_t kWindowType = 9;
constexpr int32_t kGaugeWidth = 300;
constexpr const char* kSystemWindow = "SystemOptionWindow";
constexpr const char* kSoundWindow = "SoundLanguageOptionWindow";

// A row of the option windows: a choice row (a format with the value), a gauge, or a plain
// row (no setting).
struct OptionRow {
    const char* label;
    int32_t id;
    int32_t field;        // the option word's offset; -1 for a plain row
    const char* choices;  // null: a gauge
    bool saveRow;         // only while saving is on
};

constexpr OptionRow kSystemRows[] = {
    {"SYOP_Vibration", 0, 612, "SYOP_VibrationV%d", false},
    {"SYOP_CameraX", 1, 644, "SYOP_CameraV%d", false},
    {"SYOP_CameraY", 2, 648, "SYOP_CameraV%d", false},
    {"SYOP_AutoSave", 5, 616, "SYOP_AutoSaveV%d", true},
    {"SYOP_Save", 6, -1, nullptr, true},
    {"SYOP_Default", 7, -1, nullptr, false},
    {"SYOP_Exit", 8, -1, nullptr, false},
};

constexpr OptionRow kSoundRows[] = {
    {"MOSL_MasterVolume", 0, 60, nullptr, false},
    {"MOSL_BGMVolume", 1, 64, nullptr, false},
    {"MOSL_VoiceVolume", 2, 68, nullptr, false},
    {"MOSL_SystemVoiceVolume", 3, 72, nullptr, false},
    {"MOSL_SEVolume", 4, 76, nullptr, false},
    {"MOSL_BGSEVolume", 5, 80, nullptr, false},
    {"MOSL_VoiceLanguage", 6, 92, "MOSL_VoiceLanguageV%d", false},
    {"MOSL_EpisodeVoiceLanguage", 7, 96, "MOSL_VoiceLanguageV%d", false},
    {"MOSL_TextLanguage", 8, 84, "MOSL_TextLanguageV%d", false},
    {"MOSS_Default", 9, -1, nullptr, false},
    {"MOSS_Exit", 10, -1, nullptr, false},
};

CmnPopupWindow* TakeFreeWindow()
{
    for (int32_t i = 0; i < kPopupWindowCount; ++i)
        if (CmnPopupWindow* w = GetPopupWindow(i); w && w->IsFree())
            return w;
    return nullptr;
}

// Reset, opened by name with the window type, titled, sized, placed, scrolled to the top.
CmnPopupWindow* OpenWindow(const char* name, const char* title, int32_t w, int32_t h, int32_t x, int32_t y)
{
    CmnPopupWindow* window = TakeFreeWindow();
    if (!window)
        return nullptr;
    window->Reset();
    window->SetLayout(name, kWindowType);
    if (title)
        window->SetTitle(title);
    window->SetSize(w, h);
    window->SetPosition(x, y);
    window->SetScrollTop(0);
    return window;
}

bool IsSaving() { return !CSaveDataManager::GetInstance()->GetRuntimeFlag(); }

template <size_t N>
CmnPopupWindow* OpenOptionWindow(const char* name, const char* title, const OptionRow (&rows)[N])
{
    CmnPopupWindow* window = OpenWindow(name, title, 788, 80, 640, 352);
    if (!window)
        return nullptr;
    const bool saving = IsSaving();
    for (const OptionRow& row : rows) {
        if (row.saveRow && !saving)
            continue;
        window->AddItemWithId(row.label, row.id);
        if (row.field < 0)
            continue;
        const SaveOptionLimits limits = GetDefaultMaxMin(row.field);
        if (!row.choices) {
            window->SetRangeById(row.id, limits.def, limits.min, limits.max, kGaugeWidth);
            window->SetCommittedValueById(row.id, limits.def);
            continue;
        }
        for (int32_t v = limits.min; v <= limits.max; ++v) {
            char choice[32];
            std::snprintf(choice, sizeof choice, row.choices, v);
            window->AddChoiceById(choice, row.id);
        }
        window->SetCommittedValueById(row.id, limits.def);
    }
    window->SetLastVisible(window->GetItemCount() - 1);
    window->SetVisibleSpan(window->GetItemCount() - 1);
    // Every choice range starts at 0, so a saved value is also its choice index.
    const SystemData* saved = GetSystemData();
    for (const OptionRow& row : rows) {
        if (row.field < 0 || (row.saveRow && !saving) || !saved)
            continue;
        window->SetItemValueById(GetRecordWord(*saved, row.field), row.id);
        window->SaveValueById(row.id);
    }
    return window;
}

template <size_t N>
const OptionRow* FindRow(const OptionRow (&rows)[N], int32_t id)
{
    for (const OptionRow& row : rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

CmnPopupWindow* OpenOptionWindowOfKind(int32_t kind)
{
    return FindOpenWindow(kind == kLegacySystemOptionWindow ? kSystemWindow : kSoundWindow);
}

// The window the option entries drive: whichever of the two is open.
CmnPopupWindow* DrivenWindow()
{
    CmnPopupWindow* window = FindOpenWindow(kSystemWindow);
    return window ? window : FindOpenWindow(kSoundWindow);
}

void MoveCursor(int32_t step)
{
    if (CmnPopupWindow* window = DrivenWindow())
        step < 0 ? window->CursorPrev() : window->CursorNext();
}

void StepValue(int32_t step)
{
    if (CmnPopupWindow* window = DrivenWindow())
        step < 0 ? window->PrevValue() : window->NextValue();
}

int32_t CursorItemId()
{
    CmnPopupWindow* window = DrivenWindow();
    return window && window->GetItemCount() > 0 ? window->GetCursorItemId() : -1;
}

int32_t CursorPosition()
{
    CmnPopupWindow* window = DrivenWindow();
    return window ? window->GetCursor() : 0;
}

// The row of that id among the rows in use (rows past the count may keep an earlier
// window's ids).
CCmnWindowItemBox* FindShownItem(CmnPopupWindow& window, int32_t id)
{
    for (int32_t i = 0; i < window.GetItemCount(); ++i)
        if (window.GetItem(i).id == id)
            return &window.GetItem(i);
    return nullptr;
}

void WriteRow(CmnPopupWindow& window, const OptionRow& row, SystemData& saved)
{
    CCmnWindowItemBox* item = FindShownItem(window, row.id);
    if (!item || row.field < 0)
        return;
    SetRecordWord(saved, row.field, item->IsRange() ? item->GetValue() : item->GetChoice());
}

// The system window writes every setting it shows; the sound window the row at the
// position, with the volumes applied at once.
void WriteBack(int32_t kind, int32_t position)
{
    CmnPopupWindow* window = OpenOptionWindowOfKind(kind);
    SystemData* saved = GetSystemData();
    if (!window || !saved)
        return;
    if (kind == kLegacySystemOptionWindow) {
        for (const OptionRow& row : kSystemRows)
            WriteRow(*window, row, *saved);
        return;
    }
    if (position < 0 || position >= window->GetItemCount())
        return;
    if (const OptionRow* row = FindRow(kSoundRows, window->GetItem(position).id))
        WriteRow(*window, *row, *saved);
    CSaveDataManager::GetInstance()->ApplyVolumes();
}

void SetDefaults(int32_t kind)
{
    CSaveDataManager& manager = *CSaveDataManager::GetInstance();
    if (kind == kLegacySystemOptionWindow)
        manager.ResetGameOptions();
    else if (kind == kLegacySoundLanguageOptionWindow)
        manager.ResetSoundAndLanguage();
}

// ---- The lobby's windows ------------------------------------------------------------------

constexpr const char* kLobbyMenuWindow = "LobbyMatchPauseMenu";
constexpr const char* kPlayerListWindow = "NetworkPlayerListWindow";
constexpr const char* kCodeWindow = "DCodeWindow";
// The player card: one painter (window kind 1009) draws its page.
constexpr const char* kPlayerInfoWindow = "PlayerInfoWindow";
constexpr int32_t kStageChoiceWord = 174476;
constexpr int32_t kBgmChoiceWord = 174480;
constexpr int32_t kChoiceRandom = 256;
constexpr int32_t kChoiceAuto = 512;
constexpr int32_t kLastStage = 33;
// The test stages: never offered.
constexpr int32_t kFirstTestStage = 13;
constexpr int32_t kLastTestStage = 17;
// The stage name's field of the background table: the text id of its display name.
constexpr int32_t kStageNameField = 5;

enum LobbyMenuItem : int32_t {
    kItemNameDisplay = 0,
    kItemCharacterSelect = 1,
    kItemStage = 2,
    kItemBgm = 3,
    kItemPlayerList = 7,
    kItemRankEntry = 8,
    kItemLeave = 10,
    kItemClose = 12,
};

// A choice row of the lobby menu (the row the item was just added as).
void AddChoice(CmnPopupWindow& window, const char* name, int32_t value)
{
    window.AddChoiceWithValueAt(window.GetItemCount() - 1, name, value);
}

void AddStageChoices(CmnPopupWindow& window)
{
    AddChoice(window, "BGLOID_AUTO", kChoiceAuto);
    const BGData* stages = GetBGDataTable();
    for (int32_t stage = 1; stage <= kLastStage; ++stage) {
        if (stage >= kFirstTestStage && stage <= kLastTestStage)
            continue;
        char name[32];
        std::snprintf(name, sizeof name, "%.31s", stages[stage].name[kStageNameField]);
        AddChoice(window, name, stage);
    }
    AddChoice(window, "BGLOID_RANDOM", kChoiceRandom);
}

// The stage row's position of a saved choice: its stage, the last ("BGLOID_RANDOM") for
// random, else the first ("BGLOID_AUTO").
int32_t StageChoicePosition(const CCmnWindowItemBox& row, int32_t saved)
{
    int32_t last = 0;
    for (int32_t n = 0; n < CCmnWindowItemBox::kMaxChoices && row.choiceNames[n][0] != '\0'; ++n)
        last = n;
    if (saved == kChoiceRandom)
        return last;
    for (int32_t n = 1; n < last; ++n)
        if (row.choiceValues[n] == saved)
            return n;
    return 0;
}

void OpenSystem() { OpenSystemOptionWindow(); }
void OpenSound() { OpenSoundLanguageOptionWindow(); }

} // namespace

CmnPopupWindow* OpenSystemOptionWindow() { return OpenOptionWindow(kSystemWindow, "System Options", kSystemRows); }

CmnPopupWindow* OpenSoundLanguageOptionWindow()
{
    return OpenOptionWindow(kSoundWindow, "Sound and Language Options", kSoundRows);
}

CmnPopupWindow* OpenLobbyMatchPauseMenu(int32_t memberFlag)
{
    CmnPopupWindow* window = OpenWindow(kLobbyMenuWindow, "Lobby Menu", 778, 80, 500, 352);
    if (!window)
        return nullptr;
    window->AddItemWithId("NM_PlayerNameDisp", kItemNameDisplay);
    AddChoice(*window, "NM_DO", 0);
    AddChoice(*window, "NM_DONT", 1);
    if (memberFlag == 0) {
        window->AddItemWithId("BTPM_CharacterSelect", kItemCharacterSelect);
        window->AddItemWithId("TRI_QuickChangeStage", kItemStage);
        AddStageChoices(*window);
        window->AddItemWithId("TRI_QuickChangeBGM", kItemBgm);
        AddChoice(*window, "BGLOID_AUTO", kChoiceAuto);
        AddChoice(*window, "BGLOID_RANDOM", kChoiceRandom);
    } else if (NetworkFlow::GetInstance().rankEntry != 0) {
        window->AddItemWithId("MM_Item_RankEntry", kItemRankEntry);
    }
    window->AddItemWithId("MM_Item_Plist", kItemPlayerList);
    window->AddItemWithId("NM_PlayerOut", kItemLeave);
    window->AddItemWithId("NM_Close", kItemClose);
    window->SetLastVisible(window->GetItemCount() - 1);
    window->SetVisibleSpan(window->GetItemCount() - 1);

    window->SetItemValue(0, GetGameState()->playerNameDisplay);
    const SystemData* saved = GetSystemData();
    if (memberFlag == 0 && saved) {
        window->SetItemValue(2, StageChoicePosition(window->GetItem(2), GetRecordWord(*saved, kStageChoiceWord)));
        window->SetItemValue(3, GetRecordWord(*saved, kBgmChoiceWord) == kChoiceRandom ? 1 : 0);
    } else {
        // Other rows stand there for a member; their choice 0 shows nothing.
        window->SetItemValue(2, 0);
        window->SetItemValue(3, 0);
    }
    return window;
}

CmnPopupWindow* OpenNetworkPlayerListWindow(int32_t yOffset)
{
    CmnPopupWindow* window = OpenWindow(kPlayerListWindow, "Player List", 948, 494, 640, 384 + yOffset);
    if (!window)
        return nullptr;
    window->SetVisibleSpan(7);
    window->SetLastVisible(7);
    return window;
}

CmnPopupWindow* OpenLobbyCodeWindow()
{
    CmnPopupWindow* window = OpenWindow(kCodeWindow, nullptr, 768, 128, 640, 337);
    if (window)
        window->SetLastVisible(window->GetVisibleSpan());
    return window;
}

namespace {

// The lobby's windows on the pool: the menu, the player list, the data-code window and the
// player card, which shows the player-information request in a window of its own. The
// card's question and its list stepping stay inert; the chat log is not among them.
class PoolLobbyWindows final : public ILobbyWindows {
public:
    bool IsInstalled(int32_t window) override
    {
        return window == kLobbyMenu || window == kPlayerList || window == kDCode || window == kPlayerCard;
    }
    // The pool's windows are the caller's to close; nothing is held beside them.
    void CloseAll() override {}
    void OpenLobbyMenu(bool seated) override { OpenLobbyMatchPauseMenu(seated ? 1 : 0); }
    void MoveLobbyMenuCursor(int32_t step) override
    {
        if (CmnPopupWindow* window = FindOpenWindow(kLobbyMenuWindow))
            step < 0 ? window->CursorPrev() : window->CursorNext();
    }
    // The name display goes to the game state, the stage and music choices to the saved
    // data, so the menu opens on them next time.
    void StepLobbyMenuValue(int32_t step) override
    {
        CmnPopupWindow* window = FindOpenWindow(kLobbyMenuWindow);
        if (!window || window->GetItemCount() == 0)
            return;
        step < 0 ? window->PrevValue() : window->NextValue();
        const CCmnWindowItemBox& row = window->GetCursorItem();
        const int32_t value = row.choiceValues[std::clamp(row.choice, 0, CCmnWindowItemBox::kMaxChoices - 1)];
        SystemData* saved = GetSystemData();
        if (row.id == kItemNameDisplay)
            GetGameState()->playerNameDisplay = row.choice;
        else if (row.id == kItemStage && saved)
            SetRecordWord(*saved, kStageChoiceWord, value);
        else if (row.id == kItemBgm && saved)
            SetRecordWord(*saved, kBgmChoiceWord, value);
    }
    int32_t GetLobbyMenuItemId() override
    {
        CmnPopupWindow* window = FindOpenWindow(kLobbyMenuWindow);
        return window && window->GetItemCount() > 0 ? window->GetCursorItemId() : -1;
    }
    int32_t GetLobbyMenuItem0Choice() override
    {
        CmnPopupWindow* window = FindOpenWindow(kLobbyMenuWindow);
        return window ? window->GetItem(0).choice : 0;
    }
    void OpenPlayerList() override { OpenNetworkPlayerListWindow(0); }
    void OpenDCodeWindow() override { OpenLobbyCodeWindow(); }

    void OpenPlayerCard(const QX_UserID& user) override
    {
        Request().Open(user, 0, 0);
        if (!FindOpenWindow(kPlayerInfoWindow))
            OpenWindow(kPlayerInfoWindow, nullptr, 942, 500, 640, 360);
    }
    bool IsPlayerCardShown() override { return Request().IsOpen(); }
    int32_t GetPlayerCardPageKind() override { return Request().GetPage(); }
    QX_UserID GetPlayerCardUser() override { return Request().GetTarget(); }
    void ScrollPlayerCard(int32_t step) override { step < 0 ? Request().ScrollUp() : Request().ScrollDown(); }
    void TurnPlayerCardPage(int32_t step) override { step < 0 ? Request().PrevPage() : Request().NextPage(); }
    // The lobby frames the card with the data-code window it opens for it: both go.
    void HidePlayerCard() override
    {
        Request().Reset();
        for (const char* name : {kPlayerInfoWindow, kCodeWindow})
            if (CmnPopupWindow* window = FindOpenWindow(name))
                window->SetState(CmnPopupWindow::kStateHandedBack);
    }

private:
    static PlayerInfoRequest& Request() { return GetStaticWindowWork().playerInfo; }
};

} // namespace

ILobbyWindows& PoolLobbyWindowsInstance()
{
    static PoolLobbyWindows windows;
    return windows;
}

CmnPopupWindow* FindOpenWindow(const char* name)
{
    for (int32_t i = 0; i < kPopupWindowCount; ++i) {
        CmnPopupWindow* w = GetPopupWindow(i);
        if (w && (w->IsOpen() || w->IsOpening()) && std::strcmp(w->GetLayoutName(), name) == 0)
            return w;
    }
    return nullptr;
}

const LegacyOptionWindowHooks& OptionWindowHooks(void (*openKeyConfigMenu)(int32_t pad))
{
    static LegacyOptionWindowHooks hooks;
    hooks.openSystemOptionWindow = &OpenSystem;
    hooks.openSoundLanguageOptionWindow = &OpenSound;
    hooks.openKeyConfigMenu = openKeyConfigMenu;
    hooks.moveCursor = &MoveCursor;
    hooks.stepValue = &StepValue;
    hooks.cursorItemId = &CursorItemId;
    hooks.cursorPosition = &CursorPosition;
    hooks.writeBack = &WriteBack;
    hooks.setDefaults = &SetDefaults;
    return hooks;
}

} // namespace legacy_windows
