#include "TZSrc/Title/TitleBgViewer.h"

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Particle/ParticleBank.h"
#include "QXLib/Particle/ParticleManager.h"
#include "QXLib/Particle/ParticleSystem.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Title/TitleFiles.h"
#include "TZSrc/Title/TitleSequenceController.h"

namespace {

// The stage as the visual task sees it. Its back objects come with the out-game stage; until
// then an event reaches no object.
class ViewerBackground : public TitleBackgroundEvents {
public:
    bool IsBackgroundLoaded() const override { return ready; }
    void SendEvent(const char*) override {}
    bool ready = false;
};

ViewerBackground g_background;

// Both packages of the title's particle bank into bank slot 9; an empty slot loads nothing.
void LoadTitleParticles()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    QX_CPackage data, image;
    const auto open = [&buffers](uint32_t slot, QX_CPackage* out) {
        const uint8_t* bytes = buffers.GetBuffer(slot);
        const int32_t size = buffers.GetSize(slot);
        return bytes != nullptr && size > 0 && out->Open(bytes, size_t(size), "title particle bank", nullptr);
    };
    if (open(TitleBgViewer::kParticleDataSlot, &data) && open(TitleBgViewer::kParticleImageSlot, &image))
        LoadParticleBank(&data, &image, TitleBgViewer::kParticleBankSlot);
}

} // namespace

TitleBgViewer::TitleBgViewer() = default;

TitleBgViewer::~TitleBgViewer()
{
    g_background.ready = false;
    GetTitleSequenceController().ConnectManagers(nullptr, nullptr);
    FadeTaskTable::GetInstance()->enable = 1;
    for (int32_t i = 0; i < m_requestCount; ++i)
        QX_CFileRequestManager::GetInstance().Release(m_requests[i]);
    ReleaseSceneResources();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    for (const File& file : kFiles)
        if (file.slot != 168 && file.slot != 261)
            buffers.Free(file.slot);
    state = STATE_KILL;
}

void TitleBgViewer::QueueLoads()
{
    for (const File& file : kFiles) {
        const int32_t request = Scene::Title::RequestSlotRead(file.path, file.slot);
        if (request >= 0 && m_requestCount < kMaxRequests)
            m_requests[m_requestCount++] = request;
    }
}

bool TitleBgViewer::Build()
{
    for (int32_t i = 0; i < m_requestCount; ++i)
        if (!Scene::Title::IsSlotReadDone(m_requests[i]))
            return false;
    for (int32_t i = 0; i < m_requestCount; ++i)
        QX_CFileRequestManager::GetInstance().Release(m_requests[i]);
    m_requestCount = 0;
    LoadTitleParticles();
    VertexBufferManager::GetInstance()->ResetAll();
    VertexBufferManager::GetInstance()->CommitAll();
    m_updatesPerFrame = 1;
    m_frameCount = 0;
    m_step = kStepRunning;
    g_background.ready = true;
    GetTitleSequenceController().SetBackgroundReady();
    return true;
}

int32_t TitleBgViewer::Update()
{
    switch (m_step) {
    case kStepQueue:
        QueueLoads();
        m_step = kStepBuild;
        break;
    case kStepBuild:
        Build();
        break;
    case kStepRunning:
        for (int32_t i = 0; i < m_updatesPerFrame; ++i) {
            ParticleManager::GetInstance()->SetUpdateEnable(1);
            UpdateParticles();
            ++m_frameCount;
        }
        DrawParticles();
        break;
    default:
        break;
    }
    return 1;
}

TitleBackgroundEvents* GetTitleBackgroundEvents() { return &g_background; }
