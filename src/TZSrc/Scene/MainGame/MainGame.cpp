#include "TZSrc/Scene/MainGame/MainGame.h"
#include "QXLib/File/FileBufferSlots.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/MainGame/Hud/CockpitFonts.h"
#include "TZSrc/Scene/MainGame/Item/ItemBallServices.h"

#include <initializer_list>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "TZSrc/Scene/MainGame/AI/game_AIManager.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/Debug/DebugInputBlock.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"
#include "TZSrc/Scene/MainGame/MainGameLoader.h"
#include "TZSrc/Scene/MainGame/MainGamePauseMenu.h"
#include "TZSrc/Scene/MainGame/MainGameRenderScreen.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MainGameTrace.h"
#include "TZSrc/Scene/MainGame/Sprite/CharacterSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Survival/SurvivalPickupPool.h"
#include "TZSrc/Survival/SurvivalRunServices.h"
#include "platform/InputScript.h"

namespace {

constexpr int32_t kSceneMainGame = 1;
// The fast-forward key: button 3 newly pressed on one of the four pads.
constexpr int32_t kFastForwardKey = 3;
// "eff3d/eff3d_e0.pac" and its images ("MainGameRes").
constexpr int32_t kSharedEffectModels = kSlotMatchEffects3D;

MainGameManagerMakers g_makers;
MainGameRenderScreen g_renderScreen;
MainGameScreen* g_screen = nullptr;

MainGameScreen& Screen() { return GetMainGameScreen(); }

// A sound slot's bank from music packages in file buffers, cue i from package i. A slot
// whose packages are not all there is left as it was, so no cue number shifts.
void SetUpMusicSlot(int32_t soundSlot, std::initializer_list<uint32_t> buffers)
{
    QX_CPackage packages[4];
    int32_t count = 0;
    for (const uint32_t buffer : buffers) {
        const uint8_t* bytes = FileBufferTable::GetInstance().GetBuffer(buffer);
        const int32_t size = FileBufferTable::GetInstance().GetSize(buffer);
        if (bytes == nullptr || !packages[count].Open(bytes, static_cast<size_t>(size), "music", nullptr))
            return;
        ++count;
    }
    SetupSoundSlot(soundSlot, packages, count, 0);
}

template <typename T> T* Make(T* (*maker)())
{
    return maker != nullptr ? maker() : nullptr;
}

} // namespace

MainGameScreen& GetMainGameScreen() { return g_screen != nullptr ? *g_screen : g_renderScreen; }

void SetMainGameManagerMakers(const MainGameManagerMakers* makers) { g_makers = makers != nullptr ? *makers : MainGameManagerMakers{}; }

void SetMainGameScreen(MainGameScreen* screen) { g_screen = screen; }

// ---- The manager set ---------------------------------------------------------------------------

void MainGameWork::CreateManagers()
{
    const int32_t type = GetGameType();
    const bool kivtan = type == kGameTypeKivtan;
    const bool didaz = type == kGameTypeDidaz;

    if (!kivtan) {
        ai = g_makers.ai != nullptr ? g_makers.ai() : new game_AIManager;
        managers[kManagerAI] = ai;
    }
    keys = new MainGameKeyManager;
    managers[kManagerKeys] = keys;
    characters = g_makers.characters != nullptr ? g_makers.characters(didaz) : new gameCharacterManager(didaz);
    managers[kManagerCharacters] = characters;
    items = g_makers.items != nullptr ? g_makers.items() : new game_ItemManager;
    managers[kManagerItems] = items;
    background = g_makers.background != nullptr ? g_makers.background() : new gameBGManager;
    managers[kManagerBackground] = background;
    camera = g_makers.camera != nullptr ? g_makers.camera() : new game_MainCameraManager;
    managers[kManagerCamera] = camera;
    collision = g_makers.collision != nullptr ? g_makers.collision() : new gameCollisionManager;
    managers[kManagerCollision] = collision;
    effects = g_makers.effects != nullptr ? g_makers.effects() : new game_EffectManager;
    managers[kManagerEffects] = effects;
    if (effects != nullptr)
        effects->SetModel3DResources(resources);
    events = g_makers.events != nullptr ? g_makers.events() : new game_EventManager;
    managers[kManagerEvents] = events;
    // Before the first item: the model kinds bind from the match's 3D resources.
    if (events != nullptr)
        events->SetManagers(resources, camera);
    sound = g_makers.sound != nullptr ? g_makers.sound() : new game_SoundManager;
    managers[kManagerSound] = sound;
    if (characters != nullptr)
        characters->Set3DResourceManager(resources);
    if (!kivtan) {
        live = g_makers.live != nullptr ? g_makers.live() : new game_LiveManagerRemake;
        managers[kManagerLive] = live;
    }
    managers[kManagerUnused] = nullptr;
    spare = nullptr;
    if (!kivtan) {
        skills = g_makers.skills != nullptr ? g_makers.skills() : new game_SkillManager;
        managers[kManagerSkills] = skills;
    }
    sequence = g_makers.sequence != nullptr ? g_makers.sequence() : new MainGameSequenceManager;
    managers[kManagerSequence] = sequence;
    if (didaz)
        perMode = g_makers.didaz != nullptr ? g_makers.didaz() : new game_DidazInherentManager;
    else if (kivtan)
        perMode = Make(g_makers.kivtan);
    managers[kManagerPerMode] = perMode;

    game_MainGameCommon::GetInstance()->SetManagers(sequence, characters, collision, camera, items, effects, sound, ai,
                                                    spare, live, skills, keys, events, background, perMode);
    if (collision != nullptr)
        collision->SetManagers(characters, background, items, effects);
    // The sequence is the one manager initialised before anything is loaded.
    if (sequence != nullptr)
        sequence->Init();
}

