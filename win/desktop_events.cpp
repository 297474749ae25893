/*
 * Delivers Qt's posted events first, then processes pending events other than user input.
 */
#include "win/desktop_events.h"

#include <QCoreApplication>

namespace kuvix::win {

void updateDesktop(Application&)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace kuvix::win
