#include "TZSrc/Scene/WordFilter/VerifyVirtualKeyboard.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "TZSrc/Common/game_ThreadObject.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/WordFilter/CheckBannedWords.h"
#include "TZSrc/System/GAME_CClassGenerator.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"

namespace Scene::Common::UI {

namespace {

constexpr uint32_t Pack(uint32_t generation, uint8_t state) { return (generation << 8) | state; }
constexpr uint8_t StateOf(uint32_t word) { return static_cast<uint8_t>(word & 0xFF); }
constexpr uint32_t GenerationOf(uint32_t word) { return word >> 8; }

std::atomic<VerifyVirtualKeyboard::TextCheck> g_textCheck{nullptr};

GAME_VirtualKeyboard* ProgramKeyboard()
{
    GAME_CClassGenerator* generator = GetClassGenerator();
    return generator ? generator->GetVirtualKeyboard() : nullptr;
}

int32_t MainPlayerPad()
{
    const GameState* game = GetGameState();
    return game ? game->GetMainPlayerPad() : 0;
}

} // namespace

VerifyVirtualKeyboard::TextCheck VerifyVirtualKeyboard::SetTextCheckForTests(TextCheck check)
{
    return g_textCheck.exchange(check, std::memory_order_acq_rel);
}

VerifyVirtualKeyboard::VerifyVirtualKeyboard() : VerifyVirtualKeyboard(ProgramKeyboard(), &CreateThreadObject) {}

VerifyVirtualKeyboard::VerifyVirtualKeyboard(GAME_VirtualKeyboard* kb, ThreadFactory createThread) : keyboard(kb)
{
    game_ThreadObject* worker = nullptr;
    try {
        worker = createThread ? createThread() : nullptr;
    } catch (const std::bad_alloc&) {
        worker = nullptr;
    }
    if (worker && worker->Start(&VerifyVirtualKeyboardWorker, this, 0, 0) == 0) {
        delete worker;
        worker = nullptr;
    }
    thread = worker;
}

VerifyVirtualKeyboard::~VerifyVirtualKeyboard()
{
    if (thread) {
        thread->Stop();
        delete thread;
        thread = nullptr;
    }
    // The online flow and the keyboard must not write into the freed object.
    ForgetNameText();
    if (keyboard)
        keyboard->Detach(editedName);
    delete popup;
    popup = nullptr;
}

uint8_t VerifyVirtualKeyboard::GetState() const { return StateOf(m_state.load(std::memory_order_acquire)); }

bool VerifyVirtualKeyboard::IsKeyboardShown() const { return keyboard && keyboard->IsOpen() != 0; }

void VerifyVirtualKeyboard::ForgetNameText()
{
    NetworkFlow::State& flow = NetworkFlow::GetInstance();
    if (flow.nameText == editedName)
        flow.nameText = nullptr;
}

void VerifyVirtualKeyboard::SetState(uint8_t state, bool newEntry)
{
    const uint32_t current = m_state.load(std::memory_order_relaxed);
    const uint32_t generation = GenerationOf(current) + (newEntry ? 1 : 0);
    TakeVerdict(m_state.exchange(Pack(generation, state), std::memory_order_acq_rel));
    if (newEntry)
        m_checkPending = false;
}

void VerifyVirtualKeyboard::TakeVerdict(uint32_t word)
{
    if (!m_checkPending || StateOf(word) != kStateAccepted || GenerationOf(word) != m_checkGeneration)
        return;
    std::copy(std::begin(m_checkedText), std::end(m_checkedText), committedName);
    m_checkPending = false;
}

bool VerifyVirtualKeyboard::Open(bool checkOnline, bool allowOnline)
{
    if (!keyboard || !thread)
        return false;
    SetState(kStateIdle, true);   // a report on the entry before is taken, or dropped, now
    onlineAllowed = allowOnline ? 1 : 0;
    std::copy(std::begin(committedName), std::end(committedName), editedName);
    ShowKeyboard(kMaxLength, checkOnline);
    return true;
}

bool VerifyVirtualKeyboard::OpenLocal() { return Open(false, false); }

void VerifyVirtualKeyboard::ShowKeyboard(int32_t maxLength, bool checkOnline)
{
    if (!keyboard)
        return;
    NetworkFlow::State& flow = NetworkFlow::GetInstance();
    // The flow takes request 68 only in its menu's idle step; a request it does not store
    // would leave the entry acting on an old result, so such an entry is checked locally.
    bool online = onlineAllowed == 1 && checkOnline && NetworkFlow::IsOnline() && NetworkFlow::IsMenuIdle();
    if (online) {
        flow.nameText = editedName;
        online = NetworkFlow::PushRequest(NetworkFlow::kRequestCheckName) != 0;
    }
    if (!online)
        ForgetNameText();
    onlineCheck = online ? 1 : 0;
    m_onlineWaitFrames = 0;
    SetState(online ? kStateOnlineEntry : kStateLocalEntry, true);
    keyboard->Open(MainPlayerPad(), editedName, maxLength, u"", 0,
                   online ? GAME_VirtualKeyboard::kModeNameOnline : GAME_VirtualKeyboard::kModeNameLocal);
}

void VerifyVirtualKeyboard::ApplyEmptyRule()
{
    if (acceptEmpty != 0) {
        SetState(kStateAccepted);
        return;
    }
    OpenNotice(kNameLengthMessage);
    SetState(kStateNotice);
}

void VerifyVirtualKeyboard::OnCheckResult(bool accepted)
{
    if (editedName[0] == u'\0') {
        ApplyEmptyRule();
        return;
    }
    uint32_t word = m_state.load(std::memory_order_acquire);
    if (StateOf(word) == kStateOnlineCheck) {
        SetState(accepted ? kStateOnlineAccepted : kStateOnlineRefused);
    } else if (StateOf(word) == kStateLocalCheck) {
        // A verdict of the main thread's own: the worker's, should it come, is dropped.
        if (m_state.compare_exchange_strong(word, Pack(GenerationOf(word), accepted ? kStateAccepted : kStateRefused),
                                            std::memory_order_acq_rel))
            m_checkPending = false;
    }
}

void VerifyVirtualKeyboard::BeginLocalCheck()
{
    if (editedName[0] == u'\0') {
        ApplyEmptyRule();
        return;
    }
    // The worker may still be reading the text of an entry left behind: the new text is
    // written unit by unit with release stores, all after this entry's state left that
    // one's, so a worker whose acquire load reads a new unit also sees the state changed
    // when it looks again after its copy, and drops the copy.
    bool ended = false;
    for (int32_t i = 0; i < kNameUnits; ++i) {
        ended = ended || editedName[i] == u'\0';
        std::atomic_ref<char16_t>(m_checkText[i]).store(ended ? u'\0' : editedName[i], std::memory_order_release);
    }
    SetState(kStateLocalCheck, true);
    m_checkGeneration = GenerationOf(m_state.load(std::memory_order_relaxed));
    m_checkPending = true;
}

void VerifyVirtualKeyboard::OpenNotice(const char* messageId)
{
    delete popup;
    popup = new NoticePopupController();
    popup->SetMessage(messageId, kNoticeItem, NoticePopupController::kKindButton);
    popup->Open();
}

bool VerifyVirtualKeyboard::Update()
{
    const uint32_t word = m_state.load(std::memory_order_acquire);
    const NetworkFlow::State& flow = NetworkFlow::GetInstance();
    switch (StateOf(word)) {
    case kStateOnlineEntry:
        switch (flow.keyboardStatus) {
        case GAME_VirtualKeyboard::kNotOpen:
            if (!IsKeyboardShown())
                SetState(kStateNotAccepted);
            break;
        case GAME_VirtualKeyboard::kCancelled:
        case 4:   // an entry the platform ended: as a cancel
            SetState(kStateNotAccepted);
            break;
        case GAME_VirtualKeyboard::kConfirmed:
            m_onlineWaitFrames = 0;
            SetState(kStateOnlineCheck);
            break;
        default:
            break;
        }
        return false;
    case kStateOnlineCheck:
        switch (flow.nameCheckResult) {
        case NetworkFlow::kTextCheckAccepted:
            OnCheckResult(true);
            break;
        case NetworkFlow::kTextCheckRejected:
            OnCheckResult(false);
            break;
        case NetworkFlow::kTextCheckFailed:
            SetState(kStateNotAccepted);
            break;
        default:
            if (++m_onlineWaitFrames >= kOnlineCheckTimeoutFrames)
                SetState(kStateNotAccepted);
            break;
        }
        return false;
    case kStateOnlineAccepted:
        if (!IsKeyboardShown())
            BeginLocalCheck();   // the local check has the last word
        return false;
    case kStateOnlineRefused:
        if (!IsKeyboardShown())
            ShowKeyboard(kMaxLength, true);
        return false;
    case kStateLocalEntry:
        switch (flow.keyboardStatus) {
        case GAME_VirtualKeyboard::kCancelled:
        case 4:
            SetState(kStateNotAccepted);
            break;
        case GAME_VirtualKeyboard::kConfirmed:
            BeginLocalCheck();
            break;
        case GAME_VirtualKeyboard::kNotOpen:
            // The keyboard went without an answer (another screen took it): nothing can
            // end this entry any more.
            if (!IsKeyboardShown())
                SetState(kStateNotAccepted);
            break;
        default:
            break;
        }
        return false;
    case kStateAccepted:
        TakeVerdict(word);
        std::copy(std::begin(committedName), std::end(committedName), editedName);
        return true;
    case kStateRefused:
        OpenNotice(kRefusedMessage);
        SetState(kStateNotice);
        return false;
    case kStateNotice:
        if (popup) {
            popup->Update();
            if (popup->IsShowing())
                return false;
            delete popup;
            popup = nullptr;
        }
        SetState(kStateNotAccepted);
        return false;
    case kStateNotAccepted:
        return true;
    default:   // idle, the worker's check, or no state of ours
        return false;
    }
}

void VerifyVirtualKeyboard::Reset()
{
    if (keyboard && onlineCheck == 1)
        ForgetNameText();
    std::fill(std::begin(editedName), std::end(editedName), u'\0');
    SetState(kStateIdle, true);
}

int32_t VerifyVirtualKeyboard::RunWorker()
{
    const uint32_t word = m_state.load(std::memory_order_acquire);
    if (StateOf(word) != kStateLocalCheck)
        return kWorkerPauseMs;
    char16_t text[kNameUnits];
    for (int32_t i = 0; i < kNameUnits; ++i)
        text[i] = std::atomic_ref<char16_t>(m_checkText[i]).load(std::memory_order_acquire);
    if (m_state.load(std::memory_order_acquire) != word)
        return kWorkerPauseMs;   // the entry went while the text was copied

    bool accepted = false;
    try {
        const TextCheck check = g_textCheck.load(std::memory_order_acquire);
        accepted = (check ? check(text, kNameUnits) : CheckBannedWords(text, kNameUnits)) == 1;
    } catch (const std::bad_alloc&) {
        // Out of memory while building the list or a string: a refusal; the next check
        // builds what is missing again.
        accepted = false;
    }
    if (accepted)
        std::copy(std::begin(text), std::end(text), m_checkedText);
    uint32_t expected = word;
    m_state.compare_exchange_strong(expected, Pack(GenerationOf(word), accepted ? kStateAccepted : kStateRefused),
                                    std::memory_order_acq_rel, std::memory_order_relaxed);
    return accepted ? kWorkerPauseMs : kWorkerPauseAfterRefusalMs;
}

int32_t VerifyVirtualKeyboardWorker(void* self)
{
    if (!self)
        return VerifyVirtualKeyboard::kWorkerPauseMs;
    return static_cast<VerifyVirtualKeyboard*>(self)->RunWorker();
}

} // namespace Scene::Common::UI
