/*
 * Builds the six-row window for making a room and carries a typed name or keyword from the
 * keyboard to its row. OpenTextEntry fills an edit buffer and opens the keyboard; from then on
 * PreStep runs TextEntryStep, which moves the text through TakeSubmittedText, the worker's
 * RunCheck, a request to the online flow and at last ApplyEditedText. The shown, edit and saved
 * buffers belong to the main thread, while the text to check, its cleaned copy and the check word
 * are shared with the worker. The text must be written before StartCheck publishes it. Accept
 * reads the rows, not the edit buffers, so an unfinished entry never reaches the room settings.
 */
#include "TZSrc/Scene/Roommatch/CreateRoomWindow.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "TZSrc/Common/game_ThreadObject.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Roommatch/RoomWindowValues.h"
#include "TZSrc/Scene/WordFilter/CheckBannedWords.h"
#include "TZSrc/System/GAME_CClassGenerator.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"

namespace Scene::Roommatch::UI {

// Unity builds merge the folder's files: helpers keep a namespace of their own.
namespace createroom_detail {

using Text = char16_t[gameCreateRoomWindowController::kTextUnits];
constexpr int32_t kUnits = gameCreateRoomWindowController::kTextUnits;
constexpr int32_t kKeywordBytes = 8;
constexpr uint32_t kStateMask = 0xFFu;
constexpr uint32_t kCheckStep = 0x100u;
constexpr int32_t kFlowSettings = 2, kFlowChecking = 15, kFlowCheckFailed = 16;
// A result of the keyboard's Update that ends the entry in the same way as a cancel.
constexpr int32_t kKeyboardFailed = 4;
constexpr const char* kRejectedMessage = "Common_ErrorPop_PlayerName";
constexpr const char* kUserContentMessage = "NTER_UGCLimited_Common";

// The choice rows: range and initial value.
struct CreateChoiceRow {
    int32_t max, initial;
};
// Entry i belongs to row kRowPurpose + i, so the order must follow the Row enum: purpose 0 to 4
// starting at 0, world 0 to 1 starting at 1, custom 0 to 1 starting at 0, private 0 to 3 starting
// at 0. CommitRoomParameters reads these rows back by the same ids.
constexpr CreateChoiceRow kCreateChoiceRows[] = {{4, 0}, {1, 1}, {1, 0}, {3, 0}};

void ClearText(Text& text) { std::fill(std::begin(text), std::end(text), u'\0'); }
// Copies all 32 units wherever the terminator is, so the source must be a full 32-unit buffer; a
// shorter string would be read past its end.
void CopyText(Text& to, const char16_t* from) { std::copy_n(from, kUnits, to); }
// Up to the terminator or 32 units; the rest cleared.
void CopyTextToEnd(Text& to, const char16_t* from)
{
    ClearText(to);
    for (int32_t i = 0; i < kUnits && from[i] != u'\0'; ++i)
        to[i] = from[i];
}
bool IsEmpty(const char16_t* text) { return text[0] == u'\0'; }

// What the keyword may hold: printable ASCII, at most 8 characters.
void KeepKeywordCharacters(Text& text)
{
    Text kept = {};
    int32_t n = 0;
    // A character outside the range is skipped and does not end the scan, so "a", a kana, "b"
    // gives "ab". With at most 8 of the 32 units filled, the result keeps its terminator.
    for (int32_t i = 0; i < kUnits && text[i] != u'\0' && n < kKeywordBytes; ++i)
        if (text[i] >= 0x20 && text[i] < 0x7F)
            kept[n++] = text[i];
    CopyText(text, kept);
}

GAME_VirtualKeyboard* ProgramKeyboard()
{
    GAME_CClassGenerator* generator = GetClassGenerator();
    return generator ? generator->GetVirtualKeyboard() : nullptr;
}

const char16_t* ProgramProfileName()
{
    // Static, so the pointer stays valid after the return, but the next call overwrites the name.
    // It is zeroed first so that a missing save manager gives an empty name and not the previous
    // one.
    static char16_t name[CSaveDataManager::kProfileNameUnits];
    std::fill(std::begin(name), std::end(name), u'\0');
    if (const CSaveDataManager* save = CSaveDataManager::GetInstance())
        save->GetProfileName(name);
    return name;
}

int32_t ProgramCheck(char16_t* text, std::size_t length) { return CheckBannedWords(text, length); }

int32_t MainPad()
{
    const GameState* game = GetGameState();
    return game ? game->GetMainPlayerPad() : 0;
}

} // namespace createroom_detail
using namespace createroom_detail;

// ---- Window UI -----------------------------------------------------------------------------

void CreateRoomWindowUI::Setup(float width, float height, uint8_t listParam, const char16_t* profileName)
{
    SetupFrame(width, height, kListSpacing, listParam);
    // GetCreateRow casts whatever row it finds to Online_CreateRoomElement, so a row of another
    // type must not be added to this window.
    AddRow(new Online_CreateRoomElement(kRowName, profileName, Online_CreateRoomElement::kText,
                                        Online_CreateRoomElement::kTextValue));
    AddRow(new Online_CreateRoomElement(kRowKeyword, nullptr, Online_CreateRoomElement::kText,
                                        Online_CreateRoomElement::kTextValue));
    for (int32_t i = 0; i < int32_t(std::size(kCreateChoiceRows)); ++i) {
        auto* row = new Online_CreateRoomElement(kRowPurpose + i, Online_CreateRoomElement::kChoice,
                                                 kCreateChoiceRows[i].initial);
        row->SetRange(0, kCreateChoiceRows[i].max, kCreateChoiceRows[i].initial);
        AddRow(row);
    }
    m_list->SetCursor(0, false);
    m_list->SetCurrentSelected(true);
    SetupTexts("Online_Roommatch_Setting_Header");
    SetupButtons(280.0f);
    FinishSetup(width, height);
}

// ---- Worker --------------------------------------------------------------------------------

int32_t CreateRoomTextCheckProc(void* controller)
{
    // The returned number is the wait before the next call: 1 comes back quickly, 16 idles for
    // about a frame.
    if (!controller)
        return 1;
    return static_cast<gameCreateRoomWindowController*>(controller)->RunCheck();
}

int32_t gameCreateRoomWindowController::RunCheck()
{
    // The whole word is kept, count included, because the verdict below is valid for this one
    // check and no later one.
    const uint32_t word = m_checkState.load(std::memory_order_acquire);
    if ((word & kStateMask) != kCheckPending)
        return 16;
    // The check may change the text it is given, so it works on a local copy and the shared text
    // stays as the main thread wrote it.
    Text copy = {};
    for (int32_t i = 0; i < kUnits; ++i)
        copy[i] = std::atomic_ref<char16_t>(m_textToCheck[i]).load(std::memory_order_acquire);
    if (IsEmpty(copy))
        return 1;
    // Without a check function the text counts as rejected, not as accepted.
    const bool accepted = m_services.check && m_services.check(copy, kUnits) != 0;
    // The cleaned copy (the check removes symbols) goes beside the text, which only the main
    // thread writes; the main thread takes it once it sees this check passed.
    if (accepted)
        for (int32_t i = 0; i < kUnits; ++i)
            std::atomic_ref<char16_t>(m_checkedText[i]).store(copy[i], std::memory_order_release);
    // The exchange succeeds only if the word is still the one loaded above. Say check 1 is 0x101
    // and the window is released meanwhile: the word becomes 0x100, or 0x201 once a new check
    // starts, and the late verdict 0x102 is dropped. The release half of the exchange also
    // publishes the cleaned copy, so it must stay after the stores to m_checkedText.
    uint32_t expected = word;
    const uint32_t verdict = (word & ~kStateMask) | (accepted ? kCheckPassed : kCheckRejected);
    m_checkState.compare_exchange_strong(expected, verdict, std::memory_order_acq_rel);
    return accepted ? 1 : 16;
}

void gameCreateRoomWindowController::WriteTextToCheck(const char16_t* text)
{
    // A null text writes 32 zeros, which empties the buffer. Units past the terminator are copied
    // too, so a non-null source needs all 32.
    for (int32_t i = 0; i < kUnits; ++i)
        std::atomic_ref<char16_t>(m_textToCheck[i]).store(text ? text[i] : u'\0', std::memory_order_release);
}

void gameCreateRoomWindowController::SetCheckState(uint32_t state)
{
    // Changes the low byte and keeps the count: 0x302 set to idle becomes 0x300. If the worker's
    // verdict lands between the load and the store, the store overwrites it, so the main thread's
    // state wins either way.
    const uint32_t word = m_checkState.load(std::memory_order_relaxed);
    m_checkState.store((word & ~kStateMask) | state, std::memory_order_release);
}

void gameCreateRoomWindowController::StartCheck()
{
    const uint32_t word = m_checkState.load(std::memory_order_relaxed);
    // Clears the state, adds one to the count and sets pending in a single store: 0x100 becomes
    // 0x201. The release order makes the text written just before visible to a worker that loads
    // this word, so WriteTextToCheck has to come first.
    m_checkState.store(((word & ~kStateMask) + kCheckStep) | kCheckPending, std::memory_order_release);
}

// ---- Controller ----------------------------------------------------------------------------

gameCreateRoomWindowController::Services gameCreateRoomWindowController::ProgramServices()
{
    return {ProgramKeyboard(), &CreateThreadObject, &ProgramCheck, &NetworkerAllowsUserContent, &ProgramProfileName};
}

gameCreateRoomWindowController::gameCreateRoomWindowController(IRoomWindowMenu& menu)
    : gameCreateRoomWindowController(menu, ProgramServices())
{
}

gameCreateRoomWindowController::gameCreateRoomWindowController(IRoomWindowMenu& menu, const Services& services)
    : RoomWindowController(menu, "CreateRoomPopup"), m_services(services)
{
    // The thread receives this object while the constructor is still running. That works because
    // m_services and the check word are already initialised and RunCheck uses nothing that is set
    // up further down.
    m_worker = m_services.createThread ? m_services.createThread() : nullptr;
    if (m_worker && m_worker->Start(&CreateRoomTextCheckProc, this, 0, 0) == 0) {
        delete m_worker;
        m_worker = nullptr;
    }
    m_notice = new Common::UI::NoticePopupController;
}

gameCreateRoomWindowController::~gameCreateRoomWindowController()
{
    // Going idle first voids a verdict still under way. The worker is stopped before the members
    // go, since its procedure reads them through the controller pointer, and the keyboard is
    // detached because OpenTextEntry handed it these two member buffers.
    SetCheckState(kCheckIdle);
    if (m_worker) {
        m_worker->Stop();
        delete m_worker;
    }
    if (m_services.keyboard) {
        m_services.keyboard->Detach(m_nameEdit);
        m_services.keyboard->Detach(m_keywordEdit);
    }
    delete m_notice;
}

void gameCreateRoomWindowController::Prepare(const char* textId)
{
    auto* ui = new CreateRoomWindowUI;
    PrepareWindowUI(ui, textId);
    ui->Setup(kWidth, kHeight, 0, m_services.profileName ? m_services.profileName() : nullptr);
    ui->SetPivot(0.5f, 0.0f);
}

void gameCreateRoomWindowController::Build()
{
    RoomWindowController::Build();
    // All six buffers are emptied first so that texts from an earlier window cannot survive when
    // there is no window UI to read from.
    for (Text* text : {&m_nameShown, &m_nameEdit, &m_nameSaved, &m_keywordShown, &m_keywordEdit, &m_keywordSaved})
        ClearText(*text);
    WriteTextToCheck(nullptr);
    if (const CreateRoomWindowUI* ui = GetCreateWindowUI()) {
        CopyText(m_nameEdit, ui->GetCreateRow(CreateRoomWindowUI::kRowName)->GetText());
        CopyText(m_nameSaved, m_nameEdit);
        CopyText(m_keywordShown, ui->GetCreateRow(CreateRoomWindowUI::kRowKeyword)->GetText());
        CopyText(m_keywordEdit, m_keywordShown);
        CopyText(m_keywordSaved, m_keywordShown);
    }
    m_textEntryActive = 0;
    m_noticeShown = 0;
}

void gameCreateRoomWindowController::ReleaseWindowUI()
{
    RoomWindowController::ReleaseWindowUI();
    // A check still running for the closed window then fails its exchange, and its verdict cannot
    // reach the next window.
    SetCheckState(kCheckIdle);
}

void gameCreateRoomWindowController::ShowNotice(const char* messageId)
{
    m_notice->SetMessage(messageId, "MSGW_OK", Common::UI::NoticePopupController::kKindButton);
    m_notice->Open();
}

void gameCreateRoomWindowController::OpenTextEntry(int32_t row)
{
    GAME_VirtualKeyboard* keyboard = m_services.keyboard;
    const CreateRoomWindowUI* ui = GetCreateWindowUI();
    if (!ui)
        return;
    if (row == CreateRoomWindowUI::kRowName) {
        // Only the name row asks this; a missing callback means no restriction. The notice opened
        // here has no text entry behind it, so m_noticeShown makes NoticeStep run it.
        if (m_services.userContentAllowed && !m_services.userContentAllowed()) {
            ShowNotice(kUserContentMessage);
            m_noticeShown = 1;
            return;
        }
        if (!keyboard)
            return;
        // The edit buffer is the one the keyboard is given, so the row's present text is also kept
        // in m_nameSaved for RevertRoomName to restore. The capacity of 21 leaves room for 20
        // characters and the terminator.
        CopyText(m_nameEdit, ui->GetCreateRow(row)->GetText());
        CopyText(m_nameSaved, m_nameEdit);
        keyboard->OpenEmpty(MainPad(), m_nameEdit, kNameCapacity, 0, 0);
    } else if (row == CreateRoomWindowUI::kRowKeyword) {
        if (!keyboard)
            return;
        CopyText(m_keywordEdit, ui->GetCreateRow(row)->GetText());
        CopyText(m_keywordSaved, m_keywordEdit);
        keyboard->OpenEmpty(MainPad(), m_keywordEdit, kKeywordCapacity, 0, kKeywordMode);
    } else {
        return;
    }
    // Forgets the flow kind seen during an earlier entry; otherwise an old 15 or 16 followed by 2
    // would be taken as the result of this one.
    m_lastFlowKind = kNoFlowKind;
    m_textEntryActive = 1;
}

void gameCreateRoomWindowController::DecideRow()
{
    if (const RoomWindowUI* ui = GetWindowUI())
        OpenTextEntry(ui->GetCursor());
}

void gameCreateRoomWindowController::RevertRoomName()
{
    // Empties the text to check, the shown name and the name in the flow's parameters, then puts
    // the saved text back in the edit buffer. The row itself is not touched; CommitRoomParameters
    // later fills the parameters from it again.
    WriteTextToCheck(nullptr);
    ClearText(m_nameShown);
    std::fill(std::begin(NetworkFlow::GetInstance().RoomParameters.name),
              std::end(NetworkFlow::GetInstance().RoomParameters.name), u'\0');
    CopyText(m_nameEdit, m_nameSaved);
}

void gameCreateRoomWindowController::RevertKeyword(bool restore)
{
    // With restore true, after a rejection or a failed verification, the edit buffer gets the
    // saved keyword back. With false it is emptied, so that the ApplyEditedText call that follows
    // clears the row as well.
    WriteTextToCheck(nullptr);
    ClearText(m_keywordShown);
    uint8_t* keyword = NetworkFlow::GetInstance().RoomParameters.keyword;
    std::fill(keyword, keyword + sizeof NetworkFlow::GetInstance().RoomParameters.keyword, uint8_t(0));
    if (restore)
        CopyText(m_keywordEdit, m_keywordSaved);
    else
        ClearText(m_keywordEdit);
}

void gameCreateRoomWindowController::ApplyEditedText(int32_t row)
{
    CreateRoomWindowUI* ui = GetCreateWindowUI();
    if (!ui)
        return;
    if (row == CreateRoomWindowUI::kRowName) {
        CopyTextToEnd(m_nameShown, m_nameEdit);
        ui->GetCreateRow(row)->SetText(m_nameShown);
    } else if (row == CreateRoomWindowUI::kRowKeyword) {
        CopyTextToEnd(m_keywordShown, m_keywordEdit);
        ui->GetCreateRow(row)->SetText(m_keywordShown);
    }
}

void gameCreateRoomWindowController::TakeSubmittedText(int32_t row)
{
    NetworkFlow::State::RoomParameterBlock& room = NetworkFlow::GetInstance().RoomParameters;
    if (row == CreateRoomWindowUI::kRowName) {
        CopyTextToEnd(m_nameShown, m_nameEdit);
        if (IsEmpty(m_nameEdit)) {
            EndTextEntry();   // an empty name leaves the name as it was
            return;
        }
        // The parameters are filled before the worker's check; a rejection clears them again
        // through RevertRoomName.
        CopyText(room.name, m_nameShown);
        WriteTextToCheck(m_nameShown);
        StartCheck();
    } else if (row == CreateRoomWindowUI::kRowKeyword) {
        // Filtering comes before the empty test, so a keyword made up entirely of characters that
        // are not allowed counts as empty and clears the row.
        KeepKeywordCharacters(m_keywordEdit);
        WriteTextToCheck(m_keywordEdit);
        if (IsEmpty(m_keywordEdit)) {
            // An empty keyword clears it.
            RevertKeyword(false);
            ApplyEditedText(row);
            EndTextEntry();
            return;
        }
        std::fill(std::begin(room.keyword), std::end(room.keyword), uint8_t(0));
        // One byte per character loses nothing, since the filter left only values from 0x20 to
        // 0x7E. "abc" gives 0x61 0x62 0x63 and zeros after them; eight characters fill bytes 0 to
        // 7.
        for (int32_t i = 0; i < kKeywordBytes && m_keywordEdit[i] != u'\0'; ++i)
            room.keyword[i] = uint8_t(m_keywordEdit[i] & 0xFF);
        StartCheck();
    } else {
        EndTextEntry();
    }
}

void gameCreateRoomWindowController::TextEntryStep(int32_t row)
{
    const uint32_t state = GetCheckState();
    const int32_t flowKind = NetworkFlow::GetFlowKind();
    // While the rejection notice is up nothing else of the entry moves. The entry ends and the
    // state returns to idle in the step that finds the notice closed.
    if (state == kCheckNotice) {
        m_notice->Update();
        if (!m_notice->IsShowing()) {
            EndTextEntry();
            SetCheckState(kCheckIdle);
        }
        return;
    }
    if (state == kCheckPassed) {
        // For the name, the cleaned copy replaces the edit buffer and is what the row will show.
        // The keyword needs no such step, because its edit buffer was already filtered before the
        // check.
        if (row == CreateRoomWindowUI::kRowName) {
            Menu().PushFlowRequest(kRoomRequestCheckName);
            for (int32_t i = 0; i < kUnits; ++i)
                m_nameEdit[i] = std::atomic_ref<char16_t>(m_checkedText[i]).load(std::memory_order_acquire);
        } else {
            Menu().PushFlowRequest(kRoomRequestCheckKeyword);
        }
        SetCheckState(kCheckIdle);
    } else if (state == kCheckRejected) {
        if (row == CreateRoomWindowUI::kRowName)
            RevertRoomName();
        else
            RevertKeyword(true);
        ShowNotice(kRejectedMessage);
        SetCheckState(kCheckNotice);
    } else if (state == kCheckIdle) {
        // The flow's answer is read from the change between two steps. Kinds 2, 15, 2 mean the
        // text passed and the row takes it; with 2, 15, 16, 2 the last kind before 2 is 16, so the
        // text is reverted.
        if (m_lastFlowKind == kFlowChecking && flowKind == kFlowSettings) {
            ApplyEditedText(row);
            EndTextEntry();
        } else if (m_lastFlowKind == kFlowCheckFailed && flowKind == kFlowSettings) {
            if (row == CreateRoomWindowUI::kRowName)
                RevertRoomName();
            else
                RevertKeyword(true);
            EndTextEntry();
        }
        // The window steps its own keyboard entry: the flow steps only the name entries'.
        const int32_t keyboard = m_services.keyboard && m_services.keyboard->IsOpen() ? m_services.keyboard->Update()
                                                                                       : GAME_VirtualKeyboard::kNotOpen;
        // m_textEntryActive is tested again because the flow's answer above may have ended the
        // entry in this same step.
        if (keyboard == GAME_VirtualKeyboard::kConfirmed && m_textEntryActive) {
            TakeSubmittedText(row);
        } else if ((keyboard == GAME_VirtualKeyboard::kCancelled || keyboard == kKeyboardFailed) && m_textEntryActive) {
            // The row keeps its text, as ApplyEditedText is not called; OpenTextEntry refills the
            // edit buffer from the row next time.
            ClearText(m_nameEdit);
            ClearText(m_keywordEdit);
            EndTextEntry();
        }
    }
    m_lastFlowKind = flowKind;
}

bool gameCreateRoomWindowController::PreStep()
{
    // The edited row is not stored but taken from the cursor, so the cursor must stay on that row
    // until the entry ends. The result is read after the step, and is true from StartCheck until
    // the verdict is handled or its notice closed.
    if (m_textEntryActive && GetWindowUI())
        TextEntryStep(GetWindowUI()->GetCursor());
    return GetCheckState() != kCheckIdle;
}

bool gameCreateRoomWindowController::NoticeStep()
{
    // Runs just the user-content notice. A rejection notice uses the same m_notice object but is
    // updated by TextEntryStep while the entry is active, so the two never update it in one call.
    if (m_textEntryActive || !m_noticeShown)
        return false;
    m_notice->Update();
    if (!m_notice->IsShowing())
        m_noticeShown = 0;
    return true;
}

void gameCreateRoomWindowController::Reset()
{
    // The rows are read after the base class has reset, so the buffers follow whatever it left in
    // them.
    RoomWindowController::Reset();
    const CreateRoomWindowUI* ui = GetCreateWindowUI();
    ClearText(m_nameEdit);
    ClearText(m_keywordEdit);
    CopyText(m_nameEdit, ui->GetCreateRow(CreateRoomWindowUI::kRowName)->GetText());
    CopyText(m_keywordShown, ui->GetCreateRow(CreateRoomWindowUI::kRowKeyword)->GetText());
}

void gameCreateRoomWindowController::CommitRoomParameters()
{
    const CreateRoomWindowUI* ui = GetCreateWindowUI();
    if (!ui)
        return;
    CopyText(m_nameShown, ui->GetCreateRow(CreateRoomWindowUI::kRowName)->GetText());
    CreateRoomChoices choices;
    choices.name = m_nameShown;
    choices.keyword = ui->GetCreateRow(CreateRoomWindowUI::kRowKeyword)->GetText();
    choices.purpose = ui->GetRow(CreateRoomWindowUI::kRowPurpose)->GetCurrentValue();
    choices.world = ui->GetRow(CreateRoomWindowUI::kRowWorld)->GetCurrentValue();
    choices.customTeam = ui->GetRow(CreateRoomWindowUI::kRowCustom)->GetCurrentValue();
    choices.privatePlaces = ui->GetRow(CreateRoomWindowUI::kRowPrivate)->GetCurrentValue();
    // The qualified name picks the free function; unqualified, this member of the same name would
    // be found instead.
    Roommatch::CommitRoomParameters(NetworkFlow::GetInstance().RoomParameters, choices);
}

void gameCreateRoomWindowController::Accept()
{
    Menu().PushFlowRequest(kRoomRequestCommit);
    // Writes name and keyword anew from the rows, which also refills parameters that an earlier
    // revert had cleared.
    CommitRoomParameters();
}

} // namespace Scene::Roommatch::UI
