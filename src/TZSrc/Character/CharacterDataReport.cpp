/*
 * Loads a character's action documents and turns an exception into a message that names the
 * document being read. TryLoadCharacterActions hands the message to its caller;
 * LoadCharacterActions builds on it and reports the message as a fatal error.
 */
#include "TZSrc/Character/CharacterDataReport.h"

#include <exception>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/CharacterResourcePaths.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacterDocuments.h"

namespace {

const char* DocumentOfStage(int32_t stage, int32_t chara)
{
    switch (stage) {
    case gameCharacterActionManager::kLoadCharacter:
        return GetCharaActionDocumentPath(chara);
    case gameCharacterActionManager::kLoadShared:
        return GetSharedActionDocumentPath();
    case gameCharacterActionManager::kLoadSpecialShot:
        return GetDodgeSpShotDocumentPath();
    case gameCharacterActionManager::kLoadNormalSpecialShot:
        return GetDodgeNormalSpShotDocumentPath();
    default:
        return "character documents";
    }
}

} // namespace

bool TryLoadCharacterActions(gameCharacterActionManager& manager, int32_t chara, const MatchCharacterDocuments& documents,
                             CharacterParams* params, std::string* error)
{
    try {
        manager.Load(documents.character, documents.shared, params, documents.specialShot, documents.normalSpecialShot);
        return true;
    } catch (const std::exception& e) {
        // The manager's load stage, read after the throw, selects the document's path; a stage
        // outside the four known ones gives the general wording. A null `error` drops the message,
        // but the result is still false.
        if (error)
            *error = std::string(DocumentOfStage(manager.GetLoadStage(), chara)) + ": " + e.what();
        return false;
    }
}

bool LoadCharacterActions(gameCharacterActionManager& manager, int32_t chara, const MatchCharacterDocuments& documents,
                          CharacterParams* params)
{
    std::string error;
    if (TryLoadCharacterActions(manager, chara, documents, params, &error))
        return true;
    // Passed through "%s" so that a percent sign in the message is not read as a format.
    ReportFatalError("%s\n", error.c_str());
    return false;
}
