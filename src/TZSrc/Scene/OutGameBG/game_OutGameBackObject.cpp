#include "TZSrc/Scene/OutGameBG/game_OutGameBackObject.h"

#include <algorithm>
#include <cstring>
#include <numbers>
#include <string>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Result/ResultEffectManager.h"
#include "TZSrc/Result/ResultSceneReference.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/Sprite/CharacterSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/game_CharacterSpriteRenderer.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/OutGameBG/gameOutGameBGManager.h"
#include "TZSrc/Stage/BackObject2DResource.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/ObjectActionList.h"
#include "TZSrc/Title/TitleEffectManager.h"

namespace {
using Def = BackObjectDefinition;
constexpr const char* kResourceName = "MainGameRes";
constexpr float kDegreesToRadians = 2.0f * std::numbers::pi_v<float> / 360.0f;
constexpr float kConfettiGravity = 0.0475f;
constexpr float kConfettiDrift = -0.1f;
constexpr float kResultRestartHeight = -5.0f;
constexpr float kResultRestartSpeed = 0.95f;
constexpr float kTitleRestartHeight = 6.0f;
const float kEffectOffset[3] = {0.0f, 0.0f, -0.05f};
// The effect call's words: orientation, type, attachment (none), scale, owner.
constexpr int32_t kEffectOrientation = 1;
constexpr int32_t kEffectType = 13;
constexpr int32_t kEffectNoAttach = -1;

// The screen's effect manager while it lets back objects create effects, or null.
ResultEffectManager* ScreenEffects()
{
    switch (GetGameState()->sceneId) {
    case game_OutGameBackObject::kSceneResult: {
        ResultEffectManager* effects = ResultSceneReference::GetInstance().effects;
        return effects != nullptr && effects->GetCelebration() != 0 ? effects : nullptr;
    }
    case game_OutGameBackObject::kSceneTitle: {
        TitleEffectManager* effects = GetTitleEffectManager();
        return effects != nullptr && effects->GetCelebration() != 0 ? effects : nullptr;
    }
    default: return nullptr;
    }
}
}  // namespace

struct game_OutGameBackObject::Private : public ObjectActionHost {
    uint32_t flags = 0;
    const BackObjectDefinition* definition = nullptr;
    int32_t serial = 0;
    float position[3] = {};
    float velocity[3] = {};
    float scale[3] = {1.0f, 1.0f, 1.0f};
    float rotation[3] = {};
    float alpha = 1.0f;
    game_3DObject* model = nullptr;
    float motionSpeed = 0.0f;
    float motionFrame = 0.0f;
    int32_t motionFrameCount = 1;
    game_3DObjectResourceManager* resources = nullptr;
    TextureHandleList* textures = nullptr;
    ObjectActionPlayer player;
    int32_t textureHandle = -1;
    int32_t imageIndex = 0;
    int32_t paletteHandle = -1;
    int32_t paletteRow = 0;
    float animMove[3] = {};
    int32_t effectHandle = -1;
    float effectCounter = 0.0f;
    float effectScale = 1.0f;
    uint8_t finished = 0;
    bool hidden = false;
    gameOutGameBGManager* owner = nullptr;
    int32_t objectCount = 1;   // back objects when this one was added, itself included

    bool Has(uint32_t flag) const { return (flags & flag) != 0; }
    bool DefinitionHas(uint32_t mask) const { return definition != nullptr && (definition->flags & mask) != 0; }

    void SelectFrameImage()
    {
        const ObjectActionEntry* entry = player.GetCurrentEntry();
        int32_t index = 0;
        const int32_t handle =
            entry != nullptr && entry->name[0] != '\0' && textures != nullptr ? textures->GetTextureHandle(entry->name, &index)
                                                                              : -1;
        if (handle <= 0) {
            textureHandle = -1;
            flags &= ~kHasImage;
            return;
        }
        textureHandle = handle;
        imageIndex = index;
        flags |= kHasImage;
    }

    // What an action list asks of the object.
    void ShowActionImage(const ObjectActionEntry&) override { SelectFrameImage(); }
    // The out-game stage plays no action-list effects or sounds: its effects are the
    // confetti's, through the screen's effect manager.
    void PlayActionEffect(const ObjectActionEntry&) override {}
    void PlayActionSound(const ObjectActionEntry&) override {}
    void ResetActionHitState() override {}
    void ToggleActionFacing() override { flags ^= kFacesRight; }
    void RequestActionDelete() override
    {
        finished = 1;
        flags |= kFinished;
    }
};

