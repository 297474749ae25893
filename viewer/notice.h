#pragma once
#include "core/settings/language.h"
#include "viewer/program.h"

namespace kuvix::viewer {

// A message box with one OK button in the current language: the German text when the
// german option is set, the English one otherwise.
void notify(Program& program, Bilingual text, Bilingual title);

} // namespace kuvix::viewer
