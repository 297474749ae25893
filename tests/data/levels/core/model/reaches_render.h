#pragma once
// The model stands below the rendering: the level check must refuse this include.
#include "core/settings/options.h"
#include "core/render/draw_scene.h"
