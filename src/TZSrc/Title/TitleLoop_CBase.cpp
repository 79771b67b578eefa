/*
 * Carries out the title scene's script commands on the current scene object and links such objects
 * to the title sequence controller. Commands change the object's layer, texture, text, wait
 * counter or draw callback; the update then hands the placement of small characters to the
 * controller, and the draw asks it for the characters belonging to the object's draw kind. Both
 * work on the current object and do nothing without one.
 */
#include "TZSrc/Title/TitleLoop_CBase.h"

#include <cmath>

#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Title/TitleSequenceController.h"
#include "platform/Math.h"

namespace {

using Obj = GAME_CETCObjParam;

constexpr int32_t kOpAddY = 60;
constexpr int32_t kOpSetScaleXY = 105;
constexpr int32_t kOpAddImageEntry = 203;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kOutline = 0xFF000000u;
constexpr float kCreditLowered = 7.0f;
constexpr float kVersionLowered = 12.0f;
constexpr float kVersionWidth = 2.0f;
constexpr float kTwoThirds = 2.0f / 3.0f;
constexpr const char* kMovieTexture = "OpeingMovie";

// Slots follow the script's command numbers at a fixed distance: slot 297 is command 10293 and
// slot 310 is 10306, so an entry added or moved here shifts the meaning of scripts.
enum ClassSlot : int32_t {
    kSlotLayer138 = 297,
    kSlotLayer137 = 298,
    kSlotLayer143 = 299,
    kSlotMovie = 300,
    kSlotChild = 301,
    kSlotSkippableWait = 302,
    kSlotFont = 303,
    kSlotNothing10300 = 304,
    kSlotCredit = 305,
    kSlotVersion = 306,
    kSlotIconCreate = 307,
    kSlotIconDraw = 308,
    kSlotIconDelete = 309,
    kSlotNothing10306 = 310,
};

// Languages whose credit and version lines sit lower (longer words, other fonts).
bool IsLoweredLanguage(int32_t language)
{
    return language == 1 || language == 5 || language == 6 || language == 7 || language == 8;
}

// The icon drawer: the object's position and offset (and its parent's), from the 1920 x 1080
// centred script space to the 1280 x 720 UI space.
void DrawIcon(GAME_CETCObjectBase& body)
{
    const Obj* o = body.current;
    if (o == nullptr)
        return;
    float x = o->position[0] + o->offset[0];
    float y = o->position[1] + o->offset[1];
    // One level of parent is added. If the parent can no longer be found, the icon is drawn from
    // the object's own position.
    if (o->parentId != 0)
        if (const Obj* parent = GAME_CETCManager::GetInstance().FindObjectByID(o->parentId, o->group)) {
            x += parent->position[0] + parent->offset[0];
            y += parent->position[1] + parent->offset[1];
        }
    // The script's origin is the screen centre: (0, 0) becomes (640, 360) and (-960, -540) becomes
    // (0, 0).
    const plat::math::Vec2 at{(x + 960.0f) * kTwoThirds, (y + 540.0f) * kTwoThirds};
    const plat::math::Vec2 scale{o->scale[0], o->scale[1]};
    GetTitleSequenceController().DrawTitleIcon(at, scale, o->GetDrawAlpha());
}

} // namespace

TitleLoop_CBase::TitleLoop_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("TitleLoop_CBase")) {}

void TitleLoop_CBase::UpdateState()
{
    Obj* o = current;
    if (o == nullptr || o->stateWord != kDrawKindUICharacter)
        return;
    // The world matrix has to be brought up to date first, since the position is taken from its
    // translation elements.
    o->UpdateMatrix();
    const float position[3] = {o->world[12], o->world[13], o->world[14]};
    const float scale[3] = {o->scale[0], o->scale[1], 1.0f};
    // Maps the priority sum from -20000..20000 to a depth of 0..1; a sum of 0 gives 0.5.
    GetTitleSequenceController().PlaceUICharacter(o->paramBytes[0], position, scale, o->renderLayer,
                                                  (o->priority1 + o->priority2 + 20000.0f) / 40000.0f);
}

