#include "core/text/file_text.h"

#include "platform/file/atomic_file.h"

namespace kuvix {

void FileText::appendLine(std::string_view line)
{
    appendText(line);
    chunks.back() += "\r\n";
}

void FileText::appendText(std::string_view text)
{
    // A chunk that has grown beyond its size after a complete line is closed here, when
    // the next text arrives, so no empty chunk is left at the end.
    if (chunks.empty() || chunks.back().size() > chunkSize)
        chunks.emplace_back();
    chunks.back() += text;
}

std::optional<std::string> writeFileText(const FileText& text, const std::filesystem::path& path)
{
    std::vector<std::string_view> pieces;
    for (const std::string& chunk : text.chunks) {
        if (chunk.empty())
            break;
        pieces.push_back(chunk);
    }
    if (const std::optional<std::string> reason = writeFileAtomically(path.string(), pieces))
        return "cannot write " + path.string() + ": " + *reason;
    return std::nullopt;
}

} // namespace kuvix
