#pragma once
// The twelve fade kinds and the factory that makes them by kind:
//  0, 1  GAMEDX_CFadeTaskBasic             colour rectangle (black, white)
//  2     GAMEDX_CFadeTaskBG                background darkening
//  3     GAMEDX_CFadeTaskBGCrossFade       cross-fade of two screen captures (shader 19)
//  4     GAMEDX_CFadeTaskBreak             screen breaking into pieces (moves, draws nothing)
//  5     GAMEDX_CFadeTaskBGChange          background change with distortion images (shader 20)
//  6-8   ...UltimateFinish, ...ResonanceFinish, ...AstralFinish   white flashes of fixed timing
//  9     GAMEDX_CFadeTaskGizaGiza          widening saw-tooth wipe
//  10    GAMEDX_CFadeTaskSpiral            a slot that draws nothing
//  11    GAMEDX_CFadeTaskLoading           sweeping lines of the loading screen
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"
#include "TZSrc/Scene/Fade/ShatterPolygonSet.h"

#include <cstdint>

// Fade kinds by number.
enum : int32_t {
    FADE_KIND_BLACK = 0,
    FADE_KIND_WHITE = 1,
    FADE_KIND_BG = 2,
    FADE_KIND_CROSS_FADE = 3,
    FADE_KIND_BREAK = 4,
    FADE_KIND_BG_CHANGE = 5,
    FADE_KIND_ULTIMATE_FINISH = 6,
    FADE_KIND_RESONANCE_FINISH = 7,
    FADE_KIND_ASTRAL_FINISH = 8,
    FADE_KIND_GIZAGIZA = 9,
    FADE_KIND_SPIRAL = 10,
    FADE_KIND_LOADING = 11,
};

class GAMEDX_CFadeTaskBasic : public GAME_CFadeTask {
public:
    explicit GAMEDX_CFadeTaskBasic(uint32_t rgb) : colour(rgb) {}
    int32_t Draw() override;
    uint32_t colour;   // RGB; the alpha comes from the counter
};

class GAMEDX_CFadeTaskBG : public GAME_CFadeTask {
public:
    int32_t Draw() override;
    uint32_t colour = 0;   // its alpha byte is the darkest cover
};

class GAMEDX_CFadeTaskBGCrossFade : public GAME_CFadeTask {
public:
    int32_t Step() override;
    int32_t Draw() override;
    int32_t cross = 1;
    int32_t texture = 0;   // the picture shown under the cross-fade
};

class GAMEDX_CFadeTaskBreak : public GAME_CFadeTask {
public:
    int32_t Step() override;
    // Builds the pieces (minimum size 128) and gives them their motion; counter 0.
    int32_t Setup(int32_t mode, int32_t parameter) override;
    ShatterPolygonSet shatter;
};

class GAMEDX_CFadeTaskBGChange : public GAME_CFadeTask {
public:
    int32_t Reset() override;
    int32_t Step() override;
    int32_t Draw() override;
    // Mode 1: pieces (minimum size 96) flying out from the centre, timer A 60; mode 2:
    // timer B 60; other modes keep the timers. Mode and parameter are stored in every case.
    int32_t Setup(int32_t mode, int32_t parameter) override;
    ShatterPolygonSet shatter;
    int32_t captured = 0;
    int32_t timerB = 0;
    int32_t timerA = 0;
    int32_t mode = 0;
    int32_t parameter = 0;
    float level = 1.0f;
};

// The three flashes: they count their own frames and end after the last one.
class GAMEDX_CFadeTaskFlash : public GAME_CFadeTask {
public:
    GAMEDX_CFadeTaskFlash(int32_t lastFrame, int32_t flashStart) : m_last(lastFrame), m_start(flashStart) {}
    int32_t Step() override;
    int32_t Draw() override;

private:
    int32_t m_last;
    int32_t m_start;
};
class GAMEDX_CFadeTaskUltimateFinish : public GAMEDX_CFadeTaskFlash {
public:
    GAMEDX_CFadeTaskUltimateFinish() : GAMEDX_CFadeTaskFlash(179, 130) {}
};
class GAMEDX_CFadeTaskResonanceFinish : public GAMEDX_CFadeTaskFlash {
public:
    GAMEDX_CFadeTaskResonanceFinish() : GAMEDX_CFadeTaskFlash(279, 220) {}
};
class GAMEDX_CFadeTaskAstralFinish : public GAMEDX_CFadeTaskFlash {
public:
    GAMEDX_CFadeTaskAstralFinish() : GAMEDX_CFadeTaskFlash(179, 120) {}
};

class GAMEDX_CFadeTaskGizaGiza : public GAME_CFadeTask {
public:
    int32_t Draw() override;
    int32_t texture = 0;   // the wipe image
};

class GAMEDX_CFadeTaskSpiral : public GAME_CFadeTask {
public:
    int32_t word = 0;
};

class GAMEDX_CFadeTaskLoading : public GAME_CFadeTask {
public:
    struct LinePiece {
        int32_t texture;
        float p0[2], p1[2], p2[2];   // 1920 x 1080 units about the screen centre
    };
    static constexpr int32_t kPieceCount = 10;

    GAMEDX_CFadeTaskLoading();
    int32_t Draw() override;
    // The counter the lines are drawn for (moved in whole steps while running).
    int32_t DrawCounter() const;

    int32_t loaded = 0;
    uint32_t step = 1;
    float gain = 2.0f;
    LinePiece pieces[kPieceCount];
};

// Makes the fade of its kind; a kind outside 0-11 makes nothing.
class GAMEDX_CFadeTaskFactory : public GAME_CFadeTaskFactory {
public:
    GAMEDX_CFadeTaskFactory(int32_t kind, uint32_t colour) : m_kind(kind), m_colour(colour) {}
    GAME_CFadeTask* Create() override;

private:
    int32_t m_kind;
    uint32_t m_colour;
};
