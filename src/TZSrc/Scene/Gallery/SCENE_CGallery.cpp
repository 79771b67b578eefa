/*
 * Runs the gallery scene in phases: Load queues the files, WaitLoad polls them, Initialize turns
 * the buffers into texts, lists, tasks and music, Main runs the frames and Exit chooses the next
 * scene. What must outlive the scene object, the saved tab and the two task records, sits in
 * function statics; UpdateLeave writes them, and the constructor and CreateTasks read them back.
 * Missing texts, lists or tasks are reported on stderr and the scene goes on without them, so the
 * tasks are tested for null wherever they are used. A load error instead holds the scene in
 * WaitLoad.
 */
#include "TZSrc/Scene/Gallery/SCENE_CGallery.h"

#include <cstddef>
#include <cstdio>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/KeyGuide.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_Name32.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/Gallery/GalleryDraw.h"
#include "TZSrc/Scene/Gallery/GalleryItemList.h"
#include "TZSrc/Scene/Gallery/GalleryServices.h"
#include "TZSrc/Scene/Gallery/GalleryVisualTask.h"
#include "TZSrc/Scene/Gallery/Gallery_CBase.h"
#include "TZSrc/Scene/Resource/ETCResourceLoader.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/StaffRoll/StaffRollWork.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace rm = Scene::Common::ResourceManagement;
using Gallery::GalleryTaskState;
using Gallery::VisualTask;

namespace {

constexpr uint32_t kClearFront = 0x1000000;
constexpr int32_t kFlagSceneStarted = 1;
constexpr int32_t kMusicSoundSlot = 5;
constexpr int32_t kLayerHeader = 170;
constexpr int32_t kLayerHeaderText = 171;
constexpr int32_t kLayerVeil = 281;
constexpr float kTabX[2] = {117.0f, 662.0f};
constexpr float kTabY = 137.0f, kTabWidth = 480.0f;
constexpr float kLabelX[2] = {311.0f, 856.0f};
constexpr float kLabelY = 144.0f;
constexpr const char* kTabLabels[2] = {"GV_NameTag_Category1", "GV_NameTag_Category2"};
constexpr uint32_t kLabelLit = 0xFFFFEB5Au;     // light yellow (255, 235, 90)
constexpr uint32_t kLabelShadow = 0xFF802E32u;  // dark red (128, 46, 50)
constexpr uint32_t kLabelPlain = 0xFFFFFFFFu;
// The gallery's music package: a table of one name.
constexpr const char* kMusicPackages[] = {"ABCD.pac"};
// The thirteenth word of a player record (type, name, eight set-up words, state, presence,
// then the continue countdown), which the roll's start clears.
static_assert(offsetof(GamePlayer, continueCountdown) == 4 * 12);

const char* FolderOf(int32_t mode) { return mode == kGalleryModeGallery ? "gallery" : "itemshop"; }

// False when the slot has no buffer, has a size of 0 or less, or holds bytes that do not open as a
// package. The size is tested before the cast to size_t, which would turn a negative size into a
// huge one.
bool OpenSlot(int32_t slot, const std::string& path, QX_CPackage& package)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(uint32_t(slot));
    return bytes && buffers.GetSize(uint32_t(slot)) > 0 &&
           OpenLoadedPackage(bytes, size_t(buffers.GetSize(uint32_t(slot))), path.c_str(), &package) != 0;
}

} // namespace

Gallery::GalleryTaskState& GetGalleryTaskState(int32_t tab)
{
    static GalleryTaskState records[2];
    return records[tab == 1 ? 1 : 0];
}

int32_t& GetGallerySavedTab()
{
    static int32_t tab = 0;
    return tab;
}

SCENE_CGallery::SCENE_CGallery() : m_loads(std::make_unique<rm::ResourceLoadManager>())
{
    m_name = "SCENE_CGallery";
    // Any saved value but 1 counts as tab 0. The three tab fields start equal, so the first
    // UpdateTabAnimation sees no change and does not start the switch timer.
    currentTab = GetGallerySavedTab() == 1 ? 1 : 0;
    previousTab = oldTab = currentTab;
}

