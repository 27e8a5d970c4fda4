#pragma once
// A hex edit and a decimal edit that show one number: the edit clicked last drives, and each
// change of the driving edit is validated and shown in the other one.
#include <QLineEdit>
#include <QObject>

#include <cstdint>

namespace nibblet {

class EditPair : public QObject
{
    Q_OBJECT
public:
    EditPair(QLineEdit *Hex, QLineEdit *Dec, QObject *parent = nullptr);

    void SetLimits(std::int64_t Min, std::int64_t Max);
    // The decimal edit drives (as on showing) and shows Value.
    void SetDecimal(std::int64_t Value);
    void SetDecimalDriven();
    bool HexDrives() const { return m_hexDrives; }
    QLineEdit *Hex() const { return m_hex; }
    QLineEdit *Dec() const { return m_dec; }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void HexChanged(const QString &Text);
    void DecChanged(const QString &Text);
    void Show(QLineEdit *Edit, const QString &Text, bool Select);

    QLineEdit *m_hex;
    QLineEdit *m_dec;
    bool m_hexDrives = false;
    std::int64_t m_min = 0;
    std::int64_t m_max = 0;
};

} // namespace nibblet
