/*
 * Carries out the lobby's requests for keys, sounds, fades, popup windows, player lists, preset
 * phrases and the peer connection by passing them to the engine's own managers. Lobby code reaches
 * all of this through GetLobbyServices, which returns the engine's implementation unless
 * SetLobbyServices has put another in its place. The implementation keeps no state of its own:
 * lists and phrases live in singletons, and the session is looked up on each call. Where a
 * controller, session or object can be absent, the methods answer with false, 0 or -1.
 */
#include "TZSrc/Scene/Lobby/LobbyServices.h"

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Online/PlayerListManager.h"
#include "TZSrc/Input/GAME_InputServices.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Legacy/LobbyWindows.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Scene/Consumer/PresetPhraseWindow.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Fade/GAMEDX_CFadeTask.h"
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/LegacyMainMenu/MainMenuEXWork.h"

namespace {

constexpr uint32_t kSpecialTriggerBit = 0x20000000;
// Draws for looks only (blinks) take the visual stream.
constexpr int32_t kVisualStream = 1;

// Most methods are one call to the owner of the matter. The rest turn a pointer, an index or a
// signed step into the simple answer the lobby expects.
class EngineServices final : public ILobbyServices {
public:
    bool IsKeyPress(int32_t key) override { return ::IsKeyPress(GAME_MENU_PAD, key, ""); }
    bool IsKeyTrigger(int32_t key) override { return ::IsKeyTrigger(GAME_MENU_PAD, key, ""); }
    bool IsKeyRepeat(int32_t key) override { return ::IsKeyRepeat(GAME_MENU_PAD, key, ""); }
    bool IsSpecialTrigger() override
    {
        GAME_InputServices& input = GAME_GetInputServices();
        GAME_KeyControler* keys = input.GetKeyControler(input.GetMenuPad());
        // Without a controller for the menu pad the answer is no press.
        return keys && keys->IsTriggerMask(kSpecialTriggerBit);
    }
    bool HasExclusiveName() override
    {
        const char* name = GetTopUIExclusiveName();
        // A null name and an empty one both mean that no other screen holds the pads.
        return name && name[0] != '\0';
    }
    // A range of 0 or less gives 0, which also avoids a division by zero. Drawing from the visual
    // stream leaves the other random streams untouched.
    int32_t Random(int32_t range) override { return range > 0 ? GetRand(kVisualStream) % range : 0; }
    void PlaySe(const char* wave) override { PlaySeByName(MakeName32(wave)); }

    int32_t CreateMainObject() override
    {
        const GAME_CETCObjParam* o = GAME_CETCManager::GetInstance().CreateObjectByName("MainObject", 0, 0);
        // -1 stands for a failed creation. IsObjectAlive and DeleteObject accept only ids above 0,
        // so the caller may pass it on unchecked.
        return o ? o->id : -1;
    }
    bool IsObjectAlive(int32_t id) override { return id > 0 && GAME_CETCManager::GetInstance().IsObjectAlive(id); }
    void DeleteObject(int32_t id) override
    {
        if (id > 0)
            GAME_CETCManager::GetInstance().DeleteObjectByID(id);
    }
    void FadeOutInstant() override { ::FadeOutInstant(); }
    void FadeInAll(int32_t frames) override { ::FadeInAll(frames); }
    void FadeOut(int32_t frames) override { ::FadeOut(frames); }
    // Black and white fades are tracked apart, so either one still running counts.
    bool IsFading() override { return !IsFadeEnd(FADE_KIND_BLACK) || !IsFadeEnd(FADE_KIND_WHITE); }

    bool IsAnyPopupWindowShowing() override { return FindActivePopupWindow() >= 0; }
    void CloseLobbyWindows() override
    {
        ClosePopupWindows();
        // The legacy menus keep windows of their own, so closing the popups alone is not enough.
        GetLobbyWindows().CloseAll();
    }

