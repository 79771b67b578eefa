// The match's overlays: the monitor picture that follows the leading player, the framed
// picture of the event object's region, their scan lines, and the two special draws that
// dim the screen and show the presented players in spotlight panels. Everything goes
// through the match screen (MainGameScreen), so tests read what would be drawn.
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/MainGame.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/game_BackObject.h"

namespace {

constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 720.0f;
// The monitor pictures' canvases, in 1280 x 720 screen units of their texture.
constexpr float kFollowCanvas[4] = {0.0f, 0.0f, 1110.0f, 750.0f};
constexpr float kRegionCanvas[4] = {0.0f, 0.0f, 960.0f, 220.0f};
constexpr int32_t kRegionTextureSize[2] = {1110, 360};
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// The monitor's tint: RGB 0.79, opaque.
constexpr uint32_t kMonitorColour = 0xFFC9C9C9u;
constexpr uint32_t kMonitorBlend = 0xA0000u;
constexpr uint32_t kPanelBlend = 0x20000u;
// The dim panel: black at alpha 0.7, a little past every screen edge.
constexpr float kDimRect[4] = {-1.0f, -1.0f, 1282.0f, 770.0f};
constexpr uint32_t kDimColour = 0xB2000000u;
// The renderer draws a layer's commands from the deepest to the nearest: the dim panel lies
// behind the spotlight panels' frames (0.2) and pictures (0.1), which it would otherwise
// darken too.
constexpr float kDimDepth = 0.3f;
// The scan lines: the scrolling image twice (the second copy 240 rows on), then strips
// every 11 rows down the 750-row canvas.
constexpr const char* kScrollImage = "tz15scrl2.hip";
constexpr const char* kLineImage = "UI_scanningline.hip";
constexpr float kScrollSecondOffset = 240.0f;
constexpr float kLineStep = 11.0f;
// The follow view: frames a new leader must hold before the view moves, its blend steps.
constexpr int32_t kLeaderHoldFrames = 10;
constexpr float kLeaderBlendStep = 0.05f;
constexpr float kIdleBlendStep = 0.016666668f;
constexpr float kFollowDrop = 2.5f;
// The region view: half width and height of the framed region around the object.
constexpr float kRegionHalfWidth = 7.5f;
constexpr float kRegionHeight = 2.0f;
// The spotlight panels: height of a row panel, the eating race's panel.
constexpr float kRowPanelHeight = 0.88f;
constexpr float kDidazLift = 0.6475f;
constexpr float kDidazZoom = 1.6402874f;
constexpr float kGridColumn = 0.25f;
constexpr float kGridRow = 0.44f;

bool Project(const game_MainCameraManager* camera, const float world[3], float* x, float* y)
{
    float screen[3] = {};
    if (camera == nullptr || !camera->WorldToScreen(world, screen))
        return false;
    *x = screen[0];
    *y = screen[1];
    return true;
}

game_AvatarCamera* AvatarCamera(const game_MainCameraManager* camera)
{
    game_AvatarCameraManager* cameras = camera != nullptr ? camera->GetAvatarCameras() : nullptr;
    return cameras != nullptr ? cameras->GetCamera() : nullptr;
}

gameCharacter* CharacterOf(const gameCharacterManager* characters, int32_t player)
{
    if (characters == nullptr || player < 0 || player >= GameState::kPlayerCount)
        return nullptr;
    gameCharacter* c = characters->GetCharacter(player);
    return c != nullptr && c->GetWork() != nullptr ? c : nullptr;
}

// The introduction's row panel of player p among n (Run, Redorore, Basket): zoom factors a
// and b and the focus offsets x and y.
struct RowPanel {
    float a = 1.0f, b = 1.0f, x = 0.0f, y = 0.0f;
};

RowPanel IntroductionPanel(int32_t type, int32_t n, int32_t p)
{
    RowPanel r;
    if (type == kGameTypeBasket) {
        static constexpr float kX[4] = {0.02f, 0.01f, -0.01f, 0.0f};
        r.a = 1.19f, r.b = 1.25f, r.y = -0.18f, r.x = kX[p];
    } else if (type == kGameTypeRedorore) {
        static constexpr float kX[4] = {0.0f, 0.02f, 0.01f, 0.0f};
        r.a = 1.302f, r.b = 1.4f, r.y = -0.24f, r.x = kX[p];
    } else if (type == kGameTypeRun) {
        if (p == 1) {
            r.a = n <= 2 ? 1.0f : n == 3 ? 1.15f : 1.35f;
            r.b = 1.025f;
        }
        // The first runner's scale shrinks with fewer panels beside it.
        const float firstScale = n <= 2 ? 0.7407407f : n == 3 ? 0.8518518f : 1.0f;
        if (p == 0)
            r.a = r.a * 1.59f * firstScale, r.y = 0.17f;
        else if (p == 1 && n >= 2)
            r.y = -0.08f;
        else if (p == 2 && n >= 3)
            r.a = r.a * 1.16f * (n == 3 ? 0.8518518f : 1.0f), r.x = 0.01f, r.y = -0.34f;
        else if (p == 3 && n == 4)
            r.a = r.a * 0.96f, r.x = -0.01f, r.y = -0.54f;
    }
    return r;
}

// The line-up's bases by game type and n (2..4): zoom scale, sideways and height offsets.
struct GridBase {
    float s, x0, y0;
};

GridBase LineUpBase(int32_t type, int32_t n)
{
    if (n == 2)
        return {1.0f, type == kGameTypeDidaz ? 0.25f : 0.0f, 1.0f};
    switch (type) {
    case kGameTypeRun: return {1.15f, 0.35f, 1.0f};
    case kGameTypeRedorore: return n == 3 ? GridBase{1.15f, 0.15f, 1.0f} : GridBase{1.15f, 0.35f, 1.05f};
    case kGameTypeBasket: return n == 3 ? GridBase{1.15f, 0.35f, 1.0f} : GridBase{1.15f, 0.35f, 1.05f};
    case kGameTypeDidaz: return n == 3 ? GridBase{1.15f, 0.25f, 1.0f} : GridBase{1.15f, 0.25f, 1.25f};
    default: return n == 3 ? GridBase{1.15f, 0.15f, 1.0f} : GridBase{1.15f, 0.25f, 1.25f};
    }
}

// The line-up's per-panel corrections (percent delta, dx, dy) by game type, n (2..4) and
// panel. The race's runners stand one behind the other, so later panels zoom out and look
// further up; the ball games' and the eating race's players line up side by side at one
// depth, so every panel takes the same zoom and dx takes the base's sideways offset back:
// each close-up is centred on its player at the base's height (docs/match.md).
using Correction = float[3];
using CorrectionTable = Correction[3][4];

constexpr CorrectionTable kRunCorrections = {
    {{14, -0.08f, 0}, {3, -0.13f, 0.13f}, {0, 0, 0}, {0, 0, 0}},
    {{5, 0.22f, 0}, {-5, 0.35f, 0.09f}, {-15, 0.28f, 0.23f}, {0, 0, 0}},
    {{10, 0.37f, 0}, {1, 0.25f, 0.12f}, {-10, 0.30f, 0.29f}, {-19, 0.13f, 0.47f}},
};
constexpr CorrectionTable kRedororeCorrections = {
    {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    {{0, 0.15f, 0}, {0, 0.15f, 0}, {0, 0.15f, 0}, {0, 0, 0}},
    {{0, 0.35f, 0}, {0, 0.35f, 0}, {0, 0.35f, 0}, {0, 0.35f, 0}},
};
constexpr CorrectionTable kBasketCorrections = {
    {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    {{0, 0.35f, 0}, {0, 0.35f, 0}, {0, 0.35f, 0}, {0, 0, 0}},
    {{0, 0.35f, 0}, {0, 0.35f, 0}, {0, 0.35f, 0}, {0, 0.35f, 0}},
};
constexpr CorrectionTable kDidazCorrections = {
    {{0, 0.25f, 0}, {0, 0.25f, 0}, {0, 0, 0}, {0, 0, 0}},
    {{0, 0.25f, 0}, {0, 0.25f, 0}, {0, 0.25f, 0}, {0, 0, 0}},
    {{0, 0.25f, 0}, {0, 0.25f, 0}, {0, 0.25f, 0}, {0, 0.25f, 0}},
};
constexpr CorrectionTable kOtherCorrections = {
    {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    {{0, 0.15f, 0}, {0, 0.15f, 0}, {0, 0.15f, 0}, {0, 0, 0}},
    {{0, 0.25f, 0}, {0, 0.25f, 0}, {0, 0.25f, 0}, {0, 0.25f, 0}},
};

void LineUpCorrection(int32_t type, int32_t n, int32_t i, float* d, float* dx, float* dy)
{
    *d = *dx = *dy = 0.0f;
    if (n < 2 || n > 4 || i < 0 || i >= n)
        return;
    const CorrectionTable& table = type == kGameTypeRun        ? kRunCorrections
                                   : type == kGameTypeRedorore ? kRedororeCorrections
                                   : type == kGameTypeBasket   ? kBasketCorrections
                                   : type == kGameTypeDidaz    ? kDidazCorrections
                                                               : kOtherCorrections;
    const float* v = table[n - 2][i];
    *d = v[0], *dx = v[1], *dy = v[2];
}

} // namespace

void MainGameWork::DrawWorld()
{
    // Every pass prepares the bubbles' capture layer afresh.
    ResetCaptureLayerPrepared();
    for (gameManager* manager : managers) {
        if (manager != nullptr)
            manager->Draw();
    }
    // The match's script objects (the HUD's among them) after the managers.
    GAME_CETCManager::GetInstance().DrawObjects(0);
}

void MainGameWork::DrawDimPanel() { GetMainGameScreen().DrawRect(kDimLayer, kDimRect, kDimDepth, kDimColour); }

void MainGameWork::DrawSpotlight(int32_t texture, float focusX, float focusY, float zoom, float panelX, float panelY,
                                 float panelWidth, float panelHeight)
{
    if (!(zoom > 0.0f))
        return;
    const float half = panelWidth / 2.0f;
    const float y = std::clamp(focusY, 0.0f, 1.0f);
    const float x = std::max(half, std::min(focusX, 1.0f - half));
    const float rect[4] = {panelX * kScreenWidth, panelY * kScreenHeight, panelWidth * kScreenWidth,
                           panelHeight * kScreenHeight};
    MainGameScreen& screen = GetMainGameScreen();
    screen.DrawRect(kDimLayer, rect, 0.2f, kBlack);
    const float inset[4] = {rect[0] + 1.0f, rect[1] + 1.0f, rect[2] - 2.0f, rect[3] - 2.0f};
    const float hw = half / zoom, hh = (panelHeight / 2.0f) / zoom;
    const float window[4] = {x - hw, y - hh, x + hw, y + hh};
    screen.DrawTexture(texture, kDimLayer, inset, window, 0.1f, kWhite, kPanelBlend);
}

void MainGameWork::SetFieldOfView(float degrees)
{
    game_AvatarCamera* avatar = AvatarCamera(camera);
    if (avatar == nullptr)
        return;
    if (savedFieldOfView == -1.0f)
        savedFieldOfView = avatar->GetFov();
    if (avatar->GetFov() != degrees)
        avatar->SetFov(degrees);
}

void MainGameWork::RestoreFieldOfView()
{
    if (!(savedFieldOfView > -1.0f))
        return;
    if (game_AvatarCamera* avatar = AvatarCamera(camera))
        avatar->SetFov(savedFieldOfView);
    savedFieldOfView = -1.0f;
}

void MainGameWork::DrawFollowView()
{
    const uint8_t found = characters != nullptr ? characters->FindByPlacing(0) : gameCharacterManager::kNoPlayer;
    const int32_t leader = found == gameCharacterManager::kNoPlayer ? -1 : found;
    bool stepped = false;
    if (followCurrent == -1) {
        followCurrent = followPrevious = leader;
        followBlend = 1.0f;
        followBlendCounter = 0;
    } else if (followCurrent == leader) {
        followBlendCounter = 0;
    } else {
        followBlendCounter = std::min(followBlendCounter + 1, kLeaderHoldFrames);
        if (followBlendCounter >= kLeaderHoldFrames) {
            stepped = true;
            followBlend = std::min(followBlend + kLeaderBlendStep, 1.0f);
            if (followBlend >= 1.0f) {
                followPrevious = followCurrent;
                followCurrent = leader;
                followBlendCounter = 0;
                followBlend = 0.0f;
            }
        }
    }
    if (!stepped)
        followBlend = std::min(followBlend + kIdleBlendStep, 1.0f);

    MainGameScreen& screen = GetMainGameScreen();
    if (overlayFrames % 2 == 0) {
        screen.CopyScreen(kCaptureTexture, kSpotlightCaptureLayer);
        return;
    }
    const gameCharacter* previous = CharacterOf(characters, followPrevious);
    const gameCharacter* current = CharacterOf(characters, followCurrent);
    if (previous == nullptr || current == nullptr)
        return;
    const CharacterVec3* a = previous->GetPosition();
    const CharacterVec3* b = current->GetPosition();
    const float t = followBlend;
    const float focus[3] = {(1.0f - t) * a->x + t * b->x, (1.0f - t) * a->y + t * b->y - kFollowDrop,
                            (1.0f - t) * a->z + t * b->z};
    float x = 0.0f, y = 0.0f;
    if (!Project(camera, focus, &x, &y))
        return;
    float window[4] = {x - 0.25f, y - 0.375f, x + 0.25f, y + 0.375f};
    if (window[2] >= 1.0f) {
        const float excess = window[2] - 1.0f;
        window[0] -= excess;
        window[2] -= excess;
    }
    screen.DrawLayerInto(kFollowTexture, kOverlayLayer);
    screen.DrawRect(kOverlayLayer, kFollowCanvas, 0.0f, kBlack);
    screen.DrawTexture(kCaptureTexture, kOverlayLayer, kFollowCanvas, window, 0.0f, kMonitorColour, kMonitorBlend);
    DrawScanLines(kMonitorColour, overlayFrames);
}

void MainGameWork::DrawRegionView()
{
    MainGameScreen& screen = GetMainGameScreen();
    if (overlayFrames % 2 == 0) {
        screen.CopyScreen(kCaptureTexture, kRegionCaptureLayer);
        return;
    }
    const game_BackObject* object = sequence != nullptr ? sequence->GetObjectEvent() : nullptr;
    const float* p = object != nullptr ? object->GetDrawPosition() : nullptr;
    if (p == nullptr)
        return;
    // Top left, top right, bottom left, bottom right.
    const float world[4][3] = {{p[0] - kRegionHalfWidth, p[1] + kRegionHeight, p[2]},
                               {p[0] + kRegionHalfWidth, p[1] + kRegionHeight, p[2]},
                               {p[0] - kRegionHalfWidth, p[1], p[2]},
                               {p[0] + kRegionHalfWidth, p[1], p[2]}};
    float corners[8] = {};
    for (int i = 0; i < std::ssize(world); ++i) {
        if (!Project(camera, world[i], &corners[2 * i], &corners[2 * i + 1]))
            return;
    }
    // A Gaussian over taps 1, 3, 5, 7 (each used on both sides, so the pairs sum to 1).
    float weights[4] = {};
    float sum = 0.0f;
    for (int i = 0; i < std::ssize(weights); ++i) {
        const float t = static_cast<float>(2 * i + 1);
        weights[i] = std::exp(-0.5f * t * t / 10.1f);
        sum += weights[i];
    }
    for (float& w : weights)
        w /= 2.0f * sum;
    screen.DrawLayerInto(kRegionTexture, kOverlayLayer);
    screen.DrawBlurredQuad(kCaptureTexture, kOverlayLayer, corners, kRegionCanvas, weights, kPanelBlend,
                           kRegionTextureSize);
}

void MainGameWork::DrawScanLines(uint32_t colour, int32_t offset)
{
    MainGameScreen& screen = GetMainGameScreen();
    const float shift = static_cast<float>(offset);
    screen.DrawImage(kScrollImage, kOverlayLayer, kFollowCanvas, shift, colour, kMonitorBlend);
    screen.DrawImage(kScrollImage, kOverlayLayer, kFollowCanvas, shift + kScrollSecondOffset, colour, kMonitorBlend);
    const float lines = kFollowCanvas[3] / kLineStep;   // 68.18: 69 strips
    for (int32_t n = 0; static_cast<float>(n) < lines; ++n) {
        const float strip[4] = {0.0f, kLineStep * static_cast<float>(n), kFollowCanvas[2], 0.0f};
        screen.DrawImage(kLineImage, kOverlayLayer, strip, 0.0f, colour, kMonitorBlend);
    }
}

void MainGameWork::DrawSpotlightMode1()
{
    const int32_t type = GetGameType();
    const bool didaz = type == kGameTypeDidaz;
    const int32_t n = didaz ? 2 : (sequence != nullptr ? sequence->GetPresentedPlayer() : 0);
    float target = 40.0f;
    if (didaz || n == 4)
        target = 30.0f;
    else if (n == 1)
        target = 20.0f;
    else if (n == 2 || n == 3)
        target = 25.0f;
    if (n < 4) {
        SetFieldOfView(target);
    } else if (const game_AvatarCamera* avatar = AvatarCamera(camera)) {
        if (avatar->GetFov() < target)
            SetFieldOfView(target);
    }
    GetMainGameScreen().CopyScreen(kSpotlightTexture, kSpotlightCaptureLayer);
    DrawWorld();
    DrawDimPanel();
    if (sequence == nullptr)
        return;
    const float count = static_cast<float>(n);
    const float w = 1.0f / std::clamp(count, 3.5f, 4.0f);
    if (didaz) {
        const int32_t player = sequence->GetDesignatedPlayer();
        const gameCharacter* first = CharacterOf(characters, player);
        const gameCharacter* second = characters != nullptr && player >= 0 && player < GameState::kPlayerCount
                                          ? characters->GetPartnerCharacter(player)
                                          : nullptr;
        if (first == nullptr || second == nullptr || second->GetWork() == nullptr)
            return;
        const CharacterVec3* a = first->GetPosition();
        const CharacterVec3* b = second->GetPosition();
        const float focus[3] = {(a->x + b->x) / 2.0f, (a->y + b->y) / 2.0f + kDidazLift, (a->z + b->z) / 2.0f};
        float x = 0.0f, y = 0.0f;
        if (Project(camera, focus, &x, &y))
            DrawSpotlight(kSpotlightTexture, x, y, kDidazZoom, 0.5f - w * count / 2.0f, 0.0f, 2.0f * w, kRowPanelHeight);
        return;
    }
    for (int32_t i = 0; i < n && i < GameState::kPlayerCount; ++i) {
        const int32_t p = sequence->GetPlayerOrder(i);
        const gameCharacter* character = CharacterOf(characters, p);
        if (character == nullptr)
            continue;
        const RowPanel r = IntroductionPanel(type, n, p);
        const CharacterVec3* at = character->GetPosition();
        const float focus[3] = {at->x + r.x, at->y + 0.65f * r.b + r.y, at->z};
        float x = 0.0f, y = 0.0f;
        if (!Project(camera, focus, &x, &y))
            continue;
        DrawSpotlight(kSpotlightTexture, x, y, r.a * r.b, 0.5f - w * (count / 2.0f - static_cast<float>(i)), 0.0f, w,
                      kRowPanelHeight);
    }
}

void MainGameWork::DrawSpotlightMode3()
{
    SetFieldOfView(25.0f);
    GetMainGameScreen().CopyScreen(kSpotlightTexture, kSpotlightCaptureLayer);
    DrawWorld();
    DrawDimPanel();
    if (sequence == nullptr)
        return;
    const int32_t n = sequence->GetPresentedPlayer();
    if (n < 2 || n > 4)
        return;
    // Column, row and width (in columns) of each panel.
    static constexpr int32_t kLayouts[3][4][3] = {
        {{0, 0, 2}, {0, 1, 2}, {0, 0, 0}, {0, 0, 0}},
        {{0, 0, 2}, {0, 1, 1}, {1, 1, 1}, {0, 0, 0}},
        {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}},
    };
    const int32_t type = GetGameType();
    const GridBase base = LineUpBase(type, n);
    for (int32_t i = 0; i < n; ++i) {
        const gameCharacter* character = CharacterOf(characters, sequence->GetPlayerOrder(i));
        if (character == nullptr)
            continue;
        float d = 0.0f, dx = 0.0f, dy = 0.0f;
        LineUpCorrection(type, n, i, &d, &dx, &dy);
        const float h = (100.0f + d) / 100.0f;
        const CharacterVec3* at = character->GetPosition();
        const float focus[3] = {at->x + h * (base.x0 - dx), at->y + h * (base.y0 - dy), at->z};
        float x = 0.0f, y = 0.0f;
        if (!Project(camera, focus, &x, &y))
            continue;
        const int32_t* cell = kLayouts[n - 2][i];
        DrawSpotlight(kSpotlightTexture, x, y, base.s * h, static_cast<float>(cell[0]) * kGridColumn,
                      static_cast<float>(cell[1]) * kGridRow, static_cast<float>(cell[2]) * kGridColumn, kGridRow);
    }
}
