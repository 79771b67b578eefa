#pragma once
// The match history of the profile: the last online matches as rows (the opponent's
// favourite character, name, kind of match and date), read from the session through the
// online assist, filtered by kind of match in a toggle popup. A row shows the name stored
// with the match, or the player's current platform name in a marquee.
#include <cstdint>
#include <string>

#include "TZSrc/Profile/ListWithPopup.h"
#include "TZSrc/Profile/ScrollingNameText.h"
#include "TZSrc/UI/Online/OnlineDataBlocks.h"
#include "TZSrc/UI/UIAnimSequence.h"
#include "TZSrc/UI/game_ElementList.h"

class QX_UserID;

namespace Scene::Common::UI {
class ToggleButtonPopupController;
}

namespace Scene::Profile {

class game_MatchHistoryElement : public Common::UI::game_ElementBase {
public:
    static constexpr float kHeight = 84.00004f;
    static constexpr uint8_t kMaskValue = 5;
    static constexpr float kNameWidth = 810.0f;
    // The date as the row shows it: the localized pattern on the match's local time, at most
    // 32 units (empty when the time or the pattern gives none).
    static std::u16string FormatDate(int64_t matchTime);

    game_MatchHistoryElement(const Common::UI::UIAnimSequenceSet* sequences, const Common::Online::HistoryEntry& entry,
                             bool useStoredName);
    void Initialize() override {}
    void Update() override {}
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool selected) override;
    void OnCancel() override;
    void FadeOut() { m_anim.Select(5); }

    const Common::Online::HistoryEntry& Entry() const { return *m_entry; }
    int32_t IsSelected() const { return m_selected; }
    const Common::UI::UIAnimSequence& Anim() const { return m_anim; }
    const ScrollingNameText& NameText() const { return m_nameText; }

private:
    const Common::Online::HistoryEntry* m_entry;
    uint8_t m_useStoredName;
    int32_t m_selected = 0;
    Common::UI::UIAnimSequence m_anim;
    ScrollingNameText m_nameText;
};

class MatchHistoryWindow {
public:
    enum Filter : uint8_t { kFilterAll = 0, kFilterQuick = 1, kFilterRoom = 2 };

    MatchHistoryWindow();
    ~MatchHistoryWindow();
    MatchHistoryWindow(const MatchHistoryWindow&) = delete;
    MatchHistoryWindow& operator=(const MatchHistoryWindow&) = delete;

    void Init(bool useStoredName);
    // Empties the list and starts reading the history again.
    void Reload();
    // Appends the current entry when it is of that kind (255: any kind).
    void AddEntry(uint8_t kindFilter);
    // One frame; true when the filter popup closed with "GB_OK".
    bool Update(bool paused);
    void DrawList(float x, float y, float depth, float alpha, int32_t layer);
    // No wrap: the cursor stops at the first and the last row.
    void MoveCursorBy(int32_t delta);
    void OpenFilter();
    // The user id of the row under the cursor; null on an empty list.
    const QX_UserID* CurrentUserId() const;
    void ReleasePopupWindow();
    void Release();

    uint8_t GetFilter() const { return m_filter; }
    bool IsFilterOpen() const { return m_view.IsOpen(); }
    // The reading failed: the error text (empty while there is none).
    const char* GetErrorText() const { return m_data.text; }
    game_MatchHistoryElement* CurrentRow() const;
    int32_t RowCount() const;
    Common::UI::game_ElementList* List() const { return m_view.List(); }
    Common::UI::ToggleButtonPopupController* FilterPopup() const { return m_view.Popup(); }
    Common::Online::game_OnlineMatchingData& Data() { return m_data; }
    Common::Online::game_OnlineAssist& Assist() { return m_assist; }

private:
    void SetupFilterPopup();
    void AppendAll();

    void ShowFirstRows();

    ListWithPopup m_view;
    Common::UI::UIAnimSequenceSet m_keySets;
    uint8_t m_filter = kFilterAll;
    uint8_t m_useStoredName = 0;
    uint8_t m_arrived = 0;
    Common::Online::game_OnlineAssist m_assist;
    Common::Online::game_OnlineMatchingData m_data;
};

} // namespace Scene::Profile
