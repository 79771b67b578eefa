/*
 * Keeps a scrolling list of text lines in a panel that changes between a collapsed and an expanded
 * layout. Build places the widgets and creates the list, so it comes before the first AddLine.
 * Expand and Collapse only switch the state; Update then moves the panel frame by frame through
 * Place, which also sets the target height. Relayout turns that height and the line count into the
 * list's view, and has to follow each change of either. Draw puts out the panel, the mask and the
 * lines, in that order.
 */
#include "TZSrc/Scene/Roommatch/game_RoomMatchLog.h"

#include <algorithm>
#include <string>

#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Roommatch/RoomLobbyParts.h"
#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::RoomMatch::UI {

using namespace Common::UI;

namespace {

constexpr float kCollapsedView = 142.67f, kExpandedView = 526.67f;
// Y plus half the height is 472 in both states (328 + 144 and 40 + 432), and the tabs keep 28 from
// the top edge (144 - 116 and 432 - 404). Change these numbers together, or the panel's bottom
// edge drifts while it expands.
constexpr float kCollapsedY = 328, kExpandedY = 40, kCollapsedHeight = 288, kExpandedHeight = 864;
constexpr float kCollapsedTabY = -116, kExpandedTabY = -404;
constexpr float kLineHeight = 32.0f;
constexpr uint8_t kDrawLayer = 5;

} // namespace

// ---- A line ----------------------------------------------------------------------------------

game_RoomMatchLogText::game_RoomMatchLogText(const char16_t* text, uint32_t colour) : m_colour(colour)
{
    height = kItemHeight;
    maskValue = kDrawLayer;
    alpha = 255;
    scale = 1.0f;
    // Stops after kTextUnits; the buffer's extra unit stays zero, so a full line is still
    // terminated.
    for (int32_t i = 0; text != nullptr && i < kTextUnits && text[i] != 0; ++i)
        m_text[i] = text[i];
    m_line.Initialize(true);
    m_line.mode = game_PlayerText::kModeRecord;
    m_line.text = m_text;
    m_line.SetPosition(0.0f, 16.0f);
    m_line.SetSize(Design(408), Design(64));
    m_line.SetColour(colour);
}

void game_RoomMatchLogText::Draw(float x, float y, float depth, int32_t layer)
{
    m_line.SetDepth(depth, layer, false);
    // The low part has to equal the mask value that the log's Draw gives to DrawListMask; with
    // layer 5 the word is 0x10205.
    m_line.argC = int32_t(0x10200u + maskValue);
    DrawAtPoint(m_line, x, y);
}

// ---- The log ---------------------------------------------------------------------------------

game_RoomMatchLog::game_RoomMatchLog() { game_RoomMatchLog::Initialize(true); }

game_RoomMatchLog::~game_RoomMatchLog()
{
    m_list.Clear();
    m_list.Destroy();
}

void game_RoomMatchLog::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    Link();
}

void game_RoomMatchLog::Link()
{
    // Both tabs hang from the background, so their Y is an offset from it and Place has to set it
    // anew as the background's height changes.
    AttachNamed(*this, m_bg, "Bg");
    AttachNamed(m_bg, m_logTab, "LogTab");
    AttachNamed(m_logTab, m_logIcon, "LogIcon");
    AttachNamed(m_logTab, m_logGuide, "LogGuideButton");
    AttachNamed(m_logTab, m_logTabText, "LogTabText");
    AttachNamed(m_bg, m_messageTab, "MessageTab");
    AttachNamed(m_messageTab, m_messageIcon, "MessageIcon");
    AttachNamed(m_messageTab, m_messageGuide, "MessageGuideButton");
    AttachNamed(m_messageTab, m_messageTabText, "MessageTabText");
}

void game_RoomMatchLog::Build()
{
    m_state = kCollapsed;
    m_counter = 0;
    const float tabY = ByTextLanguage(LobbyTextLanguage(), -1, -4, -2, -3, 0);
    PlaceSlice(m_bg, "OnlineRoom_LogBg.hip", 476, kCollapsedY, 1024, kCollapsedHeight, 0, 80, 0, 8);
    PlaceNode(m_logTab, 244, kCollapsedTabY, 336, 46);
    PlaceSprite(m_logIcon, "OnlineRoom_LogIcon_00.hip", 117, 1, 64, 64);
    m_logIcon.SetPropertyValue(kPropRotation, 0.0f);
    m_logGuide.SetIcon(29);
    PlaceNode(m_logGuide, -116, 8, 64, 64);
    m_logGuide.SetColour(kLobbyWhite);
    PlaceText(m_logTabText, "Story_Guide_3", -7, tabY, 186, 40, kLobbyWhite, kLobbyTextSize, 1, 1);
    PlaceNode(m_messageTab, -244, kCollapsedTabY, 336, 46);
    PlaceSprite(m_messageIcon, "OnlineRoom_MessageIcon.hip", 117, 1, 64, 64);
    m_messageGuide.SetIcon(26);
    PlaceNode(m_messageGuide, -116, 8, 64, 64);
    m_messageGuide.SetColour(kLobbyWhite);
    PlaceText(m_messageTabText, "Online_Room_Message", -7, tabY, 186, 40, kLobbyWhite, kLobbyTextSize, 1, 1);

    m_param = ScrollViewParam();
    m_param.mode = kModeFree;
    m_param.barAllowed = 1;
    m_param.barStyle = 1;
    m_param.rightStick = 1;
    m_param.unused = 1;
    m_param.scrollStep = 10.0f;
    m_param.maskValue = kDrawLayer;
    m_param.bottomMargin = -66.67f;
    m_param.clamp = 1;
    m_list.Destroy();
    // The list has to exist before Relayout below, which sets it up and scrolls it.
    m_list.Create(kCapacity);
    m_targetHeight = kCollapsedView;
    Relayout();
}

