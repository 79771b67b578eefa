#pragma once
// The one place where a character's data errors end up. The readers let the JSON
// library's exceptions through; these boundaries catch them with the name of the document
// that raised them. For the game a data error is fatal: the report goes to "assert.txt"
// and the "Error" box, and the process ends with exit code 2. Tools ask for the text.
#include <cstdint>
#include <string>

class gameCharacterActionManager;
struct CharacterParams;
struct MatchCharacterDocuments;

// Loads a character (`chara`, its record in the character table) from the documents the
// match loader handed over. False after a data error, with `error` (when given) set to
// "<document path>: <the library's text>"; the manager stays unloaded.
bool TryLoadCharacterActions(gameCharacterActionManager& manager, int32_t chara, const MatchCharacterDocuments& documents,
                             CharacterParams* params, std::string* error);

// The same; a data error goes to the fatal reporter. Every game caller loads this way.
bool LoadCharacterActions(gameCharacterActionManager& manager, int32_t chara, const MatchCharacterDocuments& documents,
                          CharacterParams* params);
