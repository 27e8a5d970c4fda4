#pragma once
// What the player asks of the main window, so the player knows no main window.
#include <QByteArray>
#include <QString>

#include <cstdint>

class TDecoderLibraries;

class TPlayerHost
{
public:
    virtual ~TPlayerHost() = default;
    // The line 0 current, 1 next or 2 previous, which then becomes the selected one; empty at the end.
    virtual QByteArray GetPlayerLine(std::int32_t Step) = 0;
    // The program's decoding libraries, for the profile and decoder modes; may be none.
    virtual TDecoderLibraries *DecodeLibraries() = 0;
    // The player closes: the main window raises its player button.
    virtual void PlayerClosed() = 0;
    virtual void ShowHelp(const QString &Keyword) = 0;
};
