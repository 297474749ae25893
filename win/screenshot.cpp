/*
 * Grabs the primary screen through Qt and writes it as PNG; a missing screen, an empty grab or a
 * failed write gives false.
 */
#include "win/screenshot.h"

#include "win/application.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>

namespace kuvix::win {

bool saveScreenshot(const Application&, const std::string& pngFile)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return false;
    }
    const QPixmap shown = screen->grabWindow(0);
    return !shown.isNull() && shown.save(QString::fromStdString(pngFile), "PNG");
}

} // namespace kuvix::win