game_OutGameBackObject::game_OutGameBackObject(bool is3D, const BackObjectDefinition* definition,
                                               const float position[3], const float rotation[3], const float scale[3],
                                               game_3DObjectResourceManager* resources, gameOutGameBGManager* owner)
    : m(std::make_unique<Private>())
{
    m->flags = is3D ? (kRecreateModels | kIs3D) : kRecreateModels;
    m->definition = definition;
    for (int i = 0; i < 3; ++i) {
        m->position[i] = position != nullptr ? position[i] : 0.0f;
        m->rotation[i] = rotation != nullptr ? rotation[i] : 0.0f;
        m->scale[i] = scale != nullptr ? scale[i] : 1.0f;
    }
    m->resources = resources;
    m->owner = owner;
}

game_OutGameBackObject::~game_OutGameBackObject() { Release(); }

void game_OutGameBackObject::Reset()
{
    if (!m)
        return;
    const Def* d = m->definition;
    m->finished = 0;
    m->flags = (m->flags & ~kFinished) | kHasImage;
    std::fill(m->velocity, m->velocity + 3, 0.0f);
    std::fill(m->animMove, m->animMove + 3, 0.0f);
    if (m->DefinitionHas(Def::kFlagIsConfettiAction)) {
        m->effectCounter = static_cast<float>(GetRandRange(0, kEffectCycle, 0));
        m->effectScale = 1.0f;
        m->effectHandle = -1;
    } else if (m->DefinitionHas(Def::kFlagDidazFirework)) {
        m->effectCounter = static_cast<float>(GetRandRange(0, kEffectCycle, 0));
    } else {
        m->effectCounter = 0.0f;
    }
    if (m->Has(kIs3D)) {
        CreateModels(m->Has(kRecreateModels));
        m->flags &= ~(kMotionPlaying | kMotionLoops);
        if (d != nullptr && d->normalMotion[0] != '\0')
            PlayMotion(d->normalMotion, d->normalMotionSpeed, true);
        return;
    }
    const float dir = d != nullptr ? d->firstDirection : 180.0f;
    if (!(dir > 90.0f && dir < 270.0f))
        m->flags |= kFacesRight;
    else
        m->flags &= ~kFacesRight;
    SelectImageSet(d != nullptr ? d->resourceIndex : -1);
    SetAnimation("normal");
    SelectFrameImage();
    if (m->DefinitionHas(Def::kFlagStartDelay)) {
        const int32_t delay = 7 * m->objectCount + 3 * (d != nullptr ? d->resourceIndex : 0);
        m->player.SetEntryFrame(delay);
        m->effectCounter = static_cast<float>(delay);
    }
}

void game_OutGameBackObject::CreateModels(bool recreate)
{
    if (!m || m->resources == nullptr || m->definition == nullptr || m->owner == nullptr)
        return;
    int32_t id = game_3DObjectResourceManager::kNoResource;
    m->resources->FindResourceID(&id, kResourceName);
    if (recreate && m->model != nullptr) {
        m->model->Release();
        delete m->model;
        m->model = nullptr;
    }
    const std::vector<std::string>& names = m->owner->Get3DObjectNames();
    const int32_t index = m->definition->resourceIndex;
    if (index < 0 || index >= static_cast<int32_t>(names.size()))
        return;
    if (m->model == nullptr)
        m->model = new game_3DObject;
    m->model->Init(&id);
    m->model->CreateModel(m->resources, ("obj_" + names[static_cast<size_t>(index)]).c_str());
}

bool game_OutGameBackObject::PlayMotion(const char* name, float speed, bool loop)
{
    if (!m || m->model == nullptr || name == nullptr)
        return false;
    int32_t frames = 0;
    if (m->model->PlayMotion(name, &frames) == 0)
        return false;
    m->motionFrameCount = frames > 0 ? frames : 1;
    m->motionFrame = 0.0f;
    m->motionSpeed = speed;
    m->flags |= kMotionPlaying;
    if (loop)
        m->flags |= kMotionLoops;
    else
        m->flags &= ~kMotionLoops;
    return true;
}

void game_OutGameBackObject::PlayHitMotion()
{
    if (m && m->definition != nullptr && m->definition->hitMotion.name[0] != '\0')
        PlayMotion(m->definition->hitMotion.name, m->definition->hitMotionSpeed, false);
}

