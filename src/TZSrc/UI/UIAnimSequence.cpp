/*
 * Plays one key list of a shared set, frame by frame, and builds the standard set for buttons.
 * Select points the player at a list and rewinds it; each Advance then moves the frame counter,
 * and CurrentKey hands out the key whose start and step values that counter applies to. The player
 * only reads the set and does not own it, so the set must outlive it.
 */
#include "TZSrc/UI/UIAnimSequence.h"

#include <cstddef>

namespace Scene::Common::UI {

namespace {

// Start minus end, because XAt and its siblings subtract the step: alpha 1 to 0 over 3 frames
// steps by 1/3, and frame 3 gives 0.
float Step(float start, float end, int16_t frames) { return frames != 0 ? (start - end) / float(frames) : 0.0f; }

} // namespace

UIAnimKey::UIAnimKey(float x0, float y0, float x1, float y1, float a0, float b0, float a1, float b1, float alpha0,
                     float alpha1, int16_t duration)
    : x(x0), y(y0), dx(Step(x0, x1, duration)), dy(Step(y0, y1, duration)), a(a0), b(b0),
      da(Step(a0, a1, duration)), db(Step(b0, b1, duration)), alpha(alpha0), dalpha(Step(alpha0, alpha1, duration)),
      frames(duration)
{
}

void UIAnimSequence::Select(int32_t n)
{
    if (m_set != nullptr) {
        switch (n) {
        case 0: m_current = &m_set->sequences[0], m_loop = false; break;
        case 3: m_current = &m_set->sequences[1], m_loop = true; break;
        case 4: m_current = &m_set->sequences[2], m_loop = false; break;
        case 5: m_current = &m_set->sequences[3], m_loop = false; break;
        default: break;
        }
    }
    m_frame = 0;
    m_key = 0;
    m_stopped = false;
}

const UIAnimKey* UIAnimSequence::CurrentKey() const
{
    if (m_current == nullptr || m_key < 0 || size_t(m_key) >= m_current->size())
        return nullptr;
    return &(*m_current)[size_t(m_key)];
}

void UIAnimSequence::Advance()
{
    const UIAnimKey* key = CurrentKey();
    if (m_stopped || key == nullptr)
        return;
    // The end value shows at the frame equal to `frames`, hence the extra advance: a key of 20
    // frames shows 0 to 20 and gives way on the 21st.
    if (m_frame >= key->frames) {
        if (size_t(m_key) + 1 < m_current->size()) {
            ++m_key;
            m_frame = 0;
        } else if (m_loop) {
            m_key = 0;
            m_frame = 0;
        } else {
            m_stopped = true;
        }
    } else {
        ++m_frame;
    }
}

UIAnimSequenceSet* BuildPressSequences(float p1x, float p1y, float q1x, float q1y, float q2x, float q2y, float r1a,
                                       float r1b, float r2a, float r2b)
{
    auto* set = new UIAnimSequenceSet;
    set->Sequence0() = {UIAnimKey(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)};
    set->Sequence3() = {
        UIAnimKey(1, 1, 1, 1, 1, 1, p1x, p1y, 1, 1, 20),
        UIAnimKey(1, 1, 1, 1, p1x, p1y, p1x, p1y, 1, 1, 2),
        UIAnimKey(1, 1, 1, 1, p1x, p1y, 1, 1, 1, 1, 18),
        UIAnimKey(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 10),
    };
    // Stops on advance 2 + 2 + 4 + 3 + 4 = 15; each later key starts from the values the one
    // before ended with.
    set->Sequence4() = {
        UIAnimKey(1, 1, 1, 1, 1, 1, r1a, r1b, 1, 1, 1),
        UIAnimKey(1, 1, q1x, q1y, r1a, r1b, r2a, r2b, 1, 1, 1),
        UIAnimKey(q1x, q1y, q2x, q2y, r2a, r2b, r2a, r2b, 1, 1, 3),
        UIAnimKey(q2x, q2y, q2x, q2y, r2a, r2b, r2a, r2b, 1, 1, 2),
        UIAnimKey(q2x, q2y, 1, 1, r2a, r2b, 1, 1, 1, 0, 3),
    };
    return set;
}

} // namespace Scene::Common::UI
