/*
 * Turns the numbers of a fixed table into short wire texts and back, and shows the same table as a
 * scrolling column of buttons. A chosen number goes out through SendStockMessage, which writes the
 * text into the shared NetworkFlow object and then queues a request. A received text goes through
 * TakeStockMessage, which parses it, checks the number against the table and yields a text id. The
 * list creates its elements in table order, so a cursor index can be turned back into a number.
 * Build must run before the list is updated or drawn, and the panel stays hidden until it is
 * activated.
 */
#include "TZSrc/Scene/Roommatch/RoomStockMessages.h"

#include <algorithm>
#include <cstdio>

#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Roommatch/RoomLobbyParts.h"
#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::RoomMatch::UI {

using namespace Common::UI;

// This one table sets both the row order and which numbers are accepted. Index and number differ:
// index 0 is 4 and index 8 is 20. Keep kStockMessages equal to the entry count, because missing
// entries would be filled with 0 and make 0 an accepted number. Entries must stay at 999 or below
// to fit the three digits of the wire text.
const int32_t kStockMessageNumbers[kStockMessages] = {4,  5,  1,  2,  3,  6,  7,  8,  20, 21, 22, 23, 24, 25,
                                                      40, 41, 42, 43, 44, 60, 61, 62, 63, 64, 65, 66, 67};

namespace {

bool IsStockNumber(int32_t number)
{
    return std::find(std::begin(kStockMessageNumbers), std::end(kStockMessageNumbers), number) !=
           std::end(kStockMessageNumbers);
}

constexpr int32_t kSendRequest = NetworkFlow::kRequestSendChat;
constexpr float kButtonWidth = 530, kButtonHeight = 64;

} // namespace

bool StockMessageTextId(int32_t number, char (&out)[16])
{
    // Clearing first means a rejected number leaves an empty string rather than the caller's old
    // contents.
    std::fill(std::begin(out), std::end(out), '\0');
    if (!IsStockNumber(number))
        return false;
    // The prefix is 11 characters and the table's numbers give two digits, so with the terminator
    // 14 of the 16 bytes are used.
    std::snprintf(out, sizeof out, "Online_Msg_%02d", int(number));
    return true;
}

void FormatStockMessage(int32_t number, char16_t (&out)[32])
{
    std::fill(std::begin(out), std::end(out), u'\0');
    char text[8];
    // The clamp keeps the result at six characters plus terminator, which fits the 8 bytes: 7
    // gives "^t:007". A negative number becomes "^t:000", which ParseStockMessage turns down
    // because 0 is not in the table.
    std::snprintf(text, sizeof text, "^t:%03d", int(std::clamp(number, 0, 999)));
    for (int32_t i = 0; text[i] != 0; ++i)
        out[i] = char16_t(text[i]);
}

int32_t ParseStockMessage(const char16_t* text, size_t units)
{
    constexpr size_t kLength = 6;
    // The length test comes before the characters are read, so a short text is never indexed past
    // its end.
    if (text == nullptr || units < kLength || text[0] != u'^' || text[1] != u't' || text[2] != u':')
        return -1;
    int32_t number = 0;
    for (size_t i = 3; i < kLength; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return -1;
        // For "^t:020" the value runs 0, 2, 20, and 20 is in the table, so 20 is returned.
        // "^t:009" parses as 9 but ends as -1 because the table lacks it.
        number = number * 10 + int32_t(text[i] - u'0');
    }
    // Exactly six units are accepted without a terminator. With more units the seventh must be
    // zero, so "^t:0201" is refused instead of being read as 20.
    if (units > kLength && text[kLength] != 0)
        return -1;
    return IsStockNumber(number) ? number : -1;
}

bool TakeStockMessage(const char16_t* text, size_t units, char (&textId)[16])
{
    // A failed parse gives -1, which is not in the table either, so one test covers both a
    // malformed text and an unknown number. In both cases textId is left empty.
    if (StockMessageTextId(ParseStockMessage(text, units), textId))
        return true;
    std::fprintf(stderr, "room: a received stock message that names none of the list was ignored\n");
    return false;
}

int32_t SendStockMessage(int32_t number)
{
    // The text must be in the flow's field before the request is pushed, since the request itself
    // carries only its kind.
    FormatStockMessage(number, NetworkFlow::GetInstance().m_PresetChatText);
    return NetworkFlow::PushRequest(kSendRequest);
}

