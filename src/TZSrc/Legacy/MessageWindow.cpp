/*
 * Runs three message windows, each a small state machine that is closed, open or waiting for the
 * virtual keyboard. A caller fills a MessageWindowParam and passes it to Open, which takes a copy.
 * Update then has to run once per frame: it clears the last result, lays out and draws the box,
 * and finally reads the keys, which may set a new result and close the window. An answer therefore
 * lasts only until the next Update and must be polled before it. Kind 0 also holds a pushed
 * exclusive name while it is open.
 */
#include "TZSrc/Legacy/MessageWindow.h"

#include "QXLib/Online/OnlineNeighbours.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Scene/Consumer/ConsLayerState.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_Name32.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Not owned. A null slot means GetInstance uses its own static window for that kind.
MessageWindow* g_installed[3] = {nullptr, nullptr, nullptr};

constexpr int32_t kGameTypeItems = 16;
constexpr int32_t kLineHeight = 36;
// One button row: a 40-pixel cursor frame and a 4-pixel gap.
constexpr int32_t kButtonPitch = 44;
constexpr float kCentreX = 640.0f, kCentreY = 384.0f;
constexpr int32_t kRenderLayer = 277;
constexpr float kDepth = 0.5f;

// Menu key codes the windows answer to.
constexpr int32_t kKeyDecide = 3, kKeyCancel = 4, kKeyDecideAlt = 5, kKeyCancelAlt = 6, kKeyPrevious = 7,
                  kKeyNext = 8;

// Zero-fills the whole array first, which lets GetResultForText compare all bytes. Ids that are
// too long are cut with room left for the terminator, and a null id becomes an empty one.
void CopyId(char (&to)[MessageWindowParam::kTextBytes], const char* id)
{
    std::memset(to, 0, sizeof to);
    if (id)
        std::memcpy(to, id, strnlen(id, sizeof to - 1));
}

int32_t GameTypeWord()
{
    const GameState* game = GetGameState();
    return game ? game->matchMode : 0;
}

bool CurrentPlayerInState5()
{
    GameState* game = GetGameState();
    return game && game->IsCurrentPlayerState5(-1);
}

// A text request of the window: centred on the screen, on the window's layer.
TextDrawParam TextRequest(const char* textId, int32_t align, int32_t number)
{
    TextDrawParam r;
    r.textId = textId;
    r.posX = kCentreX;
    r.posY = kCentreY;
    r.centreVertically = 1;
    r.align = align;
    r.number = number;
    r.renderLayer = kRenderLayer;
    r.depth = kDepth;
    return r;
}

// The message request: wrapped at 1088 pixels.
TextDrawParam MessageRequest(const MessageWindowParam& p)
{
    // displayTextId changes only what is shown. GetResultForText and the item-screen checks go on
    // comparing textId, so a caller can replace the wording without losing its answer.
    TextDrawParam r = TextRequest(p.displayTextId[0] ? p.displayTextId : p.textId, p.align, p.textNumber);
    r.styleFlags |= kTextStyleWrap;
    r.wrapWidth = 1088;
    return r;
}

// The text-entry buffer as the literal a label shows (the layer's literals are 8-bit:
// a character beyond that shows as '?').
std::string EntryLiteral(const MessageWindowParam& p)
{
    // Stops at a zero character or after entryLength characters, so a completely full buffer needs
    // no terminator. A null buffer gives an empty string.
    std::string text;
    for (int32_t i = 0; p.entryBuffer && i < p.entryLength && p.entryBuffer[i]; ++i)
        text += p.entryBuffer[i] < 0x100 ? char(p.entryBuffer[i]) : '?';
    return text;
}

void PushName(const char* name)
{
    UIExclusiveName record;
    std::memcpy(record.name, name, std::min(std::strlen(name), sizeof record.name));
    PushUIExclusiveName(record);
}

} // namespace

// ---- the parameter -------------------------------------------------------------------

MessageWindowParam::MessageWindowParam() : imageSet(&GetResidentImageSet()) { SetOkButton(); }

// Does not touch buttonCount: a button set at or beyond the count is stored but neither drawn nor
// selectable. An index out of range is ignored.
void MessageWindowParam::SetButton(int32_t index, const char* id, int32_t result)
{
    if (index < 0 || index >= kMaxButtons)
        return;
    CopyId(buttonTextIds[index], id);
    buttonResults[index] = result;
}

void MessageWindowParam::SetNoButtons()
{
    defaultCursor = 0;
    buttonCount = 0;
}

