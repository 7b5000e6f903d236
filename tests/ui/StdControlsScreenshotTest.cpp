// A window holding every standard control, drawn into a PNG in the build directory so that
// people can look at it.

#include "StdControlsSupport.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Spin.h"
#include "platform/ui/StdCtrls.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A 16 × 16 picture on a magenta ground, which the buttons show as their face.
QImage Picture(const std::function<void(QPainter&)>& draw) {
    // RGB32 has no alpha, so the magenta fill is opaque and stays wherever the drawing leaves the
    // image untouched.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    // With antialiasing on, sloped and curved edges blend into the magenta ground.
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return image;
}

// Parents the control before sizing it. A negative width or height keeps the size the control
// already reports, so Put<TEdit>(…, 110, 10, 170) sets the width and keeps the edit's own height.
template <class T>
T* Put(TComponent* owner, TWinControl* parent, int left, int top, int width = -1, int height = -1) {
    auto* control = new T(owner);
    control->SetParent(parent);
    control->SetBounds(left, top, width < 0 ? control->Width() : width,
                       height < 0 ? control->Height() : height);
    return control;
}

// Links the label to its field and places it to the field's left. The label's right edge ends 4
// pixels before the field, and its top is 4 pixels lower. For a field at (110, 10) and a label w
// wide, the label lands at (106 - w, 14). The label's width is read after its caption is set.
TStaticText* Caption(TComponent* owner, TWinControl* parent, TWinControl* field,
                     const QString& text) {
    auto* label = Put<TStaticText>(owner, parent, 0, 0);
    label->SetCaption(text);
    label->SetFocusControl(field);
    label->SetBounds(field->Left() - label->Width() - 4, field->Top() + 4, label->Width(),
                     label->Height());
    return label;
}

