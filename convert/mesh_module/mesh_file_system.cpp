/*
 * Serves the model library's file access with read-only streams over RegularFileReader.
 * MeshFileSystem::Open either returns a stream or records why the file was refused, and readModel
 * builds its error message from that record. Each stream keeps its own position, while all streams
 * of one file system share the flag that giveUp sets. Reading, seeking, telling and asking the
 * size check that flag first, so a read given up ends in an exception.
 */
#include "convert/mesh_module/mesh_file_system.h"

#include "platform/file/regular_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include <assimp/IOStream.hpp>

namespace kuvix {

namespace {

// A file the library reads as it would read it from disk, in the pieces it asks for.
class OpenFile final : public Assimp::IOStream {
public:
    OpenFile(std::unique_ptr<RegularFileReader> file, std::shared_ptr<const std::atomic<bool>> givenUp)
        : file(std::move(file)), givenUp(std::move(givenUp))
    {
    }

    std::size_t Read(void* buffer, std::size_t size, std::size_t count) override
    {
        stopIfGivenUp();
        if (size == 0 || count == 0)
            return 0;
        // The min keeps the subtraction from wrapping below zero should the position lie past the
        // end.
        const std::uint64_t left = file->size() - std::min(at, file->size());
        // Only whole elements are asked for: with 10 bytes left, size 4 and count 5, it reads 8
        // bytes and returns 2.
        const std::size_t whole = std::size_t(std::min<std::uint64_t>(count, left / size));
        const std::int64_t got = file->readAt(at, buffer, whole * size);
        if (got <= 0)
            return 0;
        at += std::uint64_t(got);
        return std::size_t(got) / size;
    }
    std::size_t Write(const void*, std::size_t, std::size_t) override { return 0; }
    aiReturn Seek(std::size_t offset, aiOrigin origin) override
    {
        stopIfGivenUp();
        const std::uint64_t size = file->size();
        std::uint64_t target = 0;
        switch (origin) {
        case aiOrigin_SET: target = offset; break;
        case aiOrigin_CUR: target = at + offset; break;
        // Here the offset counts back from the end: 10 in a file of 100 bytes gives 90, and
        // anything above 100 gives 0.
        case aiOrigin_END: target = size - std::min<std::uint64_t>(offset, size); break;
        default: return aiReturn_FAILURE;
        }
        // An offset from the current position may have wrapped round: it lies beyond the end.
        if (target > size || (origin == aiOrigin_CUR && target < at))
            return aiReturn_FAILURE;
        at = target;
        return aiReturn_SUCCESS;
    }
    std::size_t Tell() const override
    {
        stopIfGivenUp();
        return std::size_t(at);
    }
    std::size_t FileSize() const override
    {
        stopIfGivenUp();
        return std::size_t(file->size());
    }
    void Flush() override {}

private:
    void stopIfGivenUp() const
    {
        if (givenUp->load(std::memory_order_relaxed))
            throw MeshFileSystem::ReadGivenUp();
    }

    std::unique_ptr<RegularFileReader> file;
    std::shared_ptr<const std::atomic<bool>> givenUp;
    std::uint64_t at = 0;
};

} // namespace

bool MeshFileSystem::Exists(const char* path) const
{
    std::error_code error;
    return path && std::filesystem::is_regular_file(path, error);
}

Assimp::IOStream* MeshFileSystem::Open(const char* path, const char* mode)
{
    // Refused before the file is touched, and without a recorded refusal.
    if (!path || !mode || std::string_view(mode).find_first_of("wa+") != std::string_view::npos)
        return nullptr;
    auto file = std::make_unique<RegularFileReader>(path, limit);
    if (file->status() != FileReadStatus::Done) {
        // Later refusals must not replace the first: readModel compares its path with the model's
        // own.
        if (!refusal)
            refusal = Refusal{path, file->reason(), file->status() == FileReadStatus::TooLarge};
        return nullptr;
    }
    // The caller owns the stream until it hands it to Close.
    return new OpenFile(std::move(file), givenUp);
}

void MeshFileSystem::Close(Assimp::IOStream* stream)
{
    delete stream;
}

} // namespace kuvix
