/*
 * Supplies the shop's input, sound, fade, clock and notices from the engine, or from a replacement
 * installed by SetShopServices. GetShopServices makes that choice on every call, so a swap takes
 * effect at the next one. A notice is opened first, then updated and polled by the caller until it
 * no longer shows.
 */
#include "TZSrc/ClubRoom/ShopServices.h"

#include <ctime>

#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Consumer/cons_Name32.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"

namespace {

constexpr const char* kNoOwner = "";

class EngineShopServices final : public IShopServices {
public:
    // The :: prefix is needed here: without it the name would find this member instead of the
    // engine's function.
    bool IsKeyTrigger(int32_t key) override { return ::IsKeyTrigger(GAME_MENU_PAD, key, kNoOwner); }
    bool IsKeyRepeat(int32_t key) override { return ::IsKeyRepeat(GAME_MENU_PAD, key, kNoOwner); }
    bool IsKeyPress(int32_t key) override { return ::IsKeyPress(GAME_MENU_PAD, key, kNoOwner); }
    void PlaySe(const char* wave) override { PlaySeByName(MakeName32(wave)); }
    bool IsFadeFinished() override { return ::IsFadeFinished(); }
    int64_t Now() override { return int64_t(std::time(nullptr)); }

    void OpenNotice(int32_t n, const char* messageId, const char* insertedText, int32_t number) override
    {
        // The mask keeps the index inside the two-element array, so 2 selects notice 0 again.
        Scene::Common::UI::NoticePopupController& notice = m_notices[n & 1];
        notice.SetMessage(messageId, "GB_OK", Scene::Common::UI::NoticePopupController::kKindButton);
        notice.SetMessageArguments(insertedText, number);
        notice.Open();
    }
    void UpdateNotice(int32_t n) override { m_notices[n & 1].Update(); }
    bool IsNoticeShowing(int32_t n) override { return m_notices[n & 1].IsShowing(); }
    void ReleaseNotices() override
    {
        for (Scene::Common::UI::NoticePopupController& notice : m_notices)
            notice.ReleaseWindow();
    }

private:
    Scene::Common::UI::NoticePopupController m_notices[2];
};

// Borrowed: the object must stay valid until it is replaced or reset to null.
IShopServices* g_services = nullptr;

} // namespace

IShopServices& GetShopServices()
{
    // Kept to the end of the process: the notices' windows belong to the popup pool, which
    // may be gone before the statics are destroyed.
    static EngineShopServices* engine = new EngineShopServices;
    return g_services != nullptr ? *g_services : *engine;
}

void SetShopServices(IShopServices* services) { g_services = services; }
