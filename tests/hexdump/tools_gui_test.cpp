#include "filters/screenshot.h"
#include "hexdump/frm_crc.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace nibblet;

namespace {

struct CrcFixture
{
    CrcFixture()
    {
        form.OnError = [this](const QString &text) { errors << text; };
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    QString calculate(const QString &input)
    {
        form.CRCInput_Memo->setPlainText(input);
        QTest::mouseClick(form.Calc_BitBtn, Qt::LeftButton);
        return form.Result_Edit->text();
    }
    TCRC_Form form;
    QStringList errors;
};

} // namespace

TEST(CrcForm, ModesComputeWithTheirDefaults)
{
    CrcFixture f;
    EXPECT_EQ(f.form.windowTitle(), "CRC");
    EXPECT_EQ(f.form.CrcMode_ComboBox->count(), 6);
    EXPECT_EQ(f.calculate("31 32 33 34 35 36 37 38 39"), "31C3");
    f.form.InitVal_Edit->setText("FFFF");
    EXPECT_EQ(f.calculate("313233343536373839"), "29B1");
    f.form.CrcMode_ComboBox->setCurrentIndex(2);
    EXPECT_EQ(f.form.InitVal_Edit->text(), "0");
    EXPECT_EQ(f.calculate("313233343536373839"), "BB3D");
    f.form.CrcMode_ComboBox->setCurrentIndex(3);
    EXPECT_EQ(f.form.Xor_Edit->text(), "FFFFFFFF");
    EXPECT_TRUE(f.form.Not_CB->isChecked());
    EXPECT_EQ(f.calculate("313233343536373839"), "CBF43926");
    f.form.CrcMode_ComboBox->setCurrentIndex(4);
    EXPECT_EQ(f.calculate("313233343536373839"), "FC891918");
    // ABC is read as 0A BC; the empty item leaves NOT alone and computes nothing.
    EXPECT_EQ(f.calculate("ABC"), f.calculate("0ABC"));
    f.form.CrcMode_ComboBox->setCurrentIndex(5);
    EXPECT_TRUE(f.form.Not_CB->isChecked());
    EXPECT_EQ(f.form.InitVal_Edit->text(), "0");
    EXPECT_EQ(f.calculate("313233"), "");
    EXPECT_TRUE(f.errors.isEmpty());
    SaveScreenshot(f.form, "crc_dialog");
}

TEST(CrcForm, BadValuesAndInputWithoutDigits)
{
    CrcFixture f;
    EXPECT_EQ(f.calculate("xyz"), "");
    EXPECT_TRUE(f.errors.isEmpty());
    f.form.InitVal_Edit->clear();
    EXPECT_EQ(f.calculate("31"), "");
    f.form.InitVal_Edit->setText("0");
    f.form.Xor_Edit->clear();
    EXPECT_EQ(f.calculate("31"), "");
    EXPECT_EQ(f.errors, QStringList({"Error : Initial Value", "Error : XOR Value"}));
    // The value edits take hex keys only.
    f.form.Xor_Edit->setFocus();
    QTest::keyClicks(f.form.Xor_Edit, "1g2Z");
    EXPECT_EQ(f.form.Xor_Edit->text(), "12");
}

TEST(CrcForm, ValuesWrapAtEightDigitsAndRefuseNine)
{
    EXPECT_EQ(ParseCrcValue("FFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_EQ(ParseCrcValue("ffff"), 0xFFFFu);
    EXPECT_FALSE(ParseCrcValue("123456789"));
    EXPECT_FALSE(ParseCrcValue(""));
}
