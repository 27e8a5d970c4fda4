#include "sharedforms/datadefs.h"
#include "corvana/frm_about.h"
#include "corvana/frm_license.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

class AboutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousInstance = InstanceNo;
        InstanceNo = 2;
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { InstanceNo = previousInstance; }

    void writeLicense(const char *name, const QByteArray &text)
    {
        QDir(dir.path()).mkpath("License");
        QFile file(dir.filePath(QString("License/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Shows the dialog modally and closes it as soon as it is up.
    static void showOnce(QDialog &dialog)
    {
        QTimer::singleShot(0, &dialog, &QDialog::accept);
        dialog.exec();
    }

    std::int32_t previousInstance = 0;
    QTemporaryDir dir;
};

TEST_F(AboutTest, CaptionsCarryTheInstanceNumber)
{
    TAbout_Form about;
    TLicense_Form license;
    EXPECT_EQ(about.windowTitle(), "[2] About");
    EXPECT_EQ(license.windowTitle(), "[2] Corvana License");
    EXPECT_EQ(about.size(), QSize(352, 306));
    EXPECT_EQ(license.size(), QSize(604, 371));
}

TEST_F(AboutTest, MissingLicenseFilesShowNotFound)
{
    TAbout_Form about;
    TLicense_Form license;
    about.LicenseFolder = license.LicenseFolder = dir.filePath("License") + "/";
    showOnce(about);
    showOnce(license);
    EXPECT_EQ(about.Mpl_Memo->toPlainText(), "error - not found");
    EXPECT_EQ(license.Memo1->toPlainText(), "error - not found");
    EXPECT_TRUE(about.VersionLabel->text().startsWith("version : "));
}

TEST_F(AboutTest, ShippedTextsBesideTheProgramAreShown)
{
    // The build puts the texts into the programs' folder, where this test runs too.
    TAbout_Form about;
    TLicense_Form license;
    showOnce(about);
    showOnce(license);
    EXPECT_TRUE(about.Mpl_Memo->toPlainText().contains("Qt 6")) << about.Mpl_Memo->toPlainText().toStdString();
    EXPECT_TRUE(license.Memo1->toPlainText().contains("Corvana64")) << license.Memo1->toPlainText().toStdString();
}

TEST_F(AboutTest, LicenseTextsAreReadAtEachShow)
{
    TAbout_Form about;
    TLicense_Form license;
    about.LicenseFolder = license.LicenseFolder = dir.filePath("License") + "/";
    writeLicense("mpl-readme.txt", "mpl notes");
    writeLicense("license-readme.txt", "the licence");
    showOnce(about);
    showOnce(license);
    EXPECT_EQ(about.Mpl_Memo->toPlainText(), "mpl notes");
    EXPECT_EQ(license.Memo1->toPlainText(), "the licence");
    // Gone at the next show: the about window says so, the licence window keeps what it had.
    QFile::remove(dir.filePath("License/mpl-readme.txt"));
    QFile::remove(dir.filePath("License/license-readme.txt"));
    showOnce(about);
    showOnce(license);
    EXPECT_EQ(about.Mpl_Memo->toPlainText(), "error - not found");
    EXPECT_EQ(license.Memo1->toPlainText(), "the licence");
}

TEST_F(AboutTest, AddressLabelsLightUpAndOpenTheirAddress)
{
    TAbout_Form about;
    about.LicenseFolder = dir.filePath("License") + "/";
    std::vector<QUrl> opened;
    about.OpenUrl = [&](const QUrl &url) { opened.push_back(url); };
    showOnce(about);
    about.show();
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(about.MailLabel, &enter);
    EXPECT_EQ(about.MailLabel->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(about.MailLabel, &leave);
    EXPECT_EQ(about.MailLabel->palette().color(QPalette::WindowText), QColor(0, 0, 128));

    QTest::mouseClick(about.MailLabel, Qt::LeftButton);
    QTest::mouseClick(about.URLLabel, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].toString(), "mailto:" + about.MailLabel->text());
    EXPECT_EQ(opened[1].toString(), about.URLLabel->text());
    EXPECT_FALSE(about.MailLabel->text().isEmpty());
}

} // namespace
