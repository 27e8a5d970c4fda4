// The settings dialog through the real main window, driven inside its modal loop: the tree
// shows one page at a time, values go in, OK stores them in the settings and the file, Cancel
// keeps the old ones; each page is saved as a screenshot.
#include "corvana/cl_appdownloader.h"
#include "mainwindowfixture.h"

#include "engine/configlists.h"
#include "corvana/setting.h"
#include "filters/frm_addlines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "components/CButton.h"
#include "plugins/fr_decoderbtn.h"
#include "plugins/fr_tools.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <QRadioButton>

namespace {

class SettingsDialogTest : public SettingsDialogFixture
{
protected:
    void SetUp() override
    {
        SettingsDialogFixture::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Show_Timer->isActive(); }));
    }
    void clickNode(int child)
    {
        QTreeWidgetItem *root = settings->Set_VST->topLevelItem(0);
        QTreeWidgetItem *item = child < 0 ? root : root->child(child);
        QTest::mouseClick(settings->Set_VST->viewport(), Qt::LeftButton, {},
                          settings->Set_VST->visualItemRect(item).center());
    }
    // The pages whose tab shows.
    QStringList visibleTabs() const
    {
        QStringList tabs;
        for (int k = 0; k < settings->Settings_PageControl->count(); ++k)
            if (settings->Settings_PageControl->isTabVisible(k))
                tabs << settings->Settings_PageControl->tabText(k);
        return tabs;
    }
    static void typeNumber(QSpinBox *spin, int value)
    {
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(value));
        QTest::keyClick(spin, Qt::Key_Tab);
    }
    void saveScreenshot(const QString &name)
    {
        QDir().mkpath(QStringLiteral(SCREENSHOT_FOLDER));
        EXPECT_TRUE(settings->grab().save(QStringLiteral(SCREENSHOT_FOLDER "/") + name + ".png"));
    }
};

TEST_F(SettingsDialogTest, TreeShowsOnePageAtATimeWithItsTab)
{
    withDialog([&] {
        EXPECT_EQ(visibleTabs(), QStringList{QStringLiteral("General         ")});
        const char *const names[] = {"general", "decoding", "profiles", "decoders", "processors", "viewers", "tools"};
        for (int k = 0; k < 7; ++k) {
            clickNode(k);
            ASSERT_EQ(visibleTabs().size(), 1);
            EXPECT_EQ(settings->Settings_PageControl->currentIndex(), k);
            EXPECT_EQ(visibleTabs()[0].size(), 16);
            saveScreenshot(QStringLiteral("settings_") + QLatin1String(names[k]));
        }
        // The root has no page: "General" takes over.
        clickNode(-1);
        EXPECT_EQ(visibleTabs(), QStringList{QStringLiteral("General         ")});
        EXPECT_EQ(settings->Set_VST->currentItem(), settings->Set_VST->topLevelItem(0)->child(0));
        // The plug-in side's frames are there to be filled, the tool frames sit on the Tools page.
        for (const char *frame : {"Profile_Frame1", "Decoder_Frame1", "ResultViewer_Frame1", "DecoderBtn_Frame1",
                                  "ProfileSet_Frame", "DecoderSet_Frame", "PreProcSet_Frame", "ResultViewerSet_Frame1"})
            EXPECT_NE(settings->findChild<QFrame *>(QLatin1String(frame)), nullptr) << frame;
        EXPECT_EQ(form->ToolFrames[1]->parentWidget(), settings->Tool_Panel[1]);
    });
}

// Every caption of the navigation tree, the root's in its bold face too, fits the tree's width
// whole: none is cut short.
TEST_F(SettingsDialogTest, TreeCaptionsFitTheTreeWhole)
{
    withDialog([&] {
        QTreeWidget *tree = settings->Set_VST;
        // The item view's text keeps a focus-frame margin plus one pixel on each side.
        const int margins = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
        QTreeWidgetItem *root = tree->topLevelItem(0);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->text(0), QStringLiteral("Corvana64 Settings"));
        EXPECT_TRUE(root->font(0).bold());
        std::vector<QTreeWidgetItem *> items{root};
        for (int k = 0; k < root->childCount(); ++k)
            items.push_back(root->child(k));
        for (QTreeWidgetItem *item : items) {
            const QRect place = tree->visualItemRect(item);
            EXPECT_FALSE(place.isEmpty()) << item->text(0).toStdString();
            EXPECT_LE(place.right(), tree->viewport()->width() - 1) << item->text(0).toStdString();
            EXPECT_LE(QFontMetrics(item->font(0)).horizontalAdvance(item->text(0)) + margins, place.width())
                << item->text(0).toStdString();
        }
        saveScreenshot(QStringLiteral("settings_tree"));
    });
}