void MainGameWork::StartManagers()
{
    for (gameManager* manager : managers) {
        if (manager != nullptr)
            manager->Init();
    }
    if (GetGameType() != kGameTypeKivtan && ai != nullptr)
        ai->Init();
    if (characters != nullptr)
        characters->SetMainCamera(camera);
    AddMatchModels();
    if (background != nullptr) {
        background->SetResourceManager(resources);
        background->Load(gameBGManager::kLoadFirst);
    }
    if (loader != nullptr)
        loader->BuildResources();
    // The digit fonts take their textures from the layouts the resources just registered.
    RegisterCockpitFonts(GetGameType());
    if (loader != nullptr) {
        loader->LoadModeData();
        loader->StartEventProgram();
    }
    // The stage and object models built their geometry into the vertex buffers while they
    // loaded: it is kept for the whole match (the frame's end rewinds only to this mark) and
    // sent to the device once, since each frame uploads only what it wrote past the mark.
    VertexBufferManager* buffers = VertexBufferManager::GetInstance();
    buffers->KeepAllocations();
    buffers->CommitAll();
    // Before the first item exists: the items draw from the characters' shared images
    // through the match camera, and the bubbles of characters off the screen have their
    // capture texture. The match's characters are drawn by the in-game sprites unless a
    // renderer is installed already (tests record theirs).
    // The effects draw from the same images through the same camera.
    if (effects != nullptr)
        effects->Setup(characters != nullptr ? characters->GetSharedTextureList() : nullptr, camera);
    // Each player's shadow, once the event table can build its model.
    if (characters != nullptr && events != nullptr)
        characters->CreatePlainShadows();
    if (items != nullptr) {
        items->SetTextureList(characters != nullptr ? characters->GetSharedTextureList() : nullptr);
        items->SetCameraManager(camera);
        InstallItemBallServices();
    }
    // The eating race's dishes take their pictures from the same shared images (the last 54)
    // and are drawn through the match camera; all of them are made once here.
    if (game_DidazInherentManager* eating = game_MainGameCommon::GetInstance()->GetDidazManager()) {
        eating->SetDishTextureSource(characters != nullptr ? characters->GetSharedTextureList() : nullptr);
        eating->SetDishCamera(camera);
        eating->CreateDishes();
    }
    // The survival pick-ups take their frames and palettes from the same shared images.
    if (game_KivtanInherentManager* run = game_MainGameCommon::GetInstance()->GetKivtanManager())
        run->Pickups().SetTextureList(characters != nullptr ? characters->GetSharedTextureList() : nullptr);
    CreateCaptureTexture();
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    if (hub->GetSpriteRenderer() == nullptr)
        hub->SetSpriteRenderer(&InGameCharacterSprites());
    GetGameState()->sceneId = kSceneMainGame;
    SetUpMusicSlot(5, {262, 264, 263, 266});
    SetUpMusicSlot(6, {265});
    if (GetGameType() == kGameTypeKivtan)
        SetUpMusicSlot(4, {271, 272, 273});
    // The first frame needs a valid view.
    if (camera != nullptr)
        camera->Update();
    // The in-game scene body shows the pause menu and the fast-forward speed.
    if (MainGame_CBase* body = game_MainGameCommon::GetInstance()->GetMainGameBody()) {
        body->SetPauseMenu(pauseMenu);
        body->SetSpeedIndexWord(&speedIndex);
    }
}

