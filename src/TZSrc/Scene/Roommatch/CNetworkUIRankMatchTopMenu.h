#pragma once
// The rank match's top menu, a menu of the older network-UI family: a titled list whose
// first row enters (or, while a matching runs, cancels) the rank-match entry and whose
// other rows show the player's two characters and the stage and music choices. Decide on
// row 3 or 4 opens that row's choice, which Up and Down step through until decide or
// cancel close it again. It opens and closes over 8 frames as the club room's edit menus
// do. There is one menu; the online flow puts it back to its first state when a quick
// match's battle starts and closes it when the rank-match entry begins.
#include <cstdint>

#include "TZSrc/ClubRoom/CNetworkUIMyRoomMenus.h"

class CNetworkUIRankMatchTopMenu : public CNetworkUIMyRoomMenu<CNetworkUISWItemMenu> {
public:
    enum SubMode : int32_t { kRowList = 0, kStageChoice = 4, kBgmChoice = 5 };
    enum RowKind : int32_t { kRowText = 0, kRowCharacters = 2, kRowStage = 3, kRowBgm = 4 };
    static constexpr int32_t kChoiceCapacity = 100;
    // An unused entry of a choice list.
    static constexpr int32_t kNoValue = -1;
    static constexpr int32_t kRandomValue = 256;
    static constexpr int32_t kAutoValue = 512;
    static constexpr int32_t kSlideFrames = 5;
    static constexpr int32_t kRowCounter = 10;

    struct ChoiceList {
        int32_t values[kChoiceCapacity];
        int32_t count = 0;
        int32_t index = 0;
        // The chosen value; kNoValue for an empty list.
        int32_t Chosen() const { return index >= 0 && index < count ? values[index] : kNoValue; }
    };

    static CNetworkUIRankMatchTopMenu& GetInstance();
    CNetworkUIRankMatchTopMenu();

    // Decided (the confirm sound).
    void OnDecide() override;
    // Closing, cancelled and closed by the question word, the back sound.
    void OnCancel() override;
    void Update() override;
    void Draw() override;
    int32_t GetItemCount() const override { return rowCount; }
    int32_t GetRowCount() const { return rowCount; }
    // Inactive at its anchor, no rows, both choice lists empty; answers -1.
    int32_t Reset() override;
    // OnCancel without the sound.
    void StartClose();

    // The rows the menu shows (at most 32): their kinds and, for text rows, their own text
    // ids (null or empty: the entry text).
    void SetRows(const int32_t* kinds, const char* const* textIds, int32_t count);
    // The stage (kStageChoice) or music (kBgmChoice) values to choose from (at most 100)
    // and the chosen index.
    void SetChoices(int32_t mode, const int32_t* values, int32_t count, int32_t chosen);
    const ChoiceList& GetChoices(int32_t mode) const { return mode == kBgmChoice ? bgmChoices : stageChoices; }
    // The text id row `row` shows (a text row, or the value of a choice row; "" for none).
    void RowText(int32_t row, char out[32]) const;
    // A choice's value as text: "RANDOM" for 256, "AUTO" for 512, else the format with the
    // value; "" for an unused entry.
    static void ChoiceText(const char* format, int32_t value, char out[32]);
    // The cursor row's slide to the right this frame (logical pixels, -10 .. 0).
    float CursorSlide() const;

    int32_t rowCount = 0;
    int32_t cursorSlideCounter = 0;
    int32_t choiceSlideCounter = 0;
    int32_t subMode = kRowList;
    ChoiceList stageChoices;
    ChoiceList bgmChoices;

private:
    void UpdateRowList();
    void UpdateChoice(ChoiceList& list);
    void DrawRow(int32_t row, float rx, float ry, uint32_t colour);
};
