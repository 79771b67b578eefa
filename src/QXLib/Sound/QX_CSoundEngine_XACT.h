#pragma once
// The sound engine on the platform's cue-based audio engine (plat::audio) and its 3D
// arithmetic. One static instance.
#include <cstdint>
#include <memory>

#include "QXLib/Sound/QX_CSoundEngine.h"
#include "platform/Audio.h"

class QX_CSoundEngine_XACT : public QX_CSoundEngine {
public:
    static QX_CSoundEngine_XACT& GetInstance();

    QX_CSoundEngine_XACT();
    ~QX_CSoundEngine_XACT() override; // shuts the engine down

    int Initialize(const void* data, int32_t size) override;
    void DoWork() override;
    void ShutDown() override;
    void SetCategoryVolume(const char* name, float percent) override;

    // Null while there is no engine (before Initialize, after ShutDown, or when it could
    // not be made).
    plat::audio::Engine* GetEngine() const { return m_engine.get(); }
    const plat::audio::MixFormat& GetFinalMixFormat() const { return m_mixFormat; }
    const plat::audio::Instance3D& Get3DInstance() const { return m_3dInstance; }

    // The emitters' volume and LFE curve: 1.0 at every distance.
    static const plat::audio::DistanceCurve& FlatCurve();

private:
    std::unique_ptr<plat::audio::Engine> m_engine;
    plat::audio::MixFormat m_mixFormat;
    plat::audio::Instance3D m_3dInstance;
};