void MessageWindowParam::SetOkButton()
{
    defaultCursor = 0;
    buttonCount = 1;
    SetButton(0, "MSGW_OK", kResultOk);
}

// The cursor starts on the second button, so a decide press without any movement answers
// kResultNg.
void MessageWindowParam::SetOkNgButtons()
{
    defaultCursor = 1;
    buttonCount = 2;
    SetButton(0, "MSGW_OK", kResultOk);
    SetButton(1, "MSGW_NG", kResultNg);
}

// Keeps the count, starting cursor and results of the OK / NG pair and replaces just the labels.
void MessageWindowParam::SetSkipCheckButtons()
{
    SetOkNgButtons();
    SetButton(0, "SKIPCHECK_ACEVENT_OK", kResultOk);
    SetButton(1, "SKIPCHECK_ACEVENT_NG", kResultNg);
}

void MessageWindowParam::SetTextId(const char* id) { CopyId(textId, id); }

// ---- the windows ---------------------------------------------------------------------

MessageWindow::MessageWindow(int32_t kind) : m_kind(kind) {}

MessageWindow* MessageWindow::GetInstance(int32_t kind)
{
    if (kind < 0 || kind > 2)
        return nullptr;
    if (g_installed[kind])
        return g_installed[kind];
    // Built on first use and kept until the program ends, so pointers to these windows stay valid
    // after another window is installed.
    static MessageWindow windows[3] = {MessageWindow(0), MessageWindow(1), MessageWindow(2)};
    return &windows[kind];
}

void MessageWindow::Install(int32_t kind, MessageWindow* window)
{
    if (kind >= 0 && kind <= 2)
        g_installed[kind] = window;
}

const char* MessageWindow::ExclusiveNameOf(int32_t kind)
{
    switch (kind) {
    case 0:
        return "MsgWindow";
    case 1:
        return "MsgWindowForInvite";
    case 2:
        return "MsgWindowForRank";
    default:
        return "";
    }
}

// While the window is open, a request without kFlagReopen leaves the current message in place. The
// ticket still advances, so a new number does not show that the parameter was taken.
int32_t MessageWindow::Open(const MessageWindowParam& param)
{
    if (m_openState == kClosed || (param.flags & MessageWindowParam::kFlagReopen)) {
        std::memset(m_owner, 0, sizeof m_owner);
        // Has to be read before PushName, which would put the window's own name on top.
        std::strncpy(m_owner, GetTopUIExclusiveName(), 32);
        PlaySeWindowOpen();
        m_openState = kOpen;
        if (m_kind == 0)
            PushName(GetExclusiveName());
        m_param = param;
        // Outside input of a kind: a count beyond the six buttons reads as six.
        m_param.buttonCount = std::clamp(m_param.buttonCount, 0, MessageWindowParam::kMaxButtons);
        m_framesOpen = 0;
        m_pulseCounter = 0;
        m_pulseLevel = 0.0f;
        m_cursor = m_param.defaultCursor;
    }
    return ++m_ticket;
}

void MessageWindow::Close()
{
    // Keeps the pop paired with the push in Open: closing a closed window would otherwise remove a
    // name that belongs to someone else. m_result is left alone, so the answer can still be read
    // after the window is gone.
    if (m_openState == kClosed)
        return;
    m_openState = kClosed;
    if (m_kind == 0)
        PopUIExclusiveName();
}

// Unlike Close, this pops no exclusive name. The parameter and the ticket also keep their values.
void MessageWindow::ResetState()
{
    m_openState = kClosed;
    m_width = m_height = kClosedSize;
    m_framesOpen = 0;
    m_result = 0;
    std::memset(m_owner, 0, sizeof m_owner);
}

// Gives 0 when the window holds another text, so callers sharing a window do not take each other's
// answers. The id is cut and padded by the same CopyId as the stored one, hence the comparison of
// whole arrays.
int32_t MessageWindow::GetResultForText(const char* textId) const
{
    char id[MessageWindowParam::kTextBytes];
    CopyId(id, textId);
    return std::memcmp(id, m_param.textId, sizeof id) == 0 ? m_result : 0;
}

int32_t MessageWindow::IsTopExclusive() const { return std::strcmp(GetTopUIExclusiveName(), GetExclusiveName()) == 0; }

void MessageWindow::TakeUIExclusive() const { SetUIExclusiveOverride(GetExclusiveName()); }

