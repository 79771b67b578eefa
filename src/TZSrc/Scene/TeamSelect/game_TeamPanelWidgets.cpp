/*
 * Builds the panel's animated arrow pair, grade button and leader plate as small trees of UI
 * nodes. Each constructor runs Initialize, which attaches the child nodes and hands over the clip
 * table. Setup then gives the nodes their pictures and sizes and ends by saving the rest state, so
 * it belongs before the first PlayClip. PlayClip goes through one shared helper that checks the
 * index against the table. The children are members of their widget and live exactly as long as it
 * does.
 */
#include "TZSrc/Scene/TeamSelect/game_TeamPanelWidgets.h"

#include <algorithm>

#include "TZSrc/MatchSetup/SetupWidgetClips.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/UIWidgetParts.h"
#include "platform/Math.h"

namespace Scene::TeamSelect::UI {

namespace {

using Common::UI::game_UIObject;
using Common::UI::UIClipTable;

constexpr const char* kArrowImage = "Common_Arrow_00.hip";
// Grade 0 Weak, 1 Normal, 2 Strong, 3 Crazy.
constexpr const char* kGradePlates[4] = {"Local_PowerButton_02.hip", "Local_PowerButton_01.hip",
                                         "Local_PowerButton_00.hip", "Local_PowerButton_03.hip"};
// Same order as kGradePlates, and as the grade lists in game_TeamPanel::DrawOwner; reorder them
// together or the button and the decided panel will disagree.
constexpr const char* kGradeTexts[4] = {"AI_Grade_Weak", "AI_Grade_Normal", "AI_Grade_Strong", "AI_Grade_Crazy"};
constexpr const char* kTeamFrames[4] = {"Common_SelectFrame_Mini.hip", "Common_SelectFrame_Mini_02.hip",
                                        "Common_SelectFrame_Mini_03.hip", "Common_SelectFrame_Mini_04.hip"};
constexpr float kLevelWidth = 270.67f, kLevelHeight = 42.67f;
// Korean names sit in the middle of the plate; the others 2 units higher.
constexpr int32_t kLanguageKorean = 3;

void Play(game_UIObject& node, UIClipTable table, int32_t index, bool toEnd)
{
    // The sign is tested before the cast, and an index outside the table returns early, leaving
    // the node's current clip as it was.
    if (index < 0 || uint32_t(index) >= table.count)
        return;
    Common::UI::PlayUIClip(node, &table.clips[index], toEnd);
}

void Attach(game_UIObject& parent, game_UIObject& child, const char* name)
{
    // Initialize(true) clears the name, so the name has to be set after it.
    child.Initialize(true);
    child.SetName(name, 0);
    parent.AddChild(&child);
}

} // namespace

void DrawAtCentre(game_UIObject& object, float depth, int32_t layer)
{
    const plat::math::Vec2 centre{640.0f, 360.0f}, one{1.0f, 1.0f};
    object.DrawAtWithDepth(&centre, &one, 0.0f, depth, layer, 1.0f);
}

bool IsAnimating(const game_UIObject& object)
{
    const Common::UI::UIClipDef* clip = object.GetCurrentClip();
    // A looping clip counts as not animating, so code that waits for this to turn false is not
    // held up by an idle loop. For a clip of length 20, frame 19 is still animating and frame 20
    // is not. No clip gives false.
    return clip && !clip->loop && object.GetAnimationFrame() < object.GetAnimationLength();
}

// ---- game_CharacterArrow -------------------------------------------------------------------

game_CharacterArrow::game_CharacterArrow() { game_CharacterArrow::Initialize(true); }

void game_CharacterArrow::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    Attach(*this, m_base, "base");
    // Both arrows hang under base, not under the root, so moving base carries the pair.
    Attach(m_base, m_left, "left");
    Attach(m_base, m_right, "right");
    SetAnimationList(MatchSetup::CharacterArrowClips());
}