void game_OutGameBackObject::SelectImageSet(int32_t resourceIndex)
{
    if (!m)
        return;
    m->textures = nullptr;
    m->player.SetLists(nullptr);
    BackObject2DResourceSet* sets = m->owner != nullptr ? m->owner->Get2DResources() : nullptr;
    BackObject2DResource* resource = sets != nullptr ? sets->FindById(resourceIndex) : nullptr;
    if (resource == nullptr)
        return;
    m->textures = resource->textures.get();
    m->player.SetLists(&resource->actionLists);
    if (m->textures != nullptr && resourceIndex >= 0) {
        int32_t row = 0;
        m->paletteHandle = m->textures->GetHandleByIndex(resourceIndex, &row);
        m->paletteRow = row;
    }
}

void game_OutGameBackObject::SelectFrameImage()
{
    if (m)
        m->SelectFrameImage();
}

void game_OutGameBackObject::SetAnimation(const char* name)
{
    if (!m || name == nullptr || m->player.GetLists() == nullptr)
        return;
    m->player.SetAction(name, *m);
    const float* move = m->player.GetAnimMove();
    std::copy(move, move + 3, m->animMove);
}

void game_OutGameBackObject::StepEffects()
{
    Private& p = *m;
    const Def* d = p.definition;
    if (d == nullptr)
        return;
    if (p.DefinitionHas(Def::kFlagIsConfettiAction)) {
        if (p.effectCounter != 0.0f) {
            p.position[1] += p.velocity[1] * p.effectScale;
            if (p.velocity[1] > 0.0f)
                p.velocity[1] -= p.effectScale * kConfettiGravity;
            else
                p.velocity[1] = kConfettiDrift;
        } else {
            p.position[1] = kResultRestartHeight;
            p.velocity[0] = 0.0f, p.velocity[1] = kResultRestartSpeed, p.velocity[2] = 0.0f;
            p.effectScale = 1.0f;
            if (d->normalEffect[0] != '\0') {
                const int32_t scene = GetGameState()->sceneId;
                if (scene == kSceneTitle) {
                    p.position[1] = kTitleRestartHeight;
                    p.velocity[1] = 0.0f;
                }
                if (ResultEffectManager* effects = ScreenEffects()) {
                    p.effectHandle = effects->CreateEffect(d->normalEffect, kEffectOffset, kEffectOrientation,
                                                           kEffectType, kEffectNoAttach, p.position, nullptr, 1.0f, 0);
                    if (p.effectHandle == 0)
                        p.effectHandle = -1;
                }
            }
        }
        if (p.effectHandle != -1) {
            if (ResultEffectManager* effects = ScreenEffects(); effects != nullptr && effects->Find(p.effectHandle))
                effects->SetEffectScale(p.effectHandle, p.effectScale);
        }
        p.effectCounter += p.effectScale;
        if (p.effectCounter >= static_cast<float>(kEffectCycle))
            p.effectCounter = 0.0f;
    } else if (!p.DefinitionHas(Def::kFlagDidazFirework)) {
        p.effectCounter += 1.0f;
        if (p.effectCounter >= static_cast<float>(d->normalEffectMaxFrame))
            p.effectCounter = 0.0f;
    }
}

void game_OutGameBackObject::Step2D()
{
    Private& p = *m;
    const float sign = p.Has(kFacesRight) ? 1.0f : -1.0f;
    p.position[0] += sign * p.animMove[0] / 60.0f;
    p.position[1] += p.animMove[1] / 60.0f;
    p.position[2] += p.animMove[2] / 60.0f;
    if (p.DefinitionHas(Def::kFlagDidazFirework)) {
        const int32_t counter = static_cast<int32_t>(p.effectCounter);
        if (counter == 0)
            SetAnimation("normal");
        else if (counter == 1)
            SetAnimation(p.definition->hitAction1.name[0] != '\0' ? p.definition->hitAction1.name : "hit");
        p.effectCounter += 1.0f;
        if (p.effectCounter >= static_cast<float>(p.definition->normalEffectMaxFrame))
            p.effectCounter = 0.0f;
    }
    if (p.player.Playable())
        p.player.Step(true, p);
}

void game_OutGameBackObject::Step3D()
{
    Private& p = *m;
    if (p.model == nullptr)
        return;
    const float count = static_cast<float>(p.motionFrameCount);
    if (p.definition != nullptr && !p.definition->hitMotionResetPoints.empty() && p.motionFrame >= count - 1.0f)
        p.flags &= ~kMotionPlaying;
    if (!p.Has(kMotionPlaying))
        return;
    p.motionFrame += p.motionSpeed;
    const bool loop = p.Has(kMotionLoops);
    if (p.motionFrame >= count)
        p.motionFrame = loop ? p.motionFrame - count : count - 1.0f;
    else if (p.motionFrame < 0.0f)
        p.motionFrame = loop ? p.motionFrame + count : 0.0f;
}

