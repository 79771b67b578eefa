#pragma once
// The base of every tutorial page: its place on screen, the two paging arrows with their
// small animation and the first/last marks that hide an arrow. Each page kind draws its own
// content; the page list (game_TutorialBase.h) owns the pages and starts their turns.
#include <cstdint>

namespace Scene::Common::UI {

class game_TutorialBasePage {
public:
    // Animation modes.
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kTurningBack = 1;
    static constexpr int32_t kTurningForward = 2;

    game_TutorialBasePage() = default;
    virtual ~game_TutorialBasePage() = default;
    game_TutorialBasePage(const game_TutorialBasePage&) = delete;
    game_TutorialBasePage& operator=(const game_TutorialBasePage&) = delete;

    // Called once when the page joins a list: idle animation, no first/last marks.
    virtual void Initialize();
    // One frame of the arrow animation (current page only).
    virtual void Update();
    virtual void Draw(float alpha, int32_t layer) = 0;
    // Called on the page being left when a turn completes: idle again, marks kept.
    virtual void Restart();

    // Starts the arrow kick of a turn (the page list calls it on the page shown).
    void StartTurn(bool forward);
    // The arrows at (centre + x, centre - y) in layout units, each hidden by its mark.
    void DrawArrows(float leftX, float rightX, float y, float alpha, int32_t layer) const;

    float centreX = 960.0f;
    float centreY = 540.0f;
    uint32_t colourRGB = 0x00FFFFFFu;
    uint32_t animFrame = 0;
    uint32_t leftKeyIndex = 0;
    uint32_t rightKeyIndex = 0;
    uint32_t animEndFrame = 0;
    float leftArrowOffset = 0.0f;
    float rightArrowOffset = 0.0f;
    int32_t isFirst = 0;
    int32_t isLast = 0;
    int32_t animMode = kIdle;
    float arrowWidth = 64.0f;
    float arrowHeight = 128.0f;
    uint32_t idleLength = 50;
    uint32_t backLength = 12;
    uint32_t forwardLength = 12;

private:
    void RestartAnimation();
};

// Colour with the overlay's alpha as its alpha byte (alpha x 255, truncated).
uint32_t TutorialColour(uint32_t rgb, float alpha);
// Draws the named image's source rectangle over the destination rectangle, both in layout
// units (the destination is converted to the screen); an unregistered name draws nothing.
void DrawTutorialImage(const char* name, const float source[4], const float destination[4], uint32_t colour,
                       int32_t layer);
// The same over the rectangle of w x h layout units centred at (x, y).
void DrawTutorialImageCentred(const char* name, const float source[4], float x, float y, float w, float h,
                              uint32_t colour, int32_t layer);
// One line of text `id` at (x, y) in layout units, in a line of `lineHeight`; alignment 0
// left, 1 centred. A `maxWidth` above 0 (screen units) squeezes wider text to fit.
void DrawTutorialText(float x, float y, const char* id, uint32_t rgb, int32_t align, float lineHeight,
                      int32_t maxWidth, float alpha, int32_t layer);

} // namespace Scene::Common::UI
