// The shell may include the window layer and core, but not the viewer above it.
#include "win/window.h"
#include "core/messages/host.h"
#include "viewer/view_window.h"
