#pragma once
// The lobby avatars: a person in the club room as a point on the floor of a 1920 x 1080
// logical space (y the foot line), a facing, a pose, a character and two accessories.
// CLobbyAvtMyself is the local player's (walked with the direction buttons, gliding on
// after a long walk, kept on the floor of its room area, blocked by furniture, drawn at 2/3
// with its accessories and label); CLobbyAvtOthers is a room member's (walking towards the
// point received for the member and moving the member's club-room character with it).
//
// The work block holds one own avatar and four member avatars; the room test set
// (LobbyRoomSet) one own avatar, 63 member avatars and 32 furniture objects.
#include <cstdint>
#include <vector>

#include "TZSrc/ClubRoom/CLobbyObject.h"


class CLobbyAvt {
public:
    static constexpr int32_t kNoCharacter = 255;
    static constexpr int32_t kStartX = 960;
    static constexpr int32_t kStartY = 384;
    static constexpr int32_t kStanding = 1;
    static constexpr int32_t kBlink = 2;
    static constexpr int32_t kWalkFirst = 8;

    virtual ~CLobbyAvt() = default;
    // One frame; answers 1. The base does nothing.
    virtual int32_t Update(int32_t argument)
    {
        (void)argument;
        return 1;
    }
    virtual void Draw() {}

    // The pose's image name: "battle00", "def00", ... ; "def00" for 12 or more.
    static const char* GetPoseName(int32_t pose);

    void Activate() { active = 1; }
    void Deactivate() { active = 0; }
    int32_t GetCharacter() const { return character; }
    // Every field back to its first value but x and y; the name emptied.
    void Reset();
    void SetPosition(int32_t px, int32_t py)
    {
        x = px;
        y = py;
    }
    void SetPose(int32_t p) { pose = p; }
    void SetFacing(int32_t left) { facingLeft = left; }
    void SetCharacter(int32_t c) { character = c; }
    void SetAccessory1(int32_t id) { accessory1 = id; }
    void SetAccessory2(int32_t id) { accessory2 = id; }
    void SetPalette(int32_t word) { palette = word; }
    // At most 31 characters.
    void SetName(const char* text);

    // y + trunc(s x) < c and y - trunc(s x) < c: the halves of the floor outlines' tests.
    static bool EdgeSumLess(int32_t x, int32_t y, float s, int32_t c);
    static bool EdgeDiffLess(int32_t x, int32_t y, float s, int32_t c);

    int32_t active = 0;
    int32_t pose = kStanding;
    int32_t idleCounter = 0;
    int32_t stillFrames = 0;
    int32_t facingLeft = 0;
    int32_t x = kStartX;
    int32_t y = kStartY;
    int32_t walkFrame = 0;
    int32_t frameCounter = 0;
    int32_t palette = 0;
    int32_t accessory1 = 0;
    int32_t accessory2 = 0;
    int32_t character = kNoCharacter;
    char name[32] = {};

protected:
    // The walking image: on a moved frame the idle counter restarts and every fifth frame
    // the next of the three images; else the first.
    void StepWalkImage(bool moved);
};

// The floor of a room area: a quadrilateral inside four lines.
struct LobbyFloorOutline {
    float s1 = 0.0f;
    float s2 = 0.0f;
    int32_t upperLeft = 0;  // inside while y + trunc(s1 x) >= it
    int32_t upperRight = 0; // inside while y - trunc(s1 x) >= it
    int32_t lowerLeft = 0;  // inside while y - trunc(s2 x) < it
    int32_t lowerRight = 0; // inside while y + trunc(s2 x) < it
};

// Pushes (x, y) back inside the outline one pixel at a time, edge by edge: the upper edges
// push down (and sideways unless the walk runs along them: `alongLeft` is a walk left
// without up, `alongRight` right without up), the lower edges up and inwards.
void PushInsideFloor(const LobbyFloorOutline& outline, bool alongLeft, bool alongRight, int32_t* x, int32_t* y);

class CLobbyAvtMyself : public CLobbyAvt {
public:
    static constexpr int32_t kAreas = 4;
    static constexpr int32_t kScrollArea = 3;
    static constexpr int32_t kHoldCap = 30000;
    static constexpr int32_t kFastAfter = 24;
    static constexpr int32_t kLongIdle = 1800;

    static const LobbyFloorOutline& GetOutline(int32_t area);