// Stored values show (clamped to the spin ranges), edited values are stored and written by OK,
// and the grid rows are measured with the new font.
TEST_F(SettingsDialogTest, OkStoresTheValuesAndWritesTheFile)
{
    IniSettings.ChunkSize = 255;
    IniSettings.Grab.MonLines = 500;
    IniSettings.ShowFilterResult = true;
    const QFont bigger(QStringLiteral("DejaVu Sans Mono"), 20);
    // The build puts the downloader beside the programs; this dialog is the one without it.
    form->Downloader->SetDownloaderExe(QStringLiteral("/nonexistent/Skiffet"));
    withDialog([&] {
        EXPECT_EQ(settings->Chunk_SpinEdit->value(), 255);
        EXPECT_EQ(settings->Lines_SpinEdit->value(), 100);
        // Instance 1 offers the update group; without the downloader program it is disabled.
        EXPECT_FALSE(settings->Updata_GB->isHidden());
        EXPECT_FALSE(settings->CheckUpdat_TB->isEnabled());
        EXPECT_EQ(settings->IpcVer_Label->text(), QStringLiteral("n/a"));
        typeNumber(settings->MaxLines_SpinEdit, 120);
        QTest::mouseClick(settings->FltResult_CB, Qt::LeftButton, {}, QPoint(6, settings->FltResult_CB->height() / 2));
        settings->FontPicker = [&](const QFont &) { return std::optional<QFont>(bigger); };
        QTest::mouseClick(settings->MainFont_Button, Qt::LeftButton);
        clickNode(1);
        typeNumber(settings->MaxDecodings_SpinEdit, 2500);
        settings->DecoderResult_ComboBox->setCurrentIndex(2);
        QTest::mouseClick(settings->OK_BitBtn, Qt::LeftButton);
    });
    EXPECT_EQ(IniSettings.ChunkSize, 255);
    EXPECT_EQ(IniSettings.Grab.MonLines, 100);
    EXPECT_EQ(IniSettings.MaxLines, 120);
    EXPECT_FALSE(IniSettings.ShowFilterResult);
    EXPECT_EQ(IniSettings.MainFontSize, 20);
    EXPECT_EQ(IniSettings.MaxDecodings, 2500);
    EXPECT_EQ(IniSettings.DecoderResultMode, 2);
    const TMainSettings stored = ReadSettingsFile(SettingsFileName, {});
    EXPECT_EQ(stored.MaxLines, 120);
    EXPECT_EQ(stored.Grab.MonLines, 100);
    EXPECT_EQ(stored.MainFontSize, 20);
    EXPECT_EQ(stored.MaxDecodings, 2500);
    EXPECT_FALSE(stored.ShowFilterResult);
    EXPECT_EQ(grid().rowHeight(), QFontMetrics(grid().font()).height() + 2);
    EXPECT_EQ(grid().font().pointSize(), 20);
}

// Cancel leaves the settings as they were, except the browser chosen meanwhile.
TEST_F(SettingsDialogTest, CancelKeepsTheOldValuesButTheChosenBrowser)
{
    IniSettings.MaxLines = 50;
    withDialog([&] {
        typeNumber(settings->MaxLines_SpinEdit, 300);
        settings->BrowserPicker = [] { return QStringLiteral("/usr/bin/some-browser"); };
        QTest::mouseClick(settings->BrowserFn_TB, Qt::LeftButton);
        EXPECT_EQ(settings->BrowserFile_Label->text(), QStringLiteral("/usr/bin/some-browser"));
        QTest::mouseClick(settings->Cancel_BitBtn, Qt::LeftButton);
    });
    EXPECT_EQ(IniSettings.MaxLines, 50);
    EXPECT_EQ(IniSettings.IniHelpBrowserFn, QStringLiteral("/usr/bin/some-browser"));
}

// The decoder button tabs follow the number of buttons; none hides their page control.
TEST_F(SettingsDialogTest, DecoderButtonTabsFollowTheirNumber)
{
    withDialog([&] {
        clickNode(1);
        typeNumber(settings->DecBtn_SpinEdit, 3);
        int visible = 0;
        for (int k = 0; k < 5; ++k)
            visible += settings->DecBtn_PageControl->isTabVisible(k) ? 1 : 0;
        EXPECT_EQ(visible, 3);
        EXPECT_EQ(settings->DecBtn_PageControl->tabText(2), QStringLiteral("Decoder-3"));
        EXPECT_FALSE(settings->DecBtn_PageControl->isHidden());
        typeNumber(settings->DecBtn_SpinEdit, 0);
        EXPECT_TRUE(settings->DecBtn_PageControl->isHidden());
        typeNumber(settings->DecBtn_SpinEdit, 2);
        QTest::mouseClick(settings->OK_BitBtn, Qt::LeftButton);
    });
    // The number of buttons shown is in the button list's file.
    DecoderButtonsShown = 0;
    ASSERT_TRUE(LoadDecoderBtnList(DecoderBtnXmlFile));
    EXPECT_EQ(DecoderButtonsShown, 2);
}

