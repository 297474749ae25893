#pragma once
// The files the model library opens while it reads a model (the model itself, and the
// material libraries, buffers and textures it names) go through the suite's one rule for
// reading a file: opened without blocking, regular files only, the length checked before
// anything is read, nothing beyond the limit. So a FIFO named by a model never holds the
// load, and a device never fills the memory. The library only ever reads.
#include <cstdint>
#include <optional>
#include <string>

#include <assimp/IOSystem.hpp>

namespace kuvix {

// Every file of a model is at most limit bytes long (the limit of the scene's files,
// ReadLimits::fileBytes).
class MeshFileSystem final : public Assimp::IOSystem {
public:
    explicit MeshFileSystem(std::uint64_t limit) : limit(limit) {}

    bool Exists(const char* path) const override;
    char getOsSeparator() const override { return '/'; }
    // The file held open for reading, or nothing (writing is refused); the first refusal is
    // kept.
    Assimp::IOStream* Open(const char* path, const char* mode = "rb") override;
    void Close(Assimp::IOStream* stream) override;

    // Why the first file that could not be opened was refused, with its name shown:
    // "NAME (reason)"; nothing when every file opened.
    struct Refusal {
        std::string path;
        std::string reason;
        bool tooLarge = false;
    };
    const std::optional<Refusal>& firstRefusal() const { return refusal; }

private:
    std::uint64_t limit;
    std::optional<Refusal> refusal;
};

} // namespace kuvix