// The override is dropped only while this window's name is on top, so one set since then for
// another name stays.
void MessageWindow::ReleaseUIExclusive() const
{
    if (IsTopExclusive())
        ClearUIExclusiveOverride();
}

void MessageWindow::CloseWithResult(int32_t result)
{
    m_result = result;
    Close();
}

// The target size, computed afresh each frame. Text and buttons are placed by it at once, while
// the panel follows the eased m_width and m_height.
struct MessageWindow::Layout {
    int32_t textHeight = 0;     // T: the message's lines
    int32_t rewardHeight = 0;   // the reward lines under it
    int32_t width = 0;          // W
    int32_t height = 0;         // H
    int32_t textWidth = 0;
    int32_t lineCount = 1;
};

// One line of text with two buttons: textHeight is 36 + 10 = 46, the buttons add 44 * 2 - 4 = 84,
// and the height is 130.
MessageWindow::Layout MessageWindow::ComputeLayout() const
{
    Layout l;
    TextDrawParam message = MessageRequest(m_param);
    l.textWidth = cons_LocalizeText::MeasureText(&message);
    // Read back from the request after MeasureText has run on it, so these two lines cannot be
    // swapped.
    l.lineCount = message.lineCount;
    l.textHeight = l.lineCount * kLineHeight + 10;
    l.width = l.textWidth + 10;
    // A text-entry button is not measured because its label is the typed text: the box keeps its
    // width while the player types.
    for (int32_t i = 0; i < m_param.buttonCount; ++i)
        if (m_param.buttonResults[i] != MessageWindowParam::kResultTextEntry) {
            TextDrawParam label = TextRequest(m_param.buttonTextIds[i], 1, 0);
            l.width = std::max(l.width, cons_LocalizeText::MeasureText(&label) + 10);
        }
    l.height = l.textHeight;
    if (m_param.buttonCount > 0)
        l.height += kButtonPitch * m_param.buttonCount - 4;
    // Layouts 1 and 3 reserve two lines because DrawReward prints them with a line break. A new
    // two-line layout has to be added in both places.
    if (m_param.rewardShown) {
        l.rewardHeight = kLineHeight * (m_param.rewardLayout == 1 || m_param.rewardLayout == 3 ? 2 : 1);
        l.height += l.rewardHeight;
    }
    if (m_param.flags & (MessageWindowParam::kFlagWaitIndicator | MessageWindowParam::kFlagProgress)) {
        l.height += 50;
        l.width = std::max(l.width, 300);
    }
    return l;
}

void MessageWindow::Update()
{
    // Cleared before the closed check as well, so the answer that closed the window also
    // disappears after one frame.
    m_result = 0;
    const cons_Base* set = m_param.imageSet;
    // An open window whose image set is not built yet stays open but is not drawn, counts no
    // frames and takes no keys, so its timeout and minimum time start later.
    if (m_openState == kClosed || !set || !set->IsBuilt()) {
        m_width = m_height = kClosedSize;
        return;
    }
    ++m_framesOpen;
    const Layout layout = ComputeLayout();
    // The box eases towards its size, 80 percent of the distance each frame.
    m_height = (m_height * 20 + layout.height * 80) / 100;
    m_width = (m_width * 20 + layout.width * 80) / 100;
    Draw(layout);
    // Keys are ignored for the first kQuietFrames frames, so the press that opened the window does
    // not also answer it.
    if (m_framesOpen > kQuietFrames)
        TakeInput();
}

