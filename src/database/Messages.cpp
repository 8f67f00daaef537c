// The author's messages and Project.Msg.
#include "database/Messages.h"

#include "database/ByteIO.h"
#include "database/StoreOrder.h"

namespace vm {

// Looks up, sorts, reads and writes the author's messages, held in a public list that callers may
// also change directly. Load appends records in file order without sorting or rejecting equal
// numbers, so the lookup cannot rely on order and scans from the back. Callers wanting ascending
// numbers call SortMessages afterwards.
uint16_t MessageStore::FindMessageIndex(uint16_t number) const {
    for (size_t i = MessageList.size(); i-- > 0;)
        if (MessageList[i].Number == number) return static_cast<uint16_t>(i);
    return NoneIndex;
}

uint16_t MessageStore::FirstFreeMessageNumber() const {
    return LowestFreeNumber(MessageList, NoneIndex);
}

void MessageStore::SortMessages() {
    StableSortByNumber(MessageList);
}

LoadStatus MessageStore::Load(std::string_view bytes) {
    ByteReader in(bytes);
    RecordPlace place{"message"};
    while (!in.AtEnd()) {
        place.Next(in);
        if (MessageList.size() >= MaxListLength) return place.Beyond("messages the list can hold");
        GameMessage m;
        if (!in.ReadU16(m.Number)) return place.CutOff("inside its number");
        if (!in.ReadText(m.Text)) return place.CutOff("before the byte 26 that ends its text");
        // Only a complete record gets here, so a failed load keeps the messages before the damaged
        // one.
        MessageList.push_back(std::move(m));
    }
    return {};
}

std::string MessageStore::Save() const {
    size_t size = 0;
    // Three bytes go with each text: two for the number and one for the terminator.
    for (const auto& m : MessageList) size += 3 + m.Text.size();
    std::string out;
    out.reserve(size);
    for (const auto& m : MessageList) {
        PutU16(out, m.Number);
        PutText(out, m.Text);
    }
    return out;
}

}  // namespace vm
