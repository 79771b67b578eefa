/*
 * Builds the sliding title plate as a small tree, an animation root carrying background and text,
 * and drives it with four clips and a two-value state. Initialize builds the tree, Setup fills it
 * and leaves it hidden, and Show, ShowFor and Hide choose the clip. Update counts a timed show
 * down and deactivates the plate once its closing clip is over. The slides are offsets from the
 * rest pose that Setup saves, so Setup has to come before a show.
 */
#include "TZSrc/Adv/UI/AdvChapterTitle.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string>

#include "AdvSrc/AdvLib/adv_engine.h"
#include "platform/Math.h"

namespace Scene::Adv::UI {

namespace {

using namespace Scene::Common::UI;

constexpr float Design(float length) { return length * kAdvDesignScale; }

constexpr const char* kAnimRoot = "root/AnimRoot";
constexpr int32_t A = kPropColorA, X = kPropPositionX, R = kValueRelative;
// How far left of its rest pose the plate starts and ends its slide.
constexpr float kSlide = Design(-584.0f);

constexpr UIClipKey kInvisible[] = {UIValueKey(kAnimRoot, A, 0, 0.0f)};
// The plate starts 584 x 0.6667, about 389.3 units, left of its rest pose at frame 0 and is back
// on it at frame 10.
constexpr UIClipKey kIn[] = {UIValueKey(kAnimRoot, A, 0, 1.0f), UIValueKey(kAnimRoot, X, 0, kSlide, R),
                             UIValueKey(kAnimRoot, X, 10, 0.0f, R)};
constexpr UIClipKey kLoop[] = {UIValueKey(kAnimRoot, A, 0, 1.0f)};
// Alpha stays 1 through the whole slide; it is the "invisible" clip that sets it to 0.
constexpr UIClipKey kOut[] = {UIValueKey(kAnimRoot, A, 0, 1.0f), UIValueKey(kAnimRoot, X, 0, 0.0f, R),
                              UIValueKey(kAnimRoot, X, 10, kSlide, R)};
constexpr UIClipDef kClips[] = {
    MakeUIClip("invisible", "", false, kInvisible),
    MakeUIClip("in", "loop", false, kIn),
    MakeUIClip("loop", "", false, kLoop),
    MakeUIClip("out", "invisible", false, kOut),
};

constexpr const char* kBackgrounds[AdvChapterTitle::kVariantCount] = {
    "Story_ScenarioTitleBg_S_04", "Story_ScenarioTitleBg_S_00", "Story_ScenarioTitleBg_S_01",
    "Story_ScenarioTitleBg_S_02", "Story_ScenarioTitleBg_S_03"};

constexpr uint32_t kTextColourVariant0 = 0xFF794016u;
constexpr uint32_t kTextColourOthers = 0xFFFFFFFFu;

} // namespace

int32_t ChapterTitleVariant(const char* teamWord)
{
    if (teamWord == nullptr)
        return 0;
    // At most 15 bytes are looked at, so the word needs no terminating zero within them. "TeamB"
    // becomes "teamb", found at index 1, and gives variant 2.
    std::string word(teamWord, strnlen(teamWord, 15));
    // tolower is undefined for a negative char, hence the step through unsigned char.
    for (char& c : word)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    constexpr const char* kTeams[] = {"teama", "teamb", "teamc", "teamd"};
    for (int32_t n = 0; n < int32_t(std::size(kTeams)); ++n)
        if (word == kTeams[n])
            return n + 1;
    return 0;
}

const char* AdvChapterTitle::BackgroundName(int32_t variant)
{
    return kBackgrounds[variant >= 0 && variant < kVariantCount ? variant : 0];
}

// The UI manager calls Initialize again on its plates, so the steps in it have to bear repeating.
AdvChapterTitle::AdvChapterTitle() { AdvChapterTitle::Initialize(true); }

void AdvChapterTitle::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    m_animRoot.Initialize(false);
    // The clips find this object by the path in kAnimRoot, so the two names must change together.
    // Background and text both hang below it, which lets one key move or fade them as a unit.
    m_animRoot.SetName("AnimRoot", 0);
    AddChild(&m_animRoot);
    m_bg.Initialize(true);
    m_bg.SetName("Bg", 0);
    m_animRoot.AddChild(&m_bg);
    m_text.Initialize(true);
    m_text.SetName("Text", 0);
    m_animRoot.AddChild(&m_text);
    SetAnimationTable(kClips, uint32_t(std::size(kClips)));
    m_alpha = 1.0f;
    m_yOffset = 0.0f;
}

