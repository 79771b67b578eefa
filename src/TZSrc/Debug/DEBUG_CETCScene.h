#pragma once
// The scene-select debug menu: a table of 22 rows of settings edited column by column (a
// pair of characters, a value, a level and a kind per row). Decide keeps the rows, the
// columns' cursor, the values and the pairs for the next opening and ends the menu; no part
// of the game reads them, and it opens nothing when it ends.
#include "TZSrc/Debug/GAME_CDebugBase.h"

class DEBUG_CETCScene : public GAME_CDebugBase {
public:
    static constexpr int32_t kRows = 22;
    static constexpr int32_t kWideRowA = 1;    // rows with columns 4 and 5
    static constexpr int32_t kWideRowB = 15;   // also the row with the narrower ranges
    static constexpr int32_t kExtraRow = 18;   // its column 1 is the extra value
    static constexpr uint32_t kMaskStart = 0x1000000;

    // What outlives the menu (zero at start; the constructor copies it in).
    struct Kept {
        int32_t row = 0;
        int32_t column = 0;
        int32_t pair[kRows][2] = {};
        int32_t value[kRows] = {};
    };
    static Kept& GetKept();

    DEBUG_CETCScene();
    void Run() override;

    int32_t row = 0;
    int32_t column = 0;
    int32_t pair[kRows][2] = {};
    int32_t value[kRows] = {};
    int32_t level[kRows] = {};
    int32_t kind[kRows] = {};
    int32_t extra = 0;
    int32_t done = 0;

private:
    // The selected row's field of the column and its top values going up and going down.
    int32_t* Field(int32_t* topUp, int32_t* topDown);
    int32_t LastColumn() const;
};

class DEBUG_CETCSceneFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new DEBUG_CETCScene; }
};
