#pragma once
// What the older lobby's record (LobbyWork) asks of the rest of the game, in one seam: the
// main pad's keys, sounds, the scene objects and fades, the popup pool, the player lists of
// good and bad marks, the preset-phrase window and the network session. The game's own
// answers are the engine's (the default); tests install their fakes with SetLobbyServices.
// The lobby data (CDummyNetworkLobbyData), the online flow's record (NetworkFlow) and the
// lobby's windows (ILobbyWindows) are reached directly.
#include <cstdint>

#include "QXLib/Core/QX_UserID.h"

class ILobbyServices {
public:
    virtual ~ILobbyServices() = default;

    // ---- The main pad, read with the empty focus name ------------------------------------
    virtual bool IsKeyPress(int32_t key) = 0;
    virtual bool IsKeyTrigger(int32_t key) = 0;
    virtual bool IsKeyRepeat(int32_t key) = 0;
    // The main pad's special trigger bit (0x20000000).
    virtual bool IsSpecialTrigger() = 0;
    // An exclusive UI name is set (another screen holds the pads).
    virtual bool HasExclusiveName() = 0;
    // GetRand: a number 0..range-1.
    virtual int32_t Random(int32_t range) = 0;
    virtual void PlaySe(const char* wave) = 0;

    // ---- Scene objects and fades ----------------------------------------------------------
    // The id of a new "MainObject" of the scene script, -1 when it cannot be made.
    virtual int32_t CreateMainObject() = 0;
    virtual bool IsObjectAlive(int32_t id) = 0;
    virtual void DeleteObject(int32_t id) = 0;
    virtual void FadeOutInstant() = 0;
    virtual void FadeInAll(int32_t frames) = 0;
    virtual void FadeOut(int32_t frames) = 0;
    // One of the first two fades (black, white) is active and unfinished.
    virtual bool IsFading() = 0;

    // ---- The popup pool -------------------------------------------------------------------
    virtual bool IsAnyPopupWindowShowing() = 0;   // open or opening
    // Every window of the pool told to close, and the lobby's own windows with them.
    virtual void CloseLobbyWindows() = 0;

    // ---- The player lists (good and bad marks) -------------------------------------------
    virtual void SortPlayerLists() = 0;
    virtual void ResetPlayerListCursor() = 0;
    virtual bool IsMarkedGood(const QX_UserID& user) = 0;
    virtual bool IsMarkedBad(const QX_UserID& user) = 0;
    virtual void MarkGood(const QX_UserID& user) = 0;
    virtual void MarkBad(const QX_UserID& user) = 0;
    // The entry under the player list's cursor marked good / bad.
    virtual void MarkCurrentGood() = 0;
    virtual void MarkCurrentBad() = 0;
    // The user is among the lists' used entries.
    virtual bool IsOnPlayerList(const QX_UserID& user) = 0;
    virtual void MovePlayerListCursor(int32_t step) = 0;
    virtual void StepPlayerListTab(int32_t step) = 0;
    virtual int32_t GetPlayerListCount() = 0;
    virtual QX_UserID GetPlayerListUser() = 0;
    // The tab-0 entry action; whether the entry may be deleted, and the delete question.
    virtual void RunPlayerListEntryAction() = 0;
    virtual bool CanDeletePlayerListEntry() = 0;
    virtual void AskPlayerListDelete() = 0;
    // The list shows a message of its own.
    virtual bool IsPlayerListBusy() = 0;
    virtual int32_t GetPlayerListMode() = 0;
    virtual void SetPlayerListMode(int32_t mode) = 0;

    // ---- The preset-phrase window ---------------------------------------------------------
    virtual bool IsPresetPhraseOpen() = 0;
    virtual void OpenPresetPhrase() = 0;
    virtual void MovePresetPhraseCursor(bool down, bool newlyPressed) = 0;
    virtual void StepPresetPhraseTab(int32_t step) = 0;
    virtual void SendPresetPhrase() = 0;
    // Closes it with its sound; HidePresetPhrase without one.
    virtual void ClosePresetPhrase() = 0;
    virtual void HidePresetPhrase() = 0;

    // ---- The network session --------------------------------------------------------------
    // A peer connection to the user was given (connected or connecting).
    virtual bool RequestPeerConnection(const QX_UserID& user) = 0;
    virtual bool IsFirstPeerConnected() = 0;
    // The session's lobby byte (the first byte of its lobby info).
    virtual uint8_t GetLobbyByte() = 0;
};

ILobbyServices& GetLobbyServices();
// nullptr restores the engine's services. The caller keeps ownership.
void SetLobbyServices(ILobbyServices* services);
