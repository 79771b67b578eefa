#pragma once
// The story scene's own screen UI besides the message window: the chapter title plate and,
// from the first staff roll file on, the staff roll screen, updated and drawn every frame
// by the scene player.
#include <cstddef>
#include <memory>

#include "TZSrc/Common/gameManager.h"

namespace Scene::Adv {

namespace UI {
class AdvChapterTitle;
class AdvStaffrollUI;
}

class AdvUIManager : public gameManager {
public:
    // The title sits at this height, its left edge on the screen's.
    static constexpr float kTitleY = 60.00003f;

    AdvUIManager();
    ~AdvUIManager() override;
    AdvUIManager(const AdvUIManager&) = delete;
    AdvUIManager& operator=(const AdvUIManager&) = delete;

    // The title laid out hidden with the text id "dummy", in front of the story stage
    // (layer 116). Always 1.
    int Init() override;
    // The title's tree update: it runs only while the title is shown. Always 1.
    int Update() override;
    int Release() override { return 1; }
    void Draw() override;

    UI::AdvChapterTitle& GetChapterTitle() { return *m_title; }
    // The message window's own title over the backlog, laid out as the scene's; the window
    // steps and draws it (at the scene title's place) while its backlog is open.
    UI::AdvChapterTitle& GetWindowTitle() { return *m_windowTitle; }
    void DrawWindowTitle();
    // Gone at once (the scene player clearing the stage).
    void HideTitle();
    // The staff roll screen, or null before the first staff roll file.
    UI::AdvStaffrollUI* GetStaffroll() { return m_staffroll.get(); }
    // The staff roll file's text with its loaded size: the screen is made with the first
    // file (its pools, layers 117 and 76); every later file reloads its data.
    void StartStaffroll(const char* text, std::size_t size);

private:
    std::unique_ptr<UI::AdvChapterTitle> m_title;
    std::unique_ptr<UI::AdvChapterTitle> m_windowTitle;
    std::unique_ptr<UI::AdvStaffrollUI> m_staffroll;
};

} // namespace Scene::Adv
