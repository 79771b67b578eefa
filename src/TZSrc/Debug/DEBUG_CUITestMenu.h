#pragma once
// The scene-jump menu: eleven buttons, each starting one screen directly by writing its
// scene id into the game state's next-scene word; the menu then closes.
#include <cstdint>

#include "TZSrc/Debug/GAME_CDebugBase.h"

class DEBUG_CUITestMenu : public GAME_CDebugBase {
public:
    static constexpr int32_t kButtonCount = 11;
    static constexpr int32_t kNoScene = 0x10000;
    static constexpr uint32_t kColourCursor = 0xFFFF0000u;
    static constexpr uint32_t kColourItem = 0xFFFFFFFFu;

    class CSceneJumpButton : public DebugMenu::CButton {
    public:
        CSceneJumpButton() = default;
        CSceneJumpButton(const char* label, int32_t sceneId, DEBUG_CUITestMenu* menu);
        // Button 3 of the main pad pressed or repeating: Activate.
        void Update() override;
        void DrawLine(int32_t column, int32_t row, uint32_t colour) override;
        // Writes the scene id (unless none) into the next-scene word and closes the menu.
        void Activate() override;

        char label[32] = {};
        int32_t sceneId = kNoScene;
        DEBUG_CUITestMenu* menu = nullptr;
    };

    DEBUG_CUITestMenu();
    // Input (unless the debug layer locks it), then every item's line.
    void Body() override;

    int32_t cursor = 0;
    CSceneJumpButton buttons[kButtonCount];
    DebugMenu::CDebugMenuItem* items[kButtonCount] = {};

private:
    void Input();
};

class DEBUG_CUITestMenuFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new DEBUG_CUITestMenu; }
};
