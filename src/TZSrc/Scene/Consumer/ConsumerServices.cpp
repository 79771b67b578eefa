/*
 * Connects the consumer layer to the engine and the older game code, which reach it through
 * interfaces and hook tables. Small adapter classes forward the interface calls to the layer's
 * singletons and free functions, and one shared object holds the adapters. InstallConsumerLayer
 * registers three of them and fills in the frame steps that ConsLayerState::Update and Reset run;
 * UninstallConsumerLayer takes those registrations back out. The start-up and layer-access
 * adapters are fetched through their getters instead. The resident image load is begun by the
 * start-up adapter and completed by PollResidentLoad, which has to be called repeatedly until it
 * answers true.
 */
#include "TZSrc/Scene/Consumer/ConsumerServices.h"

#include "QXLib/Online/OnlineNeighbours.h"
#include "QXLib/System/QX_Report.h"
#include "QXLib/Text/LegacyTextServices.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "TZSrc/Legacy/LegacyLayerAccess.h"
#include "TZSrc/Legacy/LegacyOptionWindows.h"
#include "TZSrc/Legacy/LobbyWindows.h"
#include "TZSrc/Legacy/OptionWindowOpeners.h"
#include "TZSrc/Scene/Consumer/CInputInfo.h"
#include "TZSrc/Scene/Consumer/CommandList.h"
#include "TZSrc/Scene/Consumer/ConsLayerFrame.h"
#include "TZSrc/Scene/Consumer/ConsLayerState.h"
#include "TZSrc/Scene/Consumer/GuideLine.h"
#include "TZSrc/Scene/Consumer/KeyConfigMenu.h"
#include "TZSrc/Scene/Consumer/LegacyMenus.h"
#include "TZSrc/Scene/Consumer/MenuItemManager.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/Scene/Consumer/SaveSequenceUI_CmnPopup.h"
#include "TZSrc/Scene/Consumer/SlideMessage.h"
#include "TZSrc/Scene/Consumer/StoryWindows.h"
#include "TZSrc/Scene/Consumer/TrainingTables.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/System/GAME_LegacyStartup.h"
#include "TZSrc/System/GAME_StartupTrace.h"
#include "TZSrc/TextEntry/TextEntryLegacyServices.h"

#include <cstring>

