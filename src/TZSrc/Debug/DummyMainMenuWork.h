#pragma once
// The dummy main menu's record (scene 34), one for the whole run: a column of five buttons
// that lead to team select with a preset local match, to the local match menu, to the
// dummy story menu, to the key configuration and back to the debug top menu. Build fills
// it when the scene initialises and Clear empties it when the scene goes.
//
// States: 0 waits for the fade-in, 1 reads input, 2 waits for the decided button's clip,
// 3 waits for the key configuration to close, 4 leaves. Input is the main pad's menu keys
// with no exclusive name (nothing is read while another UI holds input): decide (1), up (7)
// and down (8) with repeat; the cursor stays in 0..4 without wrapping, and a move holds
// input for the next two frames.
//
// After the key configuration closes the system data is saved; a save the save service
// cannot take yet (it is busy) is asked for again on the following frames.
#include <cstdint>
#include <memory>
#include <vector>

namespace Scene::Common::UI {
class game_UIObject;
class game_DesignButton;
} // namespace Scene::Common::UI

class DummyMainMenuWork {
public:
    enum State : int32_t { kStateFadeIn = 0, kStateInput = 1, kStateDecided = 2, kStateKeyConfig = 3, kStateLeave = 4 };
    static constexpr int32_t kButtonCount = 5;
    static constexpr int32_t kObjectSlots = 6;
    static constexpr int32_t kToDebugMenu = 0xffff;
    static constexpr int32_t kCanvasLayer = 138;
    static constexpr const char* kCanvasEntry = "Canvas";
    static constexpr const char* kLabels[kButtonCount] = {"DummyMainMenuButton_00", "DummyMainMenuButton_01",
                                                          "DummyMainMenuButton_02", "DummyMainMenuButton_03",
                                                          "DummyMainMenuButton_04"};

    DummyMainMenuWork();
    ~DummyMainMenuWork();
    DummyMainMenuWork(const DummyMainMenuWork&) = delete;
    DummyMainMenuWork& operator=(const DummyMainMenuWork&) = delete;

    // The buttons, their column, the fades and music in, the canvas object.
    void Build();
    // One frame; 1 when the scene is to end (its Exit), else 0.
    int32_t Update();
    // Deletes the buttons, the root and the objects the menu made.
    void Clear();

    Scene::Common::UI::game_UIObject* GetButtonRoot() const { return buttonRoot.get(); }
    Scene::Common::UI::game_DesignButton* GetButton(int32_t index) const;
    // Whether a system-data save waits for the save service to take it.
    bool IsSavePending() const { return m_saveWaiting; }

    std::vector<int32_t> objectIds;
    std::unique_ptr<Scene::Common::UI::game_UIObject> buttonRoot;
    std::unique_ptr<Scene::Common::UI::game_DesignButton[]> buttons;
    int32_t state = kStateFadeIn;
    int32_t waitFrames = 0;
    int32_t cursor = 0;
    int32_t nextScene = kToDebugMenu;

private:
    void UpdateInput();
    void MoveCursor(int32_t step);
    void Decide();
    void BeginLeave(int32_t scene);
    int32_t UpdateLeave();
    void UpdateSave();

    bool m_saveWaiting = false;
    bool m_saveRunning = false;
};

// The record of the run, held with the scene bodies.
DummyMainMenuWork& GetDummyMainMenuWork();