TEST(StdControlsScreenshot, WindowWithEveryStandardControl) {
    auto* form = TComponent::Create<TForm>(nullptr);
    form->SetCaption("Dossiva Document Store");
    form->SetColor(clBtnFace);
    form->Font()->SetName("MS Sans Serif");
    form->Font()->SetHeight(-11);
    // The 620-pixel client width is what the shot's width is checked against at the end.
    form->SetClientWidth(620);
    form->SetClientHeight(430);

    // The tool panel is 34 pixels high and aligned to the top. That is why the page control is put
    // at top 34 before it is aligned to the client.
    auto* tools = Put<TPanel>(form, form, 0, 0, 620, 34);
    tools->SetAlign(TAlign::alTop);
    tools->SetBevelOuter(TBevelCut::bvNone);
    const QList<std::function<void(QPainter&)>> pictures = {
        [](QPainter& p) {
            p.setBrush(Qt::black);
            p.drawPolygon(QPolygon({QPoint(4, 1), QPoint(4, 13), QPoint(7, 10), QPoint(10, 15),
                                    QPoint(11, 14), QPoint(9, 9), QPoint(13, 9)}));
        },
        [](QPainter& p) {
            p.setPen(Qt::black);
            p.setBrush(Qt::white);
            p.drawRect(1, 4, 14, 8);
            p.drawText(QRect(2, 4, 12, 8), Qt::AlignCenter, "ab");
        },
        [](QPainter& p) {
            QFont font = p.font();
            font.setPixelSize(14);
            font.setBold(true);
            p.setFont(font);
            p.setPen(Qt::darkBlue);
            p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, "A");
        },
        [](QPainter& p) {
            p.setPen(Qt::black);
            p.setBrush(Qt::white);
            p.drawRect(1, 1, 13, 13);
            p.setBrush(Qt::darkRed);
            p.drawRect(1, 1, 13, 3);
        },
        [](QPainter& p) {
            p.setPen(Qt::black);
            p.setBrush(Qt::white);
            p.drawRect(2, 2, 11, 11);
            p.drawLine(4, 4, 11, 11);
            p.drawLine(11, 4, 4, 11);
        }};
    // The first button sits at x = 2 and the others at 4 + i × 33, i.e. 37, 70, 103 and 136. Each
    // is 33 wide, so the last ends at 169, before the divider at 176. All five share group index
    // 1, and only the first starts down.
    for (int i = 0; i < pictures.size(); ++i) {
        auto* tool = Put<TSpeedButton>(form, tools, i == 0 ? 2 : 4 + i * 33, 0, 33, 33);
        tool->SetFlat(true);
        tool->SetGroupIndex(1);
        tool->Glyph()->SetImage(Picture(pictures.at(i)));
        tool->SetDown(i == 0);
    }
    auto* divider = Put<TBevel>(form, tools, 176, 2, 9, 29);
    divider->SetShape(TBevelShape::bsLeftLine);
    auto* open = Put<TSpeedButton>(form, tools, 182, 2, 90, 29);
    open->SetCaption("Megnyit\u00e1s");
    open->SetFlat(true);
    open->Glyph()->SetImage(Picture([](QPainter& p) {
        p.setBrush(QColor(230, 190, 60));
        p.setPen(Qt::darkYellow);
        p.drawRect(1, 4, 13, 9);
    }));

    // The status bar keeps its default size. Panels are addressed by the order they were added in,
    // so Items(0) is the 120-wide panel and Items(1) the 200-wide one.
    auto* status = Put<TStatusBar>(form, form, 0, 0);
    status->Panels()->Add()->SetWidth(120);
    status->Panels()->Items(0)->SetText("Szerkeszt\u00e9s");
    status->Panels()->Add()->SetWidth(200);
    status->Panels()->Items(1)->SetText("3 dokumentum");

    // alClient makes the page control take the room the other aligned controls leave on the form.
    auto* pages = Put<TPageControl>(form, form, 0, 34);
    pages->SetAlign(TAlign::alClient);
    pages->SetStyle(TTabStyle::tsFlatButtons);
    pages->SetMultiLine(true);
    // Both sheets are owned by the form and joined to the page control through SetPageControl, in
    // the order their tabs appear.
    auto* entry = new TTabSheet(form);
    entry->SetPageControl(pages);
    entry->SetCaption("Felvitel");
    auto* search = new TTabSheet(form);
    search->SetPageControl(pages);
    search->SetCaption("Keres\u00e9s");

    auto* name = Put<TEdit>(form, entry, 110, 10, 170);
    name->SetText("Budapest");
    Caption(form, entry, name, "Mez\u0151n\u00e9v:");
    auto* kind = Put<TComboBox>(form, entry, 110, 40, 170);
    // SetText splits the items at each newline into three entries, and index 1 selects the second.
    kind->Items()->SetText("Szerz\u0151d\u00e9s\nLev\u00e9l\nSz\u00e1mla");
    kind->SetItemIndex(1);
    Caption(form, entry, kind, "T\u00edpus:");
    auto* count = Put<TSpinEdit>(form, entry, 110, 70, 80);
    count->SetValue(3);
    Caption(form, entry, count, "P\u00e9ld\u00e1ny:");
    auto* date = Put<TDateTimePicker>(form, entry, 110, 100, 120);
    date->SetShowCheckbox(true);
    date->SetDate(TDateTime::FromDate(QDate(2003, 2, 14)));
    Caption(form, entry, date, "D\u00e1tum:");
    auto* required = Put<TCheckBox>(form, entry, 110, 130);
    required->SetCaption("K\u00f6telez\u0151");
    required->SetChecked(true);
    auto* modifiable = Put<TCheckBox>(form, entry, 210, 130);
    modifiable->SetCaption("M\u00f3dos\u00edthat\u00f3");

    // Four items in two columns give two rows. Buttons(3) is the fourth item's radio button, which
    // is disabled alone.
    auto* type = Put<TRadioGroup>(form, entry, 300, 6, 190, 70);
    type->SetCaption("Mez\u0151 t\u00edpusa");
    type->SetColumns(2);
    type->Items()->SetText("Sz\u00e1m\nSz\u00f6veg\nD\u00e1tum\nIgen/Nem");
    type->SetItemIndex(1);
    type->Buttons(3)->SetEnabled(false);
    auto* note = Put<TLabel>(form, entry, 300, 84);
    note->SetCaption("A mez\u0151 a Document t\u00e1bla oszlopa.");
    auto* frame = Put<TPanel>(form, entry, 300, 104, 190, 50);
    frame->SetBevelOuter(TBevelCut::bvLowered);
    frame->SetCaption("Panel");

    auto* newButton = Put<TBitBtn>(form, entry, 510, 8, 90, 25);
    newButton->SetCaption("\u00daj felvitel");
    newButton->Glyph()->SetImage(Picture([](QPainter& p) {
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 10, 13);
        p.setBrush(Qt::darkGreen);
        p.drawEllipse(QPoint(11, 11), 4, 4);
    }));
    auto* modify = Put<TBitBtn>(form, entry, 510, 40, 90, 25);
    modify->SetCaption("M\u00f3dos\u00edt");
    modify->SetEnabled(false);
    auto* save = Put<TBitBtn>(form, entry, 510, 72, 90, 25);
    save->SetKind(TBitBtnKind::bkOK);
    save->SetCaption("Rendben");
    auto* cancel = Put<TBitBtn>(form, entry, 510, 104, 90, 25);
    cancel->SetKind(TBitBtnKind::bkCancel);
    cancel->SetCaption("M\u00e9gsem");
    auto* print = Put<TButton>(form, entry, 510, 136, 90, 25);
    print->SetCaption("Nyomtat");

    auto* grid = Put<TDBGrid>(form, entry, 0, 180, 600, 120);
    grid->SetAlign(TAlign::alBottom);
    grid->SetOptions({TDBGridOption::dgTitles, TDBGridOption::dgIndicator,
                      TDBGridOption::dgColumnResize, TDBGridOption::dgColLines,
                      TDBGridOption::dgRowLines, TDBGridOption::dgTabs});
    // Each tuple holds the field name, title and width. The titles are narrow string literals with
    // non-ASCII letters, so they are read with fromUtf8.
    for (auto [field, title, width] : {std::tuple{"DocumentID", "ID", 40},
                                       {"Nev", "Mez\u0151n\u00e9v", 160},
                                       {"Tipus", "T\u00edpus", 120},
                                       {"Datum", "D\u00e1tum", 100}}) {
        TColumn* column = grid->Columns()->Add();
        column->SetFieldName(field);
        column->Title()->SetCaption(QString::fromUtf8(title));
        column->SetWidth(width);
    }
    auto* splitter = Put<TSplitter>(form, entry, 0, 175);
    splitter->SetAlign(TAlign::alBottom);
    splitter->SetHeight(4);

    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    // Focus is set only after the window is exposed, and the short wait lets the focused edit
    // repaint before the grab.
    name->SetFocus();
    QTest::qWait(50);
    const QImage shot = form->Widget()->grab().toImage();
    const QString file = QString(DOSSIVA_TEST_OUTPUT_DIR) + "/standard_controls.png";
    EXPECT_TRUE(shot.save(file));
    // The grab covers only the client area, so its width must equal the 620 set above.
    EXPECT_EQ(shot.width(), form->ClientWidth());
    EXPECT_EQ(grid->Top() + grid->Height(), entry->ClientHeight());
    EXPECT_EQ(splitter->Top() + splitter->Height(), grid->Top());
    // The form was created with no owner, so the test frees it itself.
    form->Free();
}

}  // namespace
