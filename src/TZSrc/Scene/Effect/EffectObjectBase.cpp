/*
 * Runs one effect: the player walks the record's frames and calls back into ProcessFrame, which
 * pushes a frame's look into the drawer or raises OnCallEffect. Setup binds a record and resets
 * the object, the initializer then places it, and Update advances it until the record ends and
 * Finish clears the active flag. Object and player share one flag word, so a loop change counts
 * from the next time the last frame ends.
 */
#include "TZSrc/Scene/Effect/EffectObjectBase.h"

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Item/game_EffectAnimData.h"
#include "TZSrc/Scene/StageObject/StageObjectTransform.h"

#include <cstring>
#include <string>

namespace Scene::Common::Object::Effect {

void EffectAnimationPlayer::Play(const EffectAnimRecord* record)
{
    m_record = record;
    m_frame = 0;
    m_counter = 0;
    m_elapsed = 0;
}

// A frame of duration 2 is processed with counters 0 and 1, which end the update, and then with 2,
// which moves on. The following frame is processed in that same update, so the first one lasts
// exactly two updates.
bool EffectAnimationPlayer::Update()
{
    for (int32_t run = 0;; ++run) {
        if (!m_record || !m_processor || size_t(m_frame) >= m_record->frames.size())
            return false;
        if (run == kMaxFramesPerUpdate)
            return true;   // frames that all end at once: go on next update
        const int32_t r = m_processor->ProcessFrame(m_record->frames[size_t(m_frame)], m_counter);
        if (r == 0) {
            ++m_counter;
            ++m_elapsed;
            return true;
        }
        // Any other result processes the same frame again with an unchanged counter, until the run
        // limit ends the update.
        if (r != 1)
            continue;
        ++m_frame;
        m_counter = 0;
        if (size_t(m_frame) < m_record->frames.size())
            continue;
        if (m_flags && (*m_flags & kEffectLoop)) {
            m_frame = 0;
            m_elapsed = 0;
            continue;
        }
        return false;
    }
}

EffectObjectBase::EffectObjectBase() : m_transform(std::make_unique<StageObjectTransform2D>())
{
    m_player.Bind(this, &m_flags);
}

EffectObjectBase::~EffectObjectBase() = default;

void EffectObjectBase::Setup(const EffectAnimRecord* record, const TextureHandleList* list)
{
    m_record = record;
    m_list = list;
    const float zero[3] = {0, 0, 0};
    SetPosition(zero);
    m_player.Play(record);
    m_drawer.SetList(list);
    m_drawer.SetTextureList(-1);
    m_drawer.SetPaletteHandle(-1, 0);
    m_drawer.SetPalette(record ? record->paletteId : 0);
    m_drawer.SetColour(0xFFFFFFFFu);
    m_drawer.SetBlend(1);
    m_drawer.SetAnchorType(0);
    m_drawer.SetScale(1.0f);
    m_drawer.SetSizeOverride(0, 0);
    OnSetup();
    // Cleared last, so flags set in OnSetup do not survive. Activation, looping and the fixed
    // flags have to be set after Setup, as must the position, which was zeroed above.
    m_flags = 0;
}

int32_t EffectObjectBase::ProcessFrame(const EffectAnimFrame& frame, int32_t counter)
{
    if (counter == 0) {
        const std::string name(frame.image, strnlen(frame.image, sizeof frame.image));
        if (frame.flags & kEffectFrameEffect) {
            const char* own = m_record ? m_record->name : "";
            // A record that names itself is logged instead of called, which stops direct
            // recursion.
            if (name != own)
                OnCallEffect(name.c_str(), m_callParam[0] ? m_callParam : nullptr);
            else
                WriteAssertLog("effect[%s] cannot call [%s].\n", own, name.c_str());
        } else {
            m_drawer.SetImage(name.c_str());
            m_drawer.SetColour(frame.colour);
            // The scale waits in m_scale until Update passes it to the drawer; the other values go
            // there at once.
            if (!HasFlags(kEffectScaleFixed))
                m_scale = frame.scale;
            m_drawer.SetBlend(uint32_t(frame.blend));
            if (!HasFlags(kEffectAnchorFixed))
                m_drawer.SetAnchorType(frame.centralAxis);
            if (!HasFlags(kEffectSizeFixed))
                m_drawer.SetSizeOverride(int16_t(frame.drawWidth), int16_t(frame.drawHeight));
        }
    }
    return counter >= frame.duration ? 1 : 0;
}

void EffectObjectBase::Update()
{
    if (m_player.Update()) {
        // Runs before the scale is handed over, so a scale set in OnUpdate already shows in this
        // update.
        OnUpdate();
        m_drawer.SetScale(m_scale);
    } else {
        Finish();
    }
}

void EffectObjectBase::Draw()
{
    m_drawer.Draw(m_transform->t.position, m_transform->facing);
    OnDraw();
}

void EffectObjectBase::Release()
{
    Finish();
    // Called while the record and the list are still set, so the derived effect can read them.
    OnRelease();
    m_record = nullptr;
    m_list = nullptr;
    m_player.Stop();
    m_drawer.SetList(nullptr);
}

void EffectObjectBase::SetScale(float scale)
{
    m_scale = scale;
    SetFlags(kEffectScaleFixed);
}

void EffectObjectBase::SetCameras(int32_t camera, int32_t scaleCamera)
{
    m_drawer.SetCamera(camera);
    m_drawer.SetScaleCamera(scaleCamera);
}

void EffectObjectBase::SetCallParam(const char* text)
{
    std::memset(m_callParam, 0, sizeof m_callParam);
    if (text)
        std::memcpy(m_callParam, text, strnlen(text, sizeof m_callParam - 1));
}

void EffectObjectBase::SetPosition(const float position[3])
{
    std::memcpy(m_transform->t.position, position, sizeof m_transform->t.position);
}

const float* EffectObjectBase::GetPosition() const { return m_transform->t.position; }

void EffectObjectBase::SetFacing(uint8_t facing) { m_transform->facing = facing; }

uint8_t EffectObjectBase::GetFacing() const { return m_transform->facing; }

bool EffectObjectInitializer::Initialize(EffectObjectBase* effect)
{
    effect->SetPosition(position);
    effect->SetFacing(facing);
    effect->SetCameras(camera, scaleCamera);
    effect->SetCallParam(callParam);
    // Done on request, because SetScale also pins the scale against the frames' own values.
    if (useScale)
        effect->SetScale(scale);
    return true;
}

} // namespace Scene::Common::Object::Effect