namespace {

// StartResidentLoad only begins the load. IsLoadFinished is more than a query: through
// PollResidentLoad it also runs the finishing work, so the load is not completed by waiting
// without calling it.
class ConsumerStartup final : public ILegacyStartup {
public:
    void AllocateTextBuffers() override { cons_LocalizeText::GetInstance().AllocateBuffers(); }
    void StartResidentLoad() override { GetResidentImageSet().LoadResidentData(); }
    bool IsLoadFinished() override { return PollResidentLoad(); }
    void LoadImageGroups() override
    {
        cons_Base& set = GetResidentImageSet();
        set.LoadImageGroups();
        // A failure leaves its text in the set, so the trace line with the counts is written only
        // when no error is recorded.
        if (!set.GetLoadError().empty())
            return;
        const std::string line = "resident images " + std::to_string(set.GetImageCount(0)) + " (" +
                                 set.ArchivePath(0) + ") + " + std::to_string(set.GetImageCount(1)) + " (" +
                                 set.ArchivePath(1) + "), texts " +
                                 std::to_string(cons_LocalizeText::GetInstance().GetTextCount());
        GAME_StartupTrace(line.c_str());
    }
    // The boot's load of the save data, and its save once the start-up has settled the data.
    bool IsSaveSequenceRunning() override { return SaveSequenceState::GetInstance().IsRunning(); }
    void StartSaveSequenceStep1() override { SaveSequenceState::GetInstance().StartLoad(); }
    // When saving was declined no sequence is started, so a caller that polls
    // IsSaveSequenceRunning afterwards has nothing from this step to wait for.
    void StartSaveSequenceStep58() override
    {
        // A player who gave up saving at the boot's question (a broken file kept) has said
        // no to writing: the boot does not write over the file regardless.
        if (GetSaveSequenceService().IsSavingDeclined())
            return;
        SaveSequenceState::GetInstance().Start();
    }
    // The :: picks the free function; without it the method would call itself without end. The
    // other methods here that share a name with a free function need it for the same reason.
    void PlaySeWindowOpen() override { ::PlaySeWindowOpen(); }
};

class ConsumerLayerAccess final : public ILegacyLayerAccess {
public:
    // The layer back to rest at a scene change (ConsLayerState::Reset).
    void ResetCommonState() override { ConsLayerState::Reset(); }
    // The text a screen shows for the id: the id itself when the table has none.
    std::u16string LookupText(const char* textId) override
    {
        // ResolveText is handed this string to work with, so the result is copied into a string of
        // its own before storage goes out of scope. The status is not passed on.
        std::u16string storage;
        int32_t status = 0;
        return std::u16string(cons_LocalizeText::GetInstance().ResolveText(textId, false, &status, &storage));
    }
};

class ConsumerTextServices final : public ILegacyTextServices {
public:
    int32_t GetLocalizedFontCount() override { return cons_LocalizeText::GetInstance().GetGlyphSetCount(); }
    QX_CFont_Tool* GetLocalizedFont(int32_t index) override
    {
        cons_LocalizeText& texts = cons_LocalizeText::GetInstance();
        // Callers must expect nullptr for an index inside the count too: a negative textureHandle
        // below marks a set that is not built yet.
        if (index < 0 || index >= texts.GetGlyphSetCount())
            return nullptr;
        GlyphSet& set = texts.GetGlyphSet(index);
        // Before the glyph sets are built there is no font to draw with.
        return set.textureHandle >= 0 ? set.font.get() : nullptr;
    }
    IFontDrawParameter* GetMainFontDrawParameter() override { return &::GetMainFontDrawParameter(); }
    IFontDrawParameter* GetUserIDFontDrawParameter() override { return &::GetUserIDFontDrawParameter(); }
    // The engine's "^m" escapes: names cut at 31 characters, an unknown name is icon 0.
    int32_t GetIconIndexByName(const char* name) override { return ::GetIconIndexByName(MakeName32(name)); }
    // In white, from the resident set's icon sheet, through the engine's matrix when given.
    void DrawIconGlyph(int32_t icon, float x, float y, const float* transform, uint32_t layer, float depth) override
    {
        // Filled and used only when a transform is given. The copy takes the full size of
        // matrix.matrix, so the caller's array must hold at least that many floats; with null, the
        // glyph is drawn without a matrix.
        TextTransform matrix;
        if (transform)
            std::memcpy(matrix.matrix, transform, sizeof matrix.matrix);
        ::DrawIconGlyph(nullptr, icon, x, y, depth, int32_t(layer), 0xFFFFFFFFu, 1, transform ? &matrix : nullptr, 1,
                        0, 0);
    }
};

class ConsumerTextEntryServices final : public ITextEntryLegacyServices {
public:
    void PlaySeDecide() override { ::PlaySeDecide(); }
    void PlaySeConfirm() override { ::PlaySeConfirm(); }
    // The layer's panel of that kind in white, centred, at depth 0.5, moving with the
    // engine's frame counter.
    void DrawWindowFrame(int32_t kind, float centreX, float centreY, float width, float height, uint32_t layer) override
    {
        DrawFramePanel(kind, centreX, centreY, width, height, 0.5f, int32_t(layer), 0xFFFFFFFFu, -1, 1);
    }
};

// Unlike ConsumerLayerAccess::LookupText, which falls back to the id, Lookup answers an empty
// string for an id without a text, so the caller can tell that it is missing. Lookup does not
// check IsBusy itself.
class ConsumerLocalizedText final : public ILocalizedText {
public:
    bool IsBusy() override { return cons_LocalizeText::GetInstance().IsLoadPending(); }
    std::u16string Lookup(const char* textId) override
    {
        const char16_t* text = cons_LocalizeText::GetInstance().FindText(textId);
        return text ? std::u16string(text) : std::u16string();
    }
};

// One owner for the adapters, so that the pointers handed out at installation and by the getters
// refer to the same objects each time.
struct Services {
    ConsumerStartup startup;
    ConsumerLayerAccess access;
    ConsumerTextServices text;
    ConsumerTextEntryServices textEntry;
    ConsumerLocalizedText localized;
};

Services& S()
{
    // Built on first use and kept until the program ends, which keeps the registered addresses
    // valid after InstallConsumerLayer returns.
    static Services services;
    return services;
}

// The older windows the layer builds: so far the key configuration.
const LegacyOptionWindowHooks& LegacyWindowHooks()
{
    // InstallConsumerLayer passes on the address of this result, so it must refer to an object
    // that outlives the call.
    return legacy_windows::OptionWindowHooks(&OpenKeyConfigScreens);
}

} // namespace

