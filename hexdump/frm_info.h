#pragma once
// The information popup: data size, marked length and block size, shown at the mouse for ten
// seconds or until a click.
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <array>

namespace nibblet {

class TInfo_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TInfo_Form(QWidget *parent = nullptr);

    void ShowAt(QPoint GlobalPos, const QString &Size, const QString &Range, const QString &Block);
    QLabel *Line(int I) const { return m_lines[size_t(I)]; }
    QTimer *ShowTimer() { return &m_showTimer; }

    static constexpr int ShowMs = 10000;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::array<QLabel *, 3> m_lines{};
    QTimer m_showTimer;
};

} // namespace nibblet
