#pragma once
// The file viewer's small search box: search text with its history, direction and letter case.
// It runs the XML frame's tree search on "Search", Enter or F3 and stays on top meanwhile.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace xmlview {

class TFltSearch_Form : public QDialog
{
    Q_OBJECT

public:
    // DataFolder holds "search.txt", the history.
    explicit TFltSearch_Form(QString dataFolder, QWidget *parent = nullptr);

    QComboBox *Search_ComboBox = nullptr;
    QRadioButton *Fwd_RB = nullptr;
    QRadioButton *Bkwd_RB = nullptr;
    QCheckBox *Case_CB = nullptr;
    QPushButton *Search_Button = nullptr;
    QPushButton *Cancel_Button = nullptr;

    const QStringList &history() const { return m_history; }
    QString historyFileName() const;

signals:
    // The user asked for the next match; the XML frame searches with the box's settings.
    void searchRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search();

    QString m_dataFolder;
    QStringList m_history;
};

} // namespace xmlview
