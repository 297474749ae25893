#include "setup/setup_steps.h"

namespace kuvix::setup {

win::Answer askAbort(const SetupDesktop& desktop, const SetupState& state)
{
    switch (state.setupLanguage) {
    case SetupLanguage::English: return win::messageBox(desktop.ui, "Abort setup?", "Cancel", win::Buttons::YesNo);
    case SetupLanguage::German:
        return win::messageBox(desktop.ui, "Setup vorzeitig beenden?", "Abbruch", win::Buttons::YesNo);
    case SetupLanguage::None: break;
    }
    return win::messageBox(desktop.ui, "Abort setup?\nSetup vorzeitig beenden?", "Cancel/Abbruch", win::Buttons::YesNo);
}

} // namespace kuvix::setup
