#pragma once
// A core header that reaches up to the viewer: the level check must refuse it.
#include "core/model/scene.h"
#include "viewer/program.h"