TEST_F(SettingsDialogTest, DecoderButtonFramesEditTheButtonsAndOkSetsThemUp)
{
    auto profile = std::make_unique<TProfileEntry>();
    InitProfileEntry(*profile);
    profile->idx = 3;
    profile->sName = QStringLiteral("frames");
    ProfileList.push_back(std::move(profile));
    InitDecoderButtons();
    DecoderButtonsShown = 2;
    DecoderButtons[2].bActive = true;
    DecoderButtons[2].bDecoder = false;
    DecoderButtons[2].idxProfile = 3;
    withDialog([&] {
        clickNode(1);
        TDecoderBtn_Frame &frame = *settings->DecoderBtn_Frames[1];
        EXPECT_TRUE(frame.Act_CB->isChecked());
        EXPECT_TRUE(frame.Profile_RB->isChecked());
        settings->DecBtn_PageControl->setCurrentIndex(1);
        frame.Hint_Edit->setFocus();
        QTest::keyClicks(frame.Hint_Edit, QStringLiteral("by profile"));
        saveScreenshot(QStringLiteral("settings-decoderbutton"));
        QTest::mouseClick(settings->OK_BitBtn, Qt::LeftButton);
    });
    EXPECT_EQ(DecoderButtons[2].sHint, QStringLiteral("by profile"));
    EXPECT_EQ(DecoderButtons[2].idxProfile, 3);
    EXPECT_EQ(form->Dec_CB[1]->Hint(), QStringLiteral("by profile"));
    EXPECT_EQ(form->Dec_CB[1]->Caption(), QStringLiteral("D2"));
    EXPECT_TRUE(form->Dec_CB[1]->isVisible());
    // And the button list's file holds it.
    InitDecoderButtons();
    ASSERT_TRUE(LoadDecoderBtnList(DecoderBtnXmlFile));
    EXPECT_EQ(DecoderButtons[2].sHint, QStringLiteral("by profile"));
}

TEST_F(SettingsDialogTest, ToolFramesTakeTheirEditsOnOkOnly)
{
    IniSettings.Tools[0].ToolApp = QStringLiteral("/usr/bin/less");
    const auto typeCaption = [&](const QString &text) {
        clickNode(6);
        auto *tool = qobject_cast<TTool_Frame *>(form->ToolFrames[0]);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->App_Edit->text(), QStringLiteral("/usr/bin/less"));
        tool->Caption_Edit->setFocus();
        tool->Caption_Edit->selectAll();
        QTest::keyClicks(tool->Caption_Edit, text);
    };
    withDialog([&] { typeCaption(QStringLiteral("XY")); }); // cancelled
    EXPECT_EQ(IniSettings.Tools[0].ToolCaption, QStringLiteral("T1"));
    withDialog([&] {
        typeCaption(QStringLiteral("LESS"));
        saveScreenshot(QStringLiteral("settings-tool"));
        QTest::mouseClick(settings->OK_BitBtn, Qt::LeftButton);
    });
    EXPECT_EQ(IniSettings.Tools[0].ToolCaption, QStringLiteral("LES"));
    EXPECT_EQ(IniSettings.Tools[0].ToolApp, QStringLiteral("/usr/bin/less"));
    EXPECT_EQ(form->ToolButton(1)->text(), QStringLiteral("LES"));
}

} // namespace

namespace {

TEST_F(MainWindowTest, AFontSizeBeyondTheDialogsRangeStillShowsTheLines)
{
    form->close();
    form.reset();
    const QString settings = InstanceSettingsFileName(ConfigFolder, InstanceNo);
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Main]\nMainFontSize=2147483647\n");
    file.close();
    form = std::make_unique<TMain_Form>(nullptr, QStringList{});
    Main_Form = form.get();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->OpenLogFile(writeLog("two.log", "first line\nsecond line\n"), false);

    EXPECT_EQ(IniSettings.MainFontSize, MainFontSizeMax);
    EXPECT_EQ(form->Main_Grid->font().pointSize(), MainFontSizeMax);
    EXPECT_EQ(form->Main_Grid->rowCount(), 2);
    EXPECT_GT(form->Main_Grid->rowHeight(), 0);
    EXPECT_GE(form->Main_Grid->visibleRowCount(), 1);
    QDir().mkpath(QStringLiteral(SCREENSHOT_FOLDER));
    EXPECT_TRUE(form->grab().save(QStringLiteral(SCREENSHOT_FOLDER "/main_window_largest_font.png")));
}

} // namespace
