#pragma once
// The files the model library opens while it reads a model (the model itself, and the
// material libraries, buffers and textures it names) go through the suite's one rule for
// reading a file: opened without blocking, regular files only, the length checked before
// anything is read, nothing beyond the limit. So a FIFO named by a model never holds the
// load, and a device never fills the memory. The library only ever reads.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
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

    // The read that uses these files has been given up (it took too long): from now on
    // every read, seek or length of a file opened here throws ReadGivenUp, which the
    // library's readers pass on as a failure. A reader caught in an endless loop over its
    // file (the ASCII PLY reader seeks to the end of a file cut short again and again) so
    // ends, and its thread with it. Safe to call from another thread.
    void giveUp() { givenUp->store(true); }
    struct ReadGivenUp : std::runtime_error {
        ReadGivenUp() : std::runtime_error("read given up") {}
    };

private:
    std::uint64_t limit;
    std::shared_ptr<std::atomic<bool>> givenUp = std::make_shared<std::atomic<bool>>(false);
    std::optional<Refusal> refusal;
};

} // namespace kuvix
