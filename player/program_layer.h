#pragma once
// What the player and the screen saver take from the program layer that kuvix shares with
// them: the Host over the window layer (with the progress window), the bundle of desktop
// services the procedures are handed, and the texts given in both languages. This header
// is the only place where the player reaches into that layer.
#include "viewer/in_language.h"
#include "viewer/window_host.h"
#include "core/options.h"
#include "platform/win/ui.h"

namespace kuvix::win {
class Application;
class Ui;
} // namespace kuvix::win

namespace kuvix::player {

using viewer::Bilingual;

// What a show talks to: the window layer, its dialogs, and the Host through which core
// reports.
struct Desktop {
    win::Application& app;
    win::Ui& ui;
    Host& host;
};

} // namespace kuvix::player

namespace kuvix::player {

// The dialogs' buttons speak the language of the settings in force.
inline void useLanguage(const Desktop& desktop, Language language)
{
    desktop.ui.setLanguage(language == Language::German ? win::Language::German : win::Language::English);
}

} // namespace kuvix::player
