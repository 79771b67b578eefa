/*
 * Fills one ActionStore from up to four JSON texts and answers lookups from it, with the loaded
 * flag gating both sides. Load sets loadStage before each document, so an exception leaves the
 * stage of the document that stopped it while loaded stays 0. The shot entries are picked by
 * choices held in the parameter record, so both character documents are read into it first.
 */
#include "TZSrc/Character/gameCharacterActionManager.h"

#include <nlohmann/json.hpp>

#include "TZSrc/Character/ActionNameTable.h"
#include "TZSrc/Character/ActionStore.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/DodgeShotData.h"

namespace {

const nlohmann::json& EntryNamed(const nlohmann::json& document, const char* name)
{
    // Callers get a reference, so a missing entry needs a null value that outlives the call.
    static const nlohmann::json null;
    if (!name || !document.is_object())
        return null;
    const auto it = document.find(name);
    return it == document.end() ? null : *it;
}

} // namespace

gameCharacterActionManager::gameCharacterActionManager() : store(std::make_unique<ActionStore>()) {}

// Defined here because destroying the unique_ptr needs the complete ActionStore, which the header
// only declares.
gameCharacterActionManager::~gameCharacterActionManager() = default;

void gameCharacterActionManager::Load(const char* characterDocument, const char* sharedDocument,
                                      CharacterParams* params, const char* specialShotDocument,
                                      const char* normalSpecialShotDocument)
{
    if (loaded)
        return;
    // What a failed load left behind goes first: its headers point into the old buffer.
    store->Reset();
    loadStage = kLoadCharacter;
    store->ReadCharacterDocument(characterDocument, 1, params);
    loadStage = kLoadShared;
    store->ReadCharacterDocument(sharedDocument, 0, params);
    if (specialShotDocument && params) {
        loadStage = kLoadSpecialShot;
        const nlohmann::json document = nlohmann::json::parse(specialShotDocument);
        ReadDodgeSpecialShot(EntryNamed(document, GetDodgeSpShotName(params->dodgeSpShot)), *params);
    }
    if (normalSpecialShotDocument && params) {
        loadStage = kLoadNormalSpecialShot;
        const nlohmann::json document = nlohmann::json::parse(normalSpecialShotDocument);
        ReadDodgeNormalShot(EntryNamed(document, GetDodgeNormalSpShotName(params->dodgeNormalSpShot)), *params, 0);
        ReadDodgeNormalShot(EntryNamed(document, GetDodgeNormalSpShotName(params->dodgeAirNormalSpShot)), *params, 1);
    }
    // Reached when nothing above threw, so a partly filled store is not marked as loaded.
    loadStage = kLoadDone;
    loaded = 1;
}

void gameCharacterActionManager::Release()
{
    if (!loaded)
        return;
    store->Clear();
    loaded = 0;
}

const ActionHeader* gameCharacterActionManager::FindAction(const char* name) const
{
    return loaded ? store->Find(name) : nullptr;
}

const ActionHeader* gameCharacterActionManager::FindActionByNo(int32_t number) const
{
    // Goes through the name, so both lookups share the loaded check and the same matching.
    return FindAction(GetActionName(number));
}
