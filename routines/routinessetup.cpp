#include "routines/routinessetup.h"

#include "routines/formplacement.h"

namespace {

TRoutinesSetup &currentSetup()
{
    static TRoutinesSetup setup;
    return setup;
}

} // namespace

void SetupRoutines(TRoutinesSetup setup)
{
    if (!setup.instanceNo)
        setup.instanceNo = [] { return 0; };
    currentSetup() = std::move(setup);
    ReleaseInstanceRegKey();
}

const TRoutinesSetup &RoutinesSetup()
{
    return currentSetup();
}
