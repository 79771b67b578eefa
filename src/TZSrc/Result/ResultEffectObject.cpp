/*
 * Plays one 2D effect by wrapping the match's effect object and catching its Effect frames through
 * the sink interface. AttachState binds a state block and this object as the sink; Begin then
 * starts an effect and Advance steps it once per update. OnEffectFrame only records a name, after
 * which Advance holds still until the ended flag is up and it can report 1. TakeSpawnRequest
 * builds the follow-up from that name and the still bound state.
 */
#include "TZSrc/Result/ResultEffectObject.h"

#include <cstdio>
#include <cstring>

#include "QXLib/Particle/ParticleManager.h"
#include "TZSrc/Item/game_EffectAnimData.h"

ResultEffectObject::~ResultEffectObject() = default;

void ResultEffectObject::AttachState(ResultEffectState* block)
{
    m_object.BindStandalone(block, this);
    ClearState();
}

void ResultEffectObject::ClearState()
{
    if (ResultEffectState* state = m_object.GetState())
        std::memset(state, 0, sizeof *state);
}

bool ResultEffectObject::Begin(const EffectAnimRecord* effect, const TextureHandleList* textures, int32_t type,
                               int32_t attachIndex)
{
    // A reused object must not inherit the mark, or it would hold its first frame.
    m_followUp = 0;
    m_followUpName[0] = '\0';
    m_ownerWord = 0;
    m_object.Start(effect, textures, type, attachIndex);
    if (!m_object.ApplyFrames()) {
        m_object.Stop();
        return false;
    }
    return true;
}

void ResultEffectObject::Start(const EffectAnimRecord* effect, int32_t keepScale)
{
    m_object.Restart(effect, keepScale != 0);
}

int32_t ResultEffectObject::Advance()
{
    if (m_object.GetState() == nullptr)
        return 0;
    // Tested before the follow-up mark: with the two checks swapped, a marked object that has
    // ended would answer 0 on every update.
    if (m_object.TestFlags(kEffectFlagEnded))
        return 1;
    if (m_followUp != 0)
        return 0;
    return m_object.Step();
}

void ResultEffectObject::GetDrawPosition(float out[3], int32_t full) const
{
    m_object.GetPosition(out, full != 0);
}

void ResultEffectObject::OnEffectFrame(game_EffectObject&, const char* name)
{
    // Kept now: when the object ends, its frame index stands past the last frame and names
    // no frame any more.
    m_followUp = 1;
    std::snprintf(m_followUpName, sizeof m_followUpName, "%.31s", name != nullptr ? name : "");
}

// Needs a bound state, as the pointer is not tested. The request receives the followed point's
// address, not its position.
void ResultEffectObject::TakeSpawnRequest(ResultSpawnRequest* out) const
{
    const ResultEffectState& s = *m_object.GetState();
    std::memset(out, 0, sizeof *out);
    std::snprintf(out->name, sizeof out->name, "%.15s", m_followUpName);
    std::memcpy(out->position, s.position, sizeof out->position);
    out->orientation = static_cast<uint8_t>((s.flags & kEffectFlagFlip) != 0);
    out->type = s.attachKind;
    out->attachIndex = s.attachIndex;
    out->follow = s.attachTarget;
    // A value is passed on only when its flag pins it; an effect at scale 2 without the flag hands
    // over 1.
    out->scale = (s.flags & kEffectFlagScaleFixed) ? s.scale : 1.0f;
    out->colour = (s.flags & kEffectFlagColourFixed) ? s.colour : 0xFFFFFFFFu;
    out->speed = (s.flags & kEffectFlagSpeedFixed) ? s.speed : 1.0f;
    out->screenSpace = static_cast<uint8_t>((s.flags & kEffectFlagScreenFixed) && (s.drawBits & kEffectDrawScreen));
}

void ResultEffectObject::EndParticle()
{
    ResultEffectState* state = m_object.GetState();
    if (state != nullptr && m_object.HasParticle()) {
        m_object.StopParticle();
        state->attachId = 0;
    }
}