    // One frame of walking; inputEnabled 0 reads every button as released. Answers 1.
    int32_t Update(int32_t inputEnabled) override;
    // The body image of the character's lower-case code with its accessories and the
    // "bushitsu" label; nothing for a character that is not a valid row below 126.
    void Draw() override;

    void SetArea0() { area = 0; }
    void SetArea1() { area = 1; }
    void SetArea2() { area = 2; }
    void SetArea3() { area = 3; }
    void SetObjects(CLobbyObject* array, int32_t count)
    {
        objects = array;
        objectCount = count;
    }
    void SetDrawPosition(int32_t px, int32_t py)
    {
        drawX = px;
        drawY = py;
    }
    int32_t GetDrawX() const { return drawX; }
    int32_t GetDrawY() const { return drawY; }
    // The character number the other room members are told: 255 for none.
    uint32_t GetAvatarNumber() const { return uint32_t(character) & 0xFF; }

    CLobbyObject* objects = nullptr;
    int32_t objectCount = 0;
    int32_t prevUp = 0, prevDown = 0, prevLeft = 0, prevRight = 0;
    int32_t glideX = 0;
    int32_t glideY = 0;
    int32_t holdFrames = 0;
    int32_t inputLock = 0;
    int32_t area = 0;
    int32_t drawX = 0;
    int32_t drawY = 0;
    int32_t hitObject = -1;
};


class CLobbyAvtOthers : public CLobbyAvt {
public:
    static constexpr int32_t kStep = 4;

    static LobbyFloorOutline GetOutline(int32_t area);

    // Walks towards the target unless skipMove, keeps to the floor, then moves the member's
    // club-room character (unless local). Answers 0 while inactive, else 1.
    int32_t Update(int32_t skipMove) override;
    // Nothing: what shows of a member is its club-room character, which Update moves and the
    // character manager draws.
    void Draw() override {}

    void Reset();
    void SetTargetX(int32_t v) { targetX = v; }
    void SetTargetY(int32_t v) { targetY = v; }
    void SetLocal(int32_t v) { local = v; }
    void SetCharacterSlot(int32_t slot) { characterSlot = slot; }
    void SetDefaultArea() { area = 1; }
    void SetStatusA(int32_t v) { statusA = v; }
    void SetStatusB(int32_t v) { statusB = v; }
    void SetStatusC(int32_t v) { statusC = v; }
    void ClearStatusA() { statusA = 0; }
    void ClearStatusB() { statusB = 0; }
    void ClearStatusC() { statusC = 0; }
    int32_t GetStatusA() const { return statusA; }

    float fx = 0.0f;
    float fy = 0.0f;
    int32_t targetX = 0;
    int32_t targetY = 0;
    int32_t area = 1;
    int32_t statusA = 0;
    int32_t statusB = 0;
    int32_t statusC = 0;
    int32_t frameWord = 0;
    int32_t characterSlot = 0;
    int32_t local = 0;
};

// The room test scene's set: one own avatar, 63 member avatars and 32 furniture objects,
// made on first use and kept for the run.
class LobbyRoomSet {
public:
    static constexpr int32_t kOthers = 63;
    static constexpr int32_t kObjects = 32;
    static constexpr int32_t kBlockingObjects = 16;

    static LobbyRoomSet& GetInstance();

    // The own avatar walks in area 3 among the first 16 objects; the scroll follows it.
    void Update(int32_t inputEnabled);
    // Every active member avatar's draw (which draws nothing).
    void Draw();
    // "l0" .. "l10" by the layer index.
    const char* GetLayerPrefix() const;
    int32_t GetScrollX() const { return scrollX; }
    int32_t GetScrollY() const { return scrollY; }

    CLobbyAvtMyself myself;
    CLobbyAvtOthers others[kOthers];
    // Asking the club room's work block as their room.
    std::vector<CLobbyObject> objects;
    int32_t layer = 0;
    int32_t scrollX = 0;
    int32_t scrollY = 0;
    int32_t savedX = 0;
    int32_t savedY = 0;

    ~LobbyRoomSet();
    LobbyRoomSet(const LobbyRoomSet&) = delete;
    LobbyRoomSet& operator=(const LobbyRoomSet&) = delete;

private:
    LobbyRoomSet();
};

// The scroll of a y in the tall room area: the avatar is shown at 576 while the room
// scrolls between 576 and 2054.
int32_t LobbyScrollDrawY(int32_t y);
