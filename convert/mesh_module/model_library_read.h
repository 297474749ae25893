#pragma once
// The model library reading one model file, through the suite's rule for reading files and
// within a time limit.
#include "convert/mesh_module/mesh_file_system.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace kuvix {

// One read of a model by the library, on a thread of its own. The library has readers
// that never finish on some broken files (an ASCII PLY cut short after a list property it
// does not know spins for ever, its own command-line tool with it); such a read is given
// up after the time allowed, so the program goes on with a message and the start object
// instead of hanging. The files are then closed to the reader (MeshFileSystem::giveUp),
// which ends a reader that loops over its file; one that loops without reading is left
// to itself. Everything the thread touches lives here, kept alive by the thread's share
// as long as it runs.
struct LibraryRead {
    explicit LibraryRead(std::uint64_t fileLimit) : files(new MeshFileSystem(fileLimit)) {}
    Assimp::Importer importer;
    MeshFileSystem* files; // owned by the importer
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    const aiScene* model = nullptr;
};

// The model as the library reads it, each file at most fileLimit bytes, given up after
// `allowed`. Throws ImportFailure with the reason it cannot be read ("Cannot read NAME
// (reason)", "File too large (more than N bytes)").
std::shared_ptr<LibraryRead> readModel(const std::string& path, std::chrono::milliseconds allowed,
                                       std::uint64_t fileLimit);

// Gives up the caller's share of the read. The library's model of a large file takes tens
// of milliseconds to free (a million faces are a million blocks); once the scene holds
// what it needs, that is done on a thread of its own so that the scene is shown sooner. A
// program that ends meanwhile leaves the rest to the system, as it does with a read that
// never finished.
void releaseInBackground(std::shared_ptr<LibraryRead> read);

} // namespace kuvix
