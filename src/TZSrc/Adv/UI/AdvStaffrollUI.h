#pragma once
// The story's staff roll screen: a full-screen node with the background picture, the bottom
// mask and the skip guide, and the scrolling column of credit lines of the staff roll file.
// The story UI manager makes it with the first staff roll file of a scene (PreparePools,
// Initialize: hidden, SetLayers) and reloads the data with every later file; the script
// commands show it ("show_staffroll"), play a block ("play_staffroll") and end the roll
// with the last line ("end_staffroll"). While it is shown, the skip input starts the story
// engine's skip fade on any frame; the screen itself never ends anything.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "TZSrc/UI/game_UIObject.h"

namespace Scene::Common::UI {
class game_GuideButton;
class game_Sprite;
} // namespace Scene::Common::UI

namespace Scene::Adv::UI {

namespace Staffroll {
class AdvStaffrollDataManager;
class AdvStaffrollNodeManager;
} // namespace Staffroll

class AdvStaffrollUI : public Scene::Common::UI::game_UIObject {
public:
    // The story engine's input kind that skips (a trigger of button 3).
    static constexpr int32_t kSkipInputKind = 30;

    AdvStaffrollUI();
    ~AdvStaffrollUI() override;

    void PreparePools();
    // The background, the mask and the skip guide laid out, no lines, hidden.
    void Initialize(bool clearName) override;
    // The lines scroll, then the skip input is looked at (the tree update runs this only
    // while the screen is shown).
    void Update() override;
    // The lines, from the bottom centre of the screen; the children draw after them.
    void Draw(const plat::math::Matrix& world, uint32_t colour) override;
    void OnAnimationEvent(float, const char*) override {}

    // The screen and its children on `layer`, the background alone on `bgLayer` beneath.
    void SetLayers(int32_t layer, int32_t bgLayer);
    // The staff roll file's text with its loaded size. A refused file changes nothing; an
    // accepted one takes every line off the screen (they belong to the file replaced).
    bool Load(const char* text, std::size_t size);
    // False, and nothing changes, for a block the file does not hold.
    bool PlayBlock(const char* name, int32_t frames);
    void ShowLastNode(int32_t frames);

    Staffroll::AdvStaffrollDataManager& GetData();
    Staffroll::AdvStaffrollNodeManager& GetNodes();
    const Scene::Common::UI::game_Sprite& GetBackground() const;
    const Scene::Common::UI::game_Sprite& GetOverlay() const;
    const Scene::Common::UI::game_GuideButton& GetSkipButton() const;
    int32_t GetNodeLayer() const;
    float GetNodeDepth() const;

private:
    struct Block;
    std::unique_ptr<Block> m_block;
};

} // namespace Scene::Adv::UI