// ---- The button ------------------------------------------------------------------------------

game_RoomMatchMessageListButton::game_RoomMatchMessageListButton()
{
    game_RoomMatchMessageListButton::Initialize(true);
}

void game_RoomMatchMessageListButton::Initialize(bool clearName)
{
    // The base is reset first and the child nodes are linked afterwards, so the constructor and a
    // later Initialize leave the same tree.
    game_UIObject::Initialize(clearName);
    Link();
}

void game_RoomMatchMessageListButton::Link()
{
    AttachNamed(*this, m_object, "MessageListButtonObject");
    AttachNamed(m_object, m_offObject, "OffObject");
    AttachNamed(m_offObject, m_offBg, "OffButtonBg");
    AttachNamed(m_object, m_onObject, "OnObject");
    AttachNamed(m_onObject, m_onBg, "OnButtonBg");
    AttachNamed(m_object, m_frame, "Frame");
    AttachNamed(m_object, m_textObject, "TextObject");
    AttachNamed(m_textObject, m_text, "Text");
}

// Places the parts and starts the button in its unselected look. The caller has to run this after
// construction, because the constructor only links the nodes.
void game_RoomMatchMessageListButton::Setup(const char* textId)
{
    const int32_t language = LobbyTextLanguage();
    // The button's centre from the item's top-left corner.
    m_object.SetPosition(Design(270), Design(40));
    PlaceSlice(m_offBg, "OnlineRoom_ListButton_00.hip", 0, 0, kButtonWidth, kButtonHeight, 30, 0, 4, 0);
    PlaceSlice(m_onBg, "OnlineRoom_ListButton_01.hip", 0, 0, kButtonWidth, kButtonHeight, 30, 0, 4, 0);
    PlaceSlice(m_frame, "Common_SelectFrame_Mini.hip", 0, 0, 532, 66, 27, 27, 10, 10);
    PlaceText(m_text, textId, 0, ByTextLanguage(language, -2, -3, -3, -3, 0), 408, 64, kLobbyBrown, kLobbyTextSize,
              1, 1);
    m_focus.Init();
    m_focus.Configure(10.0f);
    SetSelect(false);
}

// Shows either the on parts with the frame or the off parts, never both. IsSelected reads the
// active flag of m_onObject, so that flag is the button's selection state and should be changed
// only through here.
void game_RoomMatchMessageListButton::SetSelect(bool selected)
{
    m_onObject.SetActive(selected);
    m_onBg.SetActive(selected);
    m_frame.SetActive(selected);
    m_offObject.SetActive(!selected);
    m_offBg.SetActive(!selected);
    m_focus.SetFocused(selected);
}

void game_RoomMatchMessageListButton::SetDrawModeWord(uint32_t word)
{
    m_offBg.SetDrawModeWord(word);
    m_onBg.SetDrawModeWord(word);
    m_frame.SetDrawModeWord(word);
    m_text.SetDrawModeWord(word);
}

void game_RoomMatchMessageListButton::Update()
{
    m_focus.Update();
    float position[2] = {}, size[2] = {};
    // The animation works from the frame's resting size of 532 by 66, the same size Setup gave it,
    // so the two must be changed together.
    m_focus.Draw(0.0f, 0.0f, 532.0f, 66.0f, position, size);
    m_frame.SetSize(Design(size[0]), Design(size[1]));
    m_frame.SaveState(false);
}

// ---- The list's element ----------------------------------------------------------------------

gameRoomMatchMessageListButtonElement::gameRoomMatchMessageListButtonElement(const char* textId)
{
    height = kItemHeight;
    maskValue = kDrawLayer;
    selectable = 1;
    alpha = 255;
    scale = 1.0f;
    m_button.Setup(textId);
}

// With the constructor's maskValue of 5 the word is 0x10205. It is computed here from the current
// maskValue, not fixed in the constructor.
void gameRoomMatchMessageListButtonElement::Initialize() { m_button.SetDrawModeWord(0x10200u + maskValue); }

void gameRoomMatchMessageListButtonElement::Update() { m_button.UpdateTree(); }

void gameRoomMatchMessageListButtonElement::Draw(float x, float y, float depth, int32_t layer)
{
    m_button.SetDepth(depth, layer, true);
    DrawAtPoint(m_button, x, y);
}

void gameRoomMatchMessageListButtonElement::SetSelect(bool selected) { m_button.SetSelect(selected); }

