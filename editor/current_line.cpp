#include "editor/current_line.h"

#include "core/model/line_store.h"

namespace kuvix::editor {

CurrentLineAside::CurrentLineAside(Scene& scene) : scene_(scene)
{
    aside_ = scene.lineCount >= 1 && scene.lines[std::size_t(scene.lineCount)].count == 0;
    if (aside_)
        --scene.lineCount;
}

CurrentLineAside::~CurrentLineAside()
{
    // The slot it had is still there: operations on framed lines only grow the tables.
    const std::int32_t k = scene_.lineCount + 1;
    if (!aside_ || std::size_t(k) >= scene_.lines.size())
        return;
    scene_.lineCount = k;
    clearEntry(scene_, k);
}

} // namespace kuvix::editor
