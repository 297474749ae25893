#include "win/stand_in_input.h"

#include "win/application_state.h"

namespace kuvix::win {

void useStandInInput(Application& app, std::unique_ptr<StandInInput> input)
{
    app.state->standIn = std::move(input);
}

StandInInput* standInInput(const Application& app)
{
    return app.state->standIn.get();
}

} // namespace kuvix::win
