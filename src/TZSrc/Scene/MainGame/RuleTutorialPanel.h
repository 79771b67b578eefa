#pragma once
// The how-to-play panel a rule owns: the rule's tutorial page set shown over the match
// before it starts (the sequence's first sub-phase waits while it is active) and from the
// pause and result menus. The pad given at Open turns the pages: button 3 forward (on the
// last page it closes), 10 forward, 4 or 9 back; it fades in over 12 frames and out over 30.
#include <cstdint>
#include <memory>

namespace Scene::Common::UI {
class game_TutorialBase;
}

class RuleTutorialPanel {
public:
    static constexpr int32_t kDrawLayer = 246;

    // Takes the rule's page set (game_TutorialRun, ...Dodge, ...Basket, ...Didaz) over.
    explicit RuleTutorialPanel(std::unique_ptr<Scene::Common::UI::game_TutorialBase> pages);
    ~RuleTutorialPanel();
    RuleTutorialPanel(const RuleTutorialPanel&) = delete;
    RuleTutorialPanel& operator=(const RuleTutorialPanel&) = delete;

    // The reset half of opening: the page set set up and rewound, the panel inactive at
    // page 0 with alpha 0. The sequence's request to show the rules then sets active and
    // pad.
    void Open();
    void Update();
    void Draw();
    void Clear();
    void Release();

    Scene::Common::UI::game_TutorialBase* GetPages() { return tutorial.get(); }

    int32_t active = 0;
    int32_t pad = 0;
    int32_t closing = 0;
    int32_t reserved[3] = {};
    int32_t page = 0;
    int32_t pageCount = 1;
    float alpha = 0.0f;

private:
    std::unique_ptr<Scene::Common::UI::game_TutorialBase> tutorial;
};
