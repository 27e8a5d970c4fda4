#pragma once
#include <QString>

// "[" + instance number + "] " + Caption: how the windows of an instance tell it apart.
QString InstanceCaption(const QString &Caption);

// The folder of the program file, with a trailing "/".
QString ProgramFolder();