void MessageWindow::Draw(const Layout& layout)
{
    if (m_param.flags & MessageWindowParam::kFlagDim)
        DrawRectangle(-1.0f, -1.0f, 1400.0f, 800.0f, 0.0f, 0xB0000000u, 0, 1, 0, kRenderLayer, nullptr);
    // The lower bound of 2 keeps the panel size positive while the box is still small.
    const float panelW = float(std::max(m_width - 70, 2)), panelH = float(std::max(m_height - 140, 2));
    DrawFramePanel(6, kCentreX - panelW / 2.0f, kCentreY - panelH / 2.0f, panelW, panelH, kDepth, kRenderLayer,
                   0xFFFFFFFFu, -1, 0);

    TextDrawParam message = MessageRequest(m_param);
    // Centres the text in the space above the buttons: with height 130 and textHeight 46 it lies
    // at 384 - 42 = 342.
    message.posY = kCentreY - float(layout.height - layout.textHeight) / 2.0f;
    message.posX = m_param.align == 0   ? kCentreX - float(layout.textWidth) / 2.0f
                   : m_param.align == 2 ? kCentreX - float(layout.textWidth)
                                        : kCentreX;
    cons_LocalizeText::DrawText(&message);
    if (m_param.rewardShown)
        DrawReward(layout);
    if (m_param.buttonCount > 0)
        DrawButtons(layout);

    // Comes to height / 2 + 366. One line without buttons has height 46 + 50 = 96, which puts the
    // bar at 414.
    const float barY = float(layout.height) / 2.0f + kCentreY + 100.0f - 118.0f;
    // The wait indicator wins when both flags are set, which matches the single 50-pixel strip
    // that ComputeLayout reserves.
    if (m_param.flags & MessageWindowParam::kFlagWaitIndicator) {
        DrawWaitIndicator(kCentreX, barY, kDepth, 0xFFFFFFFFu, kRenderLayer, int32_t(m_pulseLevel));
        UpdatePulseLevel(&m_pulseCounter, &m_pulseLevel);
    } else if (m_param.flags & MessageWindowParam::kFlagProgress) {
        // Clamped so that the fill stays inside the 210-pixel outline, which runs from 535 to 745
        // around the screen centre. At 0.5 the fill is 105 wide.
        const float progress = std::clamp(m_param.progress, 0.0f, 1.0f);
        DrawRectangle(535.0f, barY - 12.0f, progress * 210.0f, 24.0f, kDepth, 0xD0D0D0D0u, 0, 1, 0, kRenderLayer,
                      nullptr);
        DrawRectangle(535.0f, barY - 12.0f, 210.0f, 24.0f, kDepth, 0xFFFFFFFFu, 0, 0, 0, kRenderLayer, nullptr);
    }
}

void MessageWindow::DrawReward(const Layout& layout)
{
    char text[128] = {};
    const int32_t v1 = m_param.rewardValue1, v2 = m_param.rewardValue2;
    TextDrawParam r = MessageRequest(m_param);
    r.posY = kCentreY - float(layout.height - layout.textHeight) / 2.0f + float(layout.lineCount * kLineHeight);
    r.posX = kCentreX;
    r.isLiteral = 1;
    // The request holds a pointer to this local buffer, so the cases may print into it afterwards,
    // as long as that happens before DrawText.
    r.textId = text;
    switch (m_param.rewardLayout) {
    case 1:
        // Two lines: the text layer breaks lines at its "^n;" mark only (a line feed would
        // show as a character without a glyph).
        std::snprintf(text, sizeof text, "%d P$^n;%d exp", v1, v2);
        break;
    case 2:
        std::snprintf(text, sizeof text, " + %d P$", v1);
        break;
    case 3:
        std::snprintf(text, sizeof text, "%6d P$^n;DEPTH %5d", v1, v2);
        r.posX = 640.0f;
        r.posY = 400.0f;
        r.align = 1;
        break;
    case 4: {
        // "Lv n", the play icon, then the points: placed by the measured widths.
        const float x = kCentreX - float(layout.textWidth) / 2.0f;
        std::snprintf(text, sizeof text, "Lv %d", v2);
        r.posX = x;
        r.align = 0;
        // The width returned by the draw call places the rest: for a 60-pixel level text the icon
        // starts at x + 76 and the points at x + 124.
        const float levelWidth = float(cons_LocalizeText::DrawText(&r));
        DrawIconGlyph(m_param.imageSet, GetIconIndexByName(MakeName32("RP_Play")), x + levelWidth + 16.0f, r.posY - 16.0f, kDepth,
                      kRenderLayer, 0xFFFFFFFFu, 1, nullptr, 0, 0, 0);
        TextDrawParam points = MessageRequest(m_param);
        points.isLiteral = 1;
        char number[32] = {};
        std::snprintf(number, sizeof number, "%d", v1);
        points.textId = number;
        points.posX = x + levelWidth + 64.0f;
        points.posY = r.posY;
        points.align = 0;
        cons_LocalizeText::DrawText(&points);
        // Both texts are already drawn, and breaking out to the shared DrawText below would draw
        // the level a second time.
        return;
    }
    default:
        std::snprintf(text, sizeof text, "(0x%08x)", uint32_t(v1));
        break;
    }
    cons_LocalizeText::DrawText(&r);
}

