// Reading a whole file into memory of its size.
#include "platform/FileBytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <iterator>
#include <system_error>

namespace vm {

FileBytes::~FileBytes() {
    if (mapped_ > 0) ::munmap(data_, mapped_);
}

bool FileBytes::Read(const std::string& path, std::string& error) {
    const auto reason = [](int err) { return std::generic_category().message(err); };
    if (path == "-") {
        stdin_.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        data_ = stdin_.data();
        size_ = stdin_.size();
        return true;
    }
    // Non-blocking, so that a named pipe under the name cannot hang the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = path + ": " + reason(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + " is not a file";
        ::close(fd);
        return false;
    }
    const auto size = static_cast<size_t>(st.st_size);
    // One spare byte shows that the file grew while it was read.
    mapped_ = size + 1;
    void* memory =
        ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        mapped_ = 0;
        error = path + " could not be read: " + reason(errno);
        ::close(fd);
        return false;
    }
    ::madvise(memory, mapped_, MADV_HUGEPAGE);  // a hint only: no harm when it is not taken
    data_ = static_cast<char*>(memory);
    size_t done = 0;
    ssize_t got = 0;
    while (done < mapped_ && (got = ::read(fd, data_ + done, mapped_ - done)) > 0)
        done += static_cast<size_t>(got);
    const int readErrno = errno;
    ::close(fd);
    if (got < 0) {
        error = path + " could not be read: " + reason(readErrno);
        return false;
    }
    if (done != size) {
        error = path + " changed while it was read";
        return false;
    }
    size_ = size;
    return true;
}

}  // namespace vm
