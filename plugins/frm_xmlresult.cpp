#include "plugins/frm_xmlresult.h"

#include "engine/datadefs.h"
#include "routines/formplacement.h"
#include "plugins/resultxml.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

QPointer<TResultXml_Form> ResultXml_Form;

TResultXml_Form::TResultXml_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ResultXml_Form"));
    setWindowTitle(QStringLiteral("Result XML"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Xml_Memo"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("Courier New"), 9);
    font.setStyleHint(QFont::TypeWriter);
    m_memo->setFont(font);
    QPalette palette = m_memo->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    m_memo->setPalette(palette);
    layout->addWidget(m_memo);
    resize(700, 300);
}

void TResultXml_Form::SetXmlText(const QByteArray &Text)
{
    m_memo->setPlainText(QString::fromUtf8(results::WithLongLinesCut(results::ResultTextAsUtf8(Text), results::BoxTextLimit)));
}

QString TResultXml_Form::BoundsName() const
{
    return QStringLiteral("result_xml_") + QString::number(InstanceNo);
}

void TResultXml_Form::showEvent(QShowEvent *event)
{
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    int left = screen.width() / 2 - 350, top = screen.height() / 2 - 150, width = 700, height = 300;
    RestoreFormBounds(BoundsName(), top, left, width, height);
    setGeometry(left, top, width, height);
    QDialog::showEvent(event);
}

void TResultXml_Form::closeEvent(QCloseEvent *event)
{
    SaveFormBounds(BoundsName(), y(), x(), this->width(), this->height());
    QDialog::closeEvent(event);
}
