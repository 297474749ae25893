/*
 * Serves the model library's file access from memory. Open turns away modes that write, reads the
 * whole file through readRegularFile within the limit and returns a HeldFile, which answers reads
 * and seeks from that copy until Close deletes it. A file that cannot be read gives null, and the
 * first such reason is kept for firstRefusal.
 */
#include "convert/mesh_file_system.h"

#include "platform/file/regular_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>

#include <assimp/IOStream.hpp>

namespace kuvix {

namespace {

// A file held whole in memory, read by the library as it would read the file.
class HeldFile final : public Assimp::IOStream {
public:
    explicit HeldFile(std::string bytes) : bytes(std::move(bytes)) {}

    // Hands out whole elements, as fread does: with 18 bytes left, ten elements of 4 give 4 and
    // leave 2 unread. Dividing what is left avoids multiplying size by count, which could
    // overflow. Seek and Read keep at within the bytes, so the subtraction cannot wrap.
    std::size_t Read(void* buffer, std::size_t size, std::size_t count) override
    {
        if (size == 0 || count == 0)
            return 0;
        const std::size_t left = bytes.size() - at;
        const std::size_t whole = std::min(count, left / size);
        std::memcpy(buffer, bytes.data() + at, whole * size);
        at += whole * size;
        return whole;
    }
    std::size_t Write(const void*, std::size_t, std::size_t) override { return 0; }
    aiReturn Seek(std::size_t offset, aiOrigin origin) override
    {
        std::size_t target = 0;
        switch (origin) {
        case aiOrigin_SET: target = offset; break;
        case aiOrigin_CUR: target = at + offset; break;
        // The offset counts back from the end and stops at the start: 4 in a file of 10 bytes
        // gives position 6.
        case aiOrigin_END: target = bytes.size() - std::min(offset, bytes.size()); break;
        default: return aiReturn_FAILURE;
        }
        // An offset from the current position may have wrapped round: it lies beyond the end.
        if (target > bytes.size() || (origin == aiOrigin_CUR && target < at))
            return aiReturn_FAILURE;
        at = target;
        return aiReturn_SUCCESS;
    }
    std::size_t Tell() const override { return at; }
    std::size_t FileSize() const override { return bytes.size(); }
    void Flush() override {}

private:
    std::string bytes;
    std::size_t at = 0;
};

} // namespace

bool MeshFileSystem::Exists(const char* path) const
{
    // With an error code the query does not throw; a failure reads as "not there".
    std::error_code error;
    return path && std::filesystem::is_regular_file(path, error);
}

Assimp::IOStream* MeshFileSystem::Open(const char* path, const char* mode)
{
    if (!path || !mode || std::string_view(mode).find_first_of("wa+") != std::string_view::npos)
        return nullptr;
    FileBytes file = readRegularFile(path, limit);
    if (!file.done()) {
        if (!refusal)
            refusal = Refusal{path, file.reason(), file.status == FileReadStatus::TooLarge};
        return nullptr;
    }
    return new HeldFile(std::move(file.bytes));
}

void MeshFileSystem::Close(Assimp::IOStream* stream)
{
    delete stream;
}

} // namespace kuvix
