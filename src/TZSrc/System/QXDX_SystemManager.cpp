#include "TZSrc/System/QXDX_SystemManager.h"

#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "platform/gpu/Gpu.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/System/QX_PreloadTask.h"
#include "platform/AudioBankReader.h"

#include <cstdio>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QXWin_CFileReader_Thread.h"
#include "QXLib/File/QX_CFileController.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Input/QX_CInputManager.h"
#include "QXLib/Event/TZ_CEvent.h"
#include "QXLib/Model/Model3DFileTable.h"
#include "QXLib/Model/ModelPackLoader.h"
#include "QXLib/Model/QX_CModel.h"
#include "QXLib/Online/ClassGeneratorHolder.h"
#include "QXLib/Online/GAMESTEAM_CNetworkServer.h"
#include "QXLib/Online/NetMessageBuffer.h"
#include "QXLib/Online/OnlineNeighbours.h"
#include "QXLib/Online/QXSTEAM_CNetworker.h"
#include "QXLib/Render/DX/QXDX_RendererStartup.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/Sound/QX_CSoundBankManager.h"
#include "QXLib/Sound/QX_CSoundBank_XACT.h"
#include "QXLib/Sound/QX_CSoundEngine_XACT.h"
#include "QXLib/System/QX_CFrameLimiter.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/OnlineMatchControl.h"
#include "QXLib/System/QX_CProcessTimeMeter.h"
#include "QXLib/System/QX_Entry.h"
#include "QXLib/System/QX_Timer.h"
#include "QXLib/System/Win/QXWin_CApplication.h"
#include "TZSrc/Input/GAME_InputStartup.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "TZSrc/Network/GAME_CNetworkTask.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/System/GAMESTEAM_CClassGenerator.h"
#include "TZSrc/System/GAME_StartupHooks.h"
#include "TZSrc/System/QX_CSystemControllers.h"
#include "zel/application/Matchmaking.h"

namespace {

// A step of another subsystem: its hook's answer, or (unset) success unless hooks are
// required.
template <typename Hook, typename... Args>
int32_t RunHook(Hook hook, Args&&... args)
{
    if (!hook)
        return GAME_AreStartupHooksRequired() ? 0 : 1;
    return hook(args...) ? 1 : 0;
}

constexpr uint32_t kSoundSettingsSlot = 3;
// Model-object instances the scene objects can hold at once.
constexpr int32_t kModelObjectSlots = 100;

} // namespace

// The network message buffer as the networker's queue: outgoing messages are taken from
// the send side, received ones stored on the receive side.
struct QXDX_SystemManager::MessageQueue final : QXSTEAM_INetMessageQueue {
    bool PopSend(std::vector<uint8_t>& data, uint8_t header[16]) override
    {
        NetMessageHeader h;
        const uint32_t got = NetMessageBuffer::GetInstance().PopSend(scratch.data(), uint32_t(scratch.size()), h);
        if (got < 16)
            return false;
        const uint16_t length = NetMessageBuffer::DataLength(scratch.data());
        data.assign(scratch.begin(), scratch.begin() + length);
        for (int i = 0; i < 16; ++i)
            header[i] = h.bytes[i];
        return true;
    }
    bool PushReceive(const uint8_t* data, uint32_t size, const uint8_t header[16]) override
    {
        NetMessageHeader h;
        for (int i = 0; i < 16; ++i)
            h.bytes[i] = header[i];
        // Peers are outside input: the buffer checks the length word against what arrived.
        return NetMessageBuffer::GetInstance().PushArrived(data, size, h) != 0;
    }
    std::vector<uint8_t> scratch = std::vector<uint8_t>(0x10000 + 16);
};

QXDX_SystemManager::QXDX_SystemManager() = default;

QXDX_SystemManager::~QXDX_SystemManager()
{
    if (void (*shutDown)() = GAME_GetStartupHooks().shutDownIme)
        shutDown();
    QX_CSoundBankManager::GetInstance().Release();
    QX_CSoundEngine_XACT::GetInstance().ShutDown();
    if (QX_TaskList* tasks = GetTaskList()) {
        const QX_TaskSerchEngine_PriorityMask debugMenus(0x2000000);
        tasks->DeleteTask(&debugMenus);
        const QX_TaskSerchEngine_PriorityMask scenes(QX_TASKPRI_SCENE_MASK);
        tasks->DeleteTask(&scenes);
    }
    if (m_application) {
        m_application->Destroy();
        delete m_application;
        m_application = nullptr;
    }
    QXWin_CApplication::SetWindowDestroyHook(nullptr);
    if (m_messageQueue) {
        QXSTEAM_CNetworker::SetMessageQueue(nullptr);
        SetNetworker(nullptr);
        UninstallOnlineMatchControl();
    }
    QX_CInputManager::GetInstance().Release();
}

