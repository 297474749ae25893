#pragma once
// A windowless library that reaches into the windowed editor: the level check must refuse it.
#include "editor/windowless/frame.h"
#include "editor/session.h"
