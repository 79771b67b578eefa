#pragma once
// The network debug menus drive the online flow by hand: each page belongs to one flow
// kind, a chosen row writes the flow's request words and pushes a request code, and the
// flow carries the request out and moves its flow kind on, which the menu follows. The
// lobby menu runs while the flow is in the lobby (flow kind 14) and draws its members and
// messages with the font layer.
#include "TZSrc/Debug/GAME_CDebugBase.h"

// The input-enabled word of the network pages: 0 while button 15 or 17 is held on the main
// pad or a UI holds exclusive input (the exclusive name is not the empty base entry), else
// the flow's ready word.
int32_t IsNetworkInputReady();

class DEBUG_CNetwork : public GAME_CDebugBase {
public:
    static constexpr int32_t kCharacterIds[25] = {0,  1,  2,  5,  6,  7,  8,  12, 10, 13, 16, 17, 20,
                                                  43, 55, 56, 58, 60, 66, 67, 72, 73, 82, 89, 125};
    enum FlowKind : int32_t {
        kKindMenu = 0,
        kKindPlayerMenu = 1,
        kKindCreate = 2,
        kKindSearch = 3,
        kKindSearchResult = 4,
        kKindRoom = 6,
        kKindRoomUpdate = 7,
        kKindQuickMatch = 8,
        kKindCharacter = 9,
        kKindMatchKind = 11,
        kKindLobbySelect = 13,
        kKindLobby = 14,
        kKindLeave = 16,
    };

    DEBUG_CNetwork() : GAME_CDebugBase("network") {}
    void Run() override;

    int32_t lastKind = 0;
    int32_t started = 0;
    int32_t characterPage = 0;
    int32_t characterCursor = 0;
    int32_t worldCursor = 0;
    int32_t lobbyCursor = 0;
    int32_t lobbyLevel = 0;
    int32_t settingMode = 0;

private:
    // Clears the flow's ready word and pushes the request; the flow's answer.
    int32_t Push(int32_t code);
    void RunPage(int32_t kind);
    void MenuPage();
    void RoomUpdatePage();
    void QuickMatchPage();
    void CharacterPage();
    void SearchResultPage();
    void LobbySelectPage();
    int32_t OfferedCharacters() const;
};

class DEBUG_CNetworkFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new DEBUG_CNetwork; }
};

class DEBUG_CNetworkLobby : public GAME_CDebugBase {
public:
    static constexpr int32_t kMembers = 64;
    struct MemberView {
        int32_t occupied = 0;
        uint32_t id[2] = {};
        uint32_t shownId[2] = {};
        int32_t serial = 0;
        int32_t targetX = 0, targetY = 0;
        int32_t x = 0, y = 0;
    };

    DEBUG_CNetworkLobby() : GAME_CDebugBase("network lobby") {}
    void Run() override;

    int32_t started = 0;
    int32_t viewX = 640;
    int32_t viewY = 480;
    MemberView views[kMembers];

private:
    int32_t Push(int32_t code);
    void DrawMembers();
    void DrawMessages();
};

class DEBUG_CNetworkLobbyFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new DEBUG_CNetworkLobby; }
};
