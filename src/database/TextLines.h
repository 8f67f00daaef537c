// Splitting the text project files into lines. Lines end with CR LF; a lone LF is taken as a
// line end too, and a last line without an ending still counts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vm {

class LineReader {
  public:
    explicit LineReader(std::string_view bytes) : bytes_(bytes) {}
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    // "line N" for the line last read (counted from 1): where a load error stands.
    std::string Place() const { return "line " + std::to_string(line_); }

    std::string_view Next() {
        size_t end = bytes_.find('\n', pos_);
        std::string_view line;
        if (end == std::string_view::npos) {
            line = bytes_.substr(pos_);
            pos_ = bytes_.size();
        } else {
            line = bytes_.substr(pos_, end - pos_);
            pos_ = end + 1;
        }
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++line_;
        return line;
    }

  private:
    std::string_view bytes_;
    size_t pos_ = 0;
    size_t line_ = 0;
};

}  // namespace vm
