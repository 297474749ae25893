/*
 * Asks whether setup shall end, in the language chosen; while none is chosen, the switch falls
 * through to one box that carries both texts.
 */
#include "setup/setup_steps.h"

namespace kuvix::setup {

Answer askAbort(const SetupDesktop& desktop, const SetupState& state)
{
    switch (state.setupLanguage) {
    case SetupLanguage::English: return win::messageBox(desktop.ui, "Abort setup?", "Cancel", Buttons::YesNo);
    case SetupLanguage::German:
        return win::messageBox(desktop.ui, "Setup vorzeitig beenden?", "Abbruch", Buttons::YesNo);
    case SetupLanguage::None: break;
    }
    return win::messageBox(desktop.ui, "Abort setup?\nSetup vorzeitig beenden?", "Cancel/Abbruch", Buttons::YesNo);
}

} // namespace kuvix::setup
