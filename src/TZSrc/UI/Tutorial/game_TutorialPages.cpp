/*
 * Draws the two page kinds that share one frame, a text box, a header band, arrows and two texts,
 * around either a still picture or a movie. The picture page only draws; the movie page also owns
 * a player, created by Initialize, loaded by the first Update after that or after a Restart, and
 * shown by Draw once loading has been requested and the overlay is opaque.
 */
#include "TZSrc/UI/Tutorial/game_TutorialPages.h"

#include <cstdio>

#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/game_MovieBackground.h"

namespace Scene::Common::UI {

namespace {

constexpr float k = 0.666667f;

// Longer names are cut to 31 characters plus the terminator, and a null becomes an empty string.
void Copy31(char (&to)[32], const char* from) { std::snprintf(to, sizeof to, "%s", from ? from : ""); }

constexpr float kFrameSource[4] = {6.0f, 6.0f, 52.0f, 52.0f};
constexpr float kBoxSource[4] = {30.0f, 30.0f, 4.0f, 4.0f};
constexpr float kBandSource[4] = {60.0f, 0.0f, 12.0f, 18.0f};

} // namespace

void TutorialTextAdjustments(int32_t language, float* headline, float* explanation)
{
    // Screen y grows downwards, so a negative shift lifts the text; a language without a case gets
    // no shift.
    switch (language) {
    case 1: case 5: case 6: case 7: case 8: *headline = -2.0f; *explanation = -2.0f; break;
    case 2: *headline = -2.0f; *explanation = -3.0f; break;
    case 3: *headline = 1.0f; *explanation = 0.0f; break;
    case 4: *headline = -3.0f; *explanation = -2.0f; break;
    default: *headline = 0.0f; *explanation = 0.0f; break;
    }
}

void DrawTutorialTexts(float centreX, float centreY, const char* titleId, const char* textId, float alpha,
                       int32_t layer)
{
    float headline = 0.0f, explanation = 0.0f;
    TutorialTextAdjustments(CSaveDataManager::GetInstance()->GetLanguage(), &headline, &explanation);
    // 733 is in screen units, about 1100 layout units. The explanation starts at 960 - 526 = 434
    // and so ends near 1533, inside the box's right edge at 960 + 585 = 1545.
    DrawTutorialText(centreX, centreY + 138.0f + headline, titleId, 0xFFFFFFu, 1, 30.0f, 733, alpha, layer);
    DrawTutorialText(centreX - 526.0f, centreY + 286.0f + explanation, textId, 0x794016u, 0, 30.0f, 733, alpha,
                     layer);
}

game_TutorialDefaultPage::game_TutorialDefaultPage(const char* image, const char* title, const char* text)
    : imageName(image), titleId(title), textId(text)
{
}

void game_TutorialDefaultPage::Draw(float alpha, int32_t layer)
{
    const uint32_t colour = TutorialColour(colourRGB, alpha);
    static constexpr float kImageSource[4] = {0.0f, 0.0f, 1024.0f, 512.0f};
    // The offsets are subtracted, so positive ones lie above the centre: 190 puts the picture's
    // middle at 540 - 190 = 350.
    DrawTutorialImageCentred(imageName, kImageSource, centreX, centreY - imageOffsetY, imageWidth, imageHeight, colour, layer);
    DrawTutorialImageCentred("Tutorial_ImageLine_00.hip", kFrameSource, centreX, centreY - frameOffsetY, frameWidth, frameHeight,
                colour, layer);
    DrawTutorialImageCentred("Common_PopInsideBg_00.hip", kBoxSource, centreX, centreY - textBoxOffsetY, textBoxWidth,
                textBoxHeight, colour, layer);
    DrawTutorialImageCentred("Tutorial_HederBg.hip", kBandSource, centreX, centreY - headerOffsetY, headerWidth, headerHeight,
                colour, layer);
    DrawArrows(arrowLeftX, arrowRightX, arrowOffsetY, alpha, layer);
    DrawTutorialTexts(centreX, centreY, titleId, textId, alpha, layer);
}

game_TutorialMoviePage::game_TutorialMoviePage(const char* name, const char* title, const char* text)
{
    Copy31(movieName, name);
    Copy31(titleId, title);
    Copy31(textId, text);
}

game_TutorialMoviePage::~game_TutorialMoviePage()
{
    // Runs before the unique_ptr deletes the player; the pointer is null if Initialize was never
    // called.
    if (movie)
        movie->Release();
}

void game_TutorialMoviePage::Initialize()
{
    game_TutorialBasePage::Initialize();
    // A repeated call keeps the existing player and only initialises it again.
    if (!movie)
        movie = std::make_unique<game_MovieBackground>();
    movie->Initialize(910.0f * k, 512.0f * k, 1, 1, 1);
}

void game_TutorialMoviePage::Update()
{
    game_TutorialBasePage::Update();
    if (!movie)
        return;
    // The movie is opened on the first update rather than in Initialize, so a page that is not
    // updated opens none.
    if (!movieStarted) {
        movie->Stop();
        movie->ChangeMovie(movieName);
        movieStarted = 1;
    }
    movie->Update();
}

void game_TutorialMoviePage::Restart()
{
    game_TutorialBasePage::Restart();
    // Makes the next Update stop and load the movie again; until then Draw leaves out the movie
    // area.
    movieStarted = 0;
}

void game_TutorialMoviePage::Draw(float alpha, int32_t layer)
{
    const uint32_t colour = TutorialColour(colourRGB, alpha);
    DrawTutorialImageCentred("Common_PopInsideBg_00.hip", kBoxSource, centreX, centreY + 286.0f, 1170.0f, 170.0f, colour, layer);
    DrawTutorialImageCentred("Tutorial_HederBg.hip", kBandSource, centreX, centreY + 138.0f, 1180.0f, 128.0f, colour, layer);
    DrawArrows(-880.0f, 880.0f, 40.0f, alpha, layer);
    DrawTutorialTexts(centreX, centreY, titleId, textId, alpha, layer);
    // The movie and its frame only once the overlay is fully shown: a movie cannot fade.
    if (!movieStarted || alpha != 1.0f || !movie)
        return;
    // The area runs from 505, 94 to 1415, 606. Black goes down first, then the movie, then a frame
    // that reaches 3 units further at the sides and 2 at top and bottom.
    const float left = centreX - 455.0f, top = centreY - 190.0f - 256.0f;
    static constexpr float kBlackSource[4] = {0.0f, 0.0f, 64.0f, 64.0f};
    const float area[4] = {left, top, 910.0f, 512.0f};
    DrawTutorialImage("cmn_black.hip", kBlackSource, area, 0xFFFFFFFFu, layer);
    // The movie texture's own coordinates: top row first, sized to the video.
    movie->Draw(left * k, top * k, 0.0f, layer, false);
    DrawTutorialImageCentred("Tutorial_ImageLine_00.hip", kFrameSource, centreX, centreY - 190.0f, 916.0f, 516.0f,
                0xFFFFFFFFu, layer);
}

} // namespace Scene::Common::UI
