#include "core/file_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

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
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    errno = 0;
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return "cannot create " + path.string() + ": " + std::strerror(errno);
    for (const std::string& chunk : text.chunks) {
        if (chunk.empty())
            break;
        if (std::fwrite(chunk.data(), 1, chunk.size(), file.get()) != chunk.size())
            return "cannot write " + path.string() + ": " + std::strerror(errno);
    }
    if (std::fclose(file.release()) != 0)
        return "cannot write " + path.string() + ": " + std::strerror(errno);
    return std::nullopt;
}

} // namespace kuvix
