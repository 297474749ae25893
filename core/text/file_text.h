#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix {

// A text file held in memory while it is loaded or saved: chunks of whole lines, each line
// ended by CR LF, each chunk closed once it has grown beyond chunkSize characters. chunks[0]
// is the first chunk. The PLG importer limits itself to maxChunks; the 3DL reader holds its
// file as one text of up to 2 GiB, and the writers never drop text, so a scene is always
// saved whole or, beyond what the reader takes, not at all.
struct FileText {
    static constexpr int maxChunks = 500;
    static constexpr std::size_t chunkSize = 30000;

    std::vector<std::string> chunks;

    // Appends line and CR LF to the working (last) chunk. A chunk that has grown beyond
    // chunkSize is closed before more text goes in, so every chunk ends at a line end.
    void appendLine(std::string_view line);
    // Appends text without a line end: only for the last line of a file, which has none.
    void appendText(std::string_view text);

    int chunkCount() const { return int(chunks.size()); }
    void release() { std::vector<std::string>().swap(chunks); }
};

// Creates or replaces the file, all or nothing, with the chunks in order, byte for byte, up
// to the first empty one. Returns a short description of the failure, or nothing on success.
std::optional<std::string> writeFileText(const FileText& text, const std::filesystem::path& path);

} // namespace kuvix
