#pragma once
// The loading UI: the words "@Now Loading..." drawn letter by letter in the bottom-right
// corner, the letters jumping one after another, and (mode 1) a near-white full-screen
// background across which a few dozen effect images drift.
//
//   "LoadingUIRoot"  the manager's root node, 1280 x 720, layer 282
//     "LoadingBg"      game_LoadingBg: the "bg" sprite, then the effect parents
//       "LoadingEffectParent00" ...  16 effects each ("LoadingEffect00" ...)
//     "NowLoading"     game_LoadingAnimationUI: one sprite per character ("NowLoading00" ...)
//
// Images are found by name in the scene's texture tables (the static table holds them for
// every screen). The effects draw from random stream 0. Main thread only: the owner shows
// and hides the UI and calls Update and Draw once a frame.
#include <cstdint>
#include <memory>

#include "TZSrc/UI/game_Sprite.h"

namespace Scene::Common::UI {

// One drifting effect image: from its start point to its end point over its lifetime,
// turning by `spin` degrees a frame.
class game_LoadingEffectNode : public game_Sprite {
public:
    game_LoadingEffectNode();
    void Initialize(bool clearName) override;
    void Update() override;

    float startX = 0, startY = 0, endX = 0, endY = 0;
    float spin = 0;
    int32_t counter = 0;
    int32_t lifetime = 0;
};

// The jumping letters. Clips (built in): "in", "out" (alpha over 10 frames),
// "character_jump" and "icon_jump" (the '@', which also dims; 124 frames).
class game_LoadingAnimationUI : public game_UIObject {
public:
    enum State : int32_t { kStateHidden = 0, kStateFadingIn = 1, kStateRunning = 2, kStateFadingOut = 3 };
    // The text, 15 characters: within the 16 children a node holds.
    static constexpr char16_t kText[] = u"@Now Loading...";
    static constexpr int32_t kTextLength = 15;

    game_LoadingAnimationUI();
    ~game_LoadingAnimationUI() override;

    // Lays the letters out in a row (images, margins, sizes) and becomes hidden.
    void Initialize(bool clearName) override;
    void Update() override;

    // Makes one sprite per character when their count differs from the text's, then
    // Initialize(false).
    void BuildLetters();
    // Nothing when active; otherwise starts over: letters restored, "in" plays.
    void Show();
    // Nothing when inactive; "out" plays and the node hides when it has ended.
    void Hide();
    // Every letter loses its clip.
    void StopLetters();

    int32_t GetState() const { return m_state; }
    int32_t GetFrame() const { return m_frame; }
    int32_t GetCycleLength() const { return m_cycleLength; }
    int32_t GetLetterCount() const { return m_letterCount; }
    game_Sprite* GetLetter(int32_t i) { return i >= 0 && i < m_letterCount ? &m_letters[i] : nullptr; }

private:
    std::unique_ptr<game_Sprite[]> m_letters;
    int32_t m_letterCount = 0;
    int32_t m_frame = 0;
    int32_t m_cycleLength = 0;
    int32_t m_state = kStateHidden;
};

// The full-screen background with its drifting effects. Saving and restoring its state
// reach the node and the background sprite only, never the effects, so that a fade does
// not send them back to where they were.
class game_LoadingBg : public game_UIObject {
public:
    enum State : int32_t { kStateHidden = 0, kStateFadingIn = 1, kStateShown = 2, kStateFadingOut = 3 };
    static constexpr int32_t kEffectsPerParent = 16;
    static constexpr int32_t kEffectCount = 24;
    static constexpr uint32_t kBackgroundColour = 0xFFF6F7F5u;

    game_LoadingBg();
    ~game_LoadingBg() override;

    void Initialize(bool clearName) override;
    void Update() override;
    void SaveState(bool recursive) override;
    void RestoreState(bool recursive) override;

    // Names the background sprite, makes the 24 effects and initializes the node.
    void Setup();
    // Nothing when n is the current count; otherwise (n + 15) / 16 parents and n effects.
    void CreateEffects(int32_t n);
    void SetSize(float width, float height);
    void Show(bool spawnEffects);
    void Hide();
    // Every effect whose counter reached its lifetime starts anew at a random place;
    // `initial` also starts it at a random point of its way.
    void RespawnEffects(bool initial);

    int32_t GetState() const { return m_state; }
    int32_t GetEffectCount() const { return m_effectCount; }
    int32_t GetParentCount() const { return (m_effectCount + kEffectsPerParent - 1) / kEffectsPerParent; }
    game_LoadingEffectNode* GetEffect(int32_t i) { return i >= 0 && i < m_effectCount ? &m_effects[i] : nullptr; }
    game_UIObject* GetEffectParent(int32_t i) { return i >= 0 && i < GetParentCount() ? &m_parents[i] : nullptr; }
    game_Sprite& GetBackground() { return m_background; }

private:
    game_Sprite m_background;
    std::unique_ptr<game_UIObject[]> m_parents;
    std::unique_ptr<game_LoadingEffectNode[]> m_effects;
    int32_t m_effectCount = 0;
    int32_t m_state = kStateHidden;
    bool m_spawnEffects = false;
};

// Owns the tree and steps it through idle -> shown -> hiding -> idle. Screens call Build,
// then SetMode, then Show.
class game_LoadingUIManager {
public:
    enum State : int32_t { kStateIdle = 0, kStateShown = 1, kStateHiding = 2 };
    enum Mode : int32_t { kModeLetters = 0, kModeWithBackground = 1 };

    game_LoadingUIManager();
    ~game_LoadingUIManager();
    game_LoadingUIManager(const game_LoadingUIManager&) = delete;
    game_LoadingUIManager& operator=(const game_LoadingUIManager&) = delete;

    // Makes the letters and effects, builds the tree; mode 0, idle, inactive.
    void Build();
    // The tree set-up of Build alone.
    void Rebuild();
    // Kept only while the UI is not active.
    void SetMode(int32_t mode);
    // Nothing when active; builds first when needed (which clears the mode).
    void Show();
    // Only when active and shown: both children fade out.
    void Hide();
    // Ends the hiding once both children have gone, then updates the tree.
    void Update();
    void Draw();

    bool IsBuilt() const { return m_built; }
    bool IsActive() const { return m_root.IsActive(); }
    int32_t GetState() const { return m_state; }
    int32_t GetMode() const { return m_mode; }
    game_UIObject& GetRoot() { return m_root; }
    game_LoadingAnimationUI& GetNowLoading() { return m_nowLoading; }
    game_LoadingBg& GetBackground() { return m_background; }

private:
    void SetUpTree();

    // The root node "LoadingUIRoot". The manager holds it rather than being it: its own
    // Update drives the tree's update, which a node's Update is called from.
    game_UIObject m_root;
    bool m_built = false;
    int32_t m_state = kStateIdle;
    int32_t m_mode = kModeLetters;
    game_LoadingAnimationUI m_nowLoading;
    game_LoadingBg m_background;
};

// The seam of the static loading indicator: the process-wide loading UI (the one the
// static window work holds for the whole run) and the indicator's frame. `requested` is
// the scene-object manager's loading-screen request bit: while it is set the UI is built
// and shown when not active; once clear a shown UI starts hiding. Then the UI advances.
game_LoadingUIManager& GetStaticLoadingUI();
// The style (mode) of the static loading UI for the next showing, unless it shows now.
void SetLinkUnlessLocked(int32_t style);
void UpdateLoadingIndicator(game_LoadingUIManager& ui, bool requested);
void DrawLoadingScreenOverlay(game_LoadingUIManager& ui);

} // namespace Scene::Common::UI
