#pragma once
// The status bar of the byte-grid frames: eleven panels, captions and values, painted by the
// frames' rules.
#include <QString>
#include <QWidget>

#include <array>

class THexStatusBar : public QWidget
{
    Q_OBJECT
public:
    explicit THexStatusBar(QWidget *parent = nullptr);
    QString PanelText(int Index) const { return m_texts[size_t(Index)]; }
    void SetPanelText(int Index, const QString &Text);
    QRect PanelRect(int Index) const;
    static constexpr int PanelCount = 11;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<QString, PanelCount> m_texts;
};
