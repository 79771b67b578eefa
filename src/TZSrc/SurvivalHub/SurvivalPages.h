#pragma once
// The story and tips pages of the survival hub: pages of a picture, an optional heading and
// a body text typed out character by character. Decide reveals the whole text, then turns
// the page; on the last page it finishes, as skip does at any time. The story (sub-scene 5)
// tells the selected course's story before a run and starts it; the tips (sub-scene 6) show
// an intro page and one random tip after a run and return to the title.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TZSrc/SurvivalHub/SurvivalEvents.h"
#include "TZSrc/SurvivalHub/SurvivalSceneManager.h"

class UIAnimationPlayer;
class Survival_KeyManager;
class SurvivalFooterGuide;

struct SurvivalPage {
    char bodyTextId[32] = {};
    char headerTextId[32] = {};  // empty: no heading
    char imageName[32] = {};     // without ".hip"

    SurvivalPage() = default;
    SurvivalPage(const char* body, const char* header, const char* image);
};

class SurvivalPageTables {
public:
    static constexpr int32_t kTips = 67;
    SurvivalPageTables();
    // List 0-4: the story of that course; 5: every tip.
    const std::vector<SurvivalPage>& GetList(int32_t list) const { return m_lists[size_t(list)]; }
    // The intro page and one tip drawn from random stream 0.
    std::vector<SurvivalPage> BuildTipsPages() const;

private:
    std::vector<std::vector<SurvivalPage>> m_lists;
};

class SurvivalTypewriter {
public:
    int32_t interval = 5;
    std::u16string full;
    std::u16string revealed;
    bool done = true;
    std::function<void()> onComplete;
    int32_t countdown = 0;

    void Start(const std::u16string& text, std::function<void()> complete);
    // One step every `interval` frames; a control sequence "^...;" is one step. Completion
    // comes one interval after the last step.
    void Update();
    void Complete() { revealed = full; }
};

// Where the pages' body texts come from (the survival text table unless a test installs a
// source; null puts the table back).
using SurvivalPageTextSource = bool (*)(const char* textId, std::u16string* out);
void SetSurvivalPageTextSource(SurvivalPageTextSource source);

class SurvivalPageView {
public:
    static constexpr int32_t kObject = 10;

    void Init(UIAnimationPlayer* animations, std::vector<SurvivalPage> pages, std::function<void()> onFinished,
              const char* finishSound, Survival_KeyManager* keys);
    void StartPage();
    void Update();
    void Draw(GAME_CETCObjParam* object);

    int32_t GetCurrent() const { return m_current; }
    const SurvivalTypewriter& GetTypewriter() const { return m_typewriter; }
    const std::vector<SurvivalPage>& GetPages() const { return m_pages; }
    bool IsFinishing() const { return m_finishing; }

private:
    void Finish();

    int32_t m_current = 0;
    SurvivalTypewriter m_typewriter;
    std::vector<SurvivalPage> m_pages;
    std::function<void()> m_onFinished;
    std::string m_finishSound;
    UIAnimationPlayer* m_animations = nullptr;
    Survival_KeyManager* m_keys = nullptr;
    bool m_finishing = false;
};

// The scene objects and footer guides the two page screens share.
class SurvivalPageScene : public Survival_ISceneBase {
public:
    SurvivalPageScene(SurvivalFooterGuide& footer, UIAnimationPlayer& animations, Survival_KeyManager& keys);
    ~SurvivalPageScene() override;
    bool IsResident() const override { return false; }
    void SetActive(bool active) override { m_active = active; }
    void Release() override;
    void Draw(GAME_CETCObjParam* object) override;
    SurvivalPageView& GetPageView() { return m_view; }

protected:
    // Creates the layout, starts the pages and pushes the guides.
    void Open(std::vector<SurvivalPage> pages, std::function<void()> onFinished, const char* finishSound);

    SurvivalFooterGuide& m_footer;
    UIAnimationPlayer& m_animations;
    Survival_KeyManager& m_keys;
    SurvivalPageTables m_tables;
    SurvivalPageView m_view;
    bool m_active = false;
    std::vector<std::pair<const char*, int32_t>> m_created;
};

class Survival_StoryScene : public SurvivalPageScene {
public:
    Survival_StoryScene(SurvivalFooterGuide& footer, UIAnimationPlayer& animations, Survival_KeyManager& keys,
                        std::function<void()> startRun, int32_t course);
    void Build() override;
    void Update() override;
    void OnEnter() override {}

private:
    std::function<void()> m_startRun;
    int32_t m_course;
};

class Survival_TipsScene : public SurvivalPageScene, public ObservableDestroyTrigger {
public:
    Survival_TipsScene(SurvivalSceneManager& manager, SurvivalFooterGuide& footer, UIAnimationPlayer& animations,
                       Survival_KeyManager& keys);
    void Build() override;
    void Update() override;
    void OnEnter() override;

private:
    void Leave();
    SurvivalSceneManager& m_manager;
};
