#pragma once

namespace kuvix {

class Host;

namespace win {
class Application;
class Ui;
} // namespace win

// What a program of the suite talks to: the window layer, its dialogs, and the Host through
// which core reports. main builds it once (a test builds its own) and it outlives every
// window the program opens.
struct Desktop {
    win::Application& app;
    win::Ui& ui;
    Host& host;
};

} // namespace kuvix
