/*
 * Keeps one member's recent messages in a deque, newest first, with a pinned entry ahead of them
 * all. Push keeps that order and the limit, Update ages the entries and sizes the balloon, and
 * Draw copies the texts into a fixed set of line widgets. The order matters beyond looks:
 * HasPinned and RemovePinned examine only the front entry.
 */
#include "TZSrc/Scene/Roommatch/game_RoomMatchPlayerMessage.h"

#include <cstdio>
#include <cstring>

#include "TZSrc/Scene/Roommatch/RoomLobbyParts.h"
#include "TZSrc/UI/OutGameUtility.h"
#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::RoomMatch::UI {

using namespace Common::UI;

game_RoomMatchPlayerMessage::game_RoomMatchPlayerMessage()
{
    game_RoomMatchPlayerMessage::Initialize(true);
    m_language = LobbyTextLanguage();
}

game_RoomMatchPlayerMessage::~game_RoomMatchPlayerMessage() = default;

void game_RoomMatchPlayerMessage::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    Link();
}

void game_RoomMatchPlayerMessage::Link()
{
    AttachNamed(*this, m_root, "PlayerMessage");
    AttachNamed(m_root, m_bg, "MessageBg");
    for (game_LocalizedText& line : m_lines) {
        line.Initialize(true);
        m_bg.AddChild(&line);
    }
    AttachNamed(m_root, m_nameBg, "NameBg");
    AttachNamed(m_nameBg, m_nameText, "PlayerNameText");
}

void game_RoomMatchPlayerMessage::Build(int32_t member, const char16_t* name)
{
    m_member = member;
    // Only the pointer is kept, so the caller's name buffer has to outlive its use here; the same
    // goes for Push.
    m_name = name;
    PlaceNode(m_root, 0, 0, 1920, 1080);
    PlaceSlice(m_bg, "OnlineRoom_MessageBg.hip", 0, -57, 616, 118, 32, 25, 0, 0);
    for (int32_t i = 0; i < kLines; ++i)
        PlaceText(m_lines[i], "None", 0, 18.0f - 36.0f * float(i), 408, 64, kLobbyBrown, kLobbyTextSize, 1, 1);
    char image[48];
    // Members 0 to 2 take plates 01 to 03; any other number, 3 or -1 alike, takes 04.
    std::snprintf(image, sizeof image, "OnlineRoom_PlayerNameBg_%02d.hip", member >= 0 && member <= 2 ? member + 1 : 4);
    PlaceSlice(m_nameBg, image, 0, -30, 616, 64, 128, 25, 0, 0);
    m_nameText.mode = game_PlayerText::kModeRecord;
    m_nameText.text = m_name;
    m_nameText.SetColour(kLobbyWhite);
    if (IsSaveOption22Off()) {
        PlaceNode(m_nameText, 0, ByTextLanguage(m_language, -6, -7, -6, -6, -4), 812, 40);
        m_nameText.argB = 0;
    } else {
        PlaceNode(m_nameText, -288, -9, 528, 40);
        m_nameText.argB = 386;
    }
}

void game_RoomMatchPlayerMessage::Push(const char* textId, const char16_t* name, bool pinned)
{
    // 1. The entry.
    auto entry = std::make_unique<Entry>();
    // The entry starts zeroed and the last byte is never written, so a cut id stays terminated. A
    // null id leaves it empty.
    if (textId != nullptr)
        std::strncpy(entry->textId, textId, sizeof entry->textId - 1);
    entry->framesLeft = kFrames;
    entry->pinned = pinned ? 1 : 0;
    // 2. A pinned front entry is held aside.
    std::unique_ptr<Entry> held;
    // Held aside, the pinned entry neither counts towards the limit nor can be the one dropped
    // from the back.
    if (!m_entries.empty() && m_entries.front()->pinned != 0) {
        held = std::move(m_entries.front());
        m_entries.pop_front();
    }
    // 3, 4. At most five below it: the oldest leaves.
    if (m_entries.size() >= size_t(kLines))
        m_entries.pop_back();
    m_entries.push_front(std::move(entry));
    // 5. The name.
    if (name != nullptr) {
        m_name = name;
        m_nameText.text = name;
    }
    // 6. The pinned entry back in front.
    if (held)
        m_entries.push_front(std::move(held));
}

bool game_RoomMatchPlayerMessage::HasPinned() const { return !m_entries.empty() && m_entries.front()->pinned != 0; }

void game_RoomMatchPlayerMessage::RemovePinned()
{
    if (HasPinned())
        m_entries.pop_front();
}

void game_RoomMatchPlayerMessage::Update()
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        Entry& e = **it;
        // A plain entry leaves on its 120th update; a pinned one is not counted down.
        if (e.pinned == 0 && --e.framesLeft <= 0)
            it = m_entries.erase(it);
        else
            ++it;
    }
    const float n = float(m_entries.size());
    // The centre rises by 18 per entry while the height grows by 36, so the lower edge stays put:
    // for one entry -57 + 59 = 2, for three -93 + 95 = 2.
    PlaceNode(m_bg, 0, -18.0f * n - 39.0f, 616, 36.0f * n + 82.0f);
}

void game_RoomMatchPlayerMessage::Draw(float x, float y, float depth, int32_t layer)
{
    if (m_entries.empty())
        return;
    const int32_t n = int32_t(m_entries.size());
    const float shift = ByTextLanguage(m_language, -3, -5, -3, -3, -1);
    for (int32_t i = 0; i < kLines; ++i) {
        m_lines[i].SetActive(i < n);
        if (i >= n)
            continue;
        m_lines[i].SetTextID(m_entries[size_t(i)]->textId, false);
        m_lines[i].SetPosition(0.0f, Design(18.0f * float(n) - 42.0f - 36.0f * float(i) + shift));
    }
    SetDepth(depth, layer, true);
    DrawAtPoint(*this, x, y);
}

} // namespace Scene::RoomMatch::UI