void MainGameWork::AddMatchModels()
{
    if (resources == nullptr)
        return;
    // The stage model packages with their images, as the loader read them: only pairs whose
    // two buffers are both loaded.
    const int32_t type = GetGameType();
    int32_t bases[6] = {};
    int32_t count = 0;
    if (type == kGameTypeRun) {
        for (int32_t i = 0; i < 5; ++i)
            bases[count++] = 164 + 10 * i;
    } else if (type == kGameTypeRedorore) {
        bases[count++] = 164;
        bases[count++] = 174;
    } else if (type == kGameTypeBasket) {
        const int32_t round = sequence != nullptr ? sequence->GetRoundNo() & 0xff : 0;
        bases[count++] = 214 + 10 * round;
    } else {
        bases[count++] = 164;
    }
    // The shared 3D effect pack: the effect models and the event items' marker models.
    bases[count++] = kSharedEffectModels;
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t modelSlot = static_cast<uint32_t>(bases[i]);
        const uint8_t* model = buffers.GetBuffer(modelSlot);
        const uint8_t* images = buffers.GetBuffer(modelSlot + 1);
        if (model == nullptr || images == nullptr)
            continue;
        QX_CPackage modelPack, imagePack;
        if (modelPack.Open(model, static_cast<size_t>(buffers.GetSize(modelSlot)), "stage model", nullptr) &&
            imagePack.Open(images, static_cast<size_t>(buffers.GetSize(modelSlot + 1)), "stage images", nullptr))
        {
            const QX_ReadingScope place(buffers.DescribeSource(modelSlot));
            resources->AddResource("MainGameRes", &modelPack, &imagePack, 1);
        }
    }
}

bool MainGameWork::UpdateManagers()
{
    BattleInputRecord& record = BattleInputRecord::GetInstance();
    record.StepNetwork(1);
    const bool held = IsMatchFrameHeld();
    record.RecordFrame();

    const bool online = BattleInputRecord::IsOnlineBattle();
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    int32_t repeats = 1;
    if (!online && GetGameType() == kGameTypeRedorore && hub->IsFastForwardPhase() && hub->AreAllPlayersDown() &&
        hub->IsSequenceFrozen() == 0) {
        if (speedIndex < 0)
            speedIndex = 0;
        for (int32_t pad = 0; pad < GameState::kPlayerCount; ++pad) {
            if (IsKeyTrigger(pad, kFastForwardKey, "")) {
                speedIndex = (speedIndex + 1) % 3;
                break;
            }
        }
        if (speedIndex == 1 || speedIndex == 2)
            repeats = fastForwardFactors[static_cast<size_t>(speedIndex - 1)];
    } else {
        speedIndex = -1;
    }

    if (!held) {
        for (int32_t r = 0; r < repeats; ++r) {
            // Offline, a halted sequence (pause, the survival rule's stop) lets only itself run.
            const bool halted = !online && sequence != nullptr && sequence->IsHalted();
            for (int32_t i = 0; i < kManagerCount; ++i) {
                if (managers[static_cast<size_t>(i)] == nullptr || (halted && i != kManagerSequence))
                    continue;
                managers[static_cast<size_t>(i)]->Update();
            }
        }
    }
    if (!online)
        ranThisFrame = held ? 0 : 1;
    return sequence != nullptr && sequence->GetMatchFinished() != 0;
}

void MainGameWork::DrawManagers()
{
    const int32_t drawMode = sequence != nullptr ? sequence->GetDrawMode() : 0;
    if (drawMode == 1) {
        DrawSpotlightMode1();
    } else if (drawMode == 3) {
        DrawSpotlightMode3();
    } else {
        RestoreFieldOfView();
        DrawWorld();
        MainGameScreen& screen = Screen();
        const int32_t k = trailIndex % kTrailSlots;
        if (drawMode == 2) {
            screen.CopyScreen(k + kTrailFirstTexture, kTrailCaptureLayer);
            trailFlags[static_cast<size_t>(k)] = 1;
        } else {
            trailFlags[static_cast<size_t>((k + 1) % kTrailSlots)] = 0;
        }
        trailIndex = (trailIndex + 1) % kTrailSlots;
        for (int32_t n = kTrailSlots; n >= 1; --n) {
            const int32_t slot = (trailIndex + kTrailSlots - n) % kTrailSlots;
            if (trailFlags[static_cast<size_t>(slot)] != 0)
                screen.DrawTrailSprite(slot + kTrailFirstTexture, kTrailDrawLayer, 0.6f * static_cast<float>(n) / 10.0f);
        }
    }
    // The pause menu comes last, also after a special draw.
    if (pauseMenu != nullptr)
        pauseMenu->Draw();
}

