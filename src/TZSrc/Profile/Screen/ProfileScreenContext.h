#pragma once
// The profile screen (scene 19) as the game runs it: one context for the whole run
// (GetProfileScreenContext), built when the scene initialises and torn down when it ends. It
// owns the menu background, header, footer (with the guide character) and resource bar, the
// controller service with its pages, and the 13 named script objects the pages create and
// release by slot (ProfileSlot). It is the pages' host: their sounds, guide lines, footer
// guides, header images, named objects, popups and notes go through it. The scene body reads
// it every frame (events, cursors, the top page, the working copy, the title plate).
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/Profile/Screen/ProfileControllerService.h"

namespace Scene::Common::UI {
class game_MenuBackground;
class game_MenuFooter;
class game_MenuHeader;
class game_UserResource;
} // namespace Scene::Common::UI

namespace Scene::Profile {

class OtherPlayerProfileView;

class ProfileScreenContext final : public ProfileScreenHost {
public:
    static constexpr uint32_t kTutorialMask = 0x80;
    static constexpr int32_t kBackgroundMode = 128;

    ProfileScreenContext();
    ~ProfileScreenContext() override;
    ProfileScreenContext(const ProfileScreenContext&) = delete;
    ProfileScreenContext& operator=(const ProfileScreenContext&) = delete;

    void Build();
    // One frame; true once the page stack is empty (the screen ends).
    bool Update();
    void Teardown();
    bool IsBuilt() const { return m_controller != nullptr; }

    // ---- The pages' host ----------------------------------------------------------------
    void PlaySound(const char* cue) override;
    void Speak(const char* textId, int32_t face) override;
    void SetFooterGuides(const FooterGuide* guides, size_t count) override;
    void PushHeaderImage(const char* name) override;
    void PopHeaderImage() override;
    // A filled slot keeps its object; a name without a script entry stores 0.
    void BindNamedObject(int32_t slot, const char* name) override;
    void ReleaseNamedObject(int32_t slot) override;
    bool IsProfileTutorialFlagSet() override;
    std::unique_ptr<SimplePopup> CreatePopup(int32_t kind) override;
    void Note(const char* text) override;

    // ---- What the scene body reads --------------------------------------------------------
    bool IsEvent(int32_t bit) const;
    bool IsEventParam(int32_t value) const;
    uint8_t GetMenuPreviousCursor() const;
    int32_t GetCurrentCursor() const;
    int32_t GetTopPageId() const;
    bool IsOnline() const;
    void DrawTutorial(int32_t layer) const;
    // The player-info page's view (null before the build).
    OtherPlayerProfileView* GetPlayerInfoView() const;
    // The object id bound in a slot (0 when empty or outside the table).
    int32_t GetObjectId(int32_t slot) const;

    ControllerService* GetController() const { return m_controller.get(); }
    Common::UI::game_MenuBackground* GetBackground() const { return m_background.get(); }
    Common::UI::game_MenuHeader* GetHeader() const { return m_header.get(); }
    Common::UI::game_MenuFooter* GetFooter() const { return m_footer.get(); }
    Common::UI::game_UserResource* GetUserResource() const { return m_resource.get(); }

private:
    std::vector<int32_t> m_objects;
    std::unique_ptr<Common::UI::game_MenuBackground> m_background;
    std::unique_ptr<Common::UI::game_MenuHeader> m_header;
    std::unique_ptr<Common::UI::game_MenuFooter> m_footer;
    std::unique_ptr<Common::UI::game_UserResource> m_resource;
    std::unique_ptr<ControllerService> m_controller;
};

ProfileScreenContext& GetProfileScreenContext();

} // namespace Scene::Profile