void AdvChapterTitle::Setup(const char* textId, int32_t variant)
{
    // Undoes what a clip has moved, so that the SaveState below does not take a half-slid plate
    // for the rest pose.
    RestoreState(true);
    m_text.SetColour(variant == 0 ? kTextColourVariant0 : kTextColourOthers);
    int32_t image = -1, palette = -1;
    const advlib::CAdvEngine* engine = advlib::GetAdvEngine();
    if (engine == nullptr || !engine->FindImage(BackgroundName(variant), &image, &palette))
        image = -1;
    // The handle is forced to -1 after a failed lookup, whatever FindImage may have written, and
    // then stands for no picture.
    m_bg.SetImageHandle(image);
    m_bg.SetStretchRegion(16.0f, 0.0f, 54.0f, 128.0f);
    m_text.SetTextID(textId, false);
    m_text.SetAnchor(0.0f, 0.5f);
    // Anchored and pivoted at the left middle, the text box starts 65.3 units into the plate and
    // is 353.3 wide, so it ends at 418.7 of the plate's 526.7.
    m_text.SetPosition(Design(98.0f), Design(-4.0f));
    m_text.SetAlignment(0, 1);
    m_text.SetTextFlags(m_text.GetTextFlags() | game_LocalizedText::kFlagWrap);
    m_text.SetPivot(0.0f, 0.5f);
    m_text.SetSize(Design(530.0f), Design(146.0f));
    m_bg.SetSize(Design(790.0f), Design(154.0f));
    m_animRoot.SetSize(Design(790.0f), Design(154.0f));
    SetSize(Design(790.0f), Design(154.0f));
    SaveState(true);
    m_state = kIdle;
    SetActive(false);
    PlayAnimation("");
}

void AdvChapterTitle::Show(bool loopClip)
{
    m_state = kShowing;
    SetActive(true);
    PlayAnimation(loopClip ? "loop" : "in");
    // A duration of 0 is what makes Update leave a shown plate alone until Hide is called.
    m_duration = 0;
    m_counter = 0;
}

void AdvChapterTitle::ShowFor(int32_t frames)
{
    m_state = kShowing;
    SetActive(true);
    PlayAnimation("in");
    // The count starts together with the slide-in, so the first ten or so of these frames are
    // spent on the move.
    m_duration = std::max(frames, 0);
    m_counter = std::max(frames, 0);
}

void AdvChapterTitle::Hide(bool immediate)
{
    // The state turns idle before the slide-out has run; Update then waits for the clip in its
    // idle branch.
    m_state = kIdle;
    if (immediate)
        SetActive(false);
    else
        PlayAnimation("out");
}

void AdvChapterTitle::Update()
{
    if (m_state == kIdle) {
        const UIClipDef* clip = GetCurrentClip();
        // Only a clip that does not loop and has frames left keeps an idle plate active; no clip,
        // a looping one or a finished one lets it go.
        if (clip != nullptr && GetAnimationFrame() < GetAnimationLength() && !clip->loop)
            return;
        SetActive(false);
    } else if (m_state == kShowing) {
        if (m_duration <= 0)
            return;
        // The test for zero follows in the same update: with ShowFor(3) the counter goes 2, 1, 0
        // and the third update starts the slide-out.
        if (m_counter > 0)
            --m_counter;
        if (m_counter == 0) {
            m_state = kIdle;
            PlayAnimation("out");
        }
    }
}

void AdvChapterTitle::DrawAt(const plat::math::Vec2& position, const plat::math::Vec2& scale)
{
    // Offset and alpha are applied at drawing only, so neither enters the saved rest pose.
    const plat::math::Vec2 at{position.x, position.y + m_yOffset};
    DrawTreeAt(&at, &scale, 0.0f, m_alpha);
}

} // namespace Scene::Adv::UI
