// The editor's windowless libraries are tested without the window layer: no Qt.
#include "core/model/scene.h"
#include <QPoint>
