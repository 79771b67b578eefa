/*
 * Runs the older main menu's own script commands and paints its text. A command acts on the object
 * held in current: it sets a layer, text or image at once, makes a child, or installs a painter.
 * DrawObject then calls that painter at every later draw, and the painter reads the cursor,
 * choices and ready flags afresh from the shared menu record, which this code only reads.
 */
#include "TZSrc/Scene/LegacyMainMenu/MainMenu_CBase.h"

#include <cstdio>
#include <cstring>

#include "QXLib/Core/QX_Util.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/LegacyMainMenu/MainMenuEXWork.h"
#include "TZSrc/Scene/StaticWindows/DrawTextAt.h"
#include "TZSrc/Stage/BGDataTable.h"

namespace {

using Obj = GAME_CETCObjParam;

// Slots are not the script's command numbers: command 293 arrives as slot 297, and 10294 to 10300
// arrive as 298 to 304 in the same order.
enum ClassSlot : int32_t {
    kSlotLayer142 = 297,
    kSlotEntryLabel = 298,
    kSlotDrawEntryLabel = 299,
    kSlotLayer141 = 300,
    kSlotCharaList = 301,
    kSlotStageList = 302,
    kSlotChildWithWords = 303,
    kSlotAreaImage = 304,
};

constexpr float kGreyLevel = 0.8f;
constexpr float kCharaLineStep = 13.0f;
constexpr float kStageLineStep = 32.0f;

// The 1920 x 1080 design space to the 1280 x 720 text space.
float TextX(float x) { return x * 1280.0f / 1920.0f; }
// Both axes scale by two thirds, so y 540 becomes 360. The line steps are added after this
// conversion and are therefore already in text space.
float TextY(float y) { return y * 720.0f / 1080.0f; }

uint32_t Bright() { return FloatToColor(1.0f, 1.0f, 1.0f, 1.0f); }
// Takes its alpha from the object, so unselected lines fade with it while a Bright line stays
// opaque.
uint32_t Dim(const Obj& o) { return FloatToColor(o.GetDrawAlpha(), kGreyLevel, kGreyLevel, kGreyLevel); }

void DrawLine(const Obj& o, float x, float y, const char* text, uint32_t colour, float scaleX, float scaleY)
{
    DrawTextAt(x, y, o.GetDepth(), o.renderLayer, text, colour, 0, 0, 1, scaleX, scaleY, 0);
}

void PaintEntryLabel(GAME_CETCObjectBase& body)
{
    const Obj& o = *body.current;
    const bool selected = o.playerByte == GetMainMenuEXWork().GetCursor();
    DrawLine(o, TextX(o.position[0]), TextY(o.position[1]), o.textBuffer, selected ? Bright() : Dim(o), 1.0f, 1.0f);
}

void PaintCharaList(GAME_CETCObjectBase& body)
{
    const Obj& o = *body.current;
    const MainMenuEXWork& work = GetMainMenuEXWork();
    const int32_t player = o.playerByte;
    const int32_t n = work.GetCharaCount();
    const CharaDataTable* table = GetCharaDataTable();
    // A computer's list is drawn at half strength.
    const float halve = work.GetAreaComputerFlag(player) ? 0.5f : 1.0f;
    // GetCharaCount stops at 25, the length of kCharaIds, which keeps the index inside the table.
    for (int32_t i = 0; i < n; ++i) {
        const CharaRecord* record = table->GetRecord(MainMenuEXWork::kCharaIds[i]);
        uint32_t colour;
        // The chosen row is white, or green once the player is ready, and ignores the object's
        // alpha. With a draw alpha of 0.6 in a computer's area, the other rows get 0.3 while the
        // chosen one keeps 0.5.
        if (i == work.GetPlayerChoice(player))
            colour = work.IsPlayerReady(player) ? FloatToColor(halve, 0.1f, 1.0f, 0.1f) : FloatToColor(halve, 1, 1, 1);
        else
            colour = FloatToColor(o.GetDrawAlpha() * halve, kGreyLevel, kGreyLevel, kGreyLevel);
        // A character without a record leaves its row blank, so the rows after it keep their
        // places; row 3 sits 39 units below row 0.
        DrawLine(o, TextX(o.position[0]), TextY(o.position[1]) + kCharaLineStep * float(i), record ? record->name : "",
                 colour, 0.65f, 0.4f);
    }
}

void PaintStageList(GAME_CETCObjectBase& body)
{
    const Obj& o = *body.current;
    const BGData* table = GetBGDataTable();
    for (int32_t i = 0; i < MainMenu_CBase::kStageLines; ++i) {
        const uint32_t colour = i == GetMainMenuEXWork().GetStageCursor() ? Bright() : Dim(o);
        DrawLine(o, TextX(o.position[0]), TextY(o.position[1]) + kStageLineStep * float(i), table[i].name[0], colour,
                 0.8f, 0.8f);
    }
}

} // namespace

MainMenu_CBase::MainMenu_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("MainMenu_CBase")) {}

void MainMenu_CBase::DrawObject()
{
    if (current == nullptr)
        return;
    current->Draw(0, 0.0f);
    if (current->drawCallback)
        current->drawCallback(*this);
}

// The answer is 1 on every path, so a missing object, an unknown slot or an operand out of range
// looks the same to the caller as a completed command.
int32_t MainMenu_CBase::ExecClassCommand(int32_t slot, const int32_t* a)
{
    Obj* o = current;
    if (o == nullptr)
        return 1;
    // -1 stands for the object's variable word.
    const int32_t first = a[0] == -1 ? o->variable : a[0];
    switch (slot) {
    case kSlotLayer142: o->renderLayer = 142; break;
    case kSlotLayer141: o->renderLayer = 141; break;
    case kSlotEntryLabel:
        if (first >= 0 && first < kEntryCount)
            std::snprintf(o->textBuffer, sizeof o->textBuffer, "%s", kEntryNames[first]);
        break;
    case kSlotDrawEntryLabel:
        // The range is checked before narrowing: 256 cut to eight bits would become 0 and light
        // the first entry, so it is stored as -128, which matches no entry.
        o->playerByte = int8_t(first < -128 || first > 127 ? -128 : first);
        o->drawCallback = &PaintEntryLabel;
        break;
    case kSlotCharaList:
        o->playerByte = int8_t(first >= 0 && first < 4 ? first : -1);
        o->drawCallback = &PaintCharaList;
        break;
    case kSlotStageList: o->drawCallback = &PaintStageList; break;
    case kSlotChildWithWords: {
        // Words keep their index in the child: a[1] = 6 with a[2] = 4 copies words 6 and 7 and
        // stops there.
        Obj* child = o->CreateChildByID(first);
        if (child == nullptr)
            break;
        // Only the object's eight parameter words can be copied.
        for (int32_t i = a[1]; i < a[1] + a[2] && i < 8; ++i)
            if (i >= 0)
                child->paramWords[i] = o->paramWords[i];
        child->position[0] = o->position[0];
        child->position[1] = o->position[1];
        break;
    }
    case kSlotAreaImage: {
        // The area is the second operand here, so -1 has to be resolved again; a[0] is the image
        // layer and is passed on as it is.
        const int32_t area = a[1] == -1 ? o->variable : a[1];
        if (area >= 0 && area < 4)
            o->SetImage(a[0], kAreaImages[area]);
        break;
    }
    default: break;
    }
    return 1;
}

MainMenu_CBase& GetMainMenuBody()
{
    static MainMenu_CBase body;
    return body;
}