SCENE_CGallery::~SCENE_CGallery()
{
    for (auto& task : m_tasks2)
        if (task) {
            task->Release();
            task.reset();
        }
    m_loads.reset();
    // m_setStarted is set in Load alone, so a scene destroyed before its load leaves the image
    // sets' load state as it was. Both sets are reset, whichever variant was shown.
    if (m_setStarted) {
        GetImageSet("gr_gallery").ResetLoadState();
        GetImageSet("gr_itemshop").ResetLoadState();
    }
    ReleaseSceneResources();
    GalleryItemList::GetInstance().Release();
    // The item list is a shared instance that outlives the scene, so its text handle is put back
    // to -1, the value for no table.
    GalleryItemList::GetInstance().textTable = -1;
    FileBufferTable::GetInstance().FreeNonResident();
}

// A null language code falls back to "jpn": in the gallery mode the path is then
// "data/gallery/gallery_data/jpn/gallery_text.pac".
std::string SCENE_CGallery::TextPackagePath(int32_t mode, const char* languageCode)
{
    const std::string folder = FolderOf(mode);
    return "data/" + folder + "/" + folder + "_data/" + (languageCode ? languageCode : "jpn") + "/" + folder +
           "_text.pac";
}

// Any list but 1 gives list 0's package. List 1 of the item shop, for example, is
// "data/itemshop/itemshop_data/itemshop_color_data.pac".
std::string SCENE_CGallery::ListPackagePath(int32_t mode, int32_t list)
{
    static constexpr const char* kGalleryLists[2] = {"gallery_illust_data.pac", "gallery_movie_data.pac"};
    static constexpr const char* kShopLists[2] = {"itemshop_sound_data.pac", "itemshop_color_data.pac"};
    const std::string folder = FolderOf(mode);
    return "data/" + folder + "/" + folder + "_data/" +
           (mode == kGalleryModeGallery ? kGalleryLists : kShopLists)[list == 1 ? 1 : 0];
}

Gallery::VisualTask* SCENE_CGallery::GetTask(int32_t tab) const { return m_tasks2[tab == 1 ? 1 : 0].get(); }

void SCENE_CGallery::Load()
{
    GameState* game = GetGameState();
    game->sceneId = kSceneGallery;
    MarkSceneResourceLevel();
    // Copied once, so that the later phases ask for the same image set and package paths as this
    // one, whatever is written to the game state's mode word meanwhile.
    m_setMode = game->matchMode;
    GetGalleryImageSet(m_setMode).LoadResidentData();
    m_setStarted = true;
    const char* language = CSaveDataManager::GetInstance()->GetLanguageCode();
    const std::string files[] = {std::string("data/sound/BGM/") + kMusicPackages[0], TextPackagePath(m_setMode, language),
                                 ListPackagePath(m_setMode, 0), ListPackagePath(m_setMode, 1)};
    const int32_t slots[] = {kMusicSlot, kTextSlot, kListSlots[0], kListSlots[1]};
    // Paths and slots pair up by index. substr(5) drops the leading "data/", so
    // "data/sound/BGM/ABCD.pac" is added as "sound/BGM/ABCD.pac". A file that cannot be added sets
    // the request manager's error, which WaitLoad checks.
    for (int32_t i = 0; i < 4; ++i)
        if (!m_loads->AddFile(files[i].substr(5).c_str(), slots[i]))
            QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_OPEN);
    rm::AddSceneArchives(*m_loads, "gallery", "gallery", kObjectSlot, kImageSlot);
    NextPhase();
}

