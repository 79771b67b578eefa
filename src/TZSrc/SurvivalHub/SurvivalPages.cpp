/*
 * Runs the hub's paged text screens: the typewriter types each body, and the view turns key
 * presses into reveal, turn or finish. A scene's Open creates the layout object, hands the pages
 * over through Init and then StartPage, and pushes footer guides. From then on Update drives the
 * typewriter before it reads the keys, and Draw fills the layout's objects from the current page.
 * Finishing plays the close script and only then calls the scene's callback, which pops the guides
 * and starts the run or leads back to the title.
 */
#include "TZSrc/SurvivalHub/SurvivalPages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSweeps.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"

namespace {

constexpr int32_t kPageScriptTyped = 0, kPageScriptWaiting = 1, kPageScriptTurn = 2, kPageScriptClose = 3;
constexpr char kPageLayout[] = "VANTO_SurvivalStory";

// out must hold 32 bytes. They are zeroed first and at most 31 characters are copied, so a longer
// text is cut but still terminated; null gives an empty id.
void CopyPageId(char* out, const char* text)
{
    std::memset(out, 0, 32);
    std::strncpy(out, text != nullptr ? text : "", 31);
}

SurvivalPageTextSource g_pageTextSource = nullptr;

} // namespace

SurvivalPage::SurvivalPage(const char* body, const char* header, const char* image)
{
    CopyPageId(bodyTextId, body);
    CopyPageId(headerTextId, header);
    CopyPageId(imageName, image);
}

SurvivalPageTables::SurvivalPageTables()
{
    // The row index is the list index that GetList takes: course 1 gets DUNEX_STORY_007 to 009.
    static constexpr int32_t kStories[5][3] = {{1, 2, 3}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}, {16, 17, 18}};
    for (const auto& story : kStories) {
        std::vector<SurvivalPage> pages;
        for (int32_t n : story) {
            char id[32];
            std::snprintf(id, sizeof id, "DUNEX_STORY_%03d", int(n));
            pages.emplace_back(id, "", "Survival_Story_Chara01");
        }
        m_lists.push_back(std::move(pages));
    }
    std::vector<SurvivalPage> tips;
    for (int32_t n = 1; n <= kTips; ++n) {
        char body[32], header[32];
        std::snprintf(body, sizeof body, "DUNEX_TIPS_%03d", int(n));
        std::snprintf(header, sizeof header, "DUNEX_TIPS_HEADER_%03d", int(n));
        tips.emplace_back(body, header, "Survival_Story_Chara02");
    }
    // The tips must follow the five stories, because BuildTipsPages reads them as list 5.
    m_lists.push_back(std::move(tips));
}

std::vector<SurvivalPage> SurvivalPageTables::BuildTipsPages() const
{
    const std::vector<SurvivalPage>& tips = m_lists[5];
    // With 67 tips the draw covers indices 0 to 66, index 0 being DUNEX_TIPS_001. The clamp below
    // keeps the index inside the list whatever comes back.
    const int32_t pick = GetRandRange(0, int32_t(tips.size()) - 1, 0);
    return {SurvivalPage("DUNEX_STORY_004", "", "Survival_Story_Chara02"),
            tips[size_t(std::clamp(pick, 0, int32_t(tips.size()) - 1))]};
}

void SurvivalTypewriter::Start(const std::u16string& text, std::function<void()> complete)
{
    countdown = 0;
    done = false;
    onComplete = std::move(complete);
    full = text;
    revealed.clear();
}

// With an interval of 5, the text AB shows A on the first Update after Start, B on the sixth and
// completes on the eleventh. Once done, further calls return at once, so the callback runs once
// per Start.
void SurvivalTypewriter::Update()
{
    if (done)
        return;
    if (countdown > 0) {
        if (--countdown > 0)
            return;
        countdown = 0;
    }
    // Complete only fills revealed, so a skipped text also ends here, after whatever countdown is
    // left. An empty text ends on its first Update without a sound.
    if (revealed.size() >= full.size()) {
        done = true;
        if (onComplete)
            onComplete();
        return;
    }
    PlaySurvivalSe("se403.wav");
    const size_t at = revealed.size();
    // In A^xy;B the sequence starts at 1 and ends at 4, so 4 - 1 + 1 = 4 characters go in as one
    // step. Without a closing semicolon the whole rest is appended.
    if (full[at] == u'^') {
        const size_t end = full.find(u';', at);
        revealed.append(full, at, end == std::u16string::npos ? std::u16string::npos : end - at + 1);
    } else {
        revealed.push_back(full[at]);
    }
    countdown = interval;
}

