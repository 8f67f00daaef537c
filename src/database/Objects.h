// The objects of the game and the binary file Project.Obj. The list is kept in ascending
// number; numbers are unique. An object's Number is never changed in place (the editor deletes
// the object and adds it again), which lets the lookups by number search the sorted list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/Types.h"

namespace vm {

inline constexpr size_t MaxShortName = 50;
inline constexpr size_t MaxPresentString = 100;
inline constexpr size_t MaxDescription = 32000;

struct GameObject {
    uint16_t Number = 0;
    std::string ShortName;  // at most 50 characters
    uint16_t StartLocation = 0;
    std::string PresentString;  // at most 100 characters
    uint16_t Noun = 0;
    uint16_t Adjective = 0;
    uint16_t Weight = 0;
    uint16_t Value = 0;
    bool Container = false;
    bool Wearable = false;
    bool Invisible = false;
    // The description keeps its 32,000-character limit and file layout but lives in a
    // string rather than a fixed array inside every object.
    uint16_t DescriptionLength = 0;
    std::string Description;
    uint16_t Location = 0;  // current location during a test game; never stored
    bool operator==(const GameObject&) const = default;
};

// Results of MGameObject::Add.
enum class AddObjectResult : int {
    Added = 0,
    StoreFull = -1,    // the store holds 65,500 objects
    NumberTaken = -2,  // an object has the number
};

class MGameObject {
  public:
    AddObjectResult Add(uint16_t number, uint16_t startLocation, uint16_t noun, uint16_t adjective,
                        uint16_t weight, uint16_t value, std::string_view shortName,
                        std::string_view presentString, bool container, bool wearable,
                        bool invisible, uint16_t descriptionLength, std::string_view description);
    bool Exists(uint16_t number) const;
    uint16_t NextFreeNumber() const;  // NoneIndex when all are taken
    uint16_t Count() const { return static_cast<uint16_t>(list_.size()); }
    bool Delete(uint16_t number);
    // Puts an object back exactly as it was, its current location included (Undo of a
    // deletion); false, and nothing changes, when its number is taken.
    bool Insert(GameObject object);
    GameObject* FindByNumber(uint16_t number);
    const GameObject* FindByNumber(uint16_t number) const;
    // Inline: the runtime walks every object several times a turn.
    GameObject* ObjectAt(uint16_t position) {
        return position < list_.size() ? &list_[position] : nullptr;
    }
    const GameObject* ObjectAt(uint16_t position) const {
        return position < list_.size() ? &list_[position] : nullptr;
    }
    void ClearNoun(uint16_t position);
    void ClearAdjective(uint16_t position);
    void ClearStartLocation(uint16_t position);
    uint16_t LocationOf(uint16_t number) const;  // NoneIndex when none
    void SetLocation(uint16_t number, uint16_t location);
    uint16_t FindByNounAndAdjective(uint16_t noun, uint16_t adjective) const;
    // Ascending number, equal numbers keeping their order. Add and Load already leave the list
    // so; the operation stays part of the store for callers that change it otherwise.
    void SortObjects();
    void Clear() { list_.clear(); }

    // Adds every object as Add does; what that drops (taken numbers, objects beyond the
    // 65,500th) and names cut to their limits are reported in `dropped`.
    LoadStatus Load(std::string_view bytes);
    std::string Save() const;

  private:
    std::vector<GameObject>::iterator LowerBound(uint16_t number);

    std::vector<GameObject> list_;
};

}  // namespace vm
