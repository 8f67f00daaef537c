// The whole of a file, read in one piece: for the large texts that vellumark-cli reads (a game
// text runs to tens of megabytes). The bytes go to memory of the file's size that asks the
// system for large pages, which saves most of the cost of setting up so much fresh memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vm {

class FileBytes {
  public:
    FileBytes() = default;
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // Reads the regular file at `path`, or standard input for "-". False with `error` set
    // (naming the file and the system's reason); a file that changes size while it is read
    // is refused rather than cut.
    bool Read(const std::string& path, std::string& error);
    std::string_view View() const { return {data_, size_}; }

  private:
    char* data_ = nullptr;
    size_t size_ = 0;
    size_t mapped_ = 0;  // the size of the memory holding the bytes
    std::string stdin_;  // standard input, whose size is not known in advance
};

}  // namespace vm