void SetSurvivalPageTextSource(SurvivalPageTextSource source) { g_pageTextSource = source; }

void SurvivalPageView::Init(UIAnimationPlayer* animations, std::vector<SurvivalPage> pages,
                            std::function<void()> onFinished, const char* finishSound, Survival_KeyManager* keys)
{
    m_current = 0;
    m_pages = std::move(pages);
    m_onFinished = std::move(onFinished);
    m_finishSound = finishSound != nullptr ? finishSound : "";
    m_animations = animations;
    m_keys = keys;
    m_finishing = false;
}

void SurvivalPageView::StartPage()
{
    if (m_current < 0 || m_current >= int32_t(m_pages.size()))
        return;
    std::u16string text;
    const char* id = m_pages[size_t(m_current)].bodyTextId;
    // A failed lookup leaves the typewriter untouched. After a page turn it is still done, so the
    // next decide moves on.
    if (!(g_pageTextSource != nullptr ? g_pageTextSource(id, &text) : FindHudText(id, &text)))
        return;  // the page keeps the previous text
    // The last page gets no typed or waiting script, as there is no page to turn to. The callback
    // holds this, so the view must stay in place while it can still run.
    m_typewriter.Start(text, [this] {
        if (m_current + 1 < int32_t(m_pages.size()))
            m_animations->Play(kObject, kPageScriptTyped, [this] { m_animations->Start(kObject, kPageScriptWaiting); });
    });
}

void SurvivalPageView::Update()
{
    // The typewriter runs on while a script plays; only the keys below wait.
    m_typewriter.Update();
    if (m_animations->IsPlaying() || m_finishing)
        return;
    if (m_keys->IsTrigger(SurvivalKey::kDecide, SurvivalKey::kLockFrames)) {
        // done turns true one interval after the last step. A decide in that gap completes the
        // text again and does not turn the page.
        if (!m_typewriter.done) {
            PlaySurvivalSe("se400.wav");
            m_typewriter.Complete();
        } else if (m_current + 1 < int32_t(m_pages.size())) {
            PlaySurvivalSe("se400.wav");
            m_animations->Play(kObject, kPageScriptTurn, [this] {
                // The index changes only when the turn script ends, so the old page is drawn until
                // then.
                ++m_current;
                StartPage();
            });
        } else {
            Finish();
        }
    } else if (m_keys->IsTrigger(SurvivalKey::kSkip, SurvivalKey::kLockFrames)) {
        Finish();
    }
}

void SurvivalPageView::Finish()
{
    // Set before the script starts, so that Update takes no second decide or skip; only Init
    // clears it.
    m_finishing = true;
    PlaySurvivalSe(m_finishSound.c_str());
    m_animations->Play(kObject, kPageScriptClose, [this] {
        if (m_onFinished)
            m_onFinished();
    });
}

void SurvivalPageView::Draw(GAME_CETCObjParam* object)
{
    if (object == nullptr || m_current < 0 || m_current >= int32_t(m_pages.size()))
        return;
    const GAME_CETCObjParam& o = *object;
    const SurvivalPage& page = m_pages[size_t(m_current)];
    switch (o.paramWords[kSurvivalDrawHookWord]) {
    case 500: {
        int32_t image = -1;
        const std::string name = std::string(page.imageName) + ".hip";
        // A picture the hub did not register is not drawn.
        if (GAME_CETCManager::GetInstance().FindTexture(name.c_str(), &image, nullptr, nullptr, nullptr) &&
            image != -1)
            DrawImageScaled(image, o.world[12], o.world[13], o.GetDepth(), 0xFFFFFFFFu, 1, o.renderLayer, 1, 5.0f,
                            5.0f, nullptr, 0, 0, 0);
        break;
    }
    case 501:
        if (page.headerTextId[0] != '\0') {
            HudTextParam measure;
            measure.textId = page.headerTextId;
            measure.size = 40.0f;
            float w = 0.0f, h = 0.0f;
            MeasureHudText(measure, &w, &h);
            // The third argument grows with the heading: a measured width of 300 gives 300 * 0.5 *
            // 0.666667 + 66.6667, about 166.67.
            DrawBoxedTextAtObject(o, page.headerTextId, w * 0.5f * 0.666667f + 66.6667f, 10.000005f, 0, u"",
                                  0xFFFFFFFFu);
        }
        break;
    case 502: {
        HudTextParam body;
        body.x = o.world[12], body.y = o.world[13];
        body.depth = o.GetDepth();
        body.layer = o.renderLayer;
        body.textId = "Common_String_Value";
        // The full text goes in and maxChars limits it to the revealed count, which includes the
        // characters of control sequences.
        body.replacement = m_typewriter.full.c_str();
        body.size = 40.0f;
        body.wrapWidth = 60;
        body.boxHeight = 20.0f;
        body.maxChars = int32_t(m_typewriter.revealed.size());
        DrawHudTextPlain(body);
        break;
    }
    default: break;
    }
}

