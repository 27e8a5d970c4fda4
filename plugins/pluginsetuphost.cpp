#include "plugins/pluginsetuphost.h"

namespace {
TPluginSetupHost *host = nullptr;
}

TPluginSetupHost *PluginSetupHost()
{
    return host;
}

TPluginSetupHost *SetPluginSetupHost(TPluginSetupHost *Host)
{
    TPluginSetupHost *previous = host;
    host = Host;
    return previous;
}

void ShowPluginHelp(const QString &Keyword)
{
    if (host)
        host->ShowHelp(Keyword);
}
