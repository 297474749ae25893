// What kuvix's first paint is measured against: a plain Qt window with the widgets of its
// panel (the status frame, three tabs, nine fields with their spin buttons, their texts,
// the colour frame and nine push buttons), in the same style and font, painted once.
#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QToolButton>
#include <QWidget>

// Builds one window at fixed positions, shows it and stays in the event loop; no signal is
// connected, so the controls are there only to be created and painted. The widgets made with new
// are children of the window, which deletes them. The window is declared after the application and
// so goes before it, as Qt requires.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // An unknown style name gives null, and Qt's default style then stays.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    QFont font(QStringLiteral("Arial"));
    // A size in pixels, unlike one in points, does not depend on the screen's resolution setting.
    font.setPixelSize(13);
    QApplication::setFont(font);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Kuvix!"));
    window.resize(595, 410);
    auto* status = new QFrame(&window);
    status->setFrameShape(QFrame::Box);
    status->setGeometry(10, 5, 565, 38);
    const char* statusTexts[] = {"Current file: 3DLOGO.3DL", "object(s) #1", "points #53", "lines #22", "planes #0"};
    for (int i = 0; i < 5; ++i) {
        // The file name has the upper line; the four counts share the lower one at x = 15, 150,
        // 285 and 420.
        auto* label = new QLabel(QString::fromLatin1(statusTexts[i]), &window);
        label->setGeometry(i == 0 ? 15 : 15 + 135 * (i - 1), i == 0 ? 6 : 24, 200, 18);
    }
    const char* tabs[] = {"&View", "&Mark", "&Options"};
    for (int i = 0; i < 3; ++i)
        (new QPushButton(QString::fromLatin1(tabs[i]), &window))->setGeometry(12 + 90 * i, 52, 88, 28);
    auto* page = new QFrame(&window);
    page->setFrameShape(QFrame::Box);
    page->setGeometry(12, 80, 445, 313);
    const char* fields[] = {"Size of object(s):", "Focal distance:", "Penetration depth:", "Distance:",
                            "Right-left-shift:", "Up-down-shift:", "Red:", "Green:", "Blue:"};
    for (int i = 0; i < 9; ++i) {
        // The first six fields run from y = 100 to 260; the three colours follow at 292, 320 and
        // 348, inside the colour frame.
        const int y = i < 6 ? 100 + 32 * i : 292 + 28 * (i - 6);
        (new QLabel(QString::fromLatin1(fields[i]), &window))->setGeometry(i < 6 ? 33 : 233, y, 180, 20);
        auto* edit = new QLineEdit(QStringLiteral("100"), &window);
        edit->setAlignment(Qt::AlignRight);
        // Both widths end at x = 363 (233 + 130 and 323 + 40), so one position fits the spin
        // buttons of all nine.
        edit->setGeometry(i < 6 ? 233 : 323, y, i < 6 ? 130 : 40, 22);
        (new QToolButton(&window))->setGeometry(365, y, 20, 11);
        (new QToolButton(&window))->setGeometry(365, y + 11, 20, 11);
    }
    auto* colours = new QFrame(&window);
    colours->setFrameShape(QFrame::Box);
    colours->setGeometry(33, 285, 400, 90);
    (new QLabel(QStringLiteral("Presentation color:"), &window))->setGeometry(52, 292, 150, 20);
    (new QPushButton(QStringLiteral("&Palette"), &window))->setGeometry(52, 325, 105, 38);
    const char* buttons[] = {"&Kuvix!", "&Load", "&Save", "E&dit", "&Tool", "&Help", "&Info", "&Quit"};
    const int tops[] = {55, 105, 140, 190, 225, 275, 310, 360};
    for (int i = 0; i < 8; ++i)
        (new QPushButton(QString::fromLatin1(buttons[i]), &window))->setGeometry(470, tops[i], 105, 34);
    // Shown last, so that the first paint already has all the children.
    window.show();
    return app.exec();
}
