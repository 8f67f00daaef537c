// The states a search keeps: their words in one array each, and an open-addressing index over
// them. Shared by the breadth-first search and the goal-directed one.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace vm {

inline constexpr uint32_t NoState = UINT32_MAX;

inline uint64_t HashWords(const uint16_t* w, size_t n) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        uint64_t v;
        std::memcpy(&v, w + i, 8);
        h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    for (; i < n; ++i) {
        h = (h ^ w[i]) * 0x94D049BB133111EBull;
        h ^= h >> 29;
    }
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return h;
}

// The states' words and an open-addressing index over them: a slot holds a state's number and
// eight bits of its hash, so a probe reads the words only when those agree, and two states are
// the same only when all their key words are.
class StateTable {
  public:
    StateTable(size_t keyWords, size_t extraWords, size_t capacity = 16)
        : kw_(keyWords), ew_(extraWords) {
        Rehash(capacity);
    }

    uint32_t Find(const uint16_t* key, uint64_t hash) const {
        const uint8_t tag = static_cast<uint8_t>(hash >> 56);
        for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const uint32_t slot = slots_[i];
            if (slot == 0) return NoState;
            if (tags_[i] == tag && std::memcmp(Key(slot - 1), key, kw_ * 2) == 0) return slot - 1;
        }
    }
    // The key is not in the table yet.
    uint32_t Add(const uint16_t* key, const uint16_t* extra, uint64_t hash) {
        if ((size_ + 1) * 4 > slots_.size() * 3) Rehash(slots_.size() * 2);
        const uint32_t id = size_++;
        keys_.insert(keys_.end(), key, key + kw_);
        extras_.insert(extras_.end(), extra, extra + ew_);
        Place(id, hash);
        return id;
    }
    const uint16_t* Key(uint32_t id) const { return keys_.data() + size_t{id} * kw_; }
    const uint16_t* Extra(uint32_t id) const { return extras_.data() + size_t{id} * ew_; }
    uint32_t Size() const { return size_; }
    size_t IndexBytes() const { return slots_.size() * 5; }

  private:
    void Place(uint32_t id, uint64_t hash) {
        size_t i = hash & mask_;
        while (slots_[i] != 0) i = (i + 1) & mask_;
        slots_[i] = id + 1;
        tags_[i] = static_cast<uint8_t>(hash >> 56);
    }
    void Rehash(size_t capacity) {
        size_t n = 16;
        while (n < capacity) n *= 2;
        slots_.assign(n, 0);
        tags_.assign(n, 0);
        mask_ = n - 1;
        for (uint32_t id = 0; id < size_; ++id) Place(id, HashWords(Key(id), kw_));
    }

    size_t kw_, ew_;
    size_t mask_ = 0;
    uint32_t size_ = 0;
    std::vector<uint32_t> slots_;
    std::vector<uint8_t> tags_;
    std::vector<uint16_t> keys_, extras_;
};

}  // namespace vm
