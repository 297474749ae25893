#pragma once
#include "viewer/program.h"

namespace kuvix::spine {

// What the editor keeps between its visits (the object it works on, its window's place).
// It is owned here, beside the viewer's Program, so that the viewer never sees the editor;
// it gains its fields with the editor, which button 163 opens once it exists.
struct EditorState {};

// Everything kuvix owns: the viewer's program and the editor's state beside it.
struct Kuvix {
    viewer::Program program;
    EditorState editor;
};

} // namespace kuvix::spine
