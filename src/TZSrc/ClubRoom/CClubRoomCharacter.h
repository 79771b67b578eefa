#pragma once
// A character of the club room: a UI character standing on the room's isometric floor.
// On its own (control mode 0) it idles, plays emotes, wanders to random cells, walks to
// furniture and sits on it, operates it or comments on it with a voiced balloon, and
// speaks monologues; in the room lobby the local member's character is walked with the
// pad (mode 1, 2 while the pad is paused) and the other members' characters stand or walk
// where the room logic sends them (mode 3); in the edit mode it can be carried cell by cell.
//
// Behaviour (states 0-13, the action lottery, furniture use) is CClubRoomCharacter.cpp,
// movement (cells, path search, walking, room edges, pad, carrying)
// CClubRoomCharacterMove.cpp, speech, balloon, shadow and depth CClubRoomCharacterSpeech.cpp.
// Positions are drawing pixels of the 1280 x 720 screen; the room's cells are worked out at
// 1.5 times them.
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/ClubRoom/ClubRoomCharacterRoom.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"

class CLobbyObject;
class CLobbyWallObject;

// A cell packed in 32 bits: x in the low, y in the high 16 bits.
constexpr uint32_t PackCell(int32_t x, int32_t y) { return uint32_t(uint16_t(x)) | uint32_t(uint16_t(y)) << 16; }
constexpr int32_t PackedCellX(uint32_t c) { return int16_t(c & 0xFFFF); }
constexpr int32_t PackedCellY(uint32_t c) { return int16_t(c >> 16); }
constexpr bool IsRoomCell(int32_t x, int32_t y) { return x >= 1 && x <= 16 && y >= 1 && y <= 16; }

struct ClubRoomSearchNode {
    int16_t x = 0;
    int16_t y = 0;
    int16_t steps = 0;
    uint32_t parent = PackCell(-1, -1);
};

// A balloon of the character: a monologue (kind 0) or a line on furniture (kind 1).
struct ClubRoomSpeech {
    CClubRoomCharacter* owner = nullptr;
    int32_t kind = 0;
    int32_t number = 0;
    float x = 0.0f;
    float y = 0.0f;
    int32_t active = 0;
    int32_t counter = 0;
};

// The balloon of a text of 1-5 lines in a text language, in layout pixels from the speech
// position: the window's size and y, the text's y.
struct ClubRoomBalloonLayout {
    float width, height, windowY, textY;
};
ClubRoomBalloonLayout GetClubRoomBalloonLayout(int32_t language, int32_t lines);

class CClubRoomCharacter : public Scene::Common::Object::Character::UICharacter {
public:
    static constexpr int32_t kActionCount = 12;
    static constexpr int32_t kEmoteAction = 12;
    static constexpr int32_t kNoAction = 13;
    static constexpr int32_t kFirstPose = 5;
    static constexpr int32_t kLastPose = 11;
    static constexpr int32_t kCharacterLayer = 139;
    static constexpr int32_t kCarriedLayer = 140;
    static constexpr int32_t kShadowLayer = 138;
    static constexpr int32_t kSearchLimit = 128;
    // A lottery that keeps drawing reaction or monologue while someone speaks idles after
    // this many redraws.
    static constexpr int32_t kLotteryRedraws = 16;

    enum State : int32_t {
        kIdle = 0,
        kEmoteA = 1,
        kEmoteB = 2,
        kWander = 3,
        kUseFurniture = 4,
        kMonologue = 5,
        kUnused = 6,
        kReact = 7,
        kPose = 8,
        kOperate = 9,
        kPadWalk = 10,
        kMemberStand = 11,
        kExternalWalk = 12,
        kCarried = 13,
    };

    // The action-name table: "100", "100_b", "101", "007A", "002A_oneshot", "101_b",
    // "110_b", "111_b", "112_b", "113_b", "120_b", "121_b".
    static const char* GetActionName(int32_t index);
    // The table index of an action name, 0 when the table lacks it.
    static int32_t FindActionIndex(const char* name);

    CClubRoomCharacter();
    ~CClubRoomCharacter() override;

    // The room the character asks; the manager gives it before the set-up.
    void SetRoom(ClubRoomCharacterRoom* r) { room = r; }
    // The emote entries when no emote file is read (tests and the room test set).
    void SetEmotes(std::vector<ClubRoomEmoteVoice> entries) { emotes = std::move(entries); }
    void SetFloorObjects(CLobbyObject* array, int32_t count)
    {
        floorObjects = array;
        floorObjectCount = count;
    }
    void SetWallObjects(CLobbyWallObject* array, int32_t count)
    {
        wallObjects = array;
        wallObjectCount = count;
    }

    // ---- Behaviour ----------------------------------------------------------------------------
    void SetState(int32_t newState, bool force);
    void StartMonologue() { SetState(kMonologue, true); }
    void RestartIdle();
    void CancelPose();
    void PlayActionIndex(int32_t index);
    void ClearFurnitureTarget();
    void OnFurnitureRemoved(int32_t index, int32_t kind);
    bool IsSpeaking() const { return speech && speech->active != 0; }
    bool IsInPose() const;
    void Hide() { visible = 0; }
    bool IsBusyInRoom() const;
    bool IsLotteryBlocked() const;
    void GetSpeechAnchor(float* ax, float* ay) const;
    // The lottery of the next action (run by the update when the timer runs out).
    void RunLottery();
    // The nearest usable furniture within a squared cell distance of 256, its use cell to
    // `outCell`; null when none.
    CLobbyObject* FindFurniture(uint32_t* outCell);
    bool UseFurniture();
    void LeavePose();
    void FaceTowards(const CLobbyObject& object, bool wall);
    // A valid character row to draw and update.
    bool HasCharacter() const;

