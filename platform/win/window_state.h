#pragma once
// The Qt side of windows and controls; only the layer's sources include this header.
#include "platform/gdi/raster_canvas.h"
#include "platform/win/control.h"
#include "platform/win/window.h"

#include <QAbstractButton>
#include <QImage>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QKeyEvent;
class QButtonGroup;
class QMdiArea;
class QMenuBar;
class QScrollBar;
class QWindow;

namespace kuvix::win {

class SurfaceWidget;

struct Control {
    int id = 0;
    ControlKind kind = ControlKind::PushButton;
    ControlStyle style = ControlStyle::None;
    QWidget* widget = nullptr;
    QButtonGroup* radioGroup = nullptr;
    DrawFunction draw;
    std::unique_ptr<gdi::RasterCanvas> canvas; // owner-drawn buttons
    QImage image;                              // over the canvas pixels
};

struct Window {
    Application* app = nullptr;
    WindowKind kind = WindowKind::TopLevel;
    WindowStyle style = WindowStyle::None;
    Window* parent = nullptr;
    std::vector<Window*> children;

    QWidget* frame = nullptr;     // the top-level widget, the child widget or the document's sub-window
    QWidget* container = nullptr; // menu bar, surface and scroll bars
    SurfaceWidget* surface = nullptr;
    QMenuBar* menuBar = nullptr;
    std::map<int, QAction*> menuItems;
    QScrollBar* horizontalBar = nullptr;
    QScrollBar* verticalBar = nullptr;
    QMdiArea* documentArea = nullptr; // made when the first document window is created inside

    std::map<int, Control> controls;
    QButtonGroup* openRadioGroup = nullptr;

    gdi::RasterCanvas canvas{1, 1};
    QImage image; // over canvas.pixels(), rebuilt only when the canvas is resized
    bool surfaceDrawn = false;  // windowCanvas was asked for since the surface was last shown
    bool drawsDirectly = false; // windowCanvas was ever asked for
    // The last frame copied in at device pixels (bitBlt of a canvas of the device client
    // size), shown instead of the canvas until the canvas is drawn on again. On a scaled
    // screen this is what keeps a frame's lines one device pixel wide.
    gdi::RasterCanvas deviceFrame{0, 0};
    QImage deviceImage;
    bool showsDeviceFrame = false;
    gdi::Colour background = gdi::white;
    WindowProcedure procedure;

    // The size of a top-level window without a sizing border. Maximising it lifts the
    // upper limit; the program showing it normally sets it again. (A window manager
    // reports the state it gives a window being mapped one or more times before it settles,
    // so a state change alone is no sign that the window left the maximised state.)
    QSize fixedSize;

    Size reportedClientSize{};
    Point reportedPosition{};
    bool shownOnce = false;
    bool disabled = false;

    // A window of another program that this one covers as a child (createForeignWindow):
    // its size is followed on every turn of the queue, and no input comes from it.
    QWindow* foreign = nullptr;
    std::uint32_t foreignId = 0;
    // The foreign window was destroyed, and the Close that tells the program so was posted.
    bool foreignGone = false;
};

Window& checked(const Window* window);
Control& controlOf(const Window* window, int id);
Control* findControl(const Window* window, int id);
void post(Window& window, MessageKind kind, int id = 0);
// Runs the DrawItem request of an owner-drawn control through its draw function or the
// window procedures of its window and that window's parents.
void paintOwnerDrawn(Window& window, Control& control, bool pressed, bool focused);
void fillCanvas(gdi::RasterCanvas& canvas, gdi::Colour colour);
QString toQString(std::string_view text);
std::string toStdString(const QString& text);
int virtualKeyOf(int qtKey);
// The key of a key event: as virtualKeyOf, and Ctrl with Pause/Break is key::cancel.
int virtualKeyOf(const QKeyEvent& event);
int qtKeyOf(int virtualKey);
// A key a dialog answers itself (Escape, Return), turned into its close request or the
// press of a button; false for every other key and every other window.
bool answerDialogKey(Window& window, int virtualKey);

// The client area: shows the window's canvas and turns input into messages.
class SurfaceWidget final : public QWidget {
public:
    SurfaceWidget(Window& window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void mouseMessage(QMouseEvent* event, bool press);
    Window& window;
};

// A top-level window or a child area: reports close requests, moves, sizes and minimising.
class FrameWidget final : public QWidget {
public:
    FrameWidget(Window& window, QWidget* parent, Qt::WindowFlags flags);

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    Window& window;
};

class DocumentWidget final : public QMdiSubWindow {
public:
    DocumentWidget(Window& window, QWidget* parent);

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Window& window;
};

class OwnerDrawButton final : public QAbstractButton {
public:
    OwnerDrawButton(Window& window, int id, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Window& window;
    int id;
};

// White and black frames: a one-pixel outline that lets the mouse through.
class FrameControl final : public QWidget {
public:
    enum class Fill { Outline, Solid };
    FrameControl(QColor colour, QWidget* parent, Fill fill = Fill::Outline);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour;
    Fill fill;
};

// A vertical scroll bar used as a spin button: two arrows, no thumb.
class SpinBar final : public QWidget {
public:
    SpinBar(Window& window, int id, QWidget* parent);
    void press(ScrollCode code);
    void release();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Window& window;
    int id;
    ScrollCode held = ScrollCode::None;
    QTimer repeat;
};

// Reports the mouse over a control that takes input as mouse messages for the control's
// window, with the control's id and the position in the window's client pixels, as the old
// desktop sent them to the control's own window: a loop that waits for the mouse over any
// of its windows sees it over the controls too. The control keeps its own handling.
class ControlMouseReporter final : public QObject {
public:
    ControlMouseReporter(Window& window, int id, QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Window& window;
    int id;
};

void reportClientSize(Window& window);
// Gives every window over a foreign one the foreign window's present size; when the foreign
// window is gone, the window gets a Close, once.
void followForeignWindows(Application& app);
void reportPosition(Window& window, Point position);

} // namespace kuvix::win