    void SortPlayerLists() override { Lists().SortAll(); }
    void ResetPlayerListCursor() override { Lists().ResetViews(); }
    bool IsMarkedGood(const QX_UserID& user) override { return Lists().IsFavourite(user); }
    bool IsMarkedBad(const QX_UserID& user) override { return Lists().IsBlocked(user); }
    void MarkGood(const QX_UserID& user) override { Lists().AddFavouriteZero(user); }
    void MarkBad(const QX_UserID& user) override { Lists().AddBlocked(user); }
    void MarkCurrentGood() override { Lists().FavouriteCurrent(); }
    void MarkCurrentBad() override { Lists().BlockCurrent(); }
    // Asks the same as IsMarkedGood: blocked users and users merely met do not count.
    bool IsOnPlayerList(const QX_UserID& user) override { return Lists().IsFavourite(user); }
    // Only the sign of the step matters. Each call moves one entry, and 0 counts as down; the tab
    // steps work the same way.
    void MovePlayerListCursor(int32_t step) override { step < 0 ? Lists().CursorUp() : Lists().CursorDown(); }
    void StepPlayerListTab(int32_t step) override { step < 0 ? Lists().PreviousTab() : Lists().NextTab(); }
    int32_t GetPlayerListCount() override { return Lists().CountEntries(); }
    QX_UserID GetPlayerListUser() override { return Lists().GetCurrentUser(); }
    void RunPlayerListEntryAction() override { Lists().ToggleMark(); }
    // Favourites and blocked users can be deleted; the lists of users met cannot.
    bool CanDeletePlayerListEntry() override { return Lists().GetTab() <= 1 && Lists().CountEntries() > 0; }
    void AskPlayerListDelete() override { Lists().AskDelete(PlayerListManager::kDeleteTextId); }
    // Stays true while a deletion awaits its answer, and UpdatePlayerList reads no keys meanwhile.
    bool IsPlayerListBusy() override { return Lists().IsDeletePending(); }
    int32_t GetPlayerListMode() override { return Lists().GetTab(); }
    void SetPlayerListMode(int32_t mode) override { Lists().SetTab(mode); }

    bool IsPresetPhraseOpen() override { return Phrases().active != 0; }
    void OpenPresetPhrase() override { Phrases().Open(); }
    void MovePresetPhraseCursor(bool down, bool newlyPressed) override { Phrases().MoveCursor(down, newlyPressed); }
    void StepPresetPhraseTab(int32_t step) override { step < 0 ? Phrases().PreviousTab() : Phrases().NextTab(); }
    void SendPresetPhrase() override { Phrases().Send(); }
    void ClosePresetPhrase() override { Phrases().Close(); }
    void HidePresetPhrase() override { Phrases().Hide(); }

    // The player card's connection: connection slot 0 of the controller's session record
    // (none before the network start-up installs the controller).
    bool RequestPeerConnection(const QX_UserID& user) override
    {
        NetSession* session = GetSessionRecord();
        // False when there is no session record or when the session returns no connection;
        // UpdatePlayerCard then leaves the card's keys unread.
        return session != nullptr && session->RequestPeerConnection(user, 0) != nullptr;
    }
    bool IsFirstPeerConnected() override
    {
        const NetSession* session = GetSessionRecord();
        return session != nullptr && session->IsFirstPeerConnected();
    }
    uint8_t GetLobbyByte() override
    {
        const NetSession* session = GetNetSession();
        // The member limit from the session's header, or 0 without a session.
        return session ? session->memberBlock.header.MemberLimit() : 0;
    }

private:
    static PlayerListManager& Lists() { return PlayerListManager::GetInstance(); }
    static PresetPhraseWindow& Phrases() { return PresetPhraseWindow::GetInstance(); }
};

EngineServices g_engine;
// Null selects g_engine.
ILobbyServices* g_services = nullptr;

} // namespace

ILobbyServices& GetLobbyServices() { return g_services ? *g_services : g_engine; }
// The pointer is only borrowed: the object has to outlive its use here, and passing null brings
// the engine's services back.
void SetLobbyServices(ILobbyServices* services) { g_services = services; }
