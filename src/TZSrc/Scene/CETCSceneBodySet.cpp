/*
 * Chooses the body that a scene's objects run on and holds the table of opcode numberings for the
 * body classes. Bodies are looked up through the scene registrations, falling back step by step,
 * so a caller gets a usable body for any id. The set keeps only pointers to the static body and
 * the popup pool, which must stay alive while they are installed. The numbering table is constant
 * and is searched by class name.
 */
#include "TZSrc/Scene/CETCSceneBodySet.h"

#include <cstring>

#include "TZSrc/Scene/SceneIds.h"

namespace {

using Range = GAME_CETCObjectBase::ClassRange;
using Numbering = GAME_CETCObjectBase::Numbering;
constexpr int32_t kSlot = GAME_CETCObjectBase::kFirstClassSlot;

// Class opcodes mapped to consecutive slots from 297 in opcode order, gaps as listed.
constexpr Range kTitleLoop[] = {{10293, 10306, kSlot}};
// Opcode 293 takes slot 297 and 10294 starts at 298, so 10300, for example, lands on 304.
constexpr Range kMainGame[] = {{293, 293, kSlot}, {10294, 10478, kSlot + 1}};
constexpr Range kMainMenu[] = {{293, 293, kSlot}, {10294, 10300, kSlot + 1}};
constexpr Range kVantoMainMenu[] = {{10293, 10296, kSlot}};
constexpr Range kLocalMatchMenu[] = {{293, 293, kSlot}, {10294, 10294, kSlot + 1}};
constexpr Range kOnlineMatch[] = {{10293, 10295, kSlot}};
constexpr Range kRoomMatch[] = {{10293, 10302, kSlot}};
constexpr Range kStaffRoll[] = {{10263, 10275, kSlot}};
constexpr Range kGallery[] = {{263, 263, kSlot}};
constexpr Range kLobby[] = {{10259, 10286, kSlot}};
constexpr Range kSurvival[] = {{293, 293, kSlot}};
constexpr Range kVantoCharSelect[] = {{10292, 10293, kSlot}};
constexpr Range kOption[] = {{10293, 10294, kSlot}};
// 10291 and 10293 are not dispatched.
constexpr Range kProfile[] = {{10290, 10290, kSlot}, {10292, 10292, kSlot + 1}, {10294, 10298, kSlot + 2}};
constexpr Range kShop[] = {{10294, 10298, kSlot}};
constexpr Range kEyecatch[] = {{10293, 10295, kSlot}};
constexpr Range kRanking[] = {{10294, 10296, kSlot}};
constexpr Range kResult[] = {{293, 293, kSlot}, {10294, 10298, kSlot + 1}};
// The last two ranges are out of slot order: 10292 to 10296 take 297 to 301, 10297 to 10303 take
// 303 to 309, and 10304 fills slot 302 between them.
constexpr Range kMyRoomTest[] = {{10292, 10296, kSlot}, {10297, 10303, kSlot + 6}, {10304, 10304, kSlot + 5}};
constexpr Range kFerroluneMenu[] = {{10293, 10293, kSlot}};
constexpr Range kUITest[] = {{10293, 10294, kSlot}};
constexpr Range kStatic[] = {{10293, 10319, kSlot}};

// Takes the range count from the array type, so it cannot disagree with the table. The result
// keeps a pointer to the ranges, which therefore need static storage. Classes without ranges are
// written out as a plain Numbering, since there is no array to pass.
template <size_t N>
constexpr Numbering Body(const char* name, GAME_CETCObjectBase::CommonNumbering common, const Range (&ranges)[N],
                         int32_t prelude = 0)
{
    return Numbering{name, common, ranges, int32_t(N), prelude};
}

constexpr GAME_CETCObjectBase::CommonNumbering k292 = GAME_CETCObjectBase::kCommon292;
constexpr GAME_CETCObjectBase::CommonNumbering k291 = GAME_CETCObjectBase::kCommon291;

const Numbering kNumberings[] = {
    Body("TitleLoop_CBase", k292, kTitleLoop),
    Body("MainGame_CBase", k292, kMainGame),
    Body("MainMenu_CBase", k292, kMainMenu),
    Body("VantoMainMenu_CBase", k292, kVantoMainMenu),
    Body("LocalMatchMenu_CBase", k292, kLocalMatchMenu),
    Body("OnlineMatch_CBase", k292, kOnlineMatch),
    Numbering{"TeamSelect_CBase", k292, nullptr, 0, 0},
    Body("RoomMatch_CBase", k292, kRoomMatch),
    Body("StaffRoll_CBase", GAME_CETCObjectBase::kFirstOlder, kStaffRoll),
    Body("Gallery_CBase", GAME_CETCObjectBase::kFirstOlder, kGallery),
    Body("Lobby_CBase", GAME_CETCObjectBase::kSecondOlder, kLobby),
    Body("Survival_CBase", k292, kSurvival),
    Body("VantoCharSelect_CBase", k291, kVantoCharSelect),
    Body("Option_CBase", k292, kOption),
    Body("Profile_CBase", k292, kProfile, -4000),
    Body("Shop_CBase", k292, kShop, -4000),
    Body("Eyecatch_CBase", k292, kEyecatch),
    Body("Ranking_CBase", k291, kRanking, -2000),
    Body("VantoResult_CBase", k292, kResult),
    Body("InterimResult_CBase", k292, kResult),
    Body("MyRoomTest_CBase", k291, kMyRoomTest),
    Body("FerroluneMenu_CBase", k292, kFerroluneMenu),
    Numbering{"AdvMenu_CBase", GAME_CETCObjectBase::kNoCommands, nullptr, 0, 0},
    Body("UITest_CBase", k292, kUITest),
    Body("DummyMainMenu_CBase", k292, kUITest),
    Body("ETCObjectStatic_CBase", k292, kStatic),
};

} // namespace

// Built on the first call, so other start-up code can use it whatever the order of initialisation.
CETCSceneBodySet& CETCSceneBodySet::GetInstance()
{
    static CETCSceneBodySet set;
    return set;
}

GAME_CETCObjectBase& CETCSceneBodySet::GetSceneBody(int32_t sceneId)
{
    if (GAME_CETCObjectBase* body = GetSceneRegistration(sceneId).body)
        return *body;
    // The title's body is itself optional, hence the last fallback to the member body, which
    // always exists.
    if (GAME_CETCObjectBase* title = GetSceneRegistration(kSceneTitleLoop).body)
        return *title;
    return m_base;
}

GAME_CETCObjectBase& CETCSceneBodySet::GetStaticBody() { return m_static ? *m_static : m_base; }

void CETCSceneBodySet::ClearPopupSignals()
{
    if (!m_popups)
        return;
    // Searches from the highest index down and stops at the first match: with windows 0 and 1 open
    // out of three, only window 1 is cleared and window 0 keeps its signals.
    for (int32_t w = m_popups->GetWindowCount() - 1; w >= 0; --w)
        if (m_popups->IsOpenOrOpening(w)) {
            // 0x70 is the three signal bits 0x10, 0x20 and 0x40 together; the other flags are not
            // passed.
            m_popups->ClearFlags(w, 0x70);
            return;
        }
}

// The match is exact, including case. The result points into the static table, so it stays valid
// and must not be freed.
const GAME_CETCObjectBase::Numbering* FindBodyNumbering(const char* bodyName)
{
    if (!bodyName)
        return nullptr;
    for (const Numbering& n : kNumberings)
        if (std::strcmp(n.bodyName, bodyName) == 0)
            return &n;
    return nullptr;
}

