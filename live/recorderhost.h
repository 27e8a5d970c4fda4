#pragma once
// What the data recorder asks of the main window, so the recorder knows no main window.
#include <QString>

class TRecorderHost
{
public:
    virtual ~TRecorderHost() = default;
    // Whether the loaded content may be replaced by live data.
    virtual bool ConfirmReplaceContent() = 0;
    // "grab.txt" has grown: the main window shows it and takes in its growth.
    virtual void LoadGrabFile() = 0;
    // The recorder closes: the main window leaves live-data mode, raises its data grabber button
    // and shows its live status strip as the settings say.
    virtual void RecorderClosed() = 0;
    virtual void ShowHelp(const QString &Keyword) = 0;
};