void SCENE_CGallery::WaitLoad()
{
    m_loads->Update();
    cons_Base& set = GetGalleryImageSet(m_setMode);
    // A failure of the set is reported where it is found; the load then waits for the end.
    if (!set.GetLoadError().empty() || !set.IsLoadFinished())
        return;
    // FinishLoads is called only while the set still counts as loading. If it fails, the error is
    // reported and the phase does not advance.
    if (set.IsLoading()) {
        std::string error;
        if (!set.FinishLoads(&error)) {
            ReportFatalError("%s", error.c_str());
            return;
        }
    }
    // Both the set and the scene's own files must be through, with no file error standing. The
    // error is read before ClearAll, and the slots are first opened in the next phase.
    if (!m_loads->IsLoading() && QX_CFileRequestManager::GetInstance().GetFileError() == QX_FILEERR_NONE) {
        QX_CFileRequestManager::GetInstance().ClearAll();
        NextPhase();
    }
}

void SCENE_CGallery::ReadTexts()
{
    const std::string path = TextPackagePath(m_setMode, CSaveDataManager::GetInstance()->GetLanguageCode());
    QX_CPackage package;
    int32_t handle = -1;
    // Cleared before the first check, so each early return below leaves the table at -1; the
    // handle is stored only once the font package has loaded.
    GalleryItemList::GetInstance().textTable = -1;
    if (!OpenSlot(kTextSlot, path, package)) {
        std::fprintf(stderr, "gallery: %s cannot be used; the gallery runs without its texts\n", path.c_str());
        return;
    }
    // Three files are the minimum; a package that holds more is accepted as well.
    if (package.GetFileNum() < 3) {
        std::fprintf(stderr, "gallery: %s holds %u files, not the font picture, glyph data and text table; "
                     "the gallery runs without its texts\n",
                     path.c_str(), package.GetFileNum());
        return;
    }
    if (LoadFontPackage(&package, 0, &handle) == 0) {
        std::fprintf(stderr, "gallery: %s builds no text table; the gallery runs without its texts\n", path.c_str());
        return;
    }
    GalleryItemList::GetInstance().textTable = handle;
}

void SCENE_CGallery::ReadLists()
{
    GalleryItemList& lists = GalleryItemList::GetInstance();
    lists.Release();
    lists.Allocate();
    // Each list is read on its own: when list 0 cannot be opened or read, the fault is printed and
    // list 1 is still tried.
    for (int32_t list = 0; list < 2; ++list) {
        const std::string path = ListPackagePath(m_setMode, list);
        QX_CPackage package;
        std::string error;
        if (!OpenSlot(kListSlots[list], path, package))
            std::fprintf(stderr, "gallery: %s cannot be used; list %d stays empty\n", path.c_str(), list);
        else if (!lists.ReadPackage(list, package, GetGalleryMode(), &error))
            std::fprintf(stderr, "gallery: %s: %s; list %d stays empty\n", path.c_str(), error.c_str(), list);
    }
}

// Each task gets its record back before the current tab's task is activated, so Activate works on
// the restored state. A task that could not be made stays null, and its tab has nothing to update
// or draw.
void SCENE_CGallery::CreateTasks()
{
    for (int32_t tab = 0; tab < 2; ++tab) {
        m_tasks2[tab] = VisualTask::Create(tab);
        if (m_tasks2[tab])
            m_tasks2[tab]->RestoreState(GetGalleryTaskState(tab));
        else
            std::fprintf(stderr, "gallery: the browsing task of tab %d cannot be made\n", tab);
    }
    if (VisualTask* task = GetTask(currentTab))
        task->Activate();
}

void SCENE_CGallery::StartMusic()
{
    QX_CPackage music;
    // A music package that does not open skips only the sound slot's set-up; the fades and the
    // play request below are made all the same.
    if (OpenSlot(kMusicSlot, std::string("data/sound/BGM/") + kMusicPackages[0], music))
        SetupSoundSlot(kMusicSoundSlot, &music, 1, 0);
    FadeAllBgmVolume(100, 0);
    FadeInAll(10);
    int32_t bank = 0, cue = -1;
    PlayBgmById(0, &bank, &cue, 4, 100);
}

