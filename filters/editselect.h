#pragma once
// Edits that select their whole text when they take the focus, so that typing replaces it.
class QLineEdit;

void SelectAllOnEnter(QLineEdit *Edit);
