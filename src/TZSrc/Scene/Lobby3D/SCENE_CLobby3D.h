#pragma once
// The 3D lobby prototype (scene 15): loads the lobby stage and the avatar packs, places 64
// avatars and lets the player walk avatar 0 with the keyboard (W, A, S, D, Space to run) or
// the main pad while the camera follows it; Escape opens the keyboard debug mode with a free
// camera and an editor for the stage objects (CLobby3DManager). No menu asks for scene 15:
// it is reached with FERROLUNE_SCENE=15 or a scene request taken from data, and its main
// phase never ends; the return sequence or quitting leaves it.
//
// Load list (file-buffer slot, below "data/lobby3d/"): "stage/stage.pac" 2517,
// "stage/stage_img.pac" 2518, then "avatar/motion.pac" and the four avatar packs
// "avatar/<name>.pac" 2519 to 2523 with their "_img.pac" 2584 to 2588. A file that is missing
// or empty is named on stderr with its path and slot and left out: the lobby shows without it.
#include <cstdint>

#include "TZSrc/Scene/SCENE_CBase.h"

// One file of the load list.
struct LobbyFileEntry {
    char path[256] = {};       // "data/..."
    int32_t resourceId = -1;   // the file-buffer slot; -1 for a free entry
    int32_t requested = 0;
    int32_t reserved = 0;
};

class SCENE_CLobby3D : public SCENE_CBase {
public:
    static constexpr int32_t kMaxFiles = 128;
    static constexpr int32_t kStageSlot = 2517, kStageImageSlot = 2518;
    static constexpr int32_t kAvatarSlot = 2519, kAvatarImageSlot = 2584;

    SCENE_CLobby3D();
    ~SCENE_CLobby3D() override;

    // Copies the path and slot into the next free entry; with every entry in use it makes
    // the fatal report "FileLoadNumOver" and stores nothing. False then.
    bool QueueFile(const char* path, int32_t slot);
    int32_t GetFileCount() const { return fileCount; }
    const LobbyFileEntry& GetFile(int32_t i) const { return fileEntries[i]; }

    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    LobbyFileEntry fileEntries[kMaxFiles];
    int32_t fileCount = 0;
    int32_t requestIds[kMaxFiles] = {};
    int32_t requestSlots[kMaxFiles] = {};   // the entry each read in flight belongs to
    int32_t requestCount = 0;
};

class SCENE_CLobby3DFactory {
public:
    static QX_TaskNode* Create();
};

// Registers scene 15 with its task (the game's start-up; tests).
void InstallLobby3DScene();
