#pragma once
// The hex viewer's settings and their file "nibblet.ini": read in the table's order, written in
// the fixed order with Booleans as "1" and "0"; other keys of the file stay as they are.
#include <QString>

#include <array>
#include <cstdint>

namespace nibblet {

struct TNibbletSettings
{
    std::array<QString, 10> searchStr; // the search history, kept as read
    bool sendData = true;
    bool mouseDblClk = true;
    bool ctrlA = false;
    bool remoteSel = true;
    std::uint32_t blockColor = 15780518; // RGB(166,202,240) as $00BBGGRR
    std::int64_t blockSize = 1;
    std::int64_t blockOff = 0;
    bool blockAct = false;
    bool searchBegin = true; // read only; a change lasts until the program ends
    int pasteMode = 0;
};

// Missing keys keep their defaults; a missing or unreadable file gives all defaults.
TNibbletSettings LoadSettings(const QString &FileName);
// Through a temporary file renamed over the old one; false with ErrorText when that failed.
bool SaveSettings(const QString &FileName, const TNibbletSettings &Settings, QString *ErrorText = nullptr);

} // namespace nibblet
