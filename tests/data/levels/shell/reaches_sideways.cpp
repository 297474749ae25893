// The shell may include the window layer and core, but not the viewer above it.
#include "platform/win/window.h"
#include "core/host.h"
#include "viewer/view_window.h"
