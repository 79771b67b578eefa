#pragma once
// The compiled actions of one character: loads its action documents once, finds actions
// by name or by number while the character plays, frees them when it goes away. Match
// characters own one through their data block; story, club room, title, result and UI
// characters make their own.
//
// Load reads the character's own document, then "default_anim.json" (so the character's
// actions win over shared ones of the same name), both into the parameter record, then the
// entries of the record's three shot choices from the two shot documents. A data error is
// the JSON library's exception (or ActionStoreFullError) and leaves Load with the manager
// unloaded; GetLoadStage tells which document it was reading. Callers that load for the
// game go through LoadCharacterActions (CharacterDataReport.h), which reports it.
#include <cstdint>
#include <memory>

class ActionStore;
struct ActionHeader;
struct CharacterParams;

class gameCharacterActionManager {
public:
    // The document a load is reading (or stopped in), in the order Load reads them.
    enum LoadStage : int32_t {
        kLoadCharacter = 0,
        kLoadShared = 1,
        kLoadSpecialShot = 2,
        kLoadNormalSpecialShot = 3,
        kLoadDone = 4,
    };

    gameCharacterActionManager();
    virtual ~gameCharacterActionManager();
    gameCharacterActionManager(const gameCharacterActionManager&) = delete;
    gameCharacterActionManager& operator=(const gameCharacterActionManager&) = delete;

    // Each document is a NUL-terminated JSON text or null; `params` may be null (then no
    // record is read or written, and the shot documents are not read). Does nothing once
    // loaded. A load after a failed one starts from an empty store.
    void Load(const char* characterDocument, const char* sharedDocument, CharacterParams* params,
              const char* specialShotDocument, const char* normalSpecialShotDocument);
    // Frees the compiled actions; the manager can load again. Nothing when not loaded.
    void Release();

    // The action named exactly `name` (letter case counts), or null; null while unloaded.
    const ActionHeader* FindAction(const char* name) const;
    // The action of an action number (0..275, the action-name table), or null.
    const ActionHeader* FindActionByNo(int32_t number) const;

    bool IsLoaded() const { return loaded != 0; }
    int32_t GetLoadStage() const { return loadStage; }
    const ActionStore* GetStore() const { return store.get(); }

private:
    std::unique_ptr<ActionStore> store;
    uint8_t loaded = 0;
    int32_t loadStage = kLoadCharacter;
};
