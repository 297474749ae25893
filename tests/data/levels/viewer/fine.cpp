// The viewer may include everything below it: the level check passes this file.
#include "convert/plg_import.h"
#include "core/model/scene.h"
#include "platform/gdi/canvas.h"
#include "win/window.h"
#include "shell/window_host.h"
#include "viewer/program.h"
