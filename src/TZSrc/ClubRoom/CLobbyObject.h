#pragma once
// One piece of furniture standing in a club room (CLobbyObject) or hung on one of its two
// walls (CLobbyWallObject): its catalogue identity, anchor cell, turn, footprint,
// animation and depth, and the hit questions the avatars, the club-room characters and the
// edit mode ask. The work block keeps 128 floor and 16 wall objects; the room test set
// keeps its own floor objects. An object asks its room through LobbyObjectHost.
//
// The floor is a diamond grid: cell (a, b) has its anchor (b - a) * W to the right of the
// room origin and trunc(H * (a + b) * 0.956) below it; cells are 48 x 24 logical pixels
// (66 x 33 in the wide view kind 2). The screen shows 2/3 of a logical position.
#include <cstdint>

// What a furniture object asks of the room that holds it.
class LobbyObjectHost {
public:
    virtual ~LobbyObjectHost() = default;
    // The y of the room origin (x is always 960).
    virtual int32_t GetRoomOriginY() const = 0;
    virtual int32_t GetViewKind() const = 0;
    // A cell the characters may stand on (empty or the door mat, inside the room).
    virtual bool IsCellFree(int32_t a, int32_t b) const = 0;
    // Sound number n ("se%03d.wav").
    virtual void PlaySe(int32_t number) = 0;
    // The placed, unheld floor piece covering a cell of the rectangle, -1 none.
    virtual int32_t FindFloorOwner(int32_t a, int32_t b, int32_t width, int32_t depth) const = 0;
    // The placed, unheld wall piece on a slot of position .. position + width - 1, -1 none.
    virtual int32_t FindWallOwner(int32_t position, int32_t width) const = 0;

    // What the draws ask.
    // The edit mode's state.
    virtual uint32_t GetEditState() const = 0;
    // The club-room UI is fully shown (not sliding out or hidden).
    virtual bool IsUiShown() const = 0;
    // A floor kind is held while the floor panels are being chosen.
    virtual bool IsChoosingFloorPanels() const = 0;
    // The state word of the work block's submenu.
    virtual int32_t GetSubmenuState() const = 0;
    // Floor placement `serial` is a pending floor kind the edit mode has marked.
    virtual bool IsMarkedPendingFloorKind(int32_t serial) const = 0;
    // The zoom of the room's size.
    virtual float GetZoomFactor() const = 0;
    // A club-room character is walking in from outside the room.
    virtual bool IsAnyoneInExternalWalk() const = 0;
    // The settings let the characters use wall piece `id`.
    virtual bool IsWallPieceUsable(int32_t id) const = 0;
    // The display category of a piece (the storage and shop lists' grouping).
    virtual int32_t GetDisplayCategory(int32_t id, int32_t category) const = 0;
};

// The image of a name in the scene's texture tables: the image list, the frame in it, and
// the palette list and palette an 8-bit image is coloured by (-1 and 0 without).
struct FurnitureImage {
    int32_t handle = -1;
    int32_t frame = 0;
    int32_t paletteList = -1;
    int32_t palette = 0;
    int32_t width = 0;
    int32_t height = 0;
};
// False, and the name said once on stderr, when the tables lack the name or its picture.
bool FindFurnitureImage(const char* name, FurnitureImage* out);

// The cell size of a view kind: 66 x 33 for kind 2, else 48 x 24.
int32_t GetLobbyCellWidth(int32_t viewKind);
int32_t GetLobbyCellHeight(int32_t viewKind);
// The logical offset of cell (a, b)'s anchor from the room origin.
int32_t LobbyCellOffsetX(int32_t viewKind, int32_t a, int32_t b);
int32_t LobbyCellOffsetY(int32_t viewKind, int32_t a, int32_t b);
// The cell coordinates of a logical offset from the room origin.
int32_t ScreenToCellX(int32_t viewKind, float x, float y);
int32_t ScreenToCellY(int32_t viewKind, float x, float y);
// The cell a club-room character at screen point (x, y) stands in, as its own step works
// it out (the debug parameters 527 and 528 move the foot point).
void LobbyPointToCell(float x, float y, int32_t originY, int32_t* a, int32_t* b);

