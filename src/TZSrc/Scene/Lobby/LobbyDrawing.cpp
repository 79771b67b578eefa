/*
 * Turns the state of lobby objects into screen origins, depths, colours and draw parts, and checks
 * member data before the object routines use it. Update routines empty an object's part list and
 * refill it through AddPart, while draw routines place their images with Origin, Depth and White.
 * Names come from one shared cache whose retry clock moves only through Tick, so without a call
 * per frame a missing name is not asked for again.
 */
#include "TZSrc/Scene/Lobby/LobbyDrawing.h"

#include "QXLib/Core/QX_Util.h"
#include "QXLib/Online/CNetworkLobbyData.h"
#include "platform/Utf.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Lobby/LobbyWork.h"
#include "TZSrc/UI/TransformPoint2D.h"

namespace lobby_draw {

void Origin(Obj& o, float p[2])
{
    // The matrix is brought up to date first, so that moves made since the last draw count.
    o.UpdateMatrix();
    p[0] = p[1] = 0.0f;
    TransformPoint2D(p, o.world);
}

// Maps priority sums from -20000 to 20000 onto 0 to 1: a sum of 100 gives 0.5025.
float Depth(const Obj& o, float k) { return (o.priority1 + o.priority2 + k + 20000.0f) / 40000.0f; }

uint32_t White(const Obj& o) { return FloatToColor(o.GetDrawAlpha(), 1.0f, 1.0f, 1.0f); }

void AddPart(Obj& o, int32_t layer, float dx, float dy, float dw, float dh, float sx, float sy, float sw, float sh,
             uint32_t colour, float depthOffset, int32_t sampling)
{
    if (o.entryCount < 0 || o.entryCount >= Obj::kDrawEntries)
        return;
    Obj::DrawEntry& e = o.entries[o.entryCount++];
    e.kind = 0;
    e.textureSlot = layer;
    const float geometry[4] = {dx, dy, dw, dh}, source[4] = {sx, sy, sw, sh};
    for (int32_t i = 0; i < 4; ++i) {
        e.geometry[i] = geometry[i];
        e.source[i] = source[i];
    }
    // The part's own colour, its alpha under the object's.
    e.colorMode = 0;
    e.color = colour;
    e.addColor = 0;
    e.depthOffset = depthOffset;
    e.blend = -1;
    e.stageCount = -1;
    // Without a sampling value the entry keeps the parameter it already had, as entries are reused
    // and not cleared.
    if (sampling >= 0)
        e.shaderParam = sampling;
}

int32_t FindImage(const char* name)
{
    int32_t handle = -1;
    if (!GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr))
        return -1;
    return handle;
}

void FollowCamera(Obj& o)
{
    const LobbyOwnAvatar& me = GetLobbyWork().ownAvatar;
    o.offset[0] = -float(me.cameraX);
    o.offset[1] = -float(me.cameraY);
    o.InvalidateMatrix();
}

const LobbyMemberRecord* SoundMember(int32_t k)
{
    const LobbyMemberRecord* r = CDummyNetworkLobbyData::GetInstance()->GetMember(k);
    return r && r->present && LobbyWork::IsSoundMember(*r) ? r : nullptr;
}

const char* RankImage(int32_t rank)
{
    static constexpr const char* kImages[kRankCount] = {"net_col_def.hip", "net_col_A.hip", "net_col_B.hip",
                                                        "net_col_C.hip",   "net_col_D.hip", "net_col_E.hip",
                                                        "net_col_F.hip",   "net_col_G.hip"};
    return rank >= 0 && rank < kRankCount ? kImages[rank] : nullptr;
}

ChatForm ReadChatMessage(const char16_t (&m)[32], int32_t* phrase, int32_t* units)
{
    *phrase = -1;
    *units = 0;
    if (m[0] == u'^' && m[1] == u't' && m[2] == u':') {
        // The three characters after the mark, read as the sender's number format reads back:
        // a sign, then digits up to the first other character ("abc" reads as 0).
        int32_t i = 3, sign = 1, value = 0;
        // "-05" reads as -5 and shows nothing, "+12" as phrase 12, and "1a2" stops at the letter
        // and gives phrase 1.
        if (m[i] == u'-' || m[i] == u'+')
            sign = m[i++] == u'-' ? -1 : 1;
        for (; i < 6 && m[i] >= u'0' && m[i] <= u'9'; ++i)
            value = value * 10 + (m[i] - u'0');
        value *= sign;
        if (value < 0 || value > kLastPhrase)
            return ChatForm::kNothing;
        *phrase = value;
        return ChatForm::kPhrase;
    }
    // A full message has no NUL, so the length has to be tested before the unit is read.
    while (*units < 32 && m[*units] != 0)
        ++*units;
    return ChatForm::kFreeText;
}

int32_t FreeTextBalloonWidth(int32_t units, int32_t language) { return (language == 1 ? 20 : 25) * units + 2; }

const std::string& NameCache::Get(const QX_UserID& user)
{
    const uint64_t id = user.ToU64();
    Entry* entry = nullptr;
    for (Entry& e : m_entries)
        if (e.used && e.user == id) {
            entry = &e;
            break;
        }
    // A name once found is returned without asking again. An empty one asked for at frame 100 is
    // asked for again from frame 160, and the unsigned difference stays right when the counter
    // wraps.
    if (entry && (!entry->name.empty() || m_frame - entry->askedAt < kRetryFrames))
        return entry->name;
    if (!entry) {
        // A new user takes the next entry in turn, so the 65th replaces the first, even if that
        // name is still in use.
        entry = &m_entries[m_next];
        m_next = (m_next + 1) % kEntries;
        *entry = Entry{};
        entry->used = true;
        entry->user = id;
    }
    entry->askedAt = m_frame;
    ++m_asks;
    const char16_t* name = m_lookup ? m_lookup(user) : user.GetName();
    entry->name = name ? plat::utf::ToUtf8(name) : std::string();
    return entry->name;
}

void NameCache::Clear()
{
    // The frame counter and the installed lookup are kept.
    for (Entry& e : m_entries)
        e = Entry{};
    m_next = 0;
    m_asks = 0;
}

NameCache& GetNameCache()
{
    static NameCache cache;
    return cache;
}

} // namespace lobby_draw
