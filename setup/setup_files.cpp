#include "setup/setup_files.h"

#include "platform/win/file_lookup.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace kuvix::setup {

bool isExistingFile(std::string_view name)
{
    std::error_code error;
    const std::optional<std::string> found = win::findExisting(name);
    return found && std::filesystem::is_regular_file(*found, error);
}

WholeFile readWholeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {{}, errno};
    }
    WholeFile file;
    char buffer[1 << 14];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            file = {{}, errno};
            break;
        }
        if (got == 0) {
            break;
        }
        file.text.append(buffer, std::size_t(got));
    }
    ::close(fd);
    return file;
}

std::string currentFolder()
{
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string("/") : current.string();
}

} // namespace kuvix::setup
