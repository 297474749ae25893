// A converter that includes Qt: the level check must refuse it.
#include <QString>
