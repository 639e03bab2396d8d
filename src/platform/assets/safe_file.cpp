#include "platform/assets/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace pt {

namespace fs = std::filesystem;

bool ReadRegularFile(const fs::path& file, size_t maxBytes, std::string& out, std::string& error) {
  // Non-blocking, so that opening a named pipe cannot wait for a writer; the type is then
  // checked on the open descriptor, so it cannot change between the check and the read.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error =
        errno == ENOENT ? "no such file" : std::string("cannot be opened: ") + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "is a folder, not a file"
                                : "is not a regular file (a pipe or a device?)";
    ::close(fd);
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    error = "is " + std::to_string(st.st_size) + " bytes, larger than the limit of " +
            std::to_string(maxBytes) + " bytes";
    ::close(fd);
    return false;
  }
  out.clear();
  out.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  // The file may grow while it is read; whatever lies past the size seen is not read.
  while (got < out.size()) {
    ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::string("cannot be read: ") + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  ::close(fd);
  return true;
}

bool ResolvesInside(const fs::path& root, const fs::path& file) {
  std::error_code ec;
  fs::path r = fs::weakly_canonical(root, ec);
  if (ec) return false;
  fs::path f = fs::weakly_canonical(file, ec);
  if (ec) return false;
  auto rel = f.lexically_relative(r);
  return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

}  // namespace pt