void TitleLoop_CBase::DrawObject()
{
    Obj* o = current;
    if (o == nullptr)
        return;
    // The object's own image is drawn first, then the characters, then the callback, so the icon
    // comes after both.
    o->Draw(0, 0.0f);
    if (o->stateWord == kDrawKindCharacters)
        GetTitleSequenceController().DrawCharacters();
    else if (o->stateWord == kDrawKindUICharacter)
        GetTitleSequenceController().DrawUICharacter(o->paramBytes[0]);
    if (o->drawCallback)
        o->drawCallback(*this);
}

// Fills the object's first text entry from the operands: font, height and alignment are a[0], a[1]
// and a[3]. The width comes separately because only the credit takes it from a[2]. The current
// object must exist; ExecClassCommand has tested that before calling.
void TitleLoop_CBase::SetTitleText(const char* textId, const int32_t* a, float width, float lowered)
{
    Obj& o = *current;
    o.flags |= Obj::kFlagLocalizedLine;
    Obj::TextEntry& t = o.texts[0];
    t.text = textId;
    t.fontSelector = a[0];
    t.scale = float(a[1]);
    t.lineWidth = width;
    t.lineOption = a[3];
    t.color = kWhite;
    t.shaderSelector = 0;
    t.background = 1;
    t.backgroundScale = 1.0f;
    t.backgroundColor = kOutline;
    if (IsLoweredLanguage(CSaveDataManager::GetInstance()->GetLanguage())) {
        const int32_t down[7] = {int32_t(lowered), 1, 0, 0, 0, 0, 0};
        RunCommon(kOpAddY, down);
    }
}

int32_t TitleLoop_CBase::ExecClassCommand(int32_t slot, const int32_t* a)
{
    Obj* o = current;
    if (o == nullptr)
        return 1;
    TitleSequenceController& title = GetTitleSequenceController();
    switch (slot) {
    case kSlotLayer138: o->renderLayer = 138; break;
    case kSlotLayer137: o->renderLayer = 137; break;
    case kSlotLayer143: o->renderLayer = 143; break;
    case kSlotMovie: {
        int32_t handle = -1, image = 0, companion = -1, value = 0;
        if (!GAME_CETCManager::GetInstance().FindTexture(kMovieTexture, &handle, &image, &companion, &value))
            break;
        o->SetTextureSlot(0, handle, image, companion, value);
        // The texture has to be in slot 0 before this line, because the image entry takes its size
        // from there.
        const int32_t entry[7] = {0, 0, 0, o->textures[0].width, o->textures[0].height, 0, 0};
        RunCommon(kOpAddImageEntry, entry);
        const int32_t flip[7] = {1000, -1000, 0, 0, 0, 0, 0};
        RunCommon(kOpSetScaleXY, flip);
        break;
    }
    case kSlotChild:
        if (Obj* child = o->CreateChildByID(a[0]))
            child->stateWord = kDrawKindChild;
        break;
    case kSlotSkippableWait:
        // A counter of 0 means the wait has not begun, so the first run loads the frames and later
        // runs count down. A skip sets 1 and not 0, which leaves the last count to the next run.
        // Skips are ignored while the logo is already fading out.
        if (o->waitCounter == 0) {
            o->waitCounter = a[0];
        } else {
            --o->waitCounter;
            if (title.IsSkipPressed() && !title.IsFadingOut())
                o->waitCounter = 1;
        }
        break;
    case kSlotCredit: SetTitleText("TS_Credit", a, float(a[2]), kCreditLowered); break;
    case kSlotVersion: SetTitleText("TS_Version", a, kVersionWidth, kVersionLowered); break;
    case kSlotIconCreate: title.CreateTitleIcon(o->GetDepth(), o->renderLayer); break;
    case kSlotIconDraw: o->drawCallback = &DrawIcon; break;
    case kSlotIconDelete: title.DeleteTitleIcon(); break;
    case kSlotFont:
    case kSlotNothing10300:
    case kSlotNothing10306:
    default: break;
    }
    return 1;
}

TitleLoop_CBase& GetTitleBody()
{
    static TitleLoop_CBase body;
    return body;
}
