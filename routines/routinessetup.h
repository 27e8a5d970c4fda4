#pragma once
// How a program that links these routines names its per-user places: the registry key of its
// instance, its configuration folder and where its instance number comes from. A program calls
// SetupRoutines once at start, before any window is placed; without the call the routines serve
// Corvana64 with instance 0.
#include <QString>

#include <functional>

struct TRoutinesSetup
{
    // The instance key below HKEY_CURRENT_USER: %1 becomes the major version, %2 the instance
    // number (decimal).
    QString instanceKeyPattern = QStringLiteral("SOFTWARE\\Quarbeck\\Corvana64\\v%1\\Inst%2");
    // The configuration folder below the per-user settings folder, "/"-separated.
    QString appDataSubFolder = QStringLiteral("Quarbeck/Corvana64");
    // Asked when the instance key is built, after the instance number has been fixed; programs
    // without numbered instances keep 0.
    std::function<int()> instanceNo = [] { return 0; };
};

// Takes the program's setup and drops a cached instance key, so the next use builds it anew.
void SetupRoutines(TRoutinesSetup setup);

const TRoutinesSetup &RoutinesSetup();
