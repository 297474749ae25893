#pragma once
// The line being entered: after "Begin next" or "Close and begin next" it is an empty last
// entry that the next click on the sheet fills.
#include "core/model/scene.h"

namespace kuvix::editor {

// Sets an empty current line aside for the time of an operation on framed lines, and puts
// it back as the last entry afterwards. Having no point outside any frame, the empty entry
// would count as framed: a sweep or a copy would copy it, and the line analysis at the end
// would delete it and the copies and report "Syntax optimized." for an operation that made
// nothing wrong. Aside, it stays the line the next click goes on.
class CurrentLineAside {
public:
    explicit CurrentLineAside(Scene& scene);
    ~CurrentLineAside();
    CurrentLineAside(const CurrentLineAside&) = delete;
    CurrentLineAside& operator=(const CurrentLineAside&) = delete;

private:
    Scene& scene_;
    bool aside_ = false;
};

} // namespace kuvix::editor