void SCENE_CGallery::Initialize()
{
    GetGalleryImageSet(m_setMode).LoadImageGroups();
    for (int32_t value : {140, 141, 142, 143})
        CSaveDataManager::GetInstance()->PostViewEvent(value);
    // The order counts: the tasks are restored onto lists that must already be read, and the line
    // printed below asks the current task for the item under its cursor.
    ReadTexts();
    ReadLists();
    KeyGuide::Reset();
    CreateTasks();
    StartMusic();
    entryObject = StartGalleryEntryObject();
    GalleryItemList& lists = GalleryItemList::GetInstance();
    const VisualTask* task = GetTask(currentTab);
    std::fprintf(stderr, "gallery: %s, %d and %d cells, tab %d at item %d\n",
                 m_setMode == kGalleryModeGallery ? "gallery" : "item shop", lists.GetCount(0), lists.GetCount(1),
                 currentTab, task ? task->ItemUnderCursor() : -1);
    GetGameState()->flags |= kFlagSceneStarted;
    NextPhase();
}

int32_t SCENE_CGallery::StartGalleryEntryObject()
{
    const GAME_CETCObjParam* entry = GAME_CETCManager::GetInstance().CreateObjectByName(kEntryObject, 0, 0);
    return entry ? entry->id : -1;
}

void SCENE_CGallery::UpdateTasks()
{
    // Both tasks are updated, not just the current tab's, and this goes on during the leave;
    // `leaving` is passed along so that a task can tell the two apart.
    for (auto& task : m_tasks2)
        if (task)
            task->Update(leaving);
}

// The routine is chosen once per call, before SwitchTab can change currentTab. If both ran in
// turn, one key press would switch from tab 0 to tab 1 and straight back.
void SCENE_CGallery::UpdateTabKeys()
{
    if (currentTab == 0)
        UpdateTabKeysOnFirst();
    else
        UpdateTabKeysOnSecond();
}

void SCENE_CGallery::UpdateTabKeysOnFirst() { SwitchTab(0); }

void SCENE_CGallery::UpdateTabKeysOnSecond() { SwitchTab(1); }

// With two tabs either key leads to the other one, so the left key on tab 0 also goes to tab 1.
// Nothing happens during a leave, or while the active task is absent or says it cannot switch.
void SCENE_CGallery::SwitchTab(int32_t from)
{
    IGalleryServices& s = GetGalleryServices();
    if (leaving || !(s.IsKeyTrigger(kKeyTabLeft) || s.IsKeyTrigger(kKeyTabRight)))
        return;
    VisualTask* active = GetTask(from);
    if (!active || !active->CanSwitch())
        return;
    // The old task is deactivated before the other is activated, so the two are not active
    // together. The tab changes even when the other one has no task.
    active->Deactivate();
    const int32_t other = from == 0 ? 1 : 0;
    if (VisualTask* task = GetTask(other))
        task->Activate();
    currentTab = other;
    s.RestartKeyGuide();
    s.PlaySe(kTabSound);
    std::fprintf(stderr, "gallery: tab %d\n", currentTab);
}

// Finds a switch by comparing the tab with that of the frame before. On the frame of the switch
// the timer is set to 7 and not lowered; the next seven frames bring it to 6, 5 and so on down to
// 0. Another switch during the count starts it again at 7, and oldTab keeps the tab just left.
void SCENE_CGallery::UpdateTabAnimation()
{
    if (currentTab != previousTab) {
        oldTab = previousTab;
        switchTimer = kSwitchFrames;
    } else if (switchTimer > 0) {
        --switchTimer;
    }
    previousTab = currentTab;
}

