#pragma once
// The character table: one record per playable character with its short codes, display
// name and colour, and the list of selectable records. The rows come with the game's data
// (the game tables file, see docs/tables.md); only record 127, whose code "e0" names the
// shared effect files, is built in and present before anything is loaded.
#include <cstddef>
#include <cstdint>

struct CharaRecord {
    char code[32];        // lower-case short code
    char upperCode[32];   // upper-case short code
    char name[32];        // display name
    char code2[32];       // a further code
    uint32_t colour;      // ARGB; 0xFFFFFFFF before the table is filled
    int32_t selectable;
    int32_t filled;
    int32_t zero;
};
static_assert(sizeof(CharaRecord) == 144);

class CharaDataTable {
public:
    static constexpr int32_t kRecordCount = 128;
    static constexpr int32_t kEffectRecord = 127;
    static constexpr int32_t kExtraCount = 17;
    static constexpr int32_t kLanguageCount = 9;
    static constexpr int32_t kLanguageTableSize = 25;

    // Rebuilds the counts and the list of filled and selectable records from the records.
    void Init();

    // Number of the first record whose lower-case code equals the text, or -1.
    int32_t FindCharaByCode(const char* code) const;
    // The index-th filled record in record order; -1 when there is none.
    int32_t GetFilledChara(int32_t index) const;
    // How many of records 0..126 are filled.
    int32_t CountFilledCharas() const;
    int32_t IsCharaFilled(int32_t record) const;
    // The selectable flag of a filled record; 0 for a record that is not filled.
    int32_t IsCharaSelectable(int32_t record) const;
    // The format with every "%s" replaced by the record's lower-case code ("%%" gives "%";
    // an unknown record gives an empty code), into the destination (capacity bytes) or,
    // when it is null, into a static 256-byte buffer. Returns the text.
    const char* FormatWithCharaCode(const char* format, int32_t record, char* destination, size_t capacity) const;
    // The character at position i (0..24) of the current language's name order (the first
    // language table); 0 outside 0..24.
    int32_t GetNameOrderId(int32_t i) const;
    // A character's position 0..24 in the current language's name order (the second
    // language table); 25 when it is not among the 25.
    int32_t GetNameOrderRank(int32_t character) const;
    // One of the four values, picked with random stream 0.
    static int32_t PickRandomOfFour(int32_t a, int32_t b, int32_t c, int32_t d);

    const CharaRecord* GetRecord(int32_t record) const;

    CharaRecord records[kRecordCount];
    int32_t filledCount = 0;
    int32_t selectableCount = 0;
    int32_t selectableList[kRecordCount];
    int32_t selectableListCount = 0;
    char extraEntries[kExtraCount][4][32] = {};
    int32_t languageIdTables[kLanguageCount][kLanguageTableSize] = {};
    int32_t languageFindTables[kLanguageCount][kLanguageTableSize] = {};

    // Every record empty except the built-in record 127.
    void ResetToBuiltIn();

private:
    friend CharaDataTable* GetCharaDataTable();
    CharaDataTable();
    int32_t CurrentLanguage() const;
};

CharaDataTable* GetCharaDataTable();