int32_t QXDX_SystemManager::InitApplication()
{
    // COM has no counterpart here; the flag records that this step ran.
    m_comInitialised = 1;
    auto* app = new QXWin_CApplication;
    QX_ApplicationParam param;
    std::snprintf(param.name, sizeof param.name, "%s", g_QX_ProgramTitle);
    param.width = 1920;
    param.height = 1080;
    if (!app->Create(param)) {
        delete app;
        return 0;
    }
    m_application = app;
    QX_CProcessTimeMeter::GetInstance()->SetTimer(new QXWin_HQTimer);

    QX_CRandom* random = QX_CRandom::GetInstance();
    random->Init(4);
    QX_Timer* timer = QX_CFrameLimiter::GetInstance()->GetTimer();
    SeedRandom(random->GetGenerator(0), timer->GetTime());
    SeedRandom(random->GetGenerator(1), timer->GetTime());

    if (void (*setWindow)(uint32_t) = GAME_GetStartupHooks().setImeWindow)
        setWindow(uint32_t(app->GetWindow()));
    return 1;
}

int32_t QXDX_SystemManager::InitFileReader()
{
    QX_TaskList* tasks = GetTaskList();
    if (!tasks)
        return 0;
    QX_CFileRequestManager::GetInstance().Init(128);
    m_fileReader = &QXWin_CFileReader_Thread::GetInstance();
    QX_CFileCtrlFactory controller;
    if (!controller.Init(128, m_fileReader))
        return 0;
    tasks->AddTask(&controller, QX_TASKPRI_FILE_CONTROLLER);
    m_fileReader->QueryDiskFreeSpace("./");
    return 1;
}

int32_t QXDX_SystemManager::InitRenderer(int32_t displayMode)
{
    auto* app = static_cast<QXWin_CApplication*>(m_application);
    QX_TaskList* tasks = GetTaskList();
    if (!app || !tasks)
        return 0;
    if (!QXDX_InitRendererStep(*tasks, app->GetWindow(), displayMode))
        return 0;
    // Headless, the device only stands in for a GPU: it keeps no log of its calls (which
    // would grow every frame) and leaves the pixels alone (nobody looks at them).
    if (plat::gpu::Recorder* recorder = plat::gpu::GetRecorder(QXDX_CRenderer::GetInstance()->GetDevice())) {
        recorder->SetLogging(false);
        recorder->SetPixelContents(false);
    }
    // Nothing of the game reads the finished frame's alpha: its screenshots are written
    // opaque and the window shows colours alone. Draws that change only the alpha are then
    // left out of the frames where nothing after them reads it.
    QXDX_CRenderer::GetInstance()->SetFinishedAlphaRead(false);
    QXWin_CApplication::SetWindowDestroyHook(&QXDX_ReleaseRenderer);
    if (!RunHook(GAME_GetStartupHooks().registerGameShaders))
        return 0;

    static GAMESTEAM_CClassGeneratorFactory generatorFactory;
    ClassGeneratorHolder::GetInstance().SetGenerator(generatorFactory);
    // The image registries create their texture lists by these kinds.
    if (GAME_CClassGenerator* generator = GetClassGenerator()) {
        for (int32_t kind = 0; kind <= 3; ++kind)
            SetTextureListFactory(kind, generator->GetTextureListFactory(kind));
        // Model packs create their models, scripts and script instances through the same
        // factories (an unset one leaves the loaders' own).
        SetModelPackFactories(generator->GetModelFactory(1), generator->GetEventFactory(0),
                              generator->GetEventInstanceFactory(0));
    }
    Model3DFileTable::GetInstance()->Init(kModelObjectSlots);
    return 1;
}

int32_t QXDX_SystemManager::InitInput()
{
    auto* app = static_cast<QXWin_CApplication*>(m_application);
    return GAME_InputStartup::InitInput(app ? app->GetWindow() : 0);
}

int32_t QXDX_SystemManager::InitSystemKey()
{
    QX_TaskList* tasks = GetTaskList();
    if (!tasks || !GAME_InputStartup::InitSystemKey(*tasks))
        return 0;
    for (int i = 0; i < 2; ++i)
        m_systemKey[i] = GAME_KeyControlerTable::system[i];
    return 1;
}

int32_t QXDX_SystemManager::InitBattleKey()
{
    QX_TaskList* tasks = GetTaskList();
    if (!tasks || !GAME_InputStartup::InitBattleKey(*tasks))
        return 0;
    for (int n = 0; n < 4; ++n) {
        m_battleKey[n] = GAME_KeyControlerTable::battle[n];
        m_optionKey[0][n] = m_optionKey[1][n] = GAME_KeyControlerTable::option[n];
    }
    return 1;
}

int32_t QXDX_SystemManager::InitInputTask()
{
    QX_TaskList* tasks = GetTaskList();
    return tasks ? GAME_InputStartup::InitInputTask(*tasks) : 0;
}

