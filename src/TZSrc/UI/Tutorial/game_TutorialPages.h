#pragma once
// The two page kinds the topics use: a picture with a headline and an explanation, and the
// same frame with a movie instead of the picture. Both keep their image and text ids by
// name; images are looked up when drawn and skipped when not registered.
#include <cstdint>
#include <memory>

#include "TZSrc/UI/Tutorial/game_TutorialPage.h"

namespace Scene::Common::UI {

class game_MovieBackground;

// Vertical shift of the headline and the explanation by the language setting (layout
// units), so each script sits on the same line.
void TutorialTextAdjustments(int32_t language, float* headline, float* explanation);
// The headline (centred, white) and the explanation (left, brown) of a page.
void DrawTutorialTexts(float centreX, float centreY, const char* titleId, const char* textId, float alpha,
                       int32_t layer);

class game_TutorialDefaultPage : public game_TutorialBasePage {
public:
    // The pointers are kept, not the texts.
    game_TutorialDefaultPage(const char* imageName, const char* titleId, const char* textId);
    void Draw(float alpha, int32_t layer) override;

    const char* imageName;
    const char* titleId;
    const char* textId;
    float imageOffsetY = 190.0f, imageWidth = 1024.0f, imageHeight = 512.0f;
    float frameOffsetY = 190.0f, frameWidth = 916.0f, frameHeight = 516.0f;
    float textBoxOffsetY = -286.0f, textBoxWidth = 1170.0f, textBoxHeight = 170.0f;
    float headerOffsetY = -138.0f, headerWidth = 1180.0f, headerHeight = 128.0f;
    float arrowLeftX = -880.0f, arrowRightX = 880.0f, arrowOffsetY = 40.0f;
    float titleOffsetY = -138.0f, textOffsetX = -526.0f, textOffsetY = -286.0f;
};

class game_TutorialMoviePage : public game_TutorialBasePage {
public:
    // Each name is copied (31 characters at most).
    game_TutorialMoviePage(const char* movieName, const char* titleId, const char* textId);
    ~game_TutorialMoviePage() override;
    void Initialize() override;
    void Update() override;
    void Draw(float alpha, int32_t layer) override;
    void Restart() override;

    int32_t movieStarted = 0;
    std::unique_ptr<game_MovieBackground> movie;
    char movieName[32] = {};
    char titleId[32] = {};
    char textId[32] = {};
};

} // namespace Scene::Common::UI
