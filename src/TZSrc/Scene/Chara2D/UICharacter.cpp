#include "TZSrc/Scene/Chara2D/UICharacter.h"

#include "TZSrc/Scene/Draw/UISpriteDrawer.h"

#include <algorithm>
#include <iterator>

namespace Scene::Common::Object::Character {

UICharacter::UICharacter() = default;
UICharacter::~UICharacter() = default;

int32_t UICharacter::ProcessCommand(const ActionCommand& command, int32_t counter)
{
    return RunCharacterCommand(*this, command, counter);
}

bool UICharacter::IsVisible() const
{
    return m_drawer && m_drawer->IsVisible() && m_drawer->GetTextureList() != 0 && m_drawer->GetTextureList() != -1;
}

void UICharacter::Setup(int32_t characterId, const TextureHandleList* list, const gameCharacterActionManager* actions)
{
    m_id = characterId;
    m_provider.SetFirst(actions);
    m_drawer = std::make_unique<ObjectDraw::UICharacterDrawer>(list);
    m_player.Bind(&m_provider, this, &m_attributes);
    OnSetup();
}

void UICharacter::PlayAction(const char* name)
{
    m_attributes &= ~kAttributeAnimLoop;
    m_player.PlayByName(name);
}

void UICharacter::PlayActionByNumber(int32_t number) { m_player.PlayByNumber(number); }

void UICharacter::Update()
{
    m_player.Update();
    OnUpdate();
}

void UICharacter::Draw()
{
    if (!m_drawer)
        return;
    m_drawer->Draw(m_position, m_facing != 0 ? 1 : 0);
    OnDraw();
}

void UICharacter::DrawIndexed()
{
    if (!m_drawer)
        return;
    m_drawer->DrawIndexed(m_position, m_facing != 0 ? 1 : 0);
    OnDraw();
}

void UICharacter::Release()
{
    OnRelease();
    m_player.Clear();
    m_provider.SetFirst(nullptr);
    m_drawer.reset();
}

void UICharacter::HideImage()
{
    if (m_drawer)
        m_drawer->SetTextureList(-1);
}

void UICharacter::ShowCell(const char* cell, const float pointA[3], const float pointB[3])
{
    if (m_drawer) {
        const std::string name = CharacterCellName(m_id, cell);
        if (name.empty())
            m_drawer->SetTextureList(-1);
        else
            m_drawer->SetCell(name.c_str());
    }
    SetAttachmentA(pointA);
    SetAttachmentB(pointB);
}

void UICharacter::SetPosition(float x, float y, float z)
{
    m_position[0] = x;
    m_position[1] = y;
    m_position[2] = z;
}

void UICharacter::SelectPalette(int32_t index)
{
    if (m_drawer)
        m_drawer->SelectPalette(index);
}

void UICharacter::SetDrawColour(uint32_t colour)
{
    if (m_drawer)
        m_drawer->SetColour(colour);
}

void UICharacter::SetHighlight(int32_t on)
{
    if (m_drawer)
        m_drawer->SetHighlight(on);
}

void UICharacter::SetDepth(float depth)
{
    m_depth = depth;
    if (m_drawer)
        m_drawer->SetDepth(depth);
}

void UICharacter::SetDrawLayer(int32_t layer)
{
    if (m_drawer)
        m_drawer->SetLayer(uint32_t(layer));
}

void UICharacter::SetDrawScale(const float scale[3])
{
    if (m_drawer)
        m_drawer->SetScale(scale[0], scale[1], scale[2]);
}

UICharacterCosplayable::UICharacterCosplayable() = default;
UICharacterCosplayable::~UICharacterCosplayable() = default;

int32_t UICharacterCosplayable::ProcessCommand(const ActionCommand& command, int32_t counter)
{
    return RunCharacterCommand(*this, command, counter);
}

void UICharacterCosplayable::Setup(int32_t characterId, const UICharacterTextureSet& set,
                                   const gameCharacterActionManager* actions)
{
    m_provider.SetFirst(actions);
    m_set = set;
    m_drawer = std::make_unique<ObjectDraw::UICharacterDrawer>(nullptr);
    SetCostume(characterId);
    m_player.Bind(&m_provider, this, &m_attributes);
    OnSetup();
}

void UICharacterCosplayable::SetCostume(int32_t characterId)
{
    m_id = characterId;
    const int32_t* end = std::end(kCostumes);
    const int32_t* it = std::find(std::begin(kCostumes), end, characterId);
    if (it == end || !m_drawer)
        return;
    m_drawer->SetList(m_set.lists[it - std::begin(kCostumes)]);
    m_drawer->SelectPalette(0);
    if (m_hasSuffix)
        SetCell(std::string(m_suffix).c_str());
}

void UICharacterCosplayable::SetCell(const char* suffix)
{
    m_suffix = suffix ? suffix : "";
    m_hasSuffix = suffix != nullptr;
    if (!m_drawer)
        return;
    const std::string name = CharacterCellName(m_id, m_suffix.c_str());
    if (name.empty())
        m_drawer->SetTextureList(-1);
    else
        m_drawer->SetCell(name.c_str());
}

void UICharacterCosplayable::PlayAction(const char* name)
{
    m_attributes &= ~kAttributeAnimLoop;
    m_player.PlayByName(name);
}

void UICharacterCosplayable::PlayActionByNumber(int32_t number) { m_player.PlayByNumber(number); }

void UICharacterCosplayable::Update()
{
    m_player.Update();
    OnUpdate();
}

void UICharacterCosplayable::Draw()
{
    if (m_drawer) {
        if (m_set.indexedSource)
            m_drawer->DrawIndexed(m_position, m_facing != 0 ? 1 : 0);
        else
            m_drawer->Draw(m_position, m_facing != 0 ? 1 : 0);
    }
    OnDraw();
}

void UICharacterCosplayable::Release()
{
    OnRelease();
    m_player.Clear();
    m_provider.SetFirst(nullptr);
    m_drawer.reset();
}

void UICharacterCosplayable::HideImage()
{
    if (m_drawer)
        m_drawer->SetTextureList(-1);
}

void UICharacterCosplayable::SetPosition(float x, float y, float z)
{
    m_position[0] = x;
    m_position[1] = y;
    m_position[2] = z;
}

void UICharacterCosplayable::SelectPalette(int32_t index)
{
    if (m_drawer)
        m_drawer->SelectPalette(index);
}

void UICharacterCosplayable::SetDrawColour(uint32_t colour)
{
    if (m_drawer)
        m_drawer->SetColour(colour);
}

void UICharacterCosplayable::SetDrawColour2(uint32_t word)
{
    if (m_drawer)
        m_drawer->SetSecondColour(word);
}

void UICharacterCosplayable::SetDepth(float depth)
{
    if (m_drawer)
        m_drawer->SetDepth(depth);
}

void UICharacterCosplayable::SetDrawLayer(int32_t layer)
{
    if (m_drawer)
        m_drawer->SetLayer(uint32_t(layer));
}

void UICharacterCosplayable::SetDrawScale(const float scale[3])
{
    if (m_drawer)
        m_drawer->SetScale(scale[0], scale[1], scale[2]);
}

void UICharacterCosplayable::SetDrawFlags(int32_t flags)
{
    if (m_drawer)
        m_drawer->SetRenderFlags(uint32_t(flags));
}

int32_t UICharacterCosplayable::GetDrawFlags() const { return m_drawer ? int32_t(m_drawer->GetRenderFlags()) : 0; }

} // namespace Scene::Common::Object::Character