SurvivalPageScene::SurvivalPageScene(SurvivalFooterGuide& footer, UIAnimationPlayer& animations,
                                     Survival_KeyManager& keys)
    : m_footer(footer), m_animations(animations), m_keys(keys)
{
}

SurvivalPageScene::~SurvivalPageScene() = default;

void SurvivalPageScene::Open(std::vector<SurvivalPage> pages, std::function<void()> onFinished,
                             const char* finishSound)
{
    if (GAME_CETCObjParam* layout = GAME_CETCManager::GetInstance().CreateObjectByName(kPageLayout, 0, 0))
        m_created.emplace_back(kPageLayout, layout->id);
    m_view.Init(&m_animations, std::move(pages), std::move(onFinished), finishSound, &m_keys);
    m_view.StartPage();
    // Release does not pop these guides, so the finish callback has to.
    m_footer.Push({{2, "GB_Skip_Japanese"}, {0, "GB_Advance"}});
}

void SurvivalPageScene::Release()
{
    for (const auto& [name, id] : m_created)
        GAME_CETCManager::GetInstance().DeleteObjectByID(id);
    m_created.clear();
}

void SurvivalPageScene::Draw(GAME_CETCObjParam* object)
{
    if (m_active)
        m_view.Draw(object);
}

// The course is held to 0 to 4 because list 5 holds the tips: a course of 7 tells story 4.
Survival_StoryScene::Survival_StoryScene(SurvivalFooterGuide& footer, UIAnimationPlayer& animations,
                                         Survival_KeyManager& keys, std::function<void()> startRun, int32_t course)
    : SurvivalPageScene(footer, animations, keys), m_startRun(std::move(startRun)), m_course(std::clamp(course, 0, 4))
{
}

void Survival_StoryScene::Build()
{
    Open(m_tables.GetList(m_course),
         [this] {
             m_footer.Pop();
             if (m_startRun)
                 m_startRun();
         },
         "se399.wav");
}

void Survival_StoryScene::Update()
{
    if (m_active)
        m_view.Update();
}

Survival_TipsScene::Survival_TipsScene(SurvivalSceneManager& manager, SurvivalFooterGuide& footer,
                                       UIAnimationPlayer& animations, Survival_KeyManager& keys)
    : SurvivalPageScene(footer, animations, keys), m_manager(manager)
{
}

void Survival_TipsScene::Build() { Open(m_tables.BuildTipsPages(), [this] { Leave(); }, "se402.wav"); }

// After either equipment result the title follows at once, with no save request. Otherwise the
// guides stay up and the scene change waits until the save is no longer busy.
void Survival_TipsScene::Leave()
{
    const int32_t from = m_manager.GetPreviousId();
    if (from == kSurvivalResultEquipGet || from == kSurvivalResultEquipSell) {
        m_footer.Pop();
        m_manager.ChangeScene(kSurvivalTitle);
        return;
    }
    // Straight after a run: the run's changes are saved before the title comes back.
    RequestSurvivalAutoSave();
    RunWhenReady(
        *this, [] { return !IsSurvivalSaveBusy(); },
        [this] {
            m_footer.Pop();
            m_manager.ChangeScene(kSurvivalTitle);
        });
}

void Survival_TipsScene::Update()
{
    if (m_active && !IsSurvivalSaveBusy())
        m_view.Update();
}

void Survival_TipsScene::OnEnter()
{
    // A sub-BGM that is already playing goes on undisturbed instead of being started again.
    if (IsSubBgmPlaying())
        return;
    FadeBgmVolume(0, 10);
    PlaySubBgmById(0, nullptr, nullptr, 0, 100);
    FadeSubBgmVolume(100, 10);
}
