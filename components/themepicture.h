#pragma once
// Tool buttons show a picture of the desktop's icon theme; where the theme has none they keep
// their short text, so every button stays readable.
class QToolButton;

// Gives Button the theme's picture IconName (a freedesktop icon name) when one exists.
void SetThemePicture(QToolButton *Button, const char *IconName);