ILegacyStartup& GetConsumerStartup() { return S().startup; }
ILegacyLayerAccess& GetConsumerLayerAccess() { return S().access; }

void InstallConsumerLayer()
{
    SetLegacyTextServices(&S().text);
    SetTextEntryLegacyServices(&S().textEntry);
    SetLocalizedText(&S().localized);
    GetInputInfo().Init();
    // This is a copy: the changes below take effect together at SetConsLayerFrameSteps. Starting
    // from the current steps keeps those set elsewhere, such as isInvitationPending, which is not
    // touched here.
    ConsLayerFrameSteps steps = GetConsLayerFrameSteps();
    steps.updateGuideLines = &UpdateGuideLines;
    steps.resetGuideLines = &ResetGuideLines;
    BuildLegacyMenus();
    steps.updateAllMenus = &UpdateAllMenus;
    steps.deactivateAllMenus = &DeactivateAllMenus;
    steps.updateKeyConfig = &UpdateKeyConfig;
    steps.updateCommandLists = &UpdateCommandLists;
    steps.resetCommandLists = &ResetCommandLists;
    // The steps are plain function pointers, so a lambda used as one cannot capture anything and
    // has to fetch its object through a global accessor when it runs.
    steps.clearTrainingRecord = [] { GetTrainingMenuState().flags = 0; };
    SetLegacyOptionWindowHooks(&LegacyWindowHooks());
    SetLobbyWindows(&legacy_windows::PoolLobbyWindowsInstance());
    steps.clearBattleKeyRecord = [] { BattleInputRecord::GetInstance().ClearControlWords(); };
    steps.updateSaveSequence = [] { SaveSequenceState::GetInstance().Update(); };
    CSaveSequenceUI::SetMaker(&MakeSaveSequencePopup);
    InstallStorySaveWindow();
    // Step comes before Draw so that the picture shows the timing of the current frame, not of the
    // one before.
    steps.updateSlideMessage = [] {
        SlideMessage::GetInstance().Step();
        SlideMessage::GetInstance().Draw();
    };
    SetConsLayerFrameSteps(steps);
}

// Clears the hooks and steps one by one instead of storing an empty step table, which would also
// drop isInvitationPending. The layer's update and reset may still run afterwards, because they
// skip steps that are null. The input setup and the menus built at installation are not undone
// here.
void UninstallConsumerLayer()
{
    SetLegacyTextServices(nullptr);
    SetTextEntryLegacyServices(nullptr);
    SetLocalizedText(nullptr);
    ConsLayerFrameSteps steps = GetConsLayerFrameSteps();
    steps.updateGuideLines = nullptr;
    steps.resetGuideLines = nullptr;
    steps.updateAllMenus = nullptr;
    steps.deactivateAllMenus = nullptr;
    steps.updateKeyConfig = nullptr;
    steps.updateCommandLists = nullptr;
    steps.resetCommandLists = nullptr;
    steps.clearTrainingRecord = nullptr;
    SetLegacyOptionWindowHooks(nullptr);
    SetLobbyWindows(nullptr);
    steps.clearBattleKeyRecord = nullptr;
    steps.updateSlideMessage = nullptr;
    steps.updateSaveSequence = nullptr;
    CSaveSequenceUI::SetMaker(nullptr);
    SetSaveSequenceStoryWindow(nullptr);
    SetConsLayerFrameSteps(steps);
}

// Answers true only when the data is loaded and finished. False means either still loading or
// failed, so a caller that must tell them apart has to look at GetLoadError.
bool PollResidentLoad()
{
    cons_Base& set = GetResidentImageSet();
    // A failure is reported once, where it is found; the poll then stays unanswered.
    if (!set.GetLoadError().empty())
        return false;
    if (!set.IsLoadFinished())
        return false;
    // Finished with no load in progress means there is nothing left to complete, so later polls
    // answer true without running FinishLoads again.
    if (!set.IsLoading())
        return true;
    std::string error;
    if (set.FinishLoads(&error))
        return true;
    // The text goes in as an argument to "%s", so a percent sign in a path or message is not read
    // as a format.
    ReportFatalError("%s", error.c_str());
    return false;
}
