// The page preview: the selected row's page drawn by the engine that read
// it, the row's source area highlighted over its printed text, a click on
// another row's area selecting that row, zoom, hiding and placing the pane.

#include "mainwindowtest.h"

#include "gui/pagepreview.h"
#include "pdfparser/extraction/pdflibraries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QSplitter>
#include <QToolButton>

namespace {

// Drives the preview pane through the main window, once for each PDF engine, the test parameter
// being the engine's index in the engine box. A test loads a statement, selects a row through the
// grid's selection model and waits until the pane reports its page as drawn. Only then can page
// number, highlight and printed pixels be compared with the row's own source data, because drawing
// ends some time after the selection. A second, unparameterised fixture covers zoom, hiding and
// placing.
class MainWindowPreviewTest : public MainWindowTest, public ::testing::WithParamInterface<int> {
protected:
    TPagePreview* Preview() { return Find<TPagePreview>("PagePreview"); }
    // Sets the current index, not just the selection, since the click test reads the current row
    // back. The Rows flag widens the single cell to its whole row.
    void Select(int row)
    {
        grid->selectionModel()->setCurrentIndex(
            grid->model()->index(row, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Runs the event loop until the page is ready and returns at once when it is; false means ten
    // seconds passed without a drawing.
    bool WaitDrawn()
    {
        return QTest::qWaitFor([this] { return Preview()->IsDrawn(); }, 10000);
    }
    // Dark pixels of the drawn page inside `area`: printed text.
    int Ink(const QRect& area)
    {
        QImage page = Preview()->Canvas()->grab().toImage();
        int dark = 0;
        // Clipping keeps pixel() inside the image. An area wholly outside becomes an empty
        // rectangle, whose bottom lies above its top, so the loops do not run and the count is 0.
        const QRect inside = area.intersected(page.rect());
        // QRect's bottom() and right() are the last pixels inside the rectangle, hence <= in both
        // loops.
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                dark += qGray(page.pixel(x, y)) < 100 ? 1 : 0;
        }
        return dark;
    }
    // The engine is chosen after the load, so a change of engine has a statement to read again. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    void LoadWithEngine(int engine)
    {
        LoadThroughDialog({ StatementFixture("bank-two-pages") });
        Find<QComboBox>("PDFLibrary")->setCurrentIndex(engine);
        ASSERT_EQ(window->Workflow().Options().pdfLibrary, engine);
        ASSERT_GT(grid->model()->rowCount(), 5);
    }
};

TEST_P(MainWindowPreviewTest, TheSelectedRowsPageShowsWithItsTextHighlighted)
{
    LoadWithEngine(GetParam());
    Select(1);
    EXPECT_FALSE(Preview()->IsDrawn()) << "the page is drawn off the window's thread";
    ASSERT_TRUE(WaitDrawn());
    EXPECT_EQ(Preview()->Page(), Shown(1).Source().Page);
    const QRect area = Preview()->HighlightArea();
    ASSERT_FALSE(area.isEmpty());
    EXPECT_EQ(area, Preview()->AreaOf(1));
    // The area covers the row's printed text, and is as wide as a row.
    EXPECT_GT(Ink(area), 50);
    // On a canvas of 600 by 800 pixels the area must be wider than 200 and lower than 80: one line
    // of the table, not a block of it.
    EXPECT_GT(area.width(), Preview()->Canvas()->width() / 3);
    EXPECT_LT(area.height(), Preview()->Canvas()->height() / 10);
    // Beside it, in the page's margin, there is none.
    EXPECT_EQ(Ink(QRect(0, area.top(), 20, area.height())), 0);

    // A row printed on the second page shows that page.
    const int last = grid->model()->rowCount() - 1;
    // Makes sure the last row really lies on another page; otherwise the check after the selection
    // could pass without any page change.
    ASSERT_EQ(Shown(last).Source().Page, 2);
    Select(last);
    ASSERT_TRUE(WaitDrawn());
    EXPECT_EQ(Preview()->Page(), 2);
    EXPECT_GT(Ink(Preview()->HighlightArea()), 50);
}

TEST_P(MainWindowPreviewTest, AClickOnARowsAreaSelectsIt)
{
    LoadWithEngine(GetParam());
    Select(0);
    ASSERT_TRUE(WaitDrawn());
    const QRect other = Preview()->AreaOf(3);
    ASSERT_FALSE(other.isEmpty());
    // AreaOf answers in canvas coordinates, so its centre can be clicked without conversion.
    QTest::mouseClick(Preview()->Canvas(), Qt::LeftButton, {}, other.center());
    EXPECT_EQ(grid->currentIndex().row(), 3);
    ASSERT_TRUE(WaitDrawn());
    EXPECT_EQ(Preview()->HighlightArea(), other);
    // Outside every area nothing changes.
    QTest::mouseClick(Preview()->Canvas(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(grid->currentIndex().row(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, MainWindowPreviewTest, ::testing::Values(kMuPDFLibrary, kPopplerLibrary),
    [](const ::testing::TestParamInfo<int>& info) {
        return info.param == kMuPDFLibrary ? std::string("MuPDF") : std::string("Poppler");
    });

class MainWindowPreviewPaneTest : public MainWindowTest { };

TEST_F(MainWindowPreviewPaneTest, ZoomHideAndPlaceThePane)
{
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    auto* preview = Find<TPagePreview>("PagePreview");
    grid->selectionModel()->setCurrentIndex(
        grid->model()->index(2, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_TRUE(QTest::qWaitFor([preview] { return preview->IsDrawn(); }, 10000));
    const int width = preview->Canvas()->width();
    const QRect area = preview->HighlightArea();

    QTest::mouseClick(Find<QToolButton>("btZoomIn"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([preview] { return preview->IsDrawn(); }, 10000));
    // One zoom step is a quarter: a canvas 800 wide becomes 1000, and a highlight at 200 moves to
    // 250. The margins allow for rounding to whole pixels.
    EXPECT_NEAR(preview->Canvas()->width(), width * 1.25, 2);
    EXPECT_NEAR(preview->HighlightArea().top(), area.top() * 1.25, 4);
    QTest::mouseClick(Find<QToolButton>("btZoomOut"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([preview] { return preview->IsDrawn(); }, 10000));
    // Zooming out must undo the step exactly, so no tolerance here.
    EXPECT_EQ(preview->Canvas()->width(), width);

    auto* splitter = Find<QSplitter>("GridSplitter");
    EXPECT_EQ(splitter->orientation(), Qt::Horizontal);
    QTest::mouseClick(Find<QToolButton>("btPreviewBelow"), Qt::LeftButton);
    EXPECT_EQ(splitter->orientation(), Qt::Vertical);
    EXPECT_TRUE(window->Workflow().WindowState().previewBelow) << "remembered with the settings";

    auto* shown = Find<QCheckBox>("cbPreview");
    ASSERT_TRUE(shown->isVisible());
    shown->click();
    EXPECT_FALSE(preview->isVisible());
    EXPECT_FALSE(window->Workflow().WindowState().previewShown);
    shown->click();
    EXPECT_TRUE(preview->isVisible());
}

} // namespace
