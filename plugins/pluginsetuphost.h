#pragma once
// What the plug-in set-up windows need of the program around them: help, and the settings
// dialog's follow-ups after a list changed. The settings dialog implements it; without a host
// (tests, a chooser opened before the dialog exists) the follow-ups are skipped.
#include <QString>

class TPluginSetupHost
{
public:
    virtual ~TPluginSetupHost() = default;
    virtual void ShowHelp(const QString &Keyword) = 0;
    // The settings dialog's list pages show the lists again.
    virtual void ReloadSettingFrames() = 0;
    // After a decoder got a new library: the profiles may need the change too.
    virtual void ShowProfilesUpdateNote() = 0;
    // The decoder buttons drop ids of decoders and profiles that are gone.
    virtual void ValidateDecoderButtons() = 0;
};

TPluginSetupHost *PluginSetupHost();
// Installs Host (nullptr removes it); returns the one installed before.
TPluginSetupHost *SetPluginSetupHost(TPluginSetupHost *Host);
void ShowPluginHelp(const QString &Keyword);
