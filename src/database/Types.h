// Numbers and sentinels shared by every store of the game database.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vm {

// A lookup that finds nothing answers this, whether it answers a position or a value.
inline constexpr uint16_t NoneIndex = 65535;
// Element numbers handed out by the stores run from 1 to this.
inline constexpr uint16_t MaxNumber = 65500;
// Positions are 16-bit and 65535 answers none, so no list can be longer than this; a file
// that holds more is reported rather than read into positions that would wrap.
inline constexpr size_t MaxListLength = 65535;

// Special location values of an object.
inline constexpr uint16_t LocNowhere = 0;
inline constexpr uint16_t LocWorn = 65510;
inline constexpr uint16_t LocCarried = 65511;
inline constexpr uint16_t LocNotCreated = 65512;
// How the texts of the tools name a special location value, or nullptr for any other value.
constexpr const char* SpecialLocationName(uint16_t value) {
    switch (value) {
        case LocNowhere:
            return "nowhere";
        case LocWorn:
            return "worn";
        case LocCarried:
            return "carried";
        case LocNotCreated:
            return "not created";
        default:
            return nullptr;
    }
}

// Entry keys that match any word when a table runs with word matching.
inline constexpr uint16_t AnyWordStar = 0;      // written "*"
inline constexpr uint16_t AnyWordHash = 65535;  // written "#"
constexpr bool IsAnyWordKey(uint16_t key) {
    return key == AnyWordStar || key == AnyWordHash;
}

// The byte that ends a text in the binary project files.
inline constexpr char TextTerminator = 26;

// Result of loading one store from its file's bytes. On failure `error` says what was wrong
// and where (record number, byte offset or line); what was read completely stays in the store.
// A load that skips or cuts something and goes on says so in `dropped`: the file was then not
// read completely either, though everything else of it is in the store.
struct LoadStatus {
    bool ok = true;                    // false: the load stopped at an error
    std::string error;                 // what was wrong and where, when !ok
    std::vector<std::string> dropped;  // what the load skipped while going on, one sentence
                                       // per kind, e.g. "2 objects whose numbers were already
                                       // used were skipped (the first at object record 4)"
    bool Complete() const { return ok && dropped.empty(); }
    static LoadStatus Failed(std::string why);
};

inline LoadStatus LoadStatus::Failed(std::string why) {
    LoadStatus status;
    status.ok = false;
    status.error = std::move(why);
    return status;
}

}  // namespace vm