void MessageWindow::DrawButtons(const Layout& layout)
{
    const float textBlock = float(layout.textHeight + layout.rewardHeight);
    // With height 130 and a text block of 46 this is 384 - 42 + 23 = 365, so the two labels lie at
    // 389 and 433.
    const float top = kCentreY - (float(layout.height) - textBlock) / 2.0f + textBlock / 2.0f;
    int32_t found = 0, cursorImage = -1;
    if (m_param.imageSet)
        m_param.imageSet->FindResidentImage(&cursorImage, "select_carsol.hip", &found);
    // A cursor of -1 (nothing selected) or one past the last button draws no frame. The labels
    // below are drawn regardless.
    if (found && m_cursor >= 0 && m_cursor < m_param.buttonCount) {
        const float y = top + float(kButtonPitch * m_cursor) + 22.0f;
        const float w = float(layout.width - 46), h = float(kButtonPitch - 4);
        DrawFrameQuarter(cursorImage, kCentreX, y, w, h, kDepth, kRenderLayer, 0xFFFFFFFFu, 0, 1, nullptr);
        const float glow = InterpolateThreePhase(m_framesOpen % 100, 0.0f, 50, 0.7f, 100, 0.0f, -1, 0.0f, -1, 0.0f);
        // Adding 0.5 rounds to the nearest step: a glow of 0.5 gives alpha 128.
        const uint32_t alpha = uint32_t(std::clamp(glow, 0.0f, 1.0f) * 255.0f + 0.5f);
        DrawFrameQuarter(cursorImage, kCentreX, y, w, h, kDepth, kRenderLayer, alpha << 24 | 0x00FFFFFFu, 0, 1,
                         nullptr);
    }
    // Changes the drawing only: TakeInput still lets the cursor reach the fainter last button and
    // choose it.
    const bool dimLast = GameTypeWord() == kGameTypeItems && std::strcmp(m_param.textId, "ABY_MM_REMOVE_ITEM_SELECT") == 0;
    // Labels keep a pointer into this string, so it has to live until the loop is done.
    const std::string entry = EntryLiteral(m_param);
    for (int32_t i = 0; i < m_param.buttonCount; ++i) {
        TextDrawParam label = TextRequest(m_param.buttonTextIds[i], 1, 0);
        if (m_param.buttonResults[i] == MessageWindowParam::kResultTextEntry) {
            if (!entry.empty()) {
                label.textId = entry.c_str();
                label.isLiteral = 1;
                label.fontKind = 1;
            } else {
                label.textId = "TrainingEtc_CommentInput";
            }
        }
        label.posY = top + 24.0f + float(kButtonPitch * i);
        if (dimLast && i == m_param.buttonCount - 1)
            label.colour = 0x80FFFFFFu;
        cons_LocalizeText::DrawText(&label);
    }
}

