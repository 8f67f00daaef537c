// Splitting the text project files into lines. The files are written with CR LF, but a file
// from elsewhere may end its lines with a lone LF or a lone CR (old Mac style): CR LF is one
// line end, and a lone CR or a lone LF is one line end each, so LF CR makes an empty line
// between them. A last line without an ending still counts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vm {

class LineReader {
  public:
    explicit LineReader(std::string_view bytes) : bytes_(bytes), lf_(FindLf(0)) {}
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    // "line N" for the line last read (counted from 1): where a load error stands.
    std::string Place() const { return "line " + std::to_string(line_); }

    std::string_view Next() {
        // The next LF is kept between calls: in a file of lone CRs it lies far ahead (or
        // nowhere), and searching for it again for every line would scan the file each time.
        if (lf_ < pos_) lf_ = FindLf(pos_);
        const std::string_view rest = bytes_.substr(pos_, lf_ - pos_);
        const size_t cr = rest.find('\r');
        size_t length = rest.size();
        size_t ending = lf_ < bytes_.size() ? 1 : 0;  // the LF, or the end of the file
        if (cr != std::string_view::npos) {
            length = cr;
            // A CR right before the LF is the CR of CR LF; any other CR ends the line alone.
            ending = cr + 1 == rest.size() && lf_ < bytes_.size() ? 2 : 1;
        }
        pos_ += length + ending;
        ++line_;
        return rest.substr(0, length);
    }

  private:
    size_t FindLf(size_t from) const {
        const size_t lf = bytes_.find('\n', from);
        return lf == std::string_view::npos ? bytes_.size() : lf;
    }

    std::string_view bytes_;
    size_t pos_ = 0;
    size_t lf_;  // position of the next LF at or after pos_, or the size when there is none
    size_t line_ = 0;
};

}  // namespace vm
