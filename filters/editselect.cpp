#include "filters/editselect.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QTimer>

namespace {

class SelectAllFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // After the focus event: a mouse press that gave the focus would place the caret
            // and drop a selection made now.
            auto *edit = static_cast<QLineEdit *>(watched);
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        }
        return false;
    }
};

} // namespace

void SelectAllOnEnter(QLineEdit *Edit)
{
    Edit->installEventFilter(new SelectAllFilter(Edit));
}