// The order of the checks sets the priority: keyboard, allowed cancel, cursor movement, decide,
// then cancel as a button press. At most one of them acts in a frame.
void MessageWindow::TakeInput()
{
    bool previous = false, next = false, decide = false, cancel = false;
    const bool itemScreen = GameTypeWord() == kGameTypeItems &&
                            (std::strcmp(m_param.textId, "ABY_MESSAGE_ITEM") == 0 ||
                             std::strcmp(m_param.textId, "ABY_MM_REMOVE_ITEM_SELECT") == 0);
    const char* name = GetExclusiveName();
    int32_t pads[4];
    int32_t padCount = 0;
    for (int32_t pad = 0; pad < 4; ++pad)
        if (m_param.answeringPads[pad])
            pads[padCount++] = pad;
    // With no answering pad marked, the menu pad answers. Otherwise the marked pads are merged,
    // and a press on one of them is enough.
    if (padCount == 0)
        pads[padCount++] = GAME_MENU_PAD;
    for (int32_t i = 0; i < padCount; ++i) {
        const int32_t pad = pads[i];
        previous |= IsKeyTrigger(pad, kKeyPrevious, name);
        next |= IsKeyTrigger(pad, kKeyNext, name);
        // On the item screens the alternative decide key is left out, so only kKeyDecide confirms
        // there.
        decide |= IsKeyTrigger(pad, kKeyDecide, name) || (!itemScreen && IsKeyTrigger(pad, kKeyDecideAlt, name));
        cancel |= IsKeyTrigger(pad, kKeyCancel, name) || IsKeyTrigger(pad, kKeyCancelAlt, name);
    }
    // A timeout is a simulated cancel and follows the same rules: without cancelAllowed it needs a
    // single button or an NG button to close the window.
    if ((m_param.flags & MessageWindowParam::kFlagTimeout) && m_framesOpen > kTimeoutFrames)
        cancel = true;

    // While the keyboard is up the window's keys and its timeout have no effect, though
    // m_framesOpen goes on counting. The frame that sees the keyboard closed returns too, so its
    // key presses do not reach the buttons.
    if (m_openState == kKeyboard) {
        GAMESTEAM_VirtualKeyboard& keyboard = GAMESTEAM_VirtualKeyboard::GetInstance();
        keyboard.Update();
        if (!keyboard.IsOpen())
            m_openState = kOpen;
        return;
    }

    if (m_framesOpen <= m_param.minimumFrames)
        decide = cancel = false;
    // Comes after the minimum-time check, so this forced decide is not held back by it.
    if (CurrentPlayerInState5())
        decide = true;

    // Placed before the cursor and count checks: an allowed cancel also closes a window that has
    // no buttons or no selection yet.
    if (cancel && m_param.cancelAllowed) {
        PlaySeDecide();
        CloseWithResult(MessageWindowParam::kResultNg);
        return;
    }
    // With nothing selected there is no button to answer for; a cursor key must pick one first, 0
    // for previous and 1 for next.
    if (m_cursor == -1)
        decide = cancel = false;
    const int32_t count = m_param.buttonCount;
    if (count == 0)
        return;
    if (previous) {
        if (m_cursor == -1) {
            m_cursor = 0;
        } else if (m_cursor > 0) {
            --m_cursor;
            PlaySeCursor();
        }
        return;
    }
    if (next) {
        if (m_cursor == -1) {
            m_cursor = 1;
        } else if (m_cursor < count - 1) {
            ++m_cursor;
            PlaySeCursor();
        }
        return;
    }
    if (decide) {
        // The clamp keeps the index within the buttons in use. In a one-button window, next moves
        // the cursor from -1 to 1, and decide then still answers with button 0.
        const int32_t result = m_param.buttonResults[std::clamp(m_cursor, 0, count - 1)];
        m_result = result;
        if (result == MessageWindowParam::kResultNg)
            PlaySeDecide();
        else
            PlaySeConfirm();
        // The window stays open here, and kResultTextEntry is visible as the result until the next
        // Update.
        if (result == MessageWindowParam::kResultTextEntry) {
            // A text-entry button without a buffer has nothing to edit: no keyboard opens.
            if (m_param.entryBuffer && m_param.entryLength > 0) {
                // The keyboard clears the buffer before it copies the starting text in.
                size_t length = 0;
                while (length < size_t(m_param.entryLength) && m_param.entryBuffer[length])
                    ++length;
                // Copied because Open is given the same buffer as its target, and the starting
                // text would be lost when that is cleared.
                const std::u16string current(m_param.entryBuffer, length);
                GAMESTEAM_VirtualKeyboard::GetInstance().Open(0, m_param.entryBuffer, m_param.entryLength,
                                                              current.c_str(), 0, 0);
                m_openState = kKeyboard;
            }
            return;
        }
        Close();
        return;
    }
    // Reached when cancelAllowed is off. A lone button is taken as the answer, so cancelling an OK
    // message reports kResultOk. With several buttons the one with kResultNg is used, and without
    // such a button the press does nothing.
    if (cancel) {
        if (count == 1) {
            PlaySeDecide();
            CloseWithResult(m_param.buttonResults[0]);
            return;
        }
        for (int32_t i = 0; i < count; ++i)
            if (m_param.buttonResults[i] == MessageWindowParam::kResultNg) {
                PlaySeDecide();
                CloseWithResult(MessageWindowParam::kResultNg);
                return;
            }
    }
}

namespace {

// The player lists ask their delete question in window 0 and read its answer.
class PlayerListWindow final : public IMessageWindow {
public:
    void Open(const char* textId) override
    {
        MessageWindowParam param;
        param.SetOkNgButtons();
        param.SetTextId(textId);
        MessageWindow::GetInstance(0)->Open(param);
    }
    int32_t GetAnswer() override { return MessageWindow::GetInstance(0)->GetResult(); }
    // Window 0 is shared with other messages, so the id tells a caller whether the answer belongs
    // to its own question.
    std::string GetTextId() override { return MessageWindow::GetInstance(0)->GetParam().textId; }
    void Close() override { MessageWindow::GetInstance(0)->Close(); }
};

} // namespace

void InstallMessageWindowSeams(bool install)
{
    // Static because SetMessageWindow receives its address, which has to stay valid after this
    // function returns.
    static PlayerListWindow playerLists;
    SetMessageWindow(install ? &playerLists : nullptr);
}
