#include "setup/setup_steps.h"

#include <cassert>

namespace kuvix::setup {

void selectLanguage(const SetupDesktop& desktop, SetupState& state)
{
    // The suite is distributed with one language on its list, so no list is offered.
    assert(state.languages.size() == 1 && "the language list holds the single entry English");
    state.setupLanguage = SetupLanguage::English;
    desktop.ui.setLanguage(Language::English);
    ++state.step;
}

} // namespace kuvix::setup
