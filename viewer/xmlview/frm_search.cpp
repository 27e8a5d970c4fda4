#include "frm_search.h"

#include "routines/formplacement.h"
#include "platform/regularfile.h"
#include "platform/savefile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace xmlview {
namespace {

// The history keeps the latest searches first, each once.
constexpr int historyLength = 20;
// Where the box's position is remembered between showings and runs.
const QString placementName = QStringLiteral("tessaly_search");

} // namespace

TFltSearch_Form::TFltSearch_Form(QString dataFolder, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint),
      m_dataFolder(std::move(dataFolder))
{
    setObjectName(QStringLiteral("FltSearch_Form"));
    setWindowTitle(QStringLiteral("Search"));
    auto *layout = new QVBoxLayout(this);
    Search_ComboBox = new QComboBox(this);
    Search_ComboBox->setObjectName(QStringLiteral("Search_ComboBox"));
    Search_ComboBox->setEditable(true);
    Search_ComboBox->setInsertPolicy(QComboBox::NoInsert);
    Search_ComboBox->setMinimumWidth(260);
    layout->addWidget(Search_ComboBox);

    auto *options = new QHBoxLayout;
    Fwd_RB = new QRadioButton(QStringLiteral("forward"), this);
    Fwd_RB->setObjectName(QStringLiteral("Fwd_RB"));
    Fwd_RB->setChecked(true);
    Bkwd_RB = new QRadioButton(QStringLiteral("backward"), this);
    Bkwd_RB->setObjectName(QStringLiteral("Bkwd_RB"));
    Case_CB = new QCheckBox(QStringLiteral("case sensitive"), this);
    Case_CB->setObjectName(QStringLiteral("Case_CB"));
    options->addWidget(Fwd_RB);
    options->addWidget(Bkwd_RB);
    options->addStretch();
    options->addWidget(Case_CB);
    layout->addLayout(options);

    auto *bottom = new QHBoxLayout;
    Search_Button = new QPushButton(QStringLiteral("Search"), this);
    Search_Button->setObjectName(QStringLiteral("Search_Button"));
    Search_Button->setDefault(true);
    Search_Button->setAutoDefault(true);
    Cancel_Button = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel_Button->setObjectName(QStringLiteral("Cancel_Button"));
    Cancel_Button->setAutoDefault(false);
    bottom->addStretch();
    bottom->addWidget(Search_Button);
    bottom->addWidget(Cancel_Button);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Search_Button, &QPushButton::clicked, this, &TFltSearch_Form::search);
    connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::close);
    // The box sees keys before its controls do, so F3 and Enter search from any of them.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

QString TFltSearch_Form::historyFileName() const
{
    return QDir(m_dataFolder).filePath(QStringLiteral("search.txt"));
}

bool TFltSearch_Form::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F3 || key == Qt::Key_Return || key == Qt::Key_Enter) {
            search();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFltSearch_Form::search()
{
    const QString text = Search_ComboBox->currentText();
    if (!text.isEmpty()) {
        m_history.removeAll(text);
        m_history.prepend(text);
        while (m_history.size() > historyLength)
            m_history.removeLast();
    }
    emit searchRequested();
}

void TFltSearch_Form::showEvent(QShowEvent *event)
{
    int left = 0;
    int top = 0;
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->geometry();
        left = area.width() / 2 - width() / 2;
        top = area.height() / 2 - height() / 2;
    }
    RestoreFormPos(placementName, left, top);
    move(left, top);
    m_history.clear();
    Search_ComboBox->clear();
    const QByteArray content = platform::readOwnFile(historyFileName()).content;
    for (QString line : QString::fromUtf8(content).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1); // as a text-mode read would
        if (!line.isEmpty() && !m_history.contains(line))
            m_history.append(line);
    }
    Search_ComboBox->addItems(m_history);
    Search_ComboBox->setEditText(QString());
    Search_ComboBox->setFocus();
    QDialog::showEvent(event);
}

void TFltSearch_Form::closeEvent(QCloseEvent *event)
{
    if (isMinimized()) {
        showNormal();
        event->ignore();
        return;
    }
    QByteArray lines;
    for (const QString &entry : std::as_const(m_history))
        lines += entry.toUtf8() + '\n';
    platform::replaceFileContents(historyFileName(), lines);
    SaveFormPos(placementName, x(), y());
    QDialog::closeEvent(event);
}

} // namespace xmlview
