#include "TZSrc/CharaMenu/CharaMenuNames.h"

#include <cstring>
#include <string>

#include "TZSrc/GameState/CharaDataTable.h"

namespace Scene::CharaMenu {

void MakeCodeTextId(const char* prefix, int32_t character, const char* suffix, char out[32])
{
    const CharaRecord* record = GetCharaDataTable()->GetRecord(character);
    const std::string id = std::string(prefix) + (record ? record->upperCode : "") + (suffix ? suffix : "");
    std::memset(out, 0, 32);
    // copy writes no terminator; stopping at 31 characters keeps the zero that memset left in the
    // last byte.
    id.copy(out, 31);
}

void MakeCharaNameTextId(int32_t character, char out[32]) { MakeCodeTextId("CharaSelect_Name", character, "", out); }

void MakeShownNameTextId(int32_t character, const char* standIn, char out[32])
{
    if (!standIn) {
        MakeCharaNameTextId(character, out);
        return;
    }
    std::memset(out, 0, 32);
    std::string(standIn).copy(out, 31);
}

} // namespace Scene::CharaMenu