void game_OutGameBackObject::Update()
{
    if (!m || m->finished != 0)
        return;
    StepEffects();
    if (m->Has(kIs3D))
        Step3D();
    else
        Step2D();
}

void game_OutGameBackObject::SetHidden(bool hidden)
{
    if (m)
        m->hidden = hidden;
}

bool game_OutGameBackObject::IsHidden() const { return m && m->hidden; }

void game_OutGameBackObject::Draw(game_MainCameraManager* camera)
{
    if (!m || m->finished != 0 || m->hidden || !m->Has(kHasImage))
        return;
    // Out of a match the hub usually has no sprite renderer: the match's own draws props and
    // models as well.
    game_CharacterSpriteRenderer* renderer = game_MainGameCommon::GetInstance()->GetSpriteRenderer();
    if (renderer == nullptr)
        renderer = &InGameCharacterSprites();
    const Private& p = *m;
    // The placement's degrees; the renderer takes radians.
    const float rotation[3] = {p.rotation[0] * kDegreesToRadians, p.rotation[1] * kDegreesToRadians,
                               p.rotation[2] * kDegreesToRadians};
    const uint32_t a = static_cast<uint32_t>(std::clamp(p.alpha, 0.0f, 1.0f) * 255.0f);
    const uint32_t colour = (a << 24) | 0xFFFFFFu;
    if (p.Has(kIs3D)) {
        if (p.model == nullptr)
            return;
        // Without a front flag the model takes the renderer's model layer, as the match's
        // back objects do: our layer 255 comes after the screens' own layers, so the title's
        // towers were drawn over its logo.
        int32_t layer = -1;
        if (p.DefinitionHas(Def::kFlagDrawFront3DM))
            layer = 23;
        else if (p.DefinitionHas(Def::kFlagDrawFront3D))
            layer = p.position[2] > 0.0f ? 40 : 55;
        InGameModelDraw request;
        request.position = p.position;
        request.rotation = rotation;
        request.scale = p.scale;
        request.model = p.model;
        request.frame = p.motionFrame;
        request.frameCount = p.motionFrameCount;
        request.camera = camera;
        request.colour = colour;
        request.layer = layer;
        renderer->DrawModel(request);
        return;
    }
    if (p.textureHandle == -1)
        return;
    const int32_t layer = p.position[2] > 3.125f ? 39 : 46;
    InGameSpriteDraw request;
    request.position = p.position;
    request.camera = camera;
    request.scale = p.scale;
    request.rotation = rotation;
    request.facingPositiveX = p.Has(kFacesRight);
    request.colour = colour;
    request.layer = layer;
    // The scene's own texture of the frame image (its name without the first character).
    const auto drawEtc = [&](int32_t etcLayer) {
        const ObjectActionEntry* entry = p.player.GetCurrentEntry();
        int32_t handle = 0, image = 0;
        if (entry == nullptr || entry->name[0] == '\0' ||
            !GAME_CETCManager::GetInstance().FindTexture(entry->name + 1, &handle, &image, nullptr, nullptr))
            return false;
        InGameSpriteDraw etc = request;
        etc.imageHandle = handle;
        etc.imageIndex = image;
        etc.paletteHandle = -1;
        etc.layer = etcLayer;
        renderer->DrawSpriteImage(etc);
        return true;
    };
    if (p.DefinitionHas(Def::kFlagUseETCPNG)) {
        drawEtc(layer);
        return;
    }
    if (p.DefinitionHas(Def::kFlagUseETCPNGCheckCam) && drawEtc(-1))
        return;
    request.textures = p.textures;
    request.imageHandle = p.textureHandle;
    request.imageIndex = p.imageIndex;
    request.paletteHandle = p.paletteHandle;
    request.paletteRow = p.paletteRow;
    if (p.DefinitionHas(Def::kFlagDrawLRCharacter))
        renderer->DrawSpriteFromList(request);
    else
        renderer->DrawSpriteImage(request);
}

void game_OutGameBackObject::Release()
{
    if (!m)
        return;
    if (m->model != nullptr) {
        m->model->Release();
        delete m->model;
        m->model = nullptr;
    }
    m->textures = nullptr;
    m->player.SetLists(nullptr);
    m->textureHandle = -1;
    m.reset();
}

