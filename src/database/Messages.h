// The author's messages (binary Project.Msg) and the runtime's internal messages (text file
// Project.Int, one "N text" line each, with 53 defaults for a new game).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/Types.h"

namespace vm {

struct GameMessage {
    uint16_t Number = 0;
    std::string Text;  // may hold CR LF; never byte 26
};
using MGameMessage = GameMessage;

inline constexpr size_t MaxMessageText = 32000;
inline constexpr size_t MaxIntMessageText = 250;

class MessageStore {
  public:
    std::vector<MGameMessage> MessageList;  // ascending number after every editor change

    uint16_t Count() const { return static_cast<uint16_t>(MessageList.size()); }
    void Clear() { MessageList.clear(); }

    uint16_t FindMessageIndex(uint16_t number) const;  // last match; NoneIndex
    uint16_t FirstFreeMessageNumber() const;           // NoneIndex when all are used
    void SortMessages();

    LoadStatus Load(std::string_view bytes);  // appends in file order
    std::string Save() const;
};

struct IntMessage {
    uint16_t Number = 0;
    std::string Text;  // one line
};

// Results of MGameIntMessage::ChangeMessage.
enum class ChangeMessageResult : int { Replaced = 0, Added = -1 };

class MGameIntMessage {
  public:
    uint16_t Count() const { return static_cast<uint16_t>(items_.size()); }
    bool AddMessage(uint16_t number, std::string text);  // false when the number exists
    ChangeMessageResult ChangeMessage(uint16_t number, std::string text);
    uint16_t FindMessage(uint16_t number) const;           // first match; NoneIndex
    const IntMessage* MessageAt(uint16_t position) const;  // nullptr past the end
    std::string GetMessageText(uint16_t number) const;     // never fails
    uint16_t FirstFreeNumber() const;                      // NoneIndex when all are used
    void RemoveAt(uint16_t position);
    void Clear() { items_.clear(); }

    // Lines whose number is already taken are skipped (the first line with a number wins)
    // and reported in `dropped`, as are numbers cut to 16 bits.
    LoadStatus Load(std::string_view bytes);
    std::string Save() const;

    // The 53 default internal messages, as Project.Int bytes.
    static std::string DefaultFile();
    static const std::vector<std::string>& DefaultTexts();

  private:
    std::vector<IntMessage> items_;  // ascending number
};

}  // namespace vm
