#include "TZSrc/Title/TitleBgViewer.h"

#include <cstring>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Particle/ParticleBank.h"
#include "QXLib/Particle/ParticleManager.h"
#include "QXLib/Particle/ParticleSystem.h"
#include "QXLib/Render/GlobalTime.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"
#include "TZSrc/Scene/MainGame/MainGameRenderScreen.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/OutGameBG/gameOutGameBGManager.h"
#include "TZSrc/Scene/OutGameBG/game_OutGameBackObject.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Stage/BGDataTable.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Title/TitleFiles.h"
#include "TZSrc/Title/TitleSequenceController.h"

namespace {

// The title's camera kind.
constexpr int32_t kTitleCameraMode = 16;
// Title motions play at half speed, looped.
constexpr float kMotionSpeed = 0.5f;
constexpr size_t kMotionNameCapacity = 128;

// The stage as the visual task sees it: loaded once the viewer has built it; an event goes
// to every back object (a 3D one plays "<definition name>_<event>" when its model has that
// motion, a 2D one selects the animation named `event`).
class ViewerBackground : public TitleBackgroundEvents {
public:
    bool IsBackgroundLoaded() const override { return ready && (stage == nullptr || stage->GetBackground() != nullptr); }
    void SendEvent(const char* event) override
    {
        game_OutGameBackObjectManager* objects = stage ? stage->GetBackObjectManager() : nullptr;
        if (objects == nullptr || event == nullptr)
            return;
        for (int32_t i = 0; i < objects->GetObjectCount(); ++i) {
            game_OutGameBackObject* object = objects->GetObject(i);
            if (object == nullptr)
                continue;
            if (object->Is3D()) {
                const BackObjectDefinition* definition = object->GetDefinition();
                if (definition == nullptr)
                    continue;
                std::string motion = std::string(definition->objectName) + "_" + event;
                motion.resize(std::min(motion.size(), kMotionNameCapacity - 1));
                object->PlayMotion(motion.c_str(), kMotionSpeed, true);
            } else {
                object->SetAnimationByName(event);
            }
        }
    }
    bool ready = false;
    gameOutGameBGManager* stage = nullptr;
};

ViewerBackground g_background;

bool OpenSlot(uint32_t slot, const char* name, QX_CPackage* out)
{
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(slot);
    const int32_t size = buffers.GetSize(slot);
    return bytes != nullptr && size > 0 && out->Open(bytes, size_t(size), name, nullptr);
}

// Both packages of the title's particle bank into bank slot 9; an empty slot loads nothing.
void LoadTitleParticles()
{
    QX_CPackage data, image;
    if (OpenSlot(TitleBgViewer::kParticleDataSlot, "title particle data", &data) &&
        OpenSlot(TitleBgViewer::kParticleImageSlot, "title particle images", &image))
        LoadParticleBank(&data, &image, TitleBgViewer::kParticleBankSlot);
}

// The path of a file of the table; the model and image packs are named by the background
// table's row of the title stage.
std::string PathOf(const TitleBgViewer::File& file)
{
    if (file.path != nullptr)
        return file.path;
    char name[64];
    if (file.slot == gameOutGameBGManager::kSlotModel)
        MakeBGPackName(name, gameOutGameBGManager::kTitleStage, 0);
    else
        MakeBGImagePackName(name, gameOutGameBGManager::kTitleStage, 0);
    return std::string("bg/stage/") + name;
}

} // namespace

TitleBgViewer::TitleBgViewer(gameOutGameBGManager* background) : m_background(background)
{
    g_background.stage = background;
    g_background.ready = false;
}

TitleBgViewer::~TitleBgViewer()
{
    g_background.ready = false;
    g_background.stage = nullptr;
    if (m_background) {
        m_background->ReleaseBackgrounds();
        m_background->Release();
        delete m_background;
        m_background = nullptr;
    }
    if (m_resources) {
        m_resources->ReleaseAll();
        delete m_resources;
        m_resources = nullptr;
    }
    if (m_camera) {
        m_camera->Release();
        delete m_camera;
        m_camera = nullptr;
    }
    GetTitleSequenceController().ConnectManagers(nullptr, nullptr);
    FadeTaskTable::GetInstance()->enable = 1;
    for (int32_t i = 0; i < m_requestCount; ++i)
        QX_CFileRequestManager::GetInstance().Release(m_requests[i]);
    ReleaseSceneResources();
    // The stage file (which also holds the music's score) and the stage objects' meshes stay.
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    for (const File& file : kFiles)
        if (file.slot != gameOutGameBGManager::kSlotStageFile && file.slot != gameOutGameBGManager::kSlotStageObjectMeshes)
            buffers.Free(file.slot);
    buffers.Free(166);
    buffers.Free(167);
    state = STATE_KILL;
}

void TitleBgViewer::QueueLoads()
{
    GameState* game = GetGameState();
    game->match.stageId = gameOutGameBGManager::kTitleStage;
    game->match.stageIndex = 0;
    game->match.nextStageIndex = 0;
    for (const File& file : kFiles) {
        const int32_t request = Scene::Title::RequestSlotRead(PathOf(file).c_str(), file.slot);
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
    TitleSequenceController& title = GetTitleSequenceController();
    if (m_background) {
        m_resources = new game_3DObjectResourceManager;
        QX_CPackage models, images;
        const bool hasModels = OpenSlot(gameOutGameBGManager::kSlotModel, "title stage models", &models);
        const bool hasImages = OpenSlot(gameOutGameBGManager::kSlotModel + 1, "title stage images", &images);
        if (hasModels) {
            const QX_ReadingScope place(FileBufferTable::GetInstance().DescribeSource(gameOutGameBGManager::kSlotModel));
            m_resources->AddResource("MainGameRes", &models, hasImages ? &images : nullptr, 1);
        }
        m_background->Init();
        m_background->SetResourceManager(m_resources);
        m_camera = new game_MainCameraManager;
        m_camera->Init();
        m_camera->SetCameraMode(kTitleCameraMode);
        title.ConnectManagers(m_resources, m_camera);
        m_background->SetCameraManager(m_camera);
        m_background->Load(1);
    }
    // The stage's models built their geometry into the vertex buffers while they loaded: it
    // is kept for the visit (each frame's end rewinds only to this mark, so the frame's
    // sprites never write over it) and sent to the device once. Throwing it away here left
    // the stage's models drawing whatever the next frame's sprites wrote in its place.
    VertexBufferManager::GetInstance()->KeepAllocations();
    VertexBufferManager::GetInstance()->CommitAll();
    m_updatesPerFrame = 1;
    m_frameCount = 0;
    m_step = kStepRunning;
    g_background.ready = true;
    title.SetBackgroundReady();
    TitleSequenceNote("the stage is built");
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
        if (m_camera)
            m_camera->Update();
        // The world layer into texture 3 over a cleared front, as the match frame does.
        MainGameRenderScreen().SetUpFrame();
        for (int32_t i = 0; i < m_updatesPerFrame; ++i) {
            AdvanceGlobalTime();
            ParticleManager::GetInstance()->SetUpdateEnable(1);
            if (m_background)
                m_background->Update();
            UpdateParticles();
            ++m_frameCount;
        }
        if (m_background)
            m_background->Draw();
        DrawParticles();
        break;
    default:
        break;
    }
    return 1;
}

TitleBackgroundEvents* GetTitleBackgroundEvents() { return &g_background; }
