/*
 * Turns key input into cursor moves and scene changes for the hub's home menu, and draws the
 * points, the rank badge and the best distance around it. Build reads the saved values and creates
 * the cursor that Update works on, so it has to run first; Release drops the cursor again. Input
 * is held back in two ways: a tracked play in the shared animation player stops Update altogether,
 * and the key manager's lock counter stops the cursor. Leaving goes through the closing animation,
 * and the quit callback runs only once that play has ended.
 */
#include "TZSrc/SurvivalHub/Survival_TitleScene.h"

#include <cmath>

#include "TZSrc/Legacy/SceneSaveSeam.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/Survival_Resources.h"
#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"
#include "TZSrc/UI/ListCursor.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"

namespace {

using Scene::Common::UI::ListCursor;

constexpr char kTitleObject[] = "VANTO_SurvivalTitle";
// The menu entries' animation ids, by cursor index; scripts 1 and 2 show an entry selected
// and not selected.
constexpr int32_t kEntryObjects[] = {1, 2, 3, 4};
constexpr int32_t kScriptSelected = 1;
constexpr int32_t kScriptUnselected = 2;
// These three number the scripts of the layout object, not of the entries: script 1 closes the
// layout but selects an entry.
constexpr int32_t kScriptOpening = 0;
constexpr int32_t kScriptClosing = 1;
constexpr int32_t kScriptShown = 2;
// Over every layer of the hub's layout (the menu screens' tutorial overlay layer).
constexpr int32_t kTutorialLayer = 142;

bool SaveBusy() { return SceneSaveSeam::IsBusy(); }

} // namespace

Survival_TitleScene::Survival_TitleScene(SurvivalSceneManager& manager, UIAnimationPlayer& animations,
                                         Survival_KeyManager& keys, Survival_Resources& resources,
                                         std::function<void()> quit)
    : m_manager(manager),
      m_animations(animations),
      m_keys(keys),
      m_quit(std::move(quit)),
      m_resources(resources),
      m_tutorial(std::make_unique<Scene::Common::UI::game_TutorialDunex>())
{
}

// Defined here because the header only forward-declares the cursor and tutorial types, and
// unique_ptr needs them complete to delete them.
Survival_TitleScene::~Survival_TitleScene() = default;

bool Survival_TitleScene::IsTutorialActive() const { return m_tutorial->active != 0; }
// Before Build and after Release there is no cursor, and the index reads as 0.
int32_t Survival_TitleScene::GetCursorIndex() const { return m_cursor ? m_cursor->current : 0; }

void Survival_TitleScene::Build()
{
    m_tutorial->Setup();
    if (!CSaveDataManager::GetInstance()->IsFlagSet(kTutorialFlag))
        m_tutorial->Open();
    m_resources.ShowAll();
    m_resources.SetPoints(SurvivalSave::GetPoints());
    m_rank = SurvivalSave::GetRank();
    m_cursor = std::make_unique<ListCursor>();
    m_cursor->items = {0, 1, 2, 3};
    m_cursor->current = 0;
    m_cursor->wrap = 1;
    m_cursor->pageSize = 5;
    m_cursor->pageKeys = 0;
    m_cursor->onChanged = [this](int32_t oldIndex, int32_t newIndex) {
        // Start rather than Play: an untracked script does not make IsPlaying true, so the next
        // move need not wait for the highlight to end.
        m_animations.Start(kEntryObjects[newIndex], kScriptSelected);
        m_animations.Start(kEntryObjects[oldIndex], kScriptUnselected);
        PlaySurvivalSe("se401.wav");
    };
    m_bestDistance = SurvivalSave::GetBestDistance();
    if (GAME_CETCObjParam* layout = GAME_CETCManager::GetInstance().CreateObjectByName(kTitleObject, 0, 0))
        m_created.emplace_back(kTitleObject, layout->id);
    if (m_firstEntry) {
        // Draw multiplies its alpha by this flag, so the resources and the badge stay invisible
        // until the opening's callback sets it.
        m_openingDone = false;
        m_animations.Play(kLayoutObject, kScriptOpening, [this] { m_openingDone = true; });
        PlaySurvivalSe("se481.wav");
    } else {
        m_animations.Play(kLayoutObject, kScriptShown, {});
        // In the hub's duration table the shown script counts for 1 frame, too short to hold input
        // back, so the keys are locked as well.
        m_keys.lockCounter = kQuietFrames;
        m_openingDone = true;
    }
}

void Survival_TitleScene::Release()
{
    for (const auto& [name, id] : m_created)
        GAME_CETCManager::GetInstance().DeleteObjectByID(id);
    m_created.clear();
    m_cursor.reset();
    m_tutorial->Release();
}

void Survival_TitleScene::UpdateCursor()
{
    // Up and down repeat while held but stop at the first and last entries; only a fresh
    // press there wraps around.
    const int32_t move = SurvivalVerticalStep(m_cursor->current, m_cursor->Count() - 1,
                                              [this](int32_t key) { return m_keys.IsRepeat(key); });
    if (move != 0)
        m_cursor->MoveBy(move);
}