game_3DObject* game_OutGameBackObject::GetModel() const { return m ? m->model : nullptr; }
float game_OutGameBackObject::GetAlpha() const { return m ? m->alpha : 0.0f; }
float game_OutGameBackObject::GetMotionFrame() const { return m ? m->motionFrame : 0.0f; }
int32_t game_OutGameBackObject::GetMotionFrameCount() const { return m ? m->motionFrameCount : 1; }
void game_OutGameBackObject::GetDrawPosition(float out[3]) const
{
    for (int i = 0; i < 3; ++i)
        out[i] = m ? m->position[i] : 0.0f;
}
bool game_OutGameBackObject::FacesRight() const { return m && m->Has(kFacesRight); }
bool game_OutGameBackObject::HasImageAndAlive() const { return m && m->finished == 0 && m->Has(kHasImage); }
bool game_OutGameBackObject::Is3D() const { return m && m->Has(kIs3D); }
bool game_OutGameBackObject::HasDefinitionFlag(uint32_t mask) const { return m && m->DefinitionHas(mask); }
uint8_t* game_OutGameBackObject::GetFinished() { return m ? &m->finished : nullptr; }
bool game_OutGameBackObject::IsFinished() const { return !m || m->finished != 0; }
uint32_t game_OutGameBackObject::GetStateFlags() const { return m ? m->flags : 0; }
const BackObjectDefinition* game_OutGameBackObject::GetDefinition() const { return m ? m->definition : nullptr; }
int32_t game_OutGameBackObject::GetSerial() const { return m ? m->serial : 0; }
void game_OutGameBackObject::SetSerial(int32_t serial)
{
    if (m)
        m->serial = serial;
}
void game_OutGameBackObject::SetObjectCount(int32_t count)
{
    if (m)
        m->objectCount = count;
}
float* game_OutGameBackObject::GetPosition() { return m ? m->position : nullptr; }
float* game_OutGameBackObject::GetVelocity() { return m ? m->velocity : nullptr; }
float* game_OutGameBackObject::GetScale() { return m ? m->scale : nullptr; }
float* game_OutGameBackObject::GetRotation() { return m ? m->rotation : nullptr; }
float game_OutGameBackObject::GetEffectCounter() const { return m ? m->effectCounter : 0.0f; }
int32_t game_OutGameBackObject::GetEffectHandle() const { return m ? m->effectHandle : -1; }
int32_t game_OutGameBackObject::GetAnimationIndex() const { return m ? m->player.GetActionIndex() : -1; }
const char* game_OutGameBackObject::GetAnimationName() const
{
    const ObjectActionList* list = m ? m->player.GetCurrentList() : nullptr;
    return list != nullptr ? list->name : "";
}
int32_t game_OutGameBackObject::GetFrameIndex() const { return m ? m->player.GetEntryIndex() : 0; }
int32_t game_OutGameBackObject::GetFrameCounter() const { return m ? m->player.GetEntryFrame() : 0; }
int32_t game_OutGameBackObject::GetTextureHandle() const { return m ? m->textureHandle : -1; }

game_OutGameBackObjectManager::game_OutGameBackObjectManager() { Reserve(); }

game_OutGameBackObjectManager::~game_OutGameBackObjectManager() { DeleteAll(); }

void game_OutGameBackObjectManager::Add(game_OutGameBackObject* object)
{
    if (object == nullptr)
        return;
    object->SetSerial(m_nextSerial++);
    m_objects.push_back(object);
    object->SetObjectCount(static_cast<int32_t>(m_objects.size()));
    object->Reset();
}

void game_OutGameBackObjectManager::Update()
{
    size_t i = 0;
    while (i < m_objects.size()) {
        game_OutGameBackObject* object = m_objects[i];
        object->Update();
        if (object->IsFinished()) {
            object->Release();
            delete object;
            m_objects[i] = m_objects.back();
            m_objects.pop_back();
            continue;   // the object moved into the gap is visited at the same index
        }
        ++i;
    }
}

void game_OutGameBackObjectManager::DeleteAll()
{
    for (game_OutGameBackObject* object : m_objects) {
        object->Release();
        delete object;
    }
    m_objects.clear();
}

game_OutGameBackObject* game_OutGameBackObjectManager::FindIf(
    const std::function<bool(const game_OutGameBackObject&)>& test) const
{
    for (game_OutGameBackObject* object : m_objects) {
        if (!object->IsFinished() && test(*object))
            return object;
    }
    return nullptr;
}

void game_OutGameBackObjectManager::Reserve() { m_objects.reserve(kReserve); }

game_OutGameBackObject* game_OutGameBackObjectManager::GetObject(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(m_objects.size()))
        return nullptr;
    return m_objects[static_cast<size_t>(index)];
}
