/*
 * Offers one row per scene to jump to and closes once a jump is accepted. Run handles the pad
 * first and then draws the rows; Input either moves the cursor or passes the frame to the row
 * under it, whose Update calls Activate on the decide key. Activate reports back through two
 * shared words, the game state's nextScene and the owning menu's state.
 */
#include "TZSrc/Debug/DEBUG_CUITestMenu.h"

#include <cstdio>
#include <cstring>

#include "TZSrc/Debug/DebugPause.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/SceneIds.h"

namespace {

constexpr int32_t kButtonUp = 7;
constexpr int32_t kButtonDown = 8;
constexpr int32_t kButtonDecide = 3;
constexpr int32_t kColumn = 5;
constexpr int32_t kFirstRow = 11;

// The debug menus own no exclusive UI name.
constexpr const char* kCaller = "";

bool Pressed(int32_t button)
{
    return IsKeyTrigger(GAME_MENU_PAD, button, kCaller) || IsKeyRepeat(GAME_MENU_PAD, button, kCaller);
}

// Row order on screen follows this order. An entry left out would compile as a null label with
// scene 0.
const struct {
    const char* label;
    int32_t scene;
} kButtons[DEBUG_CUITestMenu::kButtonCount] = {
    {"Start UITest Scene", 33},       {"Start DummyMainMenu Scene", 34}, {"Start LocalMatchMenu Scene", 8},
    {"Start TeamSelect Scene", 10},   {"Start Eyecatch Scene", 21},      {"Start Ranking Scene", 22},
    {"Start CharSelect Scene", 17},   {"Start Option Scene", 18},        {"Start Profile Scene", 19},
    {"Start Shop Scene", 20},         {"Start InterimResult Scene", 24},
};

} // namespace

DEBUG_CUITestMenu::CSceneJumpButton::CSceneJumpButton(const char* text, int32_t id, DEBUG_CUITestMenu* owner)
    : sceneId(id), menu(owner)
{
    // The buffer starts zeroed and at most 31 of its 32 bytes are written, so a longer text is cut
    // but stays terminated.
    if (text)
        std::strncpy(label, text, sizeof label - 1);
}

void DEBUG_CUITestMenu::CSceneJumpButton::Update()
{
    if (Pressed(kButtonDecide))
        Activate();
}

void DEBUG_CUITestMenu::CSceneJumpButton::DrawLine(int32_t column, int32_t row, uint32_t colour)
{
    DebugTextOut(column, row, colour, label);
}

void DEBUG_CUITestMenu::CSceneJumpButton::Activate()
{
    std::fprintf(stderr, "debug menu: ui test: %s\n", label);
    // A row with kNoScene skips this test and the write below, yet still closes the menu.
    if (sceneId != kNoScene && !IsSceneBuilt(sceneId)) {
        std::fprintf(stderr, "debug menu: ui test: %s: scene %d (%s) is not built yet; the menu stays\n", label,
                     int(sceneId), GetSceneClassName(sceneId) ? GetSceneClassName(sceneId) : "?");
        return;
    }
    if (sceneId != kNoScene)
        GetGameState()->nextScene = sceneId;
    if (menu)
        menu->state = STATE_KILL;
}

DEBUG_CUITestMenu::DEBUG_CUITestMenu() : GAME_CDebugBase("ui test")
{
    for (int32_t i = 0; i < kButtonCount; ++i) {
        // Rows point back at this menu and items points into its own array, so the object has to
        // stay at its address.
        buttons[i] = CSceneJumpButton(kButtons[i].label, kButtons[i].scene, this);
        items[i] = &buttons[i];
    }
}

void DEBUG_CUITestMenu::Input()
{
    if (IsDebugPauseActive())
        return;
    if (Pressed(kButtonUp)) {
        --cursor;
    } else if (Pressed(kButtonDown)) {
        ++cursor;
    } else {
        // Reached only when the cursor does not move: up or down in the same frame wins over
        // decide.
        items[cursor]->Update();
        return;
    }
    // Up from row 0 gives -1 and becomes 10; down from row 10 gives 11 and becomes 0.
    if (cursor < 0)
        cursor = kButtonCount - 1;
    else if (cursor >= kButtonCount)
        cursor = 0;
}

void DEBUG_CUITestMenu::Run()
{
    Input();
    for (int32_t i = 0; i < kButtonCount; ++i)
        items[i]->DrawLine(kColumn, kFirstRow + i, i == cursor ? kColourCursor : kColourItem);
}
