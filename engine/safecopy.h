#pragma once
#include <QString>

// Copies Source over Target through a temporary file beside Target, so Target is either the old
// file or the whole copy. False when anything failed; Target is then untouched.
bool CopyFileSafely(const QString &Source, const QString &Target);
