#pragma once
// The scene-jump menu: eleven buttons, each starting one screen directly by writing its
// scene id into the game state's next-scene word; the menu then closes. A button whose
// scene nobody registered says so on stderr and the menu stays.
#include <cstdint>

#include "TZSrc/Debug/GAME_CDebugBase.h"

class DEBUG_CUITestMenu : public GAME_CDebugBase {
public:
    static constexpr int32_t kButtonCount = 11;
    static constexpr int32_t kNoScene = 0x10000;

    class CSceneJumpButton : public DebugMenu::CButton {
    public:
        CSceneJumpButton() = default;
        CSceneJumpButton(const char* label, int32_t sceneId, DEBUG_CUITestMenu* menu);
        // Button 3 of the main pad pressed or repeating: Activate.
        void Update() override;
        void DrawLine(int32_t column, int32_t row, uint32_t colour) override;
        // Writes the scene id (unless none) into the next-scene word and closes the menu;
        // a scene that is not built leaves both alone.
        void Activate() override;

        char label[32] = {};
        int32_t sceneId = kNoScene;
        DEBUG_CUITestMenu* menu = nullptr;
    };

    DEBUG_CUITestMenu();

    // Input (unless the debug pause holds it), then every item's line.
    void Run() override;

    CSceneJumpButton buttons[kButtonCount];
    DebugMenu::CDebugMenuItem* items[kButtonCount] = {};

private:
    void Input();
};

class DEBUG_CUITestMenuFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new DEBUG_CUITestMenu; }
};
