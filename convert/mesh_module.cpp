#include "convert/mesh_module.h"

#include "convert/import_failure.h"
#include "core/text/text_encoding.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <dlfcn.h>

namespace kuvix {

namespace fs = std::filesystem;

// Far more than the library needs for a well-formed file of that size: it reads text
// formats at tens of megabytes a second, binary STL at more than a gigabyte.
std::chrono::milliseconds allowedReadTime(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return std::chrono::milliseconds(20'000 + (error ? 0 : std::int64_t(size / 5'000)));
}

OpenedMeshModule openMeshModule(const std::string& folder)
{
    const std::string path = (fs::path(folder) / meshModuleFileName).string();
    const std::string shown = displayText(path);
    // The loader takes a name with a "/" as the file itself, never as one to search for.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        const std::string words = displayText(reason ? reason : path);
        return {nullptr, words, words};
    }
    auto* sizes = reinterpret_cast<MeshModuleSizesFunction*>(dlsym(module, meshModuleSizesName));
    auto* read = reinterpret_cast<MeshModuleReadFunction*>(dlsym(module, meshModuleReadName));
    MeshModuleSizes built;
    if (sizes)
        sizes(built);
    if (!sizes || !read || !(built == MeshModuleSizes{})) {
        dlclose(module);
        return {nullptr, shown + " gehört zu einer anderen Ausgabe der Programme",
                shown + " belongs to another build of the programs"};
    }
    return {read, {}, {}};
}

std::array<std::string, 2> meshModuleFolders(const std::string& programFolder)
{
    const fs::path folder(programFolder);
    return {(folder.parent_path() / "lib" / "kuvix").string(), folder.string()};
}

namespace {

std::string runningProgramFolder()
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

// The first module opened serves every later read; a failed open is tried again at the
// next read, so a module installed meanwhile is found.
MeshModuleReadFunction* openedRead(std::string& german, std::string& english)
{
    static std::mutex opening;
    static MeshModuleReadFunction* opened = nullptr;
    const std::lock_guard lock(opening);
    if (opened)
        return opened;
    const std::string programFolder = runningProgramFolder();
    if (programFolder.empty()) {
        german = "Ordner des Programms unbekannt";
        english = "the program's folder is unknown";
        return nullptr;
    }
    const std::array<std::string, 2> folders = meshModuleFolders(programFolder);
    for (const std::string& folder : folders) {
        std::error_code error;
        if (!fs::exists(fs::path(folder) / meshModuleFileName, error))
            continue;
        const OpenedMeshModule module = openMeshModule(folder);
        if (!module.read) {
            german = module.german;
            english = module.english;
            return nullptr;
        }
        opened = module.read;
        return opened;
    }
    const std::string name = meshModuleFileName;
    german = name + " weder in " + displayText(folders[0]) + " noch in " + displayText(folders[1]);
    english = name + " in neither " + displayText(folders[0]) + " nor " + displayText(folders[1]);
    return nullptr;
}

} // namespace

void readThroughMeshModule(const MeshModuleRead& request)
{
    std::string german, english;
    MeshModuleReadFunction* read = openedRead(german, english);
    if (!read)
        throw ImportFailure("Modul für 3D-Modelle nicht ladbar (" + german + ")",
                            "Cannot load the module for 3-D models (" + english + ")");
    read(request);
}

} // namespace kuvix

// Some of the model library's readers leave what they had built when they give up on a
// broken file (an ASCII STL cut inside a facet, for one). That memory is the library's and
// is lost to it alone; the leak checker of the sanitizer builds is told so, and still
// reports every leak of the suite's own. The checker looks for this in the program, not in
// the module, which shows only its two functions.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libassimp.so\n";
}