int32_t QXDX_SystemManager::InitSound()
{
    QX_TaskList* tasks = GetTaskList();
    if (!tasks)
        return 0;
    FileBufferTable& files = FileBufferTable::GetInstance();
    QX_CPackage settings;
    if (!settings.Open(files.GetBuffer(kSoundSettingsSlot), size_t(files.GetSize(kSoundSettingsSlot)),
                       "shared_setting.pac", nullptr) ||
        settings.GetFileNum() == 0)
        return 0;
    // Damaged sound data ends the start-up by file and slot, as a damaged archive does,
    // before the engine would stop on it with an assertion.
    const auto broken = [](uint32_t slot, const std::string& what) {
        ReportFatalError("\"%s\" (file buffer slot %u) is broken: %s", QX_PreloadTask::ArchivePathOfSlot(slot).c_str(),
                         slot, what.c_str());
        return 0;
    };
    std::string error;
    plat::audio::SettingsModel model;
    if (!plat::audio::ReadGlobalSettings(settings.GetFileData(0), settings.GetFileSize(0), &model, &error))
        return broken(kSoundSettingsSlot, "entry 0 is not the sound engine's global settings: " + error);
    QX_CSoundEngine_XACT& engine = QX_CSoundEngine_XACT::GetInstance();
    engine.Initialize(settings.GetFileData(0), int32_t(settings.GetFileSize(0)));
    QX_CSoundBankManager::GetInstance().Create(64, new QX_CSoundBankFactory_XACT, &engine);
    uint32_t brokenBuffer = 0;
    if (!LoadSystemSounds(&brokenBuffer, &error))
        return error.empty() ? 0 : broken(brokenBuffer, error);
    QX_CSoundCtrlFactory controller;
    tasks->AddTask(&controller, QX_TASKPRI_SOUND_CONTROLLER);

    // The category volumes of the save record. The master volume comes first: until it is
    // set every category plays at 0.
    const SystemData& record = *GetSystemData();
    SetMasterVolume(GetRecordWord(record, SaveOption::kMasterVolume));
    SetMusicVolume(GetRecordWord(record, SaveOption::kMusicVolume));
    SetSVoiceVolume(GetRecordWord(record, SaveOption::kSystemVoiceVolume));
    SetVoiceVolume(GetRecordWord(record, SaveOption::kVoiceVolume));
    SetSeVolume(GetRecordWord(record, SaveOption::kSeVolume));
    SetBgSeVolume(GetRecordWord(record, SaveOption::kBgSeVolume));
    return 1;
}

int32_t QXDX_SystemManager::InitParticle()
{
    QX_TaskList* tasks = GetTaskList();
    return tasks ? RunHook(GAME_GetStartupHooks().initParticle, *tasks) : 0;
}

int32_t QXDX_SystemManager::InitFade()
{
    QX_TaskList* tasks = GetTaskList();
    return tasks ? RunHook(GAME_GetStartupHooks().initFade, *tasks) : 0;
}

int32_t QXDX_SystemManager::InitSystemFont() { return RunHook(GAME_GetStartupHooks().initSystemFont); }

int32_t QXDX_SystemManager::InitNetwork()
{
    QX_TaskList* tasks = GetTaskList();
    if (!tasks)
        return 0;
    NetMessageBuffer& buffer = NetMessageBuffer::GetInstance();
    buffer.Initialize(0x80000, 0x80000, 0);
    buffer.InitializeRepeats(10, 1024);
    // The online battle controller with its session record (and its received-message log).
    InstallOnlineMatchControl();
    // Peers count in frames: while a session exists the run keeps the clock's pace.
    QX_CFrameLimiter::GetInstance()->SetPacingRequest([] {
        const NetMemberBlock* block = GAME_CNetworkCtrl::GetInstance().Members();
        return block != nullptr && block->IsExistSession();
    });

    QXSTEAM_CNetworker* networker = QXSTEAM_CNetworker::GetInstance();
    if (!m_messageQueue)
        m_messageQueue = std::make_unique<MessageQueue>();
    QXSTEAM_CNetworker::SetMessageQueue(m_messageQueue.get());
    SetNetworker(networker);
    // The networker takes its settings from the online client; any settings block starts it.
    static const int32_t kNetworkerSettings = 0;
    if (networker->Initialize(&kNetworkerSettings) != 0)
        return 0;

    GAMESTEAM_CNetworkServer::GetInstance().AddSearchResults(20);

    QX_CNetworkSenderFactory sender(networker);
    tasks->AddTask(&sender, QX_TASKPRI_NETWORK_SENDER);
    QX_CNetworkReceiverFactory receiver(networker);
    tasks->AddTask(&receiver, QX_TASKPRI_NETWORK_RECEIVER);
    GAME_CNetworkTaskFactory network;
    tasks->AddTask(&network, QX_TASKPRI_NETWORK);

    if (g_QX_JoinLobbyAtStart &&
        !zel::application::Matchmaking::GetInstance().RequestLobbyData(uint64_t(g_QX_ConnectLobbyId))) {
        g_QX_JoinLobbyAtStart = 0;
        g_QX_ConnectLobbyId = 0;
    }
    return 1;
}
