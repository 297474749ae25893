/*
 * Turns a show command into the text a launch passes on, and such text from the environment into
 * the state that startShowState reads, so takeStartShowState has to run first.
 */
#include "platform/win/start_show.h"

#include "platform/win/application_state.h"

#include <QByteArray>
#include <QtGlobal>

namespace kuvix::win {

std::optional<std::string_view> showCommandValue(ShowCommand show)
{
    switch (show) {
    case ShowCommand::ShowMaximised: return "maximised";
    case ShowCommand::ShowMinimised: return "minimised";
    case ShowCommand::Show:
    case ShowCommand::ShowNormal: return std::nullopt;
    }
    return std::nullopt;
}

ShowState startShowState(const Application& app)
{
    return app.state->startShow;
}

void takeStartShowState(Application& app)
{
    // The value is copied before the variable goes; an unset one compares unequal to both words
    // and gives Normal.
    const QByteArray value = qgetenv(showCommandVariable);
    qunsetenv(showCommandVariable);
    if (value == "maximised")
        app.state->startShow = ShowState::Maximised;
    else if (value == "minimised")
        app.state->startShow = ShowState::Minimised;
    else
        app.state->startShow = ShowState::Normal;
}

} // namespace kuvix::win
