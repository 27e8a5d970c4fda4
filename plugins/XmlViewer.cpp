#include "plugins/XmlViewer.h"

#include "engine/datadefs.h"
#include "routines/formplacement.h"
#include "plugins/fr_xmlviewer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

int ResultWindowCascade = 0;

QPoint CascadePosition(int &K, QSize WindowSize, QSize Desktop)
{
    const int left = 200 + 20 * K, top = 300 + 20 * K;
    ++K;
    if (left + WindowSize.width() > Desktop.width() || top + WindowSize.height() > Desktop.height()) {
        K = 0;
        return {10, 10};
    }
    return {left, top};
}

TXmlViewerForm::TXmlViewerForm(QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("XmlViewerForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    QString caption = QStringLiteral("VU Dizuzava");
    if (InstanceNo > 0)
        caption = QStringLiteral("[") + QString::number(InstanceNo) + QStringLiteral("] ") + caption;
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new TXmlViewer_Frame(this);
    layout->addWidget(m_frame);
    m_frame->CreateByteView();
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(700, 500);
}

TXmlViewerForm::~TXmlViewerForm()
{
    m_frame->FreeByteView();
}

QString TXmlViewerForm::BoundsName()
{
    return QStringLiteral("corvana_decoder_") + QString::number(InstanceNo);
}

void TXmlViewerForm::showEvent(QShowEvent *event)
{
    int left = 200, top = 200, width = this->width(), height = this->height();
    if (!RestoreFormBounds(BoundsName(), top, left, width, height)) {
        left = top = 200;
        width = this->width();
        height = this->height();
    }
    QPoint position(left, top);
    if (DisplayMode == 1) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QSize desktop = screen ? screen->availableVirtualGeometry().size() : QSize(width, height);
        position = CascadePosition(ResultWindowCascade, {width, height}, desktop);
    }
    setGeometry(position.x(), position.y(), width, height);
    QWidget::showEvent(event);
}

void TXmlViewerForm::closeEvent(QCloseEvent *event)
{
    if (OnClosed)
        OnClosed(this);
    SaveFormBounds(BoundsName(), y(), x(), width(), height());
    m_frame->SaveSplitters();
    event->accept();
}
