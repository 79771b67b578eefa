#pragma once
// The compiled actions of one character. Reading an action document ("AnimList") places an
// ActionHeader per action and its command records one after another in one 65,536-byte
// buffer (see ActionData.h); the headers' lists point into it. Entries are compiled from the
// last to the first and the first header made for a name stays, so the last entry of a name
// wins, and a document read earlier wins over one read later (the character's own document
// over "default_anim.json"). Reading a document also fills the parameter record from its
// "CharaStatus" (CharacterParams.h).
//
// Data errors are the JSON library's exceptions; nothing here catches them, so an error ends
// the document's read where it met it (docs/characters.md lists them). A document that would
// take the buffer past its end raises ActionStoreFullError before anything is written past it.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TZSrc/Character/ActionData.h"

struct CharacterParams;

class ActionStoreFullError : public std::runtime_error {
public:
    ActionStoreFullError();
};

class ActionStore {
public:
    static constexpr uint32_t kBufferSize = 65536;

    ActionStore() = default;
    ~ActionStore();
    ActionStore(const ActionStore&) = delete;
    ActionStore& operator=(const ActionStore&) = delete;

    // Parses the NUL-terminated text, fills `params` from "CharaStatus" (read-status 1: the
    // character's own document, 0: the shared one; a null record is neither read nor
    // written) and compiles "AnimList". A null text does nothing. The buffer is allocated
    // on first use.
    void ReadCharacterDocument(const char* text, int32_t readStatus, CharacterParams* params);

    // Writes the record of one command object (kind 1..20) into the buffer and appends it to
    // list 0, 1 or 2 of the current header; other kinds write nothing.
    void AddCommand(uint32_t kind, const nlohmann::json& command, int32_t list);
    void AddActionChange(const nlohmann::json& command, int32_t list);
    void AddAttributeCommand(uint32_t kind, const nlohmann::json& command, int32_t list);
    void AddSetAction(const nlohmann::json& command, int32_t list);

    // A fresh, empty buffer: every header and list of before is destroyed first.
    void Reset();
    // Destroys every header (the current one too) and frees the buffer.
    void Clear();

    // The first header, in compile order, whose name equals `name` exactly; null if none.
    // By an index of the names: every character looks its current action up every frame,
    // and a walk over the headers comparing names was a sixth of a race frame.
    const ActionHeader* Find(const char* name) const;

    const std::vector<ActionHeader*>& GetHeaders() const { return headers; }
    uint32_t GetUsed() const { return used; }
    bool HasBuffer() const { return buffer != nullptr; }

private:
    struct BufferDelete {
        void operator()(unsigned char* p) const;
    };

    // Room for one object of T at the end of the used part (aligned), zero-filled.
    template <class T>
    T* Place();
    template <class T>
    T* PlaceRecord(uint32_t kind, int32_t list);
    void CompileEntry(const nlohmann::json& entry);

    std::vector<ActionHeader*> headers;
    // The first header of each name (the names live in the headers).
    std::unordered_map<std::string_view, const ActionHeader*> byName;
    ActionHeader* current = nullptr;
    std::unique_ptr<unsigned char[], BufferDelete> buffer;
    uint32_t used = 0;
};
