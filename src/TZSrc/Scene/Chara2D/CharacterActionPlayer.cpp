/*
 * Steps one action's command lists for a processor supplied by the caller. Bind gives it the
 * action source, the processor and the attribute word; the play calls look an action up and pass
 * it to StartAction, and Update then walks the main list, with the processor's answer deciding
 * whether to wait, advance or read the state afresh. The bound pointers are borrowed, so they must
 * stay valid until Clear or another Bind.
 */
#include "TZSrc/Scene/Chara2D/CharacterActionPlayer.h"

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/ActionData.h"

namespace Scene::Common::Object::Character {

void CharacterActionPlayer::Bind(ICharacterActionProvider* provider, ICharacterActionProcesser* processor,
                                 uint32_t* attributes)
{
    m_provider = provider;
    m_processor = processor;
    m_attributes = attributes;
    m_reportedRunaway = false;
}

void CharacterActionPlayer::PlayByName(const char* name)
{
    // A lookup that gives null still reaches StartAction, so an unknown name stops the current
    // action instead of leaving it running.
    StartAction(m_provider && name ? m_provider->FindActionByName(name) : nullptr);
}

void CharacterActionPlayer::PlayByNumber(int32_t number)
{
    StartAction(m_provider ? m_provider->FindActionByNumber(number) : nullptr);
}

void CharacterActionPlayer::StartAction(const ActionHeader* action)
{
    if (m_processor)
        m_processor->OnActionStart();
    // Answers are ignored and the counter is 0 here, so a wait in a finalize or init list holds
    // nothing up.
    if (m_current && m_processor)
        for (const ActionCommand* c : m_current->lists[kActionListFinalize])
            m_processor->ProcessCommand(*c, 0);
    m_current = action;
    m_index = 0;
    m_counter = 0;
    m_elapsed = 0;
    if (action && m_processor)
        for (const ActionCommand* c : action->lists[kActionListInit])
            m_processor->ProcessCommand(*c, 0);
    // Cleared last, so an action queued by the finalize or init commands is dropped as well.
    m_queued = nullptr;
}

void CharacterActionPlayer::SetNextByName(const char* name)
{
    m_queued = m_provider && name ? m_provider->FindActionByName(name) : nullptr;
}

void CharacterActionPlayer::Update()
{
    if (!m_processor)
        return;
    for (int32_t run = 0;; ++run) {
        // A finished action keeps its index at the list's end, so later updates stop here until
        // another action starts.
        if (!m_current || m_index >= m_current->lists[kActionListMain].size())
            return;
        // Index and counter are kept, so the next update goes on from the command reached here.
        if (run == kMaxCommandsPerUpdate) {
            if (!m_reportedRunaway) {
                m_reportedRunaway = true;
                WriteAssertLog("Action \"%s\" ran %d commands in one update without waiting: stopped for this "
                               "frame\n",
                               m_current->name, kMaxCommandsPerUpdate);
            }
            return;
        }
        const int32_t r = m_processor->ProcessCommand(*m_current->lists[kActionListMain][m_index], m_counter);
        if (r == ICharacterActionProcesser::kStay) {
            ++m_counter;
            ++m_elapsed;
            return;
        }
        if (r != ICharacterActionProcesser::kNext)
            continue;   // the action was changed: carry on with the one now current
        ++m_index;
        m_counter = 0;
        if (m_index < m_current->lists[kActionListMain].size())
            continue;
        // The queue wins over the loop bit, and the queued action's first command runs in this
        // same update.
        if (m_queued) {
            StartAction(m_queued);
        } else if (m_attributes && (*m_attributes & kAttributeAnimLoop)) {
            // A loop rewinds the main list without StartAction: no init or finalize commands run,
            // and the loop bit stays set.
            m_index = 0;
            m_counter = 0;
            m_elapsed = 0;
        } else {
            return;
        }
    }
}

void CharacterActionPlayer::Clear()
{
    // Unlike StartAction with null, this drops the action without running its finalize commands.
    m_processor = nullptr;
    m_attributes = nullptr;
    m_provider = nullptr;
    m_current = nullptr;
    m_queued = nullptr;
    m_index = 0;
    m_counter = 0;
    m_elapsed = 0;
    m_reportedRunaway = false;
}

} // namespace Scene::Common::Object::Character
