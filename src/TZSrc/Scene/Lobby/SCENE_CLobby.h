#pragma once
// Scene 14, the older 2D lobby: a room larger than the screen seen through the own avatar's
// camera, with the members' avatars, the arcade cabinets and their plates, the prize
// machines, wall plates, boards and the exit door, the chat and emote balloons, the member
// list and the lobby's name and points. It loads the room's archives, registers their images
// and the avatars' palettes and poses, attaches the lobby's scene script, starts the lobby's
// record (LobbyWork) and runs it every frame until it ends; then it leaves for the older
// main menu (scene 6), or, while an online battle takes over, leaves the next scene to the
// online flow and keeps the player's place for the return.
//
// No menu asks for it by a fixed id: it is reached through scene ids taken from data (the
// debug scene-jump menu, a story or script operand, FERROLUNE_SCENE=14).
#include <cstdint>
#include <string>

#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneLoadList.h"

class SCENE_CLobby : public SCENE_CBase {
public:
    // The archives' file-buffer slots.
    enum Slot : int32_t {
        kSlotPlayerIcons = 2450,
        kSlotNetworkImages = 2462,
        kSlotNetworkLanguageImages = 2463,
        kSlotBackground = 2513,
        kSlotRoomObjects = 2433,
        kSlotRoomModels = 2431,
        kSlotRoomModelImages = 2434,
        kSlotFloorWallModels = 2435,
        kSlotFloorWallImages = 2436,
        kSlotCharacterIcons = 2465,
        kSlotDecals = 2884,
        // The lobby's own archives: its images, its script and layouts, its avatars.
        kSlotLobbyImages = 2510,
        kSlotLobbyObjects = 2511,
        kSlotAvatars = 2512,
    };
    static constexpr int32_t kArchiveCount = 14;
    static constexpr int32_t kRoomNames = 11;
    static constexpr int32_t kFirstRoom = 5;

    struct Archive {
        Slot slot;
        std::string path;   // below "data/"
    };
    // The archives in load order, for a language code, lobby number (0-based) and world map
    // selection: the lobby number + 1 names the background ("lobby_simg_bg001.pac"), the
    // selection modulo 5 picks the room "l5" .. "l9".
    static void ArchivesFor(const char* languageCode, int32_t lobbyNumber, int32_t worldMapIndex,
                            Archive (&out)[kArchiveCount]);
    // The room name of a world map selection ("l5" .. "l9").
    static const char* RoomNameFor(int32_t worldMapIndex);

    SCENE_CLobby();
    ~SCENE_CLobby() override;

    // Registers the avatars' palettes and pose images of the avatar archive: per character
    // a palette list of its four colour variants and, for each of the twelve poses present,
    // the image with that list as its palette. A character whose first palette or code is
    // missing, and a pose image that is missing, register nothing. Answers the number of
    // pose images registered.
    static int32_t LoadAvatarImages(const void* archive, size_t size, const char* archiveName);

protected:
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    SceneLoadList m_loads;
    int32_t m_requestIds[60] = {};
};

// Registers scene 14 with its task and body (the game's start-up; tests).
void InstallLobbyScene();
