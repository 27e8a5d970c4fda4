#pragma once
// The help of the XML view and its windows: one page per help context in the help folder beside
// the program, opened in the desktop's browser.
#include <QString>

class QWidget;

namespace xmlview {

enum XmlViewHelpContext {
    SettingsHelp = 1010, // the settings dialog's pages are 1011 to 1013
    IndexHelp = 1020,
    ViewHelp = 1021,
};

// "help/xmlview" beside the running program.
QString xmlViewHelpFolder();
QString xmlViewHelpPage(const QString &folder, int context);
// Opens the page of Context; without it "Help not available" (information, OK) and false.
bool ShowXmlViewHelp(int context, QWidget *parent = nullptr, const QString &folder = xmlViewHelpFolder());

} // namespace xmlview
