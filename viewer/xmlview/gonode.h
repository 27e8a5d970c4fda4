#pragma once
// The XML view's "GoTo Message" window: a message number, from 1 up to the view's message
// count, and OK to go there; it stays open and on top for the next number.
#include <QPointer>
#include <QWidget>

class QPushButton;
class QSpinBox;

namespace xmlview {

class XmlViewSearch;

class TGoTo_Form : public QWidget
{
    Q_OBJECT

public:
    static constexpr int helpContext = 1024;

    TGoTo_Form();

    void setOwningView(XmlViewSearch *view) { m_view = view; }
    XmlViewSearch *owningView() const { return m_view; }

    QSpinBox *Msg_SpinEdit = nullptr;
    QPushButton *OK_BitBtn = nullptr;
    QPushButton *Cancel_BitBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void OK_BitBtnClick();

    QPointer<XmlViewSearch> m_view;
};

} // namespace xmlview