// Has two states, held in questionOpen. While the question is open only its answer counts;
// otherwise the back key opens it. The answer is true only on the call that finds OK, and
// UpdateLeave then sets `leaving`, after which this is not called again.
bool SCENE_CGallery::CheckBackToMenu()
{
    MessageWindow* window = MessageWindow::GetInstance(0);
    if (questionOpen) {
        // A result that is neither OK nor NG leaves the question open, and it is asked for again
        // on the next frame. NG closes it, so the back key works again.
        const int32_t answer = window->GetResultForText(kBackQuestion);
        if (answer == MessageWindowParam::kResultOk)
            return true;
        if (answer == MessageWindowParam::kResultNg)
            questionOpen = 0;
        return false;
    }
    if (!GetGalleryServices().IsKeyTrigger(kKeyBack))
        return false;
    for (auto& task : m_tasks2)
        if (task && !task->CanSwitch())
            return false;   // a picture or a movie is showing
    MessageWindowParam param;
    param.SetOkNgButtons();
    param.SetTextId(kBackQuestion);
    window->Open(param);
    GetGalleryServices().PlaySe("se001.wav");
    questionOpen = 1;
    return false;
}

// Works in two stages. Until a leave is asked for it polls the question and the tasks; the frame
// that finds a request saves the state and starts the fades. The frames after that count the veil
// up and then wait for the fade.
void SCENE_CGallery::UpdateLeave()
{
    IGalleryServices& s = GetGalleryServices();
    if (!leaving) {
        if (fadeLevel > 0)
            --fadeLevel;
        // The question is polled first and on every such frame, whatever the tasks want. The loop
        // after it stops asking tasks once one reason to leave is found.
        bool leave = CheckBackToMenu();
        for (auto& task : m_tasks2)
            leave = leave || (task && task->IsLeaveRequested());
        if (!leave)
            return;
        // Both records are written here, before the phase can change, because Exit takes the exit
        // code from the record and not from the task.
        for (int32_t tab = 0; tab < 2; ++tab)
            if (VisualTask* task = GetTask(tab))
                task->SaveState(GetGalleryTaskState(tab));
        GetGallerySavedTab() = currentTab;
        s.PlaySe("se001.wav");
        leaving = 1;
        // The veil starts at 0 and gains one level on each of the next 20 frames. Only on the
        // frame after those is the fade asked whether it has finished.
        fadeLevel = 0;
        FadeOut(kLeaveFrames);
        s.FadeAllMusic(0, kLeaveFrames);
        std::fprintf(stderr, "gallery: leaving (tab %d, exit code %d)\n", currentTab,
                     GetGalleryTaskState(currentTab).exitCode);
        return;
    }
    if (fadeLevel < kLeaveFrames) {
        ++fadeLevel;
        return;
    }
    if (IsFadeFinished()) {
        NextPhase();
        KeyGuide::Reset();
    }
}

void SCENE_CGallery::DrawTabHeader()
{
    using Gallery::DrawGalleryImage;
    for (int32_t tab = 0; tab < 2; ++tab) {
        const char* plate = tab == currentTab ? "mm_tabmenu_on.hip" : "mm_tabmenu_def.hip";
        const float w = Gallery::GalleryImageWidth(plate);
        // Scales the plate from its own width to 480 units: a picture 960 wide is drawn at 0.5. A
        // width of 0 gives scale 1, which avoids a division by zero.
        DrawGalleryImage(plate, kTabX[tab], kTabY, 0.5f, 0xFFFFFFFFu, kLayerHeader, w > 0.0f ? kTabWidth / w : 1.0f);
        if (tab == currentTab) {
            // The current tab's label is drawn twice: first a dark copy one unit to the right and
            // two down, then the light one over it.
            Gallery::DrawGalleryText(kLabelX[tab] + 1.0f, kLabelY + 2.0f, kLayerHeaderText, kTabLabels[tab],
                                     kLabelShadow, 1.0f, 0, false);
            Gallery::DrawGalleryText(kLabelX[tab], kLabelY, kLayerHeaderText, kTabLabels[tab], kLabelLit, 1.0f, 0, false);
        } else {
            Gallery::DrawGalleryText(kLabelX[tab], kLabelY, kLayerHeaderText, kTabLabels[tab], kLabelPlain, 1.0f, 0,
                                     false);
        }
    }
    // The bar is scaled like the plates, here to 1022 units, so it runs from x 117 to 1139.
    const float bar = Gallery::GalleryImageWidth("mm_tabmenu_bar.hip");
    DrawGalleryImage("mm_tabmenu_bar.hip", 117.0f, 181.0f, 0.5f, 0xFFFFFFFFu, kLayerHeader, bar > 0.0f ? 1022.0f / bar : 1.0f);
    const cons_Base* resident = &GetResidentImageSet();
    DrawIconGlyph(resident, GetIconIndexByName(MakeName32("L1")), 41.0f, 142.0f, 0.5f, kLayerHeader, 0xFFFFFFFFu, 1,
                  nullptr, 1, 0, 0);
    DrawIconGlyph(resident, GetIconIndexByName(MakeName32("R1")), 1184.0f, 142.0f, 0.5f, kLayerHeader, 0xFFFFFFFFu, 1,
                  nullptr, 1, 0, 0);
}

