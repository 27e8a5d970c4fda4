#pragma once
// A small real log loaded into the shared globals, the filter windows on it, and a host that
// stands where the main window stands: a window with a main grid, the page control the result
// window docks into, and the slot bar of colour buttons. The host records what it was asked.
#include "components/CButton.h"
#include "engine/clTextList.h"
#include "sharedforms/datadefs.h"
#include "sharedforms/frm_wait.h"
#include "engine/logloader.h"
#include "engine/mainsettings.h"
#include "filters/filtercontrol.h"
#include "filters/filterhost.h"
#include "filters/filterslots.h"
#include "filters/frm_addlines.h"
#include "filters/frm_fltresult.h"
#include "filters/frm_search.h"
#include "platform/messages.h"
#include "platform/virtualgrid.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class TestHostWindow : public QWidget
{
public:
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> filterMessages; // $A501 received

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == platform::WindowMessageEvent::eventType()) {
            const auto *m = static_cast<platform::WindowMessageEvent *>(event);
            if (m->message() == 0xA501)
                filterMessages.emplace_back(m->wParam(), m->lParam());
            return true;
        }
        return QWidget::event(event);
    }
};

class TestFilterHost : public TFilterHost
{
public:
    TestFilterHost()
    {
        window.resize(900, 700);
        auto *column = new QVBoxLayout(&window);
        toolPanel = new QWidget(&window);
        auto *bar = new QHBoxLayout(toolPanel);
        const auto colorButton = [&](const QString &name) {
            auto *b = new TMyColorButton(toolPanel);
            b->setObjectName(name);
            b->setFixedSize(26, 20);
            b->ButtonSub()->SetbpLock(true);
            bar->addWidget(b);
            return b;
        };
        searchButton = colorButton(QStringLiteral("SearchResult_CB"));
        for (int n = 1; n <= FilterSlotCount; ++n)
            slotButtons[std::size_t(n - 1)] = colorButton(QStringLiteral("Sel%1_CB").arg(n));
        column->addWidget(toolPanel);
        mainGrid = new platform::VirtualGrid(&window);
        mainGrid->setObjectName(QStringLiteral("Main_Grid"));
        column->addWidget(mainGrid, 1);
        pages = new QTabWidget(&window);
        column->addWidget(pages, 1);
    }

    QWidget *HostWindow() override { return &window; }
    platform::VirtualGrid *MainGrid() override { return mainGrid; }
    QTabWidget *FilterPageControl() override { return pages; }
    bool AppClosing() const override { return false; }
    void CenterGridRow(platform::VirtualGrid *Grid) override { Grid->ensureRowVisible(Grid->currentRow()); }
    void ShowCurrentLine(bool FromFilterGrid) override { shownFromFilter = FromFilterGrid; }
    void SelectFilterGridAsSource() override { filterIsSource = true; }
    void UpdateMainLayout(bool) override { ++layouts; }
    void UpdateMainStatus() override {}
    void SetFltResultButtonEnabled(bool Enabled) override { fltResultEnabled = Enabled; }
    void KeepMainPanelHeight() override {}
    bool MainFormKeyDown(QKeyEvent &) override
    {
        ++mainKeys;
        return true;
    }
    void ShowHelp(const QString &) override {}
    void ProcessSelectedArea(std::int32_t FirstRow, std::int32_t LastRow, std::int32_t Mode) override
    {
        areas.push_back({FirstRow, LastRow, Mode, FilterResult_Form->Mark_Panel->text()});
    }
    void DecodeSelectedItem() override {}
    void RequestAreaAbort() override { abortRequested = true; }
    void SaveFilterResultToFile() override {}
    void MoveFilterResultToMainPanel() override {}
    void SetFindButtonDown(bool Down) override { findDown = Down; }
    bool FindButtonDown() const override { return findDown; }
    TMyColorButton *SlotButton(int Slot) override { return slotButtons[std::size_t(Slot - 1)]; }
    TMyColorButton *SearchResultButton() override { return searchButton; }
    QWidget *ToolPanel() override { return toolPanel; }
    void RefreshFilterButtons() override
    {
        for (int n = 1; n <= FilterSlotCount; ++n) {
            const FilterButtonLook look = FilterButtonLookOf(n, FilterSlots[n]);
            slotButtons[std::size_t(n - 1)]->ButtonMain()->SetbmBorderLineColor(look.border);
            slotButtons[std::size_t(n - 1)]->ButtonSub()->SetbpDown(look.down);
            if (look.clearActive)
                FilterSlots[n].bActive = false;
        }
    }
    bool FilterResultPanelShown() const override { return panelShown; }
    void SaveFilterConfiguration() override { ++configurationSaves; }
    void PaintSearchResultButton() override {}
    std::int32_t AreaStart() const override { return -1; }
    void ResetAreaSelection() override {}