void MainGameWork::ReleaseManagers()
{
    RemoveItemBallServices();
    for (gameManager*& manager : managers) {
        if (manager == nullptr)
            continue;
        manager->Release();
        delete manager;
        manager = nullptr;
    }
    characters = nullptr;
    items = nullptr;
    background = nullptr;
    sequence = nullptr;
    keys = nullptr;
    camera = nullptr;
    effects = nullptr;
    collision = nullptr;
    events = nullptr;
    sound = nullptr;
    ai = nullptr;
    spare = nullptr;
    live = nullptr;
    skills = nullptr;
    perMode = nullptr;
}

// ---- The match object --------------------------------------------------------------------------

MainGame::MainGame() : work(std::make_unique<MainGameWork>()) {}

MainGame::~MainGame() { Teardown(); }

bool MainGame::Prepare()
{
    if (!work)
        return false;
    GameState* state = GetGameState();
    if (state->GetMatchListEntry(0) != 0)
        game_MainGameCommon::GetInstance()->SetGameType(state->GetMatchListEntry(state->currentEvent));
    state->TakeMatchOptions(GetGameType());
    state->match.stageIndex = 0;
    state->match.nextStageIndex = 0;
    state->match.matchWord = 0;
    if (work->resources == nullptr)
        work->resources = new game_3DObjectResourceManager;
    work->CreateManagers();
    if (work->loader == nullptr)
        work->loader = new MainGameLoader;
    work->loader->Start();
    if (work->pauseMenu == nullptr && g_makers.pauseMenu != nullptr) {
        work->pauseMenu = g_makers.pauseMenu();
        if (work->pauseMenu != nullptr)
            work->pauseMenu->Init();
    }
    prepared = 1;
    MainGameScreen& screen = Screen();
    screen.CreateRenderTarget(MainGameWork::kFollowTexture, 1110, 750);
    screen.CreateRenderTarget(MainGameWork::kRegionTexture, 1110, 360);
    screen.CreateRenderTarget(MainGameWork::kCaptureTexture, 1920, 1080);
    work->overlayFrames = 0;
    work->followBlendCounter = 0;
    work->followCurrent = -1;
    work->followPrevious = -1;
    work->followBlend = 1.0f;
    return true;
}

bool MainGame::RestartLoading()
{
    if (prepared && work->loader != nullptr)
        work->loader->Restart();
    return true;
}

bool MainGame::PollLoading()
{
    if (!prepared || work->loader == nullptr)
        return true;
    return work->loader->Poll();
}

bool MainGame::Start()
{
    if (prepared)
        work->StartManagers();
    return true;
}

bool MainGame::RunFrame()
{
    if (!prepared)
        return false;
    if (work->pauseMenu != nullptr)
        work->pauseMenu->Update();
    Screen().SetUpFrame();
    MainGameSequenceManager* sequence = work->sequence;
    const bool markers = sequence != nullptr && sequence->TakeVisibleMarkers();
    const bool objectEvent = sequence != nullptr && sequence->TakeObjectEvent();
    // Only one overlay a frame, the follow view first; each is drawn with the count of the
    // frames before it (a capture on even counts, the picture on odd ones).
    if (markers)
        work->DrawFollowView();
    else if (objectEvent)
        work->DrawRegionView();
    if (markers || objectEvent)
        ++work->overlayFrames;
    else
        work->overlayFrames = 0;
    const bool over = work->UpdateManagers();
    // The HUD's slots follow their requests before the scene group's script step, so new
    // objects run their first commands in this frame.
    MainGameHud::GetInstance().Update();
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    TraceMainGameFrame(++work->frameCount, *work);
    // An input script's match lines count from here, whatever frame the start-up ended on.
    if (work->frameCount == 1)
        plat::input::StartInputScriptMatch();
    if (over)
        return true;
    work->DrawManagers();
    return false;
}

bool MainGame::Teardown()
{
    if (!prepared || !work)
        return true;
    work->ReleaseManagers();
    if (game_MainGameCommon::GetInstance()->GetSpriteRenderer() == &InGameCharacterSprites())
        game_MainGameCommon::GetInstance()->SetSpriteRenderer(nullptr);
    delete work->loader;
    work->loader = nullptr;
    delete work->resources;
    work->resources = nullptr;
    if (MainGame_CBase* body = game_MainGameCommon::GetInstance()->GetMainGameBody()) {
        body->SetPauseMenu(nullptr);
        body->SetSpeedIndexWord(nullptr);
    }
    if (work->pauseMenu != nullptr) {
        work->pauseMenu->Shutdown();
        delete work->pauseMenu;
        work->pauseMenu = nullptr;
    }
    MainGameHud::GetInstance().RemoveAll();
    game_MainGameCommon::GetInstance()->Clear();
    return true;
}
