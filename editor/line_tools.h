#pragma once
// The line tools of the sheet.
#include "editor/session.h"

namespace kuvix::editor {

void beginNextLineCommand(Editor& editor);
void closeLineCommand(Editor& editor);
void tieTool(Editor& editor);
void untieTool(Editor& editor);
void findLineTool(Editor& editor);
void moveLineTool(Editor& editor);
void deleteLineTool(Editor& editor);

} // namespace kuvix::editor
