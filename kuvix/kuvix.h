#pragma once
#include "editor/editor_state.h"
#include "viewer/program.h"

namespace kuvix::spine {

// Everything kuvix owns: the viewer's program and, beside it, what the editor keeps from
// one visit to the next, so that the viewer never sees the editor.
struct Kuvix {
    viewer::Program program;
    editor::EditorState editor;
};

} // namespace kuvix::spine
