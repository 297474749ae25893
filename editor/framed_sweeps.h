#pragma once
// The framed operations that add geometry built from the framed lines: DRAG along an
// offset, ROTATE about a clicked centre, copy and turn, and copy. Each moves the framed
// object behind the rest of the scene, grows the tables to what it will store (refused
// with a message when that passes the limits of the tables), and puts the scene back as it
// was when a store fails or memory runs out.
#include "editor/windowless/frame.h"
#include "editor/session.h"

#include <functional>

namespace kuvix::editor {

void dragLines(Editor& editor, const Frame& frame);
void rotateLines(Editor& editor, const Frame& frame);
void copyAndTurnLines(Editor& editor, const Frame& frame);
void copyLines(Editor& editor, const Frame& frame);

// Runs the part of an operation that stores: when a store would leave the tables or memory
// runs out, the scene is put back as it was before `change` began and the user is told.
void storeOrRestore(Editor& editor, const std::function<void()>& change);

} // namespace kuvix::editor