void Survival_TitleScene::Update()
{
    // The player is shared, so a tracked play started by another part of the hub blocks the title
    // too. m_leaving keeps input off even after the closing play has ended.
    if (!m_active || m_animations.IsPlaying() || m_leaving || SaveBusy())
        return;
    // An open tutorial takes the whole frame, so a key meant for it cannot also move the cursor or
    // decide.
    if (m_tutorial->active) {
        m_tutorial->Update();
        return;
    }
    if (m_keys.lockCounter <= 0)
        UpdateCursor();
    if (m_keys.IsTrigger(SurvivalKey::kDecide, SurvivalKey::kLockFrames)) {
        static constexpr int32_t kTargets[] = {kSurvivalTaxi, kSurvivalEquip, kSurvivalRanking};
        const int32_t value = m_cursor->CurrentItem();
        // Item 1 opens kSurvivalEquip, for example; item 3 lies past the three targets and takes
        // the same way out as the back key.
        if (value >= 0 && value < 3) {
            PlaySurvivalSe("se402.wav");
            m_manager.ChangeScene(kTargets[value]);
        } else {
            Leave();
        }
    } else if (m_keys.IsTrigger(SurvivalKey::kBack, SurvivalKey::kLockFrames)) {
        Leave();
    }
}

void Survival_TitleScene::Leave()
{
    // Set before the play and not cleared again, so a second press can neither replay the closing
    // nor call m_quit twice.
    m_leaving = true;
    PlaySurvivalSe("se482.wav");
    m_animations.Play(kLayoutObject, kScriptClosing, [this] {
        if (m_quit)
            m_quit();
    });
}

void Survival_TitleScene::OnEnter()
{
    // Coming back from the course select leaves the music running; any other way in silences the
    // sub track and starts track 0 afresh.
    if (m_manager.GetPreviousId() != kSurvivalTaxi) {
        FadeSubBgmVolume(0, 0);
        PlayBgmById(0, nullptr, nullptr, 0, 100);
        FadeBgmVolume(100, 0);
        ++m_musicStarts;
    }
    m_resources.ShowAll();
    // Read from the save again, as the points may have changed while another sub-scene was active.
    m_resources.SetPoints(SurvivalSave::GetPoints());
}

std::u16string Survival_TitleScene::BestDistanceText() const
{
    std::u16string text;
    FormatNumber(text, m_bestDistance, true);
    return text;
}

void Survival_TitleScene::Draw(GAME_CETCObjParam* object)
{
    // The panel, the badge and the tutorial are all drawn along with the one object that carries
    // this hook number; calls for other objects end here.
    if (!m_active || object == nullptr || object->paramWords[0] != kBestDistanceHook)
        return;
    const std::u16string text = BestDistanceText();
    HudTextParam best;
    best.textId = "DUNEX_GAMEOVER_012";
    // Only a pointer into the string is stored, so text has to stay alive until the object's text
    // has been set.
    best.replacement = text.c_str();
    SetObjectTextFromHudText(object, best, 0);
    const float shown = object->GetDrawAlpha() * (m_openingDone ? 1.0f : 0.0f);
    m_resources.Draw(object->GetDepth(), object->renderLayer, uint8_t(shown));
    if (m_tutorial->active)
        m_tutorial->Draw(kTutorialLayer);
    // The alpha goes into the top byte over white: 1.0 gives 255 and 0xFFFFFFFF, 0.5 gives 127 and
    // 0x7FFFFFFF.
    const uint32_t a = uint32_t(shown * 255.0f);
    DrawRankBadge(*object, (a << 24) + 0xFFFFFFu);
}

void Survival_TitleScene::DrawRankBadge(GAME_CETCObjParam& object, uint32_t colour)
{
    const float depth = object.GetDepth();
    const int32_t layer = object.renderLayer;
    // Both texts: size 40, middle-aligned, at the object's depth and layer.
    auto text = [&](const char* textId, float x, int32_t horizontalAlign, int32_t number) {
        HudTextParam p;
        p.textId = textId;
        p.x = x;
        p.y = 43.33f;
        p.size = 40.0f;
        p.verticalAlign = 1;
        p.horizontalAlign = horizontalAlign;
        p.number = number;
        p.depth = depth;
        p.layer = layer;
        p.colour = colour;
        DrawHudTextPlain(p);
    };
    // The label has no number to show, so it passes the struct's own default and leaves that field
    // as it was.
    text("DUNEX_Rank", 60.0f, 0, HudTextParam{}.number);
    text("Common_Numeric_Value", 213.33f, 2, int32_t(m_rank));
    int32_t panel = -1;
    // If the texture is not found, the badge consists of its two texts alone.
    if (GAME_CETCManager::GetInstance().FindTexture("Survival_PopBg.hip", &panel, nullptr, nullptr, nullptr) &&
        panel != -1) {
        const float rect[4] = {33.33f, 13.33f, 200.0f, 66.67f};
        const float centre[4] = {28.0f, 28.0f, 8.0f, 8.0f};
        DrawSprite2D(panel, rect, centre, depth, layer, colour, 1, 0, nullptr, 0, 0, 0, 1.0f, 1.0f);
    }
}
