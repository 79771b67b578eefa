/*
 * Reads the hub's menu keys through a replaceable pair of functions and fills a footer with button
 * guides. Survival_KeyManager adds a single lock counter shared by all commands, which the free
 * key functions ignore. The footer is refilled from the top of a stack on Push and Pop, and both
 * must come before Release, which destroys the footer object they use.
 */
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"

#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/UI/game_MenuFooter.h"

namespace {

// The survival screens ask with the empty focus name.
constexpr char kNoFocus[32] = {};

bool PadTrigger(int32_t command) { return IsKeyTrigger(GAME_MENU_PAD, command, kNoFocus); }
bool PadRepeat(int32_t command) { return IsKeyRepeat(GAME_MENU_PAD, command, kNoFocus); }

SurvivalKeySource g_keys{PadTrigger, PadRepeat};
void (*g_seObserver)(const char*) = nullptr;

} // namespace

bool IsSurvivalKeyTrigger(int32_t command) { return g_keys.trigger(command); }
bool IsSurvivalKeyRepeat(int32_t command) { return g_keys.repeat(command); }

void PlaySurvivalSe(const char* name)
{
    if (g_seObserver)
        g_seObserver(name);
    PlaySeByName(MakeName32(name));
}

void SetSurvivalSeObserver(void (*observer)(const char* name)) { g_seObserver = observer; }

void SetSurvivalKeySource(const SurvivalKeySource* source)
{
    // The source is copied, so the caller's struct may go away, but both of its functions must be
    // set: they are called without a check.
    g_keys = source != nullptr ? *source : SurvivalKeySource{PadTrigger, PadRepeat};
}

bool Survival_KeyManager::IsTrigger(int32_t command, int32_t lockFrames)
{
    if (lockCounter > 0 || !g_keys.trigger(command))
        return false;
    // With a lock of 5 the fifth ExecuteEveryFrame brings the counter back to 0. A refused press
    // leaves a running lock as it is.
    lockCounter = lockFrames;
    return true;
}

bool Survival_KeyManager::IsRepeat(int32_t command) const { return lockCounter <= 0 && g_keys.repeat(command); }

SurvivalFooterGuide::SurvivalFooterGuide() : m_footer(std::make_unique<Scene::Common::UI::game_MenuFooter>())
{
    m_footer->Initialize(0, nullptr, nullptr);
    m_footer->SetGuideCharacterVisible(false);
}

SurvivalFooterGuide::~SurvivalFooterGuide() = default;

int32_t SurvivalFooterGuide::ActionIndexOf(int32_t type)
{
    static constexpr int32_t kActions[] = {0, 2, 12, 18, 20, 22, 4, 24, 26};
    if (type == 9)
        return -1;
    return type >= 0 && type < 9 ? kActions[type] : 108;
}

void SurvivalFooterGuide::Show(const SurvivalGuideSet& set)
{
    // Guides are only added here, so Push and Pop clear the footer first; otherwise the previous
    // set would stay beside the new one.
    for (const SurvivalGuide& g : set) {
        const int32_t action = ActionIndexOf(g.type);
        if (action < 0)
            m_footer->AddGuideWithTag(g.textId, kPairGlyphText, true);
        else
            m_footer->AddGuide(g.textId, action);
    }
    m_footer->LayoutGuides();
}

void SurvivalFooterGuide::Push(const SurvivalGuideSet& set)
{
    m_stack.push_back(set);
    m_footer->ClearGuides();
    m_visible = true;
    Show(m_stack.back());
}

void SurvivalFooterGuide::Pop()
{
    if (!m_stack.empty())
        m_stack.pop_back();
    m_footer->ClearGuides();
    if (m_stack.empty()) {
        m_visible = false;
        return;
    }
    Show(m_stack.back());
}

void SurvivalFooterGuide::Draw()
{
    if (m_visible && m_footer)
        m_footer->Draw(1.0f, 0.0f, 142);
}

void SurvivalFooterGuide::Release()
{
    if (m_footer)
        m_footer->Reset();
    m_footer.reset();
    m_stack.clear();
    m_visible = false;
}