void SCENE_CGallery::Main()
{
    // The tasks are updated before the tab keys are read, so a task activated by a switch is drawn
    // in this frame but gets its first update in the next. The animation and the header come after
    // the keys, and so already see the new tab.
    UpdateTasks();
    UpdateTabKeys();
    UpdateTabAnimation();
    DrawTabHeader();
    for (auto& task : m_tasks2)
        if (task)
            task->Draw();
    UpdateLeave();
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    objects.UpdateObjects(0);
    ClearScreen(0, 0.0f, 0, kClearFront);
    objects.DrawObjects(0);
    // The veil's strength is the level over 20: level 5 gives 0.25 and level 20 gives 1. At level
    // 0, as on the frame that starts a leave, it is not drawn.
    if (fadeLevel > 0)
        Gallery::DrawFullScreen(0.0f, Gallery::GalleryColour(float(fadeLevel) / float(kLeaveFrames), 0, 0, 0),
                                kLayerVeil);
}

void SCENE_CGallery::Exit()
{
    GameState* game = GetGameState();
    StaffRollWork& roll = GetStaffRollWork();
    // Only the current tab's record decides; an exit code in the other tab's record is not looked
    // at.
    const int32_t code = GetGalleryTaskState(currentTab).exitCode;
    if (code == Gallery::kExitStaffRoll || code == Gallery::kExitOtherStaffRoll) {
        game->mainPlayer = 0;
        game->matchMode = kGalleryModeGallery;
        game->players[0].continueCountdown = 0;
        FadeOutInstant();
        roll.variant = code == Gallery::kExitOtherStaffRoll ? 1 : 0;
        game->nextScene = kSceneStaffRoll;
        // The records stay: the roll hands back to the same cells.
    } else {
        // Both records start afresh, and the roll's variant goes back to 0. The saved tab is not
        // touched, so the next visit opens on the tab last used.
        roll.variant = 0;
        GetGalleryTaskState(0) = GalleryTaskState();
        GetGalleryTaskState(1) = GalleryTaskState();
        // An ordinary leave goes to the main menu unless another party chose where.
        if (game->nextScene == GameState::kNoScene)
            game->nextScene = kSceneVantoMainMenu;
    }
    std::fprintf(stderr, "gallery: next scene %d\n", game->nextScene);
    StopSceneSounds(1);
    state = STATE_KILL;
}

QX_TaskNode* SCENE_CGalleryFactory::Create() { return new SCENE_CGallery; }

// Each start of the scene gets a new task from the factory, while the body passed along is the one
// static object that all visits share.
void InstallGalleryScene()
{
    RegisterScene(kSceneGallery, [] { return SCENE_CGalleryFactory().Create(); }, &GetGalleryBody());
}
