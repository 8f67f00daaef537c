// Reading and writing the little-endian numbers and byte-26-terminated texts of the binary
// project files. A Reader never reads past the end: every read answers whether the bytes
// were there, so a loader can stop at the first record the file cuts off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/Types.h"

namespace vm {

class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    size_t Offset() const { return pos_; }
    size_t Remaining() const { return bytes_.size() - pos_; }

    bool ReadU8(uint8_t& out) {
        if (Remaining() < 1) return false;
        out = static_cast<uint8_t>(bytes_[pos_++]);
        return true;
    }
    bool ReadU16(uint16_t& out) {
        if (Remaining() < 2) return false;
        out = static_cast<uint16_t>(static_cast<uint8_t>(bytes_[pos_]) |
                                    (static_cast<uint8_t>(bytes_[pos_ + 1]) << 8));
        pos_ += 2;
        return true;
    }
    // The bytes up to the next byte 26, which is consumed but not kept.
    bool ReadText(std::string& out) {
        const size_t end = bytes_.find(TextTerminator, pos_);
        if (end == std::string_view::npos) return false;
        out.assign(bytes_.data() + pos_, end - pos_);
        pos_ = end + 1;
        return true;
    }
    bool ReadText(std::string_view& out) {
        const size_t end = bytes_.find(TextTerminator, pos_);
        if (end == std::string_view::npos) return false;
        out = bytes_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return true;
    }
    bool ReadBytes(size_t n, std::string_view& out) {
        if (Remaining() < n) return false;
        out = bytes_.substr(pos_, n);
        pos_ += n;
        return true;
    }
    bool ReadBytes(size_t n, std::string& out) {
        if (Remaining() < n) return false;
        out.assign(bytes_.data() + pos_, n);
        pos_ += n;
        return true;
    }

  private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

inline void PutU8(std::string& out, uint8_t v) {
    out.push_back(static_cast<char>(v));
}
inline void PutU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
inline void PutText(std::string& out, std::string_view text) {
    out.append(text);
    out.push_back(TextTerminator);
}

// Where a binary loader is: which record it reads and the byte it started at, so that a load
// error can say where the file went wrong.
struct RecordPlace {
    const char* kind;  // "location", "message", ...
    size_t record = 0;
    size_t start = 0;

    void Next(const ByteReader& in) {
        ++record;
        start = in.Offset();
    }
    // "object record 4": where something the load skipped stands.
    std::string Name() const { return std::string(kind) + " record " + std::to_string(record); }
    LoadStatus Fail(const std::string& why) const {
        return LoadStatus::Failed(Name() + " (starting at byte " + std::to_string(start) + ") " +
                                  why);
    }
    LoadStatus CutOff(const std::string& where) const {
        return Fail("is cut off: the file ends " + where);
    }
    // A record past the 65535 that 16-bit positions can address; `what` names the holder.
    LoadStatus Beyond(const char* what) const {
        return Fail(std::string("is beyond the 65535 ") + what);
    }
};

}  // namespace vm
