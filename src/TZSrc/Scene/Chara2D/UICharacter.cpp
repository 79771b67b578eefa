/*
 * Connects an action player to a screen sprite drawer for menu characters. Setup fills the action
 * source, creates the drawer and binds the player; after that Update steps the player, whose
 * commands come back through ProcessCommand and the shared command rules as changes to the drawer
 * or the attribute word. Before Setup and after Release there is no drawer, and the drawer
 * settings are then ignored.
 */
#include "TZSrc/Scene/Chara2D/UICharacter.h"

#include "TZSrc/Scene/Draw/UISpriteDrawer.h"

#include <algorithm>
#include <iterator>

namespace Scene::Common::Object::Character {

UICharacterBase::UICharacterBase() = default;
UICharacterBase::~UICharacterBase() = default;

int32_t UICharacterBase::ProcessCommand(const ActionCommand& command, int32_t counter)
{
    return RunCharacterCommand(*this, command, counter);
}

void UICharacterBase::PlayAction(const char* name)
{
    m_attributes &= ~kAttributeAnimLoop;
    m_player.PlayByName(name);
}

// Unlike PlayAction this leaves the loop bit as it is, so a bit set by the previous action carries
// over.
void UICharacterBase::PlayActionByNumber(int32_t number) { m_player.PlayByNumber(number); }

void UICharacterBase::Update()
{
    m_player.Update();
    OnUpdate();
}

void UICharacterBase::Release()
{
    // Runs first, while the player and the drawer still exist for a derived class to use.
    OnRelease();
    m_player.Clear();
    m_provider.SetFirst(nullptr);
    m_drawer.reset();
}

void UICharacterBase::DrawAt(bool indexed)
{
    if (!m_drawer)
        return;
    // Any non-zero facing is passed on as 1.
    if (indexed)
        m_drawer->DrawIndexed(m_position, m_facing != 0 ? 1 : 0);
    else
        m_drawer->Draw(m_position, m_facing != 0 ? 1 : 0);
    OnDraw();
}

void UICharacterBase::HideImage()
{
    if (m_drawer)
        m_drawer->SetTextureList(-1);
}

void UICharacterBase::ShowCodedCell(const char* suffix)
{
    if (!m_drawer)
        return;
    // No code, no images of its own: nothing is shown rather than another's cell.
    const std::string name = CharacterCellName(m_id, suffix);
    if (name.empty())
        m_drawer->SetTextureList(-1);
    else
        m_drawer->SetCell(name.c_str());
}

void UICharacterBase::SetPosition(float x, float y, float z)
{
    m_position[0] = x;
    m_position[1] = y;
    m_position[2] = z;
}

void UICharacterBase::SelectPalette(int32_t index)
{
    if (m_drawer)
        m_drawer->SelectPalette(index);
}

void UICharacterBase::SetDrawColour(uint32_t colour)
{
    if (m_drawer)
        m_drawer->SetColour(colour);
}

void UICharacterBase::SetDepth(float depth)
{
    m_depth = depth;
    if (m_drawer)
        m_drawer->SetDepth(depth);
}

void UICharacterBase::SetDrawLayer(int32_t layer)
{
    if (m_drawer)
        m_drawer->SetLayer(uint32_t(layer));
}

void UICharacterBase::SetDrawScale(const float scale[3])
{
    if (m_drawer)
        m_drawer->SetScale(scale[0], scale[1], scale[2]);
}

bool UICharacter::IsVisible() const
{
    // Both 0 and -1 count as no picture; -1 is what HideImage and a cell without a character code
    // set.
    return m_drawer && m_drawer->IsVisible() && m_drawer->GetTextureList() != 0 && m_drawer->GetTextureList() != -1;
}

void UICharacter::Setup(int32_t characterId, const TextureHandleList* list, const gameCharacterActionManager* actions)
{
    m_id = characterId;
    m_provider.SetFirst(actions);
    // A second set-up makes a new drawer, so layer, scale and colour given to the old one must be
    // set again.
    m_drawer = std::make_unique<ObjectDraw::UICharacterDrawer>(list);
    BindPlayer();
    OnSetup();
}

void UICharacter::ShowCell(const char* cell, const float pointA[3], const float pointB[3])
{
    ShowCodedCell(cell);
    SetAttachmentA(pointA);
    SetAttachmentB(pointB);
}

void UICharacter::SetHighlight(int32_t on)
{
    if (m_drawer)
        m_drawer->SetHighlight(on);
}

void UICharacterCosplayable::Setup(int32_t characterId, const UICharacterTextureSet& set,
                                   const gameCharacterActionManager* actions)
{
    m_provider.SetFirst(actions);
    m_set = set;
    m_drawer = std::make_unique<ObjectDraw::UICharacterDrawer>(nullptr);
    // Needs the set and the drawer in place: it takes the list from one and hands it to the other.
    // For an unlisted id the drawer keeps its null list.
    SetCostume(characterId);
    BindPlayer();
    OnSetup();
}

void UICharacterCosplayable::SetCostume(int32_t characterId)
{
    m_id = characterId;
    const int32_t* end = std::end(kCostumes);
    const int32_t* it = std::find(std::begin(kCostumes), end, characterId);
    if (it == end || !m_drawer)
        return;
    // The id's place in kCostumes is the index into the lists: id 12 is at place 7 and id 10 at
    // place 8. The ids are not in ascending order, so sorting them alone would pair characters
    // with the wrong lists.
    m_drawer->SetList(m_set.lists[it - std::begin(kCostumes)]);
    m_drawer->SelectPalette(0);
    // The cell name starts with the character's code, so the same suffix must be looked up again
    // under the new code and list.
    if (m_hasSuffix)
        ShowCodedCell(m_suffix.c_str());
}

void UICharacterCosplayable::SetCell(const char* suffix)
{
    m_suffix = suffix ? suffix : "";
    // Tells a null suffix from an empty one: null still shows the cell named by the code alone,
    // but a later costume change does not show it again.
    m_hasSuffix = suffix != nullptr;
    ShowCodedCell(m_suffix.c_str());
}

void UICharacterCosplayable::SetDrawColour2(uint32_t word)
{
    if (m_drawer)
        m_drawer->SetSecondColour(word);
}

void UICharacterCosplayable::SetDrawFlags(int32_t flags)
{
    if (m_drawer)
        m_drawer->SetRenderFlags(uint32_t(flags));
}

int32_t UICharacterCosplayable::GetDrawFlags() const { return m_drawer ? int32_t(m_drawer->GetRenderFlags()) : 0; }

} // namespace Scene::Common::Object::Character