void game_CharacterArrow::Setup(int32_t)
{
    for (Common::UI::game_Sprite* arrow : {&m_left, &m_right}) {
        arrow->SetImage(kArrowImage);
        arrow->FitToImage(true);
    }
    m_left.SetScale(0.5f, 0.5f);
    // The negative horizontal scale mirrors the same picture, so one image serves both directions.
    m_right.SetScale(-0.5f, 0.5f);
    SetSize(96.0f, 37.33f);
    m_base.SetSize(96.0f, 37.33f);
    SetAnchor(0.0f, 0.0f);
    SetPivot(0.0f, 0.0f);
    SaveState(true);
}

void game_CharacterArrow::PlayClip(int32_t index, bool toEnd)
{
    Play(*this, MatchSetup::CharacterArrowClips(), index, toEnd);
}

// ---- game_LevelButton ----------------------------------------------------------------------

game_LevelButton::game_LevelButton() { game_LevelButton::Initialize(true); }

void game_LevelButton::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    Attach(*this, m_base, "base");
    Attach(*this, m_text, "text");
    Attach(*this, m_frame, "frame");
    SetAnimationList(MatchSetup::LevelButtonClips());
}

void game_LevelButton::Setup(int32_t grade, int32_t team)
{
    // An unknown grade falls back to 0, whereas the team below is clamped to the nearest end:
    // grade 7 gives the plate of grade 0, but team 7 the frame of team 3.
    const int32_t g = grade >= 0 && grade < 4 ? grade : 0;
    SetSize(kLevelWidth, kLevelHeight);
    SetAnchor(0.0f, 0.0f);
    SetPivot(0.0f, 0.0f);
    m_base.SetImage(kGradePlates[g]);
    m_base.SetSize(kLevelWidth, kLevelHeight);
    m_base.SetStretchRegion(20.0f, 0.0f, 24.0f, 64.0f);
    m_text.SetLineHeight(30.0f);
    m_text.SetTextColour(0xFFFFFFFFu);
    m_text.SetAlignment(1, 1);
    m_text.SetTextID(kGradeTexts[g], true);
    // The language is read here only, so after a language change Setup must run again to move the
    // text.
    const bool korean = CSaveDataManager::GetInstance()->GetLanguage() == kLanguageKorean;
    m_text.SetPosition(0.0f, korean ? 0.0f : -2.0f);
    m_frame.SetImage(kTeamFrames[std::clamp(team, 0, 3)]);
    m_frame.SetSize(276.0f, 39.33f);
    m_frame.SetStretchRegion(27.0f, 27.0f, 10.0f, 10.0f);
    // Set before SaveState so that the invisible frame is part of the saved rest state.
    m_frame.SetPropertyValue(Common::UI::kPropColorA, 0.0f);
    SaveState(true);
}

void game_LevelButton::PlayClip(int32_t index, bool toEnd) { Play(*this, MatchSetup::LevelButtonClips(), index, toEnd); }

// ---- game_TeamLeaderStatusBg ---------------------------------------------------------------

game_TeamLeaderStatusBg::game_TeamLeaderStatusBg() { game_TeamLeaderStatusBg::Initialize(true); }

void game_TeamLeaderStatusBg::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    Attach(*this, m_bg, "bg");
    SetAnimationList(MatchSetup::TeamLeaderStatusBgClips());
}

void game_TeamLeaderStatusBg::Setup()
{
    m_bg.SetImage("Local_AbiLeaderBg.hip");
    m_bg.FitToImage(true);
    // The root takes its size from the picture, so FitToImage has to come first.
    SetSize(m_bg.GetWidth(), m_bg.GetHeight());
    SetAnchor(0.0f, 0.0f);
    SetPivot(0.0f, 0.0f);
    SaveState(true);
}

void game_TeamLeaderStatusBg::PlayClip(int32_t index, bool toEnd)
{
    Play(*this, MatchSetup::TeamLeaderStatusBgClips(), index, toEnd);
}

} // namespace Scene::TeamSelect::UI
