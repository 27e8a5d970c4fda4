#pragma once
// The search window: finds the next or previous row of the main grid or the filter result grid
// whose line holds a text, keeps the last ten texts, and stays open between searches.
#include "sharedforms/datadefs.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class TFilterHost;

namespace platform {
class VirtualGrid;
}

class TFltSearch_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TFltSearch_Form(QWidget *parent = nullptr);

    void SetHost(TFilterHost *Host) { m_host = Host; }

    QComboBox *Search_ComboBox;
    QRadioButton *Fwd_RB, *Bkwd_RB;
    QCheckBox *Case_CB;
    QWidget *Bottom_Panel;
    QPushButton *BitBtn1, *Search_Button, *Cancel_Button;

    // Searches Grid from now on: its rows are the records (List null, MainPanel) or the entries
    // of List; then shows the window.
    void ShowSearchWindow(platform::VirtualGrid *Grid, const TStringObjectArray &Records, const TCardinalArray *List,
                          bool MainPanel);
    void SearchGrid();
    // The main window's Find_TB was clicked into state Down: opens the window on the main grid,
    // or closes it (a minimised window is restored instead and the button stays down).
    void Find_TBClick(bool Down);

    std::int64_t SearchPosition() const { return m_position; }
    const QStringList &History() const { return m_history; }
    // "search.txt" in the configuration folder.
    static QString HistoryFileName();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadHistory();
    void saveHistory() const;
    QString positionName() const;
    void layoutButtons();

    TFilterHost *m_host = nullptr;
    std::int64_t m_position = -1;
    QStringList m_history;
    bool m_mainPanel = false;
    QPointer<platform::VirtualGrid> m_grid;
    const TStringObjectArray *m_records = nullptr;
    const TCardinalArray *m_list = nullptr;
};

extern QPointer<TFltSearch_Form> FltSearch_Form;