// The footprint a storage or shop row shows: width x depth and the cells it counts.
struct FurnitureCatalogueSize {
    int32_t width = 0;
    int32_t depth = 0;
    int32_t cells = 0;
};
FurnitureCatalogueSize GetCatalogueSize(int32_t sizeType);
inline int32_t GetCatalogueCells(int32_t sizeType) { return GetCatalogueSize(sizeType).cells; }

struct LobbyCell {
    int16_t a = -1;
    int16_t b = -1;
    bool operator==(const LobbyCell&) const = default;
};

// The floor cell in front of wall position p (1-17) for a piece of `size` panels: (19 - 2
// size - 2p, 1) on the left wall (p below 9), (1, 2p - 17) on the right; (-1, -1) outside.
LobbyCell GetWallFrontCell(int32_t position, int32_t size);
// A rectangle of floor cells: from (a, b), w along a and d along b.
struct LobbyCellRun {
    int32_t a = 0, b = 0, w = 0, d = 0;
};
// The door's band of 12 floor cells in front of its wall position: from its front cell 4
// along the wall and 3 into the room.
LobbyCellRun GetWallDoorBand(int32_t position);

class CLobbyObject;

// The grid preview of a piece being placed: whether its place is free and the pulse of
// its cell images. Source 0 follows the object that holds the preview (the piece moved in
// the edit mode), source 1 a placed piece another screen shows.
struct FurnitureGridPreview {
    static constexpr int32_t kPulseFrames = 90;

    int32_t kind = 0; // 0 floor object, 1 wall object
    int32_t source = 0;
    const CLobbyObject* objectB = nullptr;
    int32_t valid = 0;
    float alpha = 1.0f;
    int32_t pulse = 0;

    void Init(int32_t objectKind) { *this = FurnitureGridPreview{objectKind}; }
    void Update(const CLobbyObject& owner);
    // The cells the piece covers (or would cover) and the cells it is used from; a preview
    // that is not highlighted shows its footprint at half its alpha.
    void Draw(const CLobbyObject& owner, bool highlighted) const;
    // w x d single-cell images from cell (x, y) of the owner's mapping.
    void DrawCells(const CLobbyObject& owner, int32_t x, int32_t y, int32_t w, int32_t d, const char* image,
                   float scale, float opacity) const;
    // 0.4 at the start and end of the pulse, 1.0 half-way.
    float GetPulseOpacity() const;
};

class CLobbyObject {
public:
    static constexpr int32_t kUseCells = 16;
    // The use-cell lists: four of four cells beside the front, back, left and right edges.
    enum UseSide { kFront = 0, kBack = 1, kLeft = 2, kRight = 3 };
    // The corner word of FindNearestCell.
    static constexpr int32_t kCornerFirstFirst = 1;
    static constexpr int32_t kCornerLastLast = 2;
    static constexpr int32_t kCornerLastFirst = 4;
    static constexpr int32_t kCornerFirstLast = 8;

    explicit CLobbyObject(LobbyObjectHost& host);
    virtual ~CLobbyObject() = default;

    virtual void Init();

    void SetInUse(int32_t serial);
    void ResetAnimation();
    void ResetAnimationAndFree();
    void SetAnimation(int32_t mode, int32_t firstFrame, int32_t count, int32_t ticks);
    void SetFurnitureId(int32_t furnitureId);
    void SetTurned(int32_t isTurned) { turned = isTurned; }
    void SetCellX(int32_t a, int32_t b);
    void SetCellY(int32_t a, int32_t b);

    float CellDrawX(int32_t a, int32_t b) const;
    float CellDrawY(int32_t a, int32_t b) const;
    float CellToScreenX(int32_t a, int32_t b) const;
    float CellToScreenY(int32_t a, int32_t b) const;
    float GetScreenX() const;
    float GetScreenY() const;

    int32_t GetGridWidth() const;
    int32_t GetGridDepth() const;
    // The room cost this piece adds (a floor kind adds nothing).
    int32_t GetCost() const;
    const char* GetName();
    bool IsUsable() const;
    bool ContainsCell(int32_t a, int32_t b) const;
    void PlayOnce();
    void UpdateDepth();
    // The draw depth with the per-piece corrections of the room draw.
    float GetDrawDepth() const;

