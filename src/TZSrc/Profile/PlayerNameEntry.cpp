/*
 * Runs the entry of a player name as a state machine: a message pop, the virtual keyboard, a
 * yes/no confirmation, then the write into the target save section. Open starts it, and Update is
 * called each frame until it returns true. The pop's step counter is shared: Step advances it,
 * Abort can push it to its closing steps, and LayoutPopObject reads it to decide when to lay out
 * objects or start their scripts. Registering and changing a name follow the same path but differ
 * in what happens when no name is obtained.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "TZSrc/Profile/ProfileStore.h"
#include "TZSrc/Profile/Screen/ProfileButtonHandlers.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/VantoMainMenu/AddOffsetYByDrawKind.h"
#include "TZSrc/Scene/WordFilter/VerifyVirtualKeyboard.h"
#include "TZSrc/UI/OutGameUtility.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"

namespace Scene::Profile {

namespace {

namespace ui = Scene::Common::UI;

constexpr int32_t kDecideKey = 3;
constexpr int32_t kPopLayer = 150;
// Compared with an object's stateWord; the code also uses the next three values, 20001 to 20003,
// as kTypeWindow plus 1 to 3.
constexpr int32_t kTypeWindow = 20000;
constexpr int32_t kTypeMessage = 20004;
constexpr int32_t kTypeNote = 20005;
constexpr float kExtraLineHeight = 40.0f;

std::unique_ptr<ui::VerifyVirtualKeyboard> MakeProgramKeyboard() { return std::make_unique<ui::VerifyVirtualKeyboard>(); }
PlayerNameEntry::KeyboardFactory g_keyboardFactory = nullptr;

void PlayCue(const char* cue) { PlaySeByName(MakeName32(cue)); }

// The entry's steps on stderr, for the runs that drive it.
void NoteStep(const char* step) { std::fprintf(stderr, "profile: name entry: %s\n", step); }

// The lines of a text id's localized text: one more than its line breaks (the markup "^n;").
int32_t CountLines(const char* textId)
{
    // Declared outside the call so that it outlives the view, which may point into it during the
    // scan below.
    std::u16string storage;
    int32_t status = 0;
    const std::u16string_view text =
        cons_LocalizeText::GetInstance().ResolveText(textId != nullptr ? textId : "", false, &status, &storage);
    int32_t lines = 1;
    // The mark is three units long, so the search resumes just past it. "a^n;b^n;c" counts 3, and
    // an empty text counts 1.
    for (size_t at = text.find(u"^n;"); at != std::u16string_view::npos; at = text.find(u"^n;", at + 3))
        ++lines;
    return lines;
}

} // namespace

// Returns true while the pop is still running. Steps 2, 4 and 7 each last a single call, which
// lets LayoutPopObject act on them once. After the decide key, step 5 takes 14 calls and step 8
// takes 9, so with the two single steps false comes on the 25th call after the press. Step 6 is
// entered only from Abort.
bool PlayerNamePopAnimation::Step()
{
    switch (step) {
    case 0: return false;
    case 1: step = 2; break;
    case 2: step = 3; break;
    case 3:
        if (GetProfileKeySource().IsTrigger(kDecideKey)) {
            PlayCue("se000.wav");
            step = 4;
        }
        break;
    case 4:
        step = 5;
        counter = 0;
        break;
    case 5:
        if (++counter > 13)
            step = 7;
        break;
    case 6: step = 7; break;
    case 7:
        step = 8;
        counter = 0;
        break;
    case 8:
        if (++counter > 8) {
            step = 0;
            return false;
        }
        break;
    default: break;
    }
    return true;
}

// Affects entries constructed afterwards; an existing one keeps its keyboard. The previous factory
// is returned so that the caller can restore it.
PlayerNameEntry::KeyboardFactory PlayerNameEntry::SetKeyboardFactoryForTests(KeyboardFactory factory)
{
    const KeyboardFactory before = g_keyboardFactory;
    g_keyboardFactory = factory;
    return before;
}

PlayerNameEntry::PlayerNameEntry(SaveProfileSection* target)
    : m_target(target), m_keyboard(g_keyboardFactory ? g_keyboardFactory() : MakeProgramKeyboard()),
      m_confirm(std::make_unique<ui::YesNoPopupController>())
{
}

PlayerNameEntry::~PlayerNameEntry()
{
    if (m_confirm)
        m_confirm->ReleaseWindow();
    DeletePopObject();
}

void PlayerNameEntry::Open(uint8_t mode)
{
    state = kMessage;
    DeletePopObject();
    // If the object can't be created, the step is not set to 1; when it is 0, the next Update goes
    // straight on to the keyboard.
    if (GAME_CETCObjParam* pop = GAME_CETCManager::GetInstance().CreateObjectByName("PlayerNamePop", 0, 0)) {
        pop->renderLayer = kPopLayer;
        popAnimation.objectId = pop->id;
        popAnimation.step = 1;
    }
    popAnimation.mode = mode;
    // Mode 1 (register) must end with a name, so a default is written if the keyboard can't open.
    // Mode 0 (change) may end with the old name kept.
    fallbackToDefault = mode;
    PlayCue("se004.wav");
    NoteStep("message");
}

void PlayerNameEntry::OpenForRegister()
{
    Open(1);
    std::memset(m_keyboard->committedName, 0, sizeof m_keyboard->committedName);
}

void PlayerNameEntry::OpenForChange(const char16_t* currentName)
{
    Open(0);
    if (currentName != nullptr) {
        // Copies the whole buffer size whatever the length of the name, so currentName must point
        // to at least that many bytes. The last unit is then forced to zero.
        std::memcpy(m_keyboard->committedName, currentName, sizeof m_keyboard->committedName);
        m_keyboard->committedName[ui::VerifyVirtualKeyboard::kNameUnits - 1] = u'\0';
    }
}

void PlayerNameEntry::DeletePopObject()
{
    if (popAnimation.objectId != 0) {
        GAME_CETCManager::GetInstance().DeleteObjectByID(popAnimation.objectId);
        popAnimation.objectId = 0;
    }
}

// Leaves one of three states: keyboard open, finished with the target untouched (change), or
// waiting for the save of the default name (register). Callers therefore test for kFinished
// afterwards.
void PlayerNameEntry::StartKeyboard()
{
    if (m_keyboard->Open(true, true)) {
        state = kKeyboard;
        NoteStep("keyboard");
        return;
    }
    if (fallbackToDefault == 0) {
        state = kFinished;
        return;
    }
    Store::WriteDefaultPlayerName(*m_target);
    SaveSequenceState::GetInstance().RequestAutoSave();
    state = kWaitSave;
}

bool PlayerNameEntry::Update()
{
    switch (state) {
    case kMessage:
        if (popAnimation.Step())
            return false;
        DeletePopObject();
        StartKeyboard();
        return state == kFinished;
    case kKeyboard:
        if (!m_keyboard->Update())
            return false;
        if (m_keyboard->GetState() != ui::VerifyVirtualKeyboard::kStateAccepted) {
            // Cancelled, empty or refused (the keyboard told the player why).
            if (fallbackToDefault == 0) {
                state = kFinished;
                return true;
            }
            // When registering, a cancelled or refused entry just opens the keyboard again; the
            // default name is used only if that opening fails.
            StartKeyboard();
            return state == kFinished;
        }
        m_confirm->SetMessage("", "GB_Yes", "GB_No", 0);
        // The name is the player's own text: shown as it is, never looked up as a text id.
        m_confirm->AddPlayerName(m_keyboard->committedName, kNameColour, true);
        m_confirm->AddText("Common_PlayerName_RegisterConfirm", true);
        m_confirm->Open();
        state = kConfirm;
        NoteStep("confirm");
        return false;
    case kConfirm:
        m_confirm->Update();
        // The answer is read only after the popup has both vanished and gone idle, so the keyboard
        // never opens over it.
        if (m_confirm->IsShowing() || m_confirm->GetState() != ui::CmnPopupController::kStateIdle)
            return false;
        if (m_confirm->GetAnswer() == 0) {
            // The keyboard opens again on the entry the player gave.
            StartKeyboard();
            return state == kFinished;
        }
        // The name is copied after this call, so Reset has to leave committedName and onlineCheck
        // as they are.
        m_keyboard->Reset();
        // The only place where the typed name reaches the save section. No save is requested here,
        // unlike the default-name path, so storing it is left to the caller.
        std::memcpy(m_target->name, m_keyboard->committedName, sizeof m_target->name);
        m_target->name[ui::VerifyVirtualKeyboard::kNameUnits - 1] = u'\0';
        m_target->nameUnverified = m_keyboard->onlineCheck != 0 ? 0 : 1;
        state = kFinished;
        NoteStep(m_target->nameUnverified ? "taken, not checked online" : "taken, checked online");
        return true;
    case kWaitSave:
        if (SaveSequenceState::GetInstance().IsBusy())
            return false;
        state = kFinished;
        return true;
    case kClosing:
        // Step stands first because || stops at the first true: the pop's animation then advances
        // on every call, whatever the popup and keyboard are doing.
        if (popAnimation.Step() || m_confirm->IsShowing() || m_keyboard->IsKeyboardShown())
            return false;
        DeletePopObject();
        state = kFinished;
        return true;
    case kFinished: return true;
    default: return false;
    }
}

// Asks for an early end without writing a name; Update must still be called until it returns true.
// A running save of the default name is not interrupted, and a finished entry stays finished.
bool PlayerNameEntry::Abort()
{
    switch (state) {
    case kMessage:
        // Step 6 skips the key wait and the 14-call pause. Steps 7 and 8 are already closing and 0
        // has ended, so restarting those would play the close twice.
        if (popAnimation.step != 0 && popAnimation.step != 7 && popAnimation.step != 8)
            popAnimation.step = 6;
        state = kClosing;
        break;
    case kKeyboard:
        m_keyboard->Reset();
        state = kClosing;
        break;
    case kConfirm:
        m_confirm->ReleaseWindow();
        state = kClosing;
        break;
    default: break;
    }
    return true;
}

// Expects to be called for each object of the pop between two calls of Step. The layout part
// belongs to step 2 alone, since its vertical changes add to the present values and would pile up
// if repeated.
void PlayerNameEntry::LayoutPopObject(GAME_CETCObjParam* object)
{
    if (object == nullptr)
        return;
    GAME_CETCObjParam& o = *object;
    const int32_t type = o.stateWord;
    switch (popAnimation.step) {
    case 7:
        if (type == kTypeWindow || type == kTypeWindow + 1)
            o.StartScript(1, 0);
        return;
    case 4:
        if (type == kTypeWindow + 2 || type == kTypeWindow + 3)
            o.StartScript(3, 0);
        return;
    case 2: break;
    default: return;
    }
    if (type != kTypeMessage && type != kTypeNote)
        return;
    // Replaced before measuring, so the width and line count below are those of the text actually
    // shown.
    if (type == kTypeMessage && popAnimation.mode == 0)
        SetObjectText(o, "Common_PlayerName_Change");
    const int32_t baseLines = type == kTypeMessage ? 3 : 4;
    const int32_t w = MeasureObjectText(o, false);
    const int32_t lines = CountLines(o.texts[0].text);
    GAME_CETCObjParam* parent = o.GetParent();
    GAME_CETCObjParam* window = parent ? parent->GetParent() : nullptr;
    if (window == nullptr || window->stateWord != kTypeWindow || window->entryCount <= 0)
        return;
    // W x 10 / 6.66667 in single precision, as the window's layout was made.
    const float q = float(w) * 10.0f / 6.66667f;
    // For w = 200 the quotient is just under 300, so the floor gives 299 and the width 459; the
    // left edge then goes to -229.5, which keeps the window centred.
    const float width = std::floor(q) + 160.0f;
    float* geometry = window->entries[0].geometry;
    // The message sets the width outright and the note can only widen it, so the message has to be
    // laid out first for the wider of the two to win.
    if (type == kTypeMessage || width > geometry[2]) {
        geometry[0] = -width * 0.5f;
        geometry[2] = width;
    }
    if (lines > baseLines) {
        // A message of 5 lines against 3 gives extra = 80: the window's start moves by -40 and its
        // height grows by 80, so its middle stays put. Kinds 20007 and 20004 shift by -40, kinds
        // 20005 and 20002 by +40, opening the gap between them.
        const float extra = float(lines - baseLines) * kExtraLineHeight;
        geometry[1] -= extra * 0.5f;
        geometry[3] += extra;
        AddOffsetYByDrawKind(*window, 20007, -extra * 0.5f);
        AddOffsetYByDrawKind(*window, kTypeMessage, -extra * 0.5f);
        AddOffsetYByDrawKind(*window, kTypeNote, extra * 0.5f);
        AddOffsetYByDrawKind(*window, kTypeWindow + 2, extra * 0.5f);
    }
}

} // namespace Scene::Profile