    struct Area
    {
        std::int32_t first, last, mode;
        QString markPanel;
    };
    TestHostWindow window;
    QWidget *toolPanel;
    TMyColorButton *searchButton;
    std::array<TMyColorButton *, FilterSlotCount> slotButtons{};
    platform::VirtualGrid *mainGrid;
    QTabWidget *pages;
    bool shownFromFilter = false, filterIsSource = false, fltResultEnabled = false, abortRequested = false;
    bool findDown = false, panelShown = true;
    int layouts = 0, mainKeys = 0, configurationSaves = 0;
    std::vector<Area> areas;
};

class FilterWindowTest : public ::testing::Test
{
protected:
    // Lines 0..9 as written below unless a test gives its own.
    void load(const QByteArray &text)
    {
        qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
        qputenv("HOME", folder.path().toUtf8());
        const QString path = folder.filePath(QStringLiteral("log.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        store = std::make_unique<TTextList>(path, folder.path());
        ASSERT_TRUE(store->Load());
        TextList = store.get();
        BuildLineRecords(LineRecords, *store, store->Count());
        for (int n = 1; n <= FilterSlotCount; ++n) {
            InitFilterConfig(FilterSlots[n]);
            ApplyDefaultFilterColors(FilterSlots[n], n);
            FilterSlots[n].bEnabled = true;
        }
        IniSettings = TMainSettings{};
        host.mainGrid->setRowCount(int(store->Count()));
        Wait_Form = new TWait_Form;
        FilterResult_Form = new TFilterResult_Form;
        FilterResult_Form->SetHost(&host);
        FltSearch_Form = new TFltSearch_Form;
        FltSearch_Form->SetHost(&host);
        AddLines_Form = new TAddLines_Form;
        AddLines_Form->SetHost(&host);
        control = std::make_unique<TFilterControl>(host, *FilterResult_Form);
        control->AttachSlotButtons();
        host.window.show();
        FilterResult_Form->show();
        FilterResult_Form->ToggleDock(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.window));
    }

    void TearDown() override
    {
        control.reset();
        delete AddLines_Form.data();
        delete FltSearch_Form.data();
        delete FilterResult_Form.data();
        delete Wait_Form.data();
        TextList = nullptr;
        LineRecords.clear();
        FilterResult.clear();
        SearchResult.clear();
        AreaInFilterResult = false;
    }

    void setSlot(int n, const char *pattern)
    {
        FilterSlots[n].sFilter = QString::fromUtf8(pattern);
    }
    void clickSlot(int n, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(host.slotButtons[std::size_t(n - 1)], button, mods, QPoint(5, 5));
    }
    bool slotDown(int n) const { return host.slotButtons[std::size_t(n - 1)]->ButtonSub()->bpDown(); }
    platform::VirtualGrid &grid() { return *FilterResult_Form->Filter_Grid; }
    void clickRow(platform::VirtualGrid &g, int row)
    {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.rowRect(row).center());
    }
    void key(int k, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(FilterResult_Form->Filter_Grid, Qt::Key(k), mods);
    }

    QTemporaryDir folder;
    std::unique_ptr<TTextList> store;
    TestFilterHost host;
    std::unique_ptr<TFilterControl> control;
};

inline const QByteArray kTenLines = "zero\none error\ntwo\nthree warn\nfour\nfive error warn\nsix\nseven\neight error\nnine\n";