    // The own avatar's foot test at screen point (x, y): sets near (and out id) within 10
    // pixels of the hit box; answers whether the point lies strictly inside it.
    bool HitTestPoint(float x, float y, int32_t* outId);
    // The footprint cell nearest to (a, b) within Manhattan distance 2, for a cell inside
    // the footprint grown by one on every side.
    bool FindNearestCell(int32_t a, int32_t b, LobbyCell* cell, int32_t* distance, int32_t* corner) const;
    // Whether a club-room character at logical (x, y) walking along (dirX, dirY) runs into
    // the piece; side gets the footprint side it meets (4 none).
    bool HitTestCharacter(float x, float y, int32_t* side, float dirX, float dirY, bool checkDirection,
                          int32_t shorten) const;
    void UpdateUseCells(int32_t a, int32_t b);
    LobbyCell PickUseCell() const;

    // The piece's image at layer 139 with its selection pass; held (the edit cursor carries
    // or points at it) adds the floor cursor or the turn arrows, else the preview.
    virtual void Draw(bool held);
    // The four turn arrows bouncing round the piece.
    virtual void DrawArrows(float alphaValue);
    // Whether the preview is drawn highlighted in the room's present state.
    bool ShowsHighlight() const;
    // One frame: use cells, animation, the door's sounds. 0 while not in use.
    int32_t Update();

    LobbyObjectHost& GetHost() const { return *m_host; }

    // ---- Fields ---------------------------------------------------------------------------
    int32_t animMode = 0;
    int32_t frame = -1;
    int32_t frameCount = 1;
    int32_t tick = 0;
    int32_t ticksPerFrame = 1;
    int32_t animExtra = -1;
    int32_t arrowTick = 0;
    uint8_t arrowFlags[4] = {1, 1, 1, 1}; // arrows 3, 1, 2, 0 in this order
    float offX = 0.0f;
    float offY = 0.0f;
    float baseX = 960.0f;
    float baseY = 0.0f;
    int32_t id = 0;
    int32_t serial = 0;
    int32_t category = 0;
    int32_t inUse = 0;
    int32_t shiftX = 0;
    int32_t shiftY = 0;
    int32_t hitW = 270;
    int32_t hitH = 140;
    float depthBias = 0.0f;
    int32_t near = 0;
    char name[32] = {};
    int16_t cellA = -1;
    int16_t cellB = -1;
    float nudgeX = 0.0f;
    float nudgeY = 0.0f;
    float nudgeTurnedX = 0.0f;
    float nudgeTurnedY = 0.0f;
    float alpha = 1.0f;
    float fade = 1.0f;
    int32_t drawFlag = 0;
    int32_t selected = 0;
    int32_t turned = 0;
    int32_t noTurnImage = 0;
    int32_t sizeType = 0;
    int32_t flags = 0; // bit 0 animates continuously, bit 1 usable by characters
    int32_t useWord = 0;
    int16_t soundId = -1;
    int32_t catalogueFlag = 0;
    int32_t playOnce = 0;
    int16_t soundCounter = 0;
    float depth = 0.0f;
    float depthOverride = -1.0f;
    LobbyCell useCells[kUseCells];
    uint8_t useCellCounts[4] = {}; // front and back, left and right
    FurnitureGridPreview preview;

protected:
    float Scaled(float v) const;
    int32_t CellW() const;
    int32_t CellH() const;

private:
    LobbyObjectHost* m_host;
};

// A piece hung on a wall slot: cellA is the slot 1..16 (1-8 the left wall, 9-16 the right
// wall, drawn mirrored).
class CLobbyWallObject : public CLobbyObject {
public:
    explicit CLobbyWallObject(LobbyObjectHost& host) : CLobbyObject(host) { preview.Init(1); }
    void Init() override;
    // The piece on its slot (mirrored on the right wall) with its selection pass; with
    // arrows, the two turn arrows, else its preview when it shows a highlight.
    void Draw(bool showArrows) override;
    // Whether cellA names a slot of the room; an object outside 1-16 draws and tests nothing.
    bool HasSlot() const { return cellA >= 1 && cellA <= 16; }
    float WallSlotScreenX(int32_t slot) const;
    float WallSlotScreenY(int32_t slot) const;
};

// The pixel offset of wall slot 0..15 from the room origin; (0, 0) for any other slot.
struct WallSlotOffset {
    int32_t x = 0;
    int32_t y = 0;
};
WallSlotOffset GetWallSlotOffset(int32_t slot);
