#include "QXLib/Sound/QX_CSoundEngine_XACT.h"

#include <cstdio>

#include "QXLib/System/QX_Report.h"

namespace {

constexpr uint32_t kLookAheadMs = 250;

const plat::audio::CurvePoint kFlatPoints[2] = {{0.0f, 1.0f}, {1.0f, 1.0f}};
const plat::audio::DistanceCurve kFlatCurve{kFlatPoints, 2};

} // namespace

QX_CSoundEngine_XACT& QX_CSoundEngine_XACT::GetInstance()
{
    static QX_CSoundEngine_XACT instance;
    return instance;
}

QX_CSoundEngine_XACT::QX_CSoundEngine_XACT() = default;

QX_CSoundEngine_XACT::~QX_CSoundEngine_XACT() { ShutDown(); }

const plat::audio::DistanceCurve& QX_CSoundEngine_XACT::FlatCurve() { return kFlatCurve; }

int QX_CSoundEngine_XACT::Initialize(const void* data, int32_t size)
{
    // The desktop runtime picked a debug engine from a registry value; there is one
    // engine here.
    if (m_engine)
        ShutDown();
    m_engine = plat::audio::CreateEngine();
    if (!m_engine) {
        const plat::audio::Result hr = plat::audio::kErrDevice;
        QX_ASSERT_SITE(false, "SUCCEEDED( hr )", "QX_CSoundEngine_XACT::Initialize", "XACT3CreateEngine失敗:0x%x",
                       unsigned(hr));
        return 0;
    }

    plat::audio::RuntimeParameters params;
    params.lookAheadMs = kLookAheadMs;
    params.globalSettings = data;
    params.globalSettingsSize = size > 0 ? uint32_t(size) : 0;
    const plat::audio::Result hr = m_engine->Initialize(params);
    if (!plat::audio::Succeeded(hr)) {
        std::fprintf(stderr, "sound: %s\n", m_engine->GetLastError().c_str());
        QX_ASSERT_SITE(false, "SUCCEEDED( hr )", "QX_CSoundEngine_XACT::Initialize",
                       "XACT3CreateEngine::Initialize失敗2:0x%x datasize=%d", unsigned(hr), int(size));
        // Without settings the engine is of no use: the run goes on without sound.
        m_engine.reset();
        return 0;
    }

    m_engine->GetFinalMixFormat(&m_mixFormat);

    // The 3D arithmetic needs the speed of sound from the settings; without it panning
    // still works, only the 3D variables stay at their defaults.
    const uint16_t speedIndex = m_engine->GetGlobalVariableIndex("SpeedOfSound");
    if (speedIndex == plat::audio::kInvalidIndex)
        return 1;
    float speed = 0.0f;
    if (!plat::audio::Succeeded(m_engine->GetGlobalVariable(speedIndex, &speed)))
        return 1;
    plat::audio::MixFormat mix;
    if (!plat::audio::Succeeded(m_engine->GetFinalMixFormat(&mix)))
        return 1;
    plat::audio::Initialize3D(mix.channelMask, speed, &m_3dInstance);
    return 1;
}

void QX_CSoundEngine_XACT::DoWork()
{
    if (m_engine)
        m_engine->DoWork();
}

void QX_CSoundEngine_XACT::ShutDown()
{
    if (!m_engine)
        return;
    m_engine->ShutDown();
    m_engine.reset();
    m_mixFormat = plat::audio::MixFormat{};
    m_3dInstance = plat::audio::Instance3D{};
}

void QX_CSoundEngine_XACT::SetCategoryVolume(const char* name, float percent)
{
    if (!m_engine)
        return;
    const uint16_t category = m_engine->GetCategory(name);
    if (category != plat::audio::kInvalidIndex)
        m_engine->SetVolume(category, percent * 0.5f / 100.0f);
}