    // ---- Movement -----------------------------------------------------------------------------
    void UpdateCell();
    void CellToPixel(int32_t cx, int32_t cy, float* px, float* py) const;
    void PlaceAtCell(int32_t cx, int32_t cy);
    void SyncPosition();
    void WalkTo(int32_t cx, int32_t cy);
    void EnterFromDoor(int32_t cx, int32_t cy, bool alongX);
    void StartExternalWalk();
    void PickUp(ClubRoomCellCursor* cursor);
    bool FindPath(uint32_t target);
    void NextPathStep();
    void StepAlongPath();
    void UpdatePadControl();
    void UpdateCarried();
    void CheckFurnitureBump();
    void SlideAroundFurniture();
    void ClampToRoom();

    // ---- Speech and drawing -------------------------------------------------------------------
    void Speak(int32_t kind, int32_t number, const ClubRoomEmoteVoice* entry);
    void CloseSpeech();
    void UpdateDepth(bool poseRuleOff);
    // The balloon's text id of the speech record.
    void MakeSpeechTextId(char* out, size_t capacity) const;
    // The emote entry named for a furniture piece; null when none.
    const ClubRoomEmoteVoice* FindEmote(const char* furnitureName) const;
    // The balloon's line count of the last draw (0 when none was laid out).
    int32_t GetBalloonLines() const { return balloonLines; }
    bool IsVisible() const override;

    // ---- Fields -------------------------------------------------------------------------------
    int32_t controlMode = 0;
    int32_t state = 0;
    std::unique_ptr<ClubRoomSpeech> speech;
    CLobbyObject* floorObjects = nullptr;
    CLobbyWallObject* wallObjects = nullptr;
    CLobbyObject* targetObject = nullptr;
    int32_t floorObjectCount = 0;
    int32_t wallObjectCount = 0;
    int32_t x = 600;
    int32_t y = 150;
    float depth = 0.0f;
    int32_t prevX = 0;
    int32_t prevY = 0;
    int32_t slideSavedX = 0;
    int32_t slideSavedY = 0;
    int32_t prevDeltaX = 0;
    int32_t prevDeltaY = 0;
    int32_t stuckCount = 0;
    int32_t stuckToggle = 0;
    int32_t facingLeft = 0;
    int32_t actionIndex = kNoAction;
    float poseSavedX = 0.0f;
    float poseSavedY = 0.0f;
    std::vector<ClubRoomEmoteVoice> emotes;
    int32_t moving = 0;
    int32_t furnitureTarget = -1;
    int16_t furnitureCandidate = -1;
    int32_t furnitureKind = 0;
    int32_t lotteryRandom = 0;
    int16_t stepDirection = 0;
    int32_t stepTargetX = -1;
    int32_t stepTargetY = -1;
    int32_t actionTimer = -1;
    int32_t actionInterval = 0;
    float walkSpeedX = 2.0f;
    float walkSpeedY = 1.0f;
    int16_t cellX = 0;
    int16_t cellY = 0;
    int16_t destCellX = 0;
    int16_t destCellY = 0;
    int16_t stepCellX = 0;
    int16_t stepCellY = 0;
    int32_t pathRemaining = -1;
    std::vector<uint32_t> path;
    std::vector<ClubRoomSearchNode> openNodes;
    std::vector<ClubRoomSearchNode> closedNodes;
    float depthOffset = -20.0f;
    float depthJitter = 0.0f;
    int32_t externalWalkFrames = -1;
    int32_t visible = 0;
    int32_t highlighted = 0;
    int32_t featured = 0;
    int32_t noShadow = 0;
    ClubRoomCellCursor* carryCursor = nullptr;
    uint32_t carryStartCell = 0;
    int16_t carryFrames = 0;
    int32_t frameCount = 0;
    // Whether the emote entries come from the character's emote file (Start reads them) or
    // were given (SetEmotes).
    bool emotesGiven = false;

protected:
    void OnSetup() override;
    void OnUpdate() override;
    void OnDraw() override;
    void OnRelease() override;

private:
    // Starts table action `index` (its name) and records the index; an action no list has
    // keeps the one playing.
    void StartTableAction(int32_t index);
    bool StartNamedAction(const char* name);
    void AutonomousUpdate();
    void EnterState(int32_t newState);
    void LeaveState(int32_t oldState, int32_t newState);
    void RandomWalk();
    void ChooseFurniture();
    void ReturnFromOperating();
    bool IsPoseIndex() const { return actionIndex >= kFirstPose && actionIndex <= kLastPose; }
    bool CellFreeForMe(int32_t a, int32_t b) const;
    void PlaceSprite();
    void DrawBalloon();
    void DrawShadow();
    void DrawCarryArrows();
    float DebugShiftX() const;
    float DebugShiftY() const;

    ClubRoomCharacterRoom* room = nullptr;
    int32_t balloonLines = 0;
};
