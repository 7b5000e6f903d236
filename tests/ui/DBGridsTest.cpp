// The data grid's shell: options, columns and titles, the data source link, keys and clicks.

#include "StdControlsSupport.h"

#include "platform/ui/DBGrids.h"

#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

class DBGridTest : public ::testing::Test {
  protected:
    void SetUp() override { grid = window.Place(new TDBGrid(window.Form())); }

    QTableView* View() const { return static_cast<QTableView*>(grid->Widget()); }

    TShownWindow window;
    TDBGrid* grid = nullptr;
};

// By default both headers show. The Options string leaves out titles, the indicator and the lines,
// so both headers and the grid lines go. dgMultiSelect gives extended selection and dgRowSelect
// selects whole rows.
TEST_F(DBGridTest, OptionsShowTitlesIndicatorAndLines) {
    EXPECT_TRUE(View()->horizontalHeader()->isVisible());
    EXPECT_TRUE(View()->verticalHeader()->isVisible());
    SetPropValue(grid, "Options", "[dgColumnResize,dgMultiSelect,dgRowSelect]");
    EXPECT_FALSE(View()->horizontalHeader()->isVisible());
    EXPECT_FALSE(View()->verticalHeader()->isVisible());
    EXPECT_FALSE(View()->showGrid());
    EXPECT_EQ(View()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(View()->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(DBGridTest, ColumnsMadeByHandShowTheirTitlesAndAreStored) {
    EXPECT_FALSE(grid->IsColumnsStored());
    // Three columns are made by hand, one of them hidden. The model shows only the two visible
    // ones, titled by caption when one is set and otherwise by field name.
    TColumn* id = grid->Columns()->Add();
    id->SetFieldName("DocumentID");
    id->Title()->SetCaption("ID");
    id->SetWidth(40);
    grid->Columns()->Add()->SetFieldName("Nev");
    TColumn* hidden = grid->Columns()->Add();
    hidden->SetFieldName("Rejtett");
    hidden->SetVisible(false);
    // The model is read only after the pending events have run.
    QCoreApplication::processEvents();
    QAbstractItemModel* model = View()->model();
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "ID");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Nev");
    EXPECT_EQ(View()->columnWidth(0), 40);
    EXPECT_TRUE(grid->IsColumnsStored());
    // Setting the columns back to csDefault makes them count as not stored again.
    grid->Columns()->SetState(TDBGridColumnsState::csDefault);
    EXPECT_FALSE(grid->IsColumnsStored());
}

// Freeing the data source clears the grid's link to it.
TEST_F(DBGridTest, DataSourceIsDroppedWhenItIsFreed) {
    auto* source = new TDataSource(window.Form());
    SetObjectProp(grid, "DataSource", source);
    EXPECT_EQ(grid->DataSource(), source);
    delete source;
    EXPECT_EQ(grid->DataSource(), nullptr);
}

// A bold title font reaches only the header. The grid's own font stays unchanged.
TEST_F(DBGridTest, TitleFontIsItsOwn) {
    grid->TitleFont()->SetStyle(TFontStyles{TFontStyle::fsBold});
    EXPECT_TRUE(View()->horizontalHeader()->font().bold());
    EXPECT_FALSE(grid->Font()->Style().Contains(TFontStyle::fsBold));
}

// With the default options Tab stays in the grid. With only dgTitles, Tab moves on to the second
// grid placed at (8, 150).
TEST_F(DBGridTest, TabStaysInTheGridWithDgTabs) {
    auto* next = window.Place(new TDBGrid(window.Form()), 8, 150);
    grid->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(grid->Focused());
    grid->SetOptions(TDBGridOptions{TDBGridOption::dgTitles});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(next->Focused());
}

// Hiding the focused view hands focus on while the grid is half destroyed.
TEST_F(DBGridTest, FocusedGridMayBeFreed) {
    // After the focused grid is deleted and the pending events have run, the focus must rest on
    // the other grid.
    auto* next = window.Place(new TDBGrid(window.Form()), 8, 150);
    grid->SetFocus();
    ASSERT_TRUE(grid->Focused());
    delete grid;
    grid = nullptr;
    QCoreApplication::processEvents();
    EXPECT_TRUE(next->Focused());
}

TEST_F(DBGridTest, DoubleClickRunsOnDblClick) {
    int clicks = 0;
    grid->OnDblClick = [&](TObject*) { ++clicks; };
    // One double click at (30, 30) in the viewport runs OnDblClick exactly once.
    QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
