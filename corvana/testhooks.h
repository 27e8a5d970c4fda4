#pragma once
// Hooks of the test build only (Corvana64_testhooks), driven by the environment so that tests can
// run the real program as a child process:
//   CORVANA_TEST_DIALOG_LOG      every message box and question is appended to this file as
//                                "plain|title|text" or "msg|title|text" (line breaks as \r \n)
//                                and answered without showing anything
//   CORVANA_TEST_DIALOG_ANSWERS  comma-separated results for the questions, in order (else 1)
//   CORVANA_TEST_READY           written with the instance number once the start timer has run
//   CORVANA_TEST_SCREENSHOT      the main window's picture is saved there before that
// SIGTERM closes the main window the normal way.
#include <QString>

class TMain_Form;

namespace testhooks {

void install();
// True when the message was logged instead of shown.
bool answerPlainMessage(const QString &title, const QString &text);
void attach(TMain_Form &mainForm);

} // namespace testhooks
