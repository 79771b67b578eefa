/*
 * Owns twenty character figures and the action manager each one plays from, all held in one record
 * behind a pointer. Build empties the record, then fills every slot from the same action text and
 * image set; UpdateAll and the look-ups work on those slots afterwards. Before Build, or after a
 * release, the slots are null, so updates do nothing and figure look-ups answer null.
 */
#include "TZSrc/MatchSetup/TeamCharacterSet.h"

#include <exception>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/MatchSetup/CharaImageSet.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"

using Scene::Common::Object::Character::UICharacterCosplayable;

struct TeamCharacterSet::Record {
    CharaImageSet* imageSet = nullptr;
    const CharaStatusTable* statusTable = nullptr;
    std::unique_ptr<UICharacterCosplayable> characters[kTeams * kMembers];
    std::unique_ptr<gameCharacterActionManager> actionManagers[kTeams * kMembers];
};

TeamCharacterSet::TeamCharacterSet() = default;
// Defined here because deleting the record needs the complete type, which the header only
// declares.
TeamCharacterSet::~TeamCharacterSet() { Destroy(); }

void TeamCharacterSet::Create() { m_record = std::make_unique<Record>(); }

void TeamCharacterSet::Destroy()
{
    // Must precede the reset: members are destroyed in reverse order, so the record's own
    // destructor would delete the action managers before the figures that were given pointers to
    // them.
    ReleaseCharacters();
    m_record.reset();
}

void TeamCharacterSet::Build(CharaImageSet* imageSet, const CharaStatusTable* statusTable)
{
    if (!m_record)
        Create();
    ReleaseCharacters();
    Record& r = *m_record;
    r.imageSet = imageSet;
    r.statusTable = statusTable;

    // The action document as a terminated text (the file buffer holds its bytes only).
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    const auto* bytes = reinterpret_cast<const char*>(buffers.GetBuffer(kActionSlot));
    const int32_t size = buffers.GetSize(kActionSlot);
    const std::string document = bytes && size > 0 ? std::string(bytes, size_t(size)) : std::string();
    const Scene::Common::Object::Character::UICharacterTextureSet images =
        imageSet ? imageSet->GetTextureSet() : Scene::Common::Object::Character::UICharacterTextureSet{};
    // All figures load the same text, so a document that does not parse would throw for each of
    // them; this keeps it to one report.
    bool reported = false;
    for (int32_t i = 0; i < kTeams * kMembers; ++i) {
        r.characters[i] = std::make_unique<UICharacterCosplayable>();
        r.actionManagers[i] = std::make_unique<gameCharacterActionManager>();
        if (!document.empty()) {
            try {
                r.actionManagers[i]->Load(document.c_str(), nullptr, nullptr, nullptr, nullptr);
            } catch (const std::exception& e) {
                if (!reported)
                    ReportFatalError("%s: %s\n", kActionFileName, e.what());
                reported = true;
            }
        }
        // The figure gets a bare pointer to its manager, even one that loaded nothing; the record
        // keeps ownership.
        r.characters[i]->Setup(0, images, r.actionManagers[i].get());
        r.characters[i]->PlayActionByNumber(0);
    }
}

void TeamCharacterSet::UpdateAll()
{
    if (!m_record)
        return;
    for (std::unique_ptr<UICharacterCosplayable>& character : m_record->characters)
        if (character)
            character->Update();
}

void TeamCharacterSet::ReleaseCharacters()
{
    if (!m_record)
        return;
    for (int32_t i = 0; i < kTeams * kMembers; ++i) {
        if (m_record->characters[i])
            m_record->characters[i]->Release();
        if (m_record->actionManagers[i])
            m_record->actionManagers[i]->Release();
        m_record->characters[i].reset();
        m_record->actionManagers[i].reset();
    }
}

UICharacterCosplayable* TeamCharacterSet::GetCharacter(int32_t t, int32_t m) const
{
    // Team and member are checked separately because team 0, member 5 would otherwise compute slot
    // 5, which is team 1, member 0.
    if (!m_record || t < 0 || t >= kTeams || m < 0 || m >= kMembers)
        return nullptr;
    return m_record->characters[t * kMembers + m].get();
}

const CharaStatusRecord* TeamCharacterSet::GetStatusAt(int32_t t, int32_t m) const
{
    const UICharacterCosplayable* character = GetCharacter(t, m);
    return FindStatus(character ? character->GetCharacterId() : 0);
}

const CharaStatusRecord* TeamCharacterSet::FindStatus(int32_t characterId) const
{
    // Static, so a pointer into it would stay valid after the return.
    static const CharaStatusTable kEmpty;
    const CharaStatusTable* table = m_record && m_record->statusTable ? m_record->statusTable : &kEmpty;
    return table->Find(characterId);
}