// ---- The list --------------------------------------------------------------------------------

game_RoomMatchMessageListBg::game_RoomMatchMessageListBg()
{
    game_RoomMatchMessageListBg::Initialize(true);
    for (const int32_t number : kStockMessageNumbers) {
        char id[16];
        StockMessageTextId(number, id);
        // The table supplies the number, so the id lookup cannot fail here. Pushing in table order
        // is what lets GetSelectedMessageNumber map a cursor index back to a number.
        m_elements.push_back(new gameRoomMatchMessageListButtonElement(id));
    }
    SetActive(false);
}

game_RoomMatchMessageListBg::~game_RoomMatchMessageListBg()
{
    // The elements have one owner at a time: m_elements until Build has run, m_list afterwards.
    // Clearing the list deletes what it holds, so deleting them here as well would free them
    // twice.
    if (m_listOwnsElements) {
        m_list.Clear();
    } else {
        for (gameRoomMatchMessageListButtonElement* e : m_elements)
            delete e;
    }
    m_list.Destroy();
}

void game_RoomMatchMessageListBg::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    Link();
}

void game_RoomMatchMessageListBg::Link()
{
    AttachNamed(*this, m_bg, "MessageListBg");
    AttachNamed(m_bg, m_header, "Header");
    AttachNamed(m_header, m_icon, "MessageIcon");
    AttachNamed(m_header, m_headerText, "HeaderText_01");
    AttachNamed(m_bg, m_listNode, "List");
}

// May be called again: the block is created only if absent and the elements are added only once,
// while the layout and the cursor are set afresh each time.
void game_RoomMatchMessageListBg::Build()
{
    const int32_t language = LobbyTextLanguage();
    PlaceSlice(m_bg, "OnlineRoom_ListBg.hip", -591, -120, 604, 556, 50, 70, 28, 18);
    PlaceNode(m_header, 0, -248, 604, 58);
    PlaceSprite(m_icon, "OnlineRoom_MessageIcon.hip", -265, 0, 64, 64);
    PlaceText(m_headerText, "Online_Room_Message", -230, ByTextLanguage(language, 0, -3, -1, -2, 0), 154, 50,
              kLobbyWhite, kLobbyTextSize, 0, 1);
    m_headerText.SetPivot(0.0f, 0.5f);
    PlaceNode(m_listNode, -9, 23, 560, 462);

    ScrollViewParam& p = m_param;
    p = ScrollViewParam();
    // Reads the panel's position, so the panel must be placed first. 186.67 is half the view
    // width: a panel at x 0 gives a view from 453.33 to 826.66, centred on 640.
    p.originX = 640.0f + m_bg.GetPropertyValue(kPropPositionX) - 186.67f;
    p.originY = 360.0f + m_bg.GetPropertyValue(kPropPositionY) - 140.0f;
    p.viewWidth = 373.33f;
    p.viewHeight = 308.0f;
    p.mode = kModeCursor;
    p.barAllowed = 1;
    p.barStyle = 1;
    p.unused = 1;
    p.scrollStep = 10.0f;
    p.cursorSound = 1;
    p.maskValue = 5;
    p.wrap = 1;
    p.bottomMargin = -66.67f;
    if (!m_list.HasBlock())
        m_list.Create();
    m_list.Setup(p);
    if (!m_listOwnsElements)
        for (gameRoomMatchMessageListButtonElement* e : m_elements)
            m_list.AddElement(e);
    m_listOwnsElements = true;
    m_list.ResetCursor();
}

void game_RoomMatchMessageListBg::Update()
{
    // Input waits until the panel's own animation has ended, so a key pressed while it plays does
    // not move the cursor.
    if (IsActive() && !IsAnimationPlaying())
        m_list.Update(GAME_MENU_PAD);
}

void game_RoomMatchMessageListBg::Draw(float depth, int32_t layer)
{
    if (!IsActive())
        return;
    SetDepth(depth, layer, true);
    DrawAtScreenCentre(*this);
    m_list.DrawAt(depth, layer);
}

int32_t game_RoomMatchMessageListBg::GetSelectedMessageNumber() const
{
    const uint32_t i = m_list.GetCursorIndex();
    // An index outside the table falls back to the first entry, number 4. The comparison is
    // unsigned, so a wrapped negative index is caught too.
    return kStockMessageNumbers[i < uint32_t(kStockMessages) ? i : 0];
}

} // namespace Scene::RoomMatch::UI