float game_RoomMatchLog::GetViewBottom() const
{
    // Measured from the root and not from the background, whose Y changes with the state. With the
    // root at 0 the edge is at 666.
    return GetPropertyValue(kPropPositionY) + 360.0f + 218.67f + 16.0f + 71.33f;
}

// Blends linearly between the two layouts, 0 being collapsed and 1 expanded. At 0.5 the background
// has Y 184 and height 576, the tabs -260 and the target height 334.67. The list itself does not
// change until Relayout.
void game_RoomMatchLog::Place(float t)
{
    const float s = 1.0f - t;
    m_bg.SetPosition(Design(476), Design(kCollapsedY * s + kExpandedY * t));
    m_bg.SetSize(Design(1024), Design(kCollapsedHeight * s + kExpandedHeight * t));
    const float tabY = Design(kCollapsedTabY * s + kExpandedTabY * t);
    m_logTab.SetPosition(m_logTab.GetPropertyValue(kPropPositionX), tabY);
    m_messageTab.SetPosition(m_messageTab.GetPropertyValue(kPropPositionX), tabY);
    m_targetHeight = kCollapsedView * s + kExpandedView * t;
}

void game_RoomMatchLog::Relayout()
{
    const int32_t lines = std::max(m_list.GetCount(), 0);
    // The view is only as tall as its lines until it reaches the target: collapsed, 4 lines give
    // 128, while 5 lines would need 160 and are held at 142.67.
    const float height = std::min(m_targetHeight, kLineHeight * float(lines));
    // Subtracting 270, half the view's width, centres the view 5.33 to the right of the
    // background's centre.
    m_param.originX = m_bg.GetPropertyValue(kPropPositionX) + 640.0f + 5.33f - 270.0f;
    m_param.viewWidth = 540.0f;
    m_param.viewHeight = height;
    m_param.originY = GetViewBottom() - height;
    m_list.Setup(m_param);
    // Each relayout moves the scroll to the edge, so a new line also ends any scrolling back
    // through older ones.
    m_list.ScrollToEdge(true);
}

// A name is cut at 32 units and the whole line at 64, so after a full name and its colon 31 units
// are left for the text. An empty name still puts the colon in front; only a null one leaves it
// out.
void game_RoomMatchLog::AddLine(const char* textId, const char16_t* name, uint32_t colour)
{
    std::u16string line;
    for (int32_t i = 0; name != nullptr && i < kNameUnits && name[i] != 0; ++i)
        line.push_back(name[i]);
    if (name != nullptr)
        line.push_back(u':');
    std::u16string storage;
    int32_t status = 0;
    line += cons_LocalizeText::GetInstance().ResolveText(textId, false, &status, &storage);
    if (line.size() > size_t(game_RoomMatchLogText::kTextUnits))
        line.resize(size_t(game_RoomMatchLogText::kTextUnits));
    m_list.AddElement(new game_RoomMatchLogText(line.c_str(), colour));
    // While the panel is moving, the height that Place set last is kept, so a line arriving then
    // does not make the view jump.
    if (m_state == kCollapsed)
        m_targetHeight = kCollapsedView;
    else if (m_state == kExpanded)
        m_targetHeight = kExpandedView;
    Relayout();
}

void game_RoomMatchLog::Expand()
{
    // Takes effect only from the fully collapsed state; a call during a change is dropped, not
    // queued.
    if (m_state != kCollapsed)
        return;
    m_state = kExpanding;
    // Update counts in the resting states too, so without this reset the change would start far
    // beyond its last frame.
    m_counter = 0;
}

void game_RoomMatchLog::Collapse()
{
    if (m_state != kExpanded)
        return;
    m_state = kCollapsing;
    m_counter = 0;
}

void game_RoomMatchLog::ApplyLayout()
{
    if (m_state == kCollapsed)
        m_targetHeight = kCollapsedView;
    else if (m_state == kExpanded)
        m_targetHeight = kExpandedView;
    // The view's origin is stored in the list's parameters, so a moved root reaches the list only
    // through this call.
    Relayout();
}

void game_RoomMatchLog::Update()
{
    // Counting before dividing makes the first frame 1/6 and the sixth exactly 1, so the panel
    // lands on its end layout before the state changes.
    ++m_counter;
    const float t = float(m_counter) / float(kChangeFrames);
    switch (m_state) {
    case kExpanding:
        Place(t);
        Relayout();
        if (m_counter >= kChangeFrames) {
            m_state = kExpanded;
            m_counter = 0;
            m_logIcon.SetPropertyValue(kPropRotation, 180.0f);
        }
        break;
    case kCollapsing:
        Place(1.0f - t);
        Relayout();
        if (m_counter >= kChangeFrames) {
            m_state = kCollapsed;
            m_counter = 0;
            m_logIcon.SetPropertyValue(kPropRotation, 0.0f);
        }
        break;
    default:
        // The list is updated with the pad only at rest; it does not scroll while the panel moves.
        m_list.Update(GAME_MENU_PAD);
        break;
    }
}

void game_RoomMatchLog::Draw(float depth, int32_t layer)
{
    SetDepth(depth, layer, true);
    // Draws the tree made in Link. The list is not part of it and is drawn separately below, over
    // the panel.
    DrawAtScreenCentre(*this);
    // The lines' texts test the view's stencil as they are drawn: the view's mask goes first.
    DrawListMask(m_param.originX, m_param.originY, m_param.viewWidth, m_param.viewHeight, m_param.maskValue,
                 0xFFFFFFFFu, layer);
    m_list.DrawAt(depth, layer);
}

} // namespace Scene::RoomMatch::UI
