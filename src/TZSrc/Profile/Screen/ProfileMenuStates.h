#pragma once
// The profile screen's two menus. The top menu (page 2) opens the edit menu, the title list
// and the match history; offline only the title list opens, the other two answer with a
// notice. The edit menu (page 4) opens the editing pages (name, favourite character, title,
// play-time window, tags) and saves; back with changes asks whether to save them.
//
// Both act 13 frames after decide (the wait state holds the screen meanwhile, so a second
// decide is not seen) and move their cursor with up and down, wrapping on a fresh press only.
#include <cstdint>

#include "TZSrc/Profile/Screen/ProfileState.h"

namespace Scene::Profile {

class MenuState final : public State {
public:
    static constexpr int32_t kItems = 3;
    static constexpr int32_t kDecideFrames = 13;
    static constexpr int32_t kCloseFrames = 8;

    explicit MenuState(ControllerService& controller);
    void Enter() override;
    int32_t GetCursor() const override;
    void Update() override;
    void OnDecide() override;

    const int32_t pages[kItems];
    const char* const guideLines[kItems];
    int32_t selectedPage = 0;
    uint8_t firstFrame = 0;

private:
    void Act();
};

class SubMenuState final : public State {
public:
    enum Item : int32_t { kItemName = 0, kItemFavourite = 1, kItemTitle = 2, kItemPlayTime = 3, kItemTags = 4,
                          kItemSave = 5 };
    static constexpr int32_t kItems = 6;

    explicit SubMenuState(ControllerService& controller);
    void Enter() override;
    int32_t GetCursor() const override;
    void Update() override;
    bool Interrupt(int32_t) override;
    void OnFirstEnter() override;
    void OnDecide() override;
    void OnBack() override;

    const int32_t pages[kItems];
    const char* const guideLines[kItems];

private:
    void Act();
    void Save();
    void Discard();
    void Close();
};

} // namespace Scene::Profile
