/*
 * Runs and draws the two parts of the skill popup, a demonstration movie and a description window,
 * each stepping its own PopupAnimation. Setup rebuilds the widget each view owns and resets its
 * skill reference, so the skill has to be given afterwards. Open and Close start the animation,
 * Update advances it and feeds the widget, and Draw reads the values the last Update left. Both
 * views delete their widget in Release, which the destructor and Setup also call.
 */
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillViews.h"

#include <cstring>
#include <string>

#include "TZSrc/CharaMenu/ButtonHighlight.h"
#include "TZSrc/CharaMenu/CharaMenuCanvas.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/game_MovieBackground.h"
#include "TZSrc/UI/game_ScrollTextBox.h"

namespace Scene::CharaMenu {

namespace {

using Common::UI::game_MovieBackground;
using Common::UI::game_ScrollTextBox;

using design::kK;

// The zero fill supplies the terminator, since string::copy writes none. At most 31 characters are
// taken, so out[31] stays 0 and a 40-character text keeps its first 31.
void Copy32(char out[32], const std::string& text)
{
    std::memset(out, 0, 32);
    text.copy(out, 31);
}

// The labels' lift (design px): Japanese 2, Korean 3.
float ViewLabelLift()
{
    // The language is read from the save data on every call, so a change shows in the next draw.
    const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
    return language == 0 ? 2.0f : language == 3 ? 3.0f : 0.0f;
}

} // namespace

// ---- game_FerroluneMenuSkillMovieView -------------------------------------------------------

game_FerroluneMenuSkillMovieView::~game_FerroluneMenuSkillMovieView() { Release(); }

void game_FerroluneMenuSkillMovieView::Setup()
{
    skill = CharaSkillRef();
    active = started = 0;
    std::memset(movieName, 0, sizeof movieName);
    // Frees the widget of an earlier Setup before the pointer is overwritten; without it a second
    // Setup would leak.
    Release();
    movie = new game_MovieBackground;
    movie->Initialize(kWidth * kK, kHeight * kK, 1, 1, 0);
}

// `started` is left alone: reopening without clearing it goes on with the movie chosen before,
// even if `skill` has changed since.
void game_FerroluneMenuSkillMovieView::Open()
{
    anim.Open();
    active = 1;
}

// `active` drops at once, so the movie stops updating and disappears when the closing animation
// starts, not when it ends.
void game_FerroluneMenuSkillMovieView::Close()
{
    anim.Close();
    active = 0;
}

void game_FerroluneMenuSkillMovieView::MakeMovieName(const CharaSkillRef& ref, char out[32])
{
    const char* prefix = GetSkillMoviePrefix(ref.kind);
    const CharaRecord* record = GetCharaDataTable()->GetRecord(ref.character);
    // A kind without a prefix gives an empty name; a character without a record gives the prefix
    // alone.
    Copy32(out, prefix ? std::string(prefix) + (record ? record->upperCode : "") : std::string());
}

void game_FerroluneMenuSkillMovieView::Update()
{
    anim.Step();
    // The animation is stepped before this test, so the movie can start in the same update in
    // which the opening ends.
    if (!active || anim.IsRunning() || !movie)
        return;
    if (!started) {
        MakeMovieName(skill, movieName);
        movie->Stop();
        movie->ChangeMovie(movieName);
        started = 1;
    }
    movie->Update();
}

void game_FerroluneMenuSkillMovieView::Draw(float x, float y, float depth, int32_t layer) const
{
    if (active && !anim.IsRunning())
        GetCharaMenuCanvas().Movie(movie, x, y, depth, layer);
}

// Does not call the widget's own Release; the Release below does that first. The null pointer
// makes repeated calls harmless.
void game_FerroluneMenuSkillMovieView::Destroy()
{
    delete movie;
    movie = nullptr;
}

void game_FerroluneMenuSkillMovieView::Release()
{
    if (movie)
        movie->Release();
    Destroy();
}

// ---- game_FerroluneMenuSkillDescriptionWindow -----------------------------------------------

game_FerroluneMenuSkillDescriptionWindow::~game_FerroluneMenuSkillDescriptionWindow() { Release(); }

// Has to come before SetSkill: it resets the reference, and the new box holds the text id written
// here until SetSkill replaces it.
void game_FerroluneMenuSkillDescriptionWindow::Setup()
{
    skill = CharaSkillRef();
    anim.Reset();
    Release();
    textBox = new game_ScrollTextBox;
    textBox->Initialize();
    Common::UI::ScrollTextBoxParam p;
    p.x = 252.0f;
    p.y = 454.0f;
    p.width = 802.0f;
    p.height = 104.0f;
    p.barStyle = 1;
    p.keySet = game_ScrollTextBox::kKeysMenu;
    std::strcpy(p.textId, "RunSkill_SpeedRob_Detail");
    p.textColour = 0xFF794016u;
    p.fontChoice = 7;
    p.drawOption = int32_t(772.0f);
    textBox->Setup(p, true);
}

void game_FerroluneMenuSkillDescriptionWindow::SetSkill(const CharaSkillRef& ref)
{
    skill = ref;
    char id[32], argument[32], detail[32];
    // "_Detail" takes 7 of the 31 characters, so a name id of up to 24 characters keeps the whole
    // suffix.
    if (skill.MakeNameTextId(skill.character, id, argument))
        Copy32(detail, std::string(id) + "_Detail");
    else
        Copy32(detail, std::string());
    if (textBox)
        textBox->SetText(detail);
}

void game_FerroluneMenuSkillDescriptionWindow::Update()
{
    anim.Step();
    if (!textBox)
        return;
    // The alpha is applied again on every update so that the text fades together with the window
    // drawn around it.
    const uint8_t a = anim.Alpha();
    textBox->SetColours(WithAlpha(kBrown, a), WithAlpha(kCanvasWhite, a));
    textBox->UpdateScrollInput();
}

void game_FerroluneMenuSkillDescriptionWindow::Draw(float x, float y, float depth, int32_t layer) const
{
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    const uint8_t a = anim.Alpha();
    const uint32_t white = WithAlpha(kCanvasWhite, a);
    // The zoom applies to the opening only; while closing the parts keep full size and just the
    // alpha changes.
    const float scale = anim.IsOpening() ? anim.scale : 1.0f;
    // Offsets are in design px and turned into screen units before the animation places them, so
    // all parts move as one.
    const auto px = [&](float dx) { return anim.PlaceX(x + dx * kK); };
    const auto py = [&](float dy) { return anim.PlaceY(y + dy * kK); };

    static constexpr float kWindowSlices[4] = {24, 160, 16, 72};
    static constexpr float kTitleSlices[4] = {30, 30, 4, 4};
    canvas.NineSlice("Customize_Window_00.hip", px(0.0f), py(0.0f), 1280.0f * kK, 370.0f * kK, kWindowSlices, scale,
                     scale, MakeStyle(depth, layer, white));
    canvas.NineSlice("Common_TitleBg_00.hip", px(-1.0f), py(157.0f), 150.0f * kK, 130.0f * kK, kTitleSlices, scale,
                     -scale, MakeStyle(depth - 0.01f, layer, WithAlpha(kTitleGreen, a)));
    if (const char* name = skill.GetTableName())
        canvas.Image((std::string(name) + ".hip").c_str(), px(10.0f), py(13.0f), 2.0f * scale, 2.0f * scale,
                     MakeStyle(depth - 0.02f, layer, white, true));
    // Added to y: the name line at 24 goes to 26 in Japanese and to 27 in Korean.
    const float m = ViewLabelLift();
    char id[32], argument[32];
    if (skill.MakeNameTextId(skill.character, id, argument))
        canvas.ArgText(id, argument, px(160.0f), py(24.0f + m), TextAlign::kLeft, 1.0f, 1.0f,
                       MakeStyle(depth - 0.01f, layer, white));
    if (const char* game = GetSkillGameLabel(skill.kind))
        canvas.Text(game, false, px(160.0f), py(75.0f + m), TextAlign::kLeft, 1.0f, 1.0f,
                    MakeStyle(depth - 0.03f, layer, white));
    if (const char* kind = GetSkillKindLabel(skill.kind))
        canvas.Text(kind, false, px(160.0f), py(124.0f + m), TextAlign::kLeft, 1.0f, 1.0f,
                    MakeStyle(depth - 0.03f, layer, WithAlpha(kBrown, a)));
    // The box is left out as soon as a close is counting. Its position was fixed in Setup, so x
    // and y do not reach it and only the slide moves it.
    if (textBox && anim.closeCounter < 0)
        canvas.TextBox(textBox, depth, layer, anim.slide);
}

void game_FerroluneMenuSkillDescriptionWindow::Release()
{
    delete textBox;
    textBox = nullptr;
}

} // namespace Scene::CharaMenu
