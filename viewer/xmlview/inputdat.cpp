#include "inputdat.h"

#include "inputhexframe.h"

namespace xmlview {

TInputData_Form::TInputData_Form(QWidget *parent, std::unique_ptr<InputByteGrid> grid)
    : TToolWindow(ToolKind::Input, QStringLiteral("InputData_Form"), 1025, parent), m_grid(std::move(grid))
{
    if (!m_grid)
        m_grid = std::make_unique<InputHexFrame>();
    setWindowTitle(QStringLiteral("Input Data"));
    setWidget(m_grid->widget()); // the window owns the widget from here on
}

TInputData_Form::~TInputData_Form()
{
    // A grid that is an object of Qt's lives in the window's object tree, which deletes it.
    if (dynamic_cast<QObject *>(m_grid.get()))
        (void)m_grid.release();
}

void TInputData_Form::refresh()
{
    m_grid->setNotifyTarget(notifyTarget());
    m_grid->Setup(m_setup);
}

void TInputData_Form::showEvent(QShowEvent *event)
{
    refresh();
    TToolWindow::showEvent(event);
}

void TInputData_Form::beforeClose()
{
    m_grid->StopNotify();
}

void TInputData_Form::InputDataNotify(int code, std::int64_t argument, std::int64_t value)
{
    switch (code) {
    case NotifyByteChosen:
        m_grid->GoToOffset(argument != 0, value);
        break;
    case NotifyMarkRange:
        m_grid->SetMarkRange(value & 0xffff, (value >> 16) & 0xffff, std::uint16_t(argument & 0xe000), argument & 0xfff);
        break;
    case NotifyQuery:
        m_grid->SetStructuredMark(value == 1);
        break;
    case NotifyBitRange:
        m_grid->SelectBits(argument, value);
        break;
    default:
        break; // 163 asks for a new layout, which the grid does by itself; others are not for the grid
    }
}

} // namespace xmlview
