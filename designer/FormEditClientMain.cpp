#include "designer/FormEditClientMain.h"

#include "controls/KOVBtn.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Timer.h"

#include <cstring>
#include <type_traits>

namespace designer {

namespace {

// Glyph pictures, one character a pixel, in the 16 colours of a Windows bitmap. The bottom-left
// colour ('.', olive) shows the button's face. The first two hold the picture and, beside it,
// its disabled form.
const QList<const char*> NewGlyph = {
    "..........y.....................", "..kkkkkk..y..y....gggggg...w....",
    "..kwwwwkk.y.y.....gwwwwgg..w..w.", "..kwwwwkwk.y..yy..gwwwwgwg.w.w..",
    "..kwwwwkwwkyy.....gwwwwgwwg.w..w", "..kwwwwkkkkk.y....gwwwwgggggww..",
    "..kwwwwwwwwk..y...gwwwwwwwwgw.w.", "..kwwwwwwwwk......gwwwwwwwwgw..w",
    "..kwwwwwwwwk......gwwwwwwwwgw...", "..kwwwwwwwwk......gwwwwwwwwgw...",
    "..kwwwwwwwwk......gwwwwwwwwgw...", "..kwwwwwwwwk......gwwwwwwwwgw...",
    "..kwwwwwwwwk......gwwwwwwwwgw...", "..kwwwwwwwwk......gwwwwwwwwgw...",
    "..kkkkkkkkkk......ggggggggggw...", "...................wwwwwwwwww...",
};

const QList<const char*> ModifyGlyph = {
    "............kk..............gg..", "..kkkkkkk..kyyk...ggggggg..g.wg.",
    "..kwwwwwk.kyyk....gwwwwwgwg.wgww", "..kwwwwwkkyyk.....gwwwwwgg.wgww.",
    "..kwwwwwkyyk......gwwwwwgwwgww..", "..kwwwwkyykk......gwwwwgwwggw...",
    "..kwwwkyykwk......gwwwgwwgwgw...", "..kwwwkrkwwk......gwwwgggwwgw...",
    "..kwwkkkwwwk......gwwgggwwwgw...", "..kwwkkwwwwk......gwwggwwwwgw...",
    "..kwwwwwwwwk......gwwwwwwwwgw...", "..kwgggggwwk......gwgggggwwgw...",
    "..kwwwwwwwwk......gwwwwwwwwgw...", "..kwgggggwwk......gwgggggwwgw...",
    "..kkkkkkkkkk......ggggggggggw...", "...................wwwwwwwwww...",
};

const QList<const char*> SearchGlyph = {
    ".......................", ".......................", ".....kkkkk.............",
    "...kkwwwwwkk...........", "..kwwaawwwwwk..........", "..kwawwwwwwwk..........",
    ".kwwawwwwwwwwk.........", ".kwwwwwwwwwwwk.........", ".kwwwwwwwwwwwk.........",
    ".kwwwwwwwwwwwk.........", ".kwwwwwwwwwwwk.........", "..kwwwwwwwwwk..........",
    "..kwwwwwwwwwkk.........", "...kkwwwwwkkmmk........", ".....kkkkk..kmmmk......",
    ".............kmmmk.....", "..............kmmmk....", "...............kmmmk...",
    "................kmmk...", ".................kk....",
};

const QList<const char*> PrintGlyph = {
    "....................", ".....kkkkkkkkk......", ".....kwwwwwwwk......", ".....kwgggggwk......",
    ".....kwwwwwwwk......", ".....kwgggggwk......", "..kkkkkkkkkkkkkkk...", ".kssssssssssssssgk..",
    ".kwwwwwwwwwwwwwwgk..", ".ksssssssssssllsgk..", ".ksssssssssssssggk..", ".kgggggggggggggggk..",
    ".kggkkkkkkkkkkggkk..", "..kkwwwwwwwwwwkkk...", "....kwwwwwwwwwk.....", "....kwgggggggwk.....",
    "....kwwwwwwwwwk.....", "....kkkkkkkkkkk.....",
};

// The 16 colours in palette order, and the character that stands for each.
const char PaletteKeys[] = "kmG.npcsgrlybfaw";
const quint32 PaletteColours[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                    0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                    0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

void AppendLE(QByteArray& bytes, quint32 value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

int PaletteIndex(char key) {
    const char* found = std::strchr(PaletteKeys, key);
    return found ? int(found - PaletteKeys) : 3;
}

// A 4-bit Windows bitmap file: file header, information header, palette, then the rows from
// the bottom up, each padded to four bytes.
QByteArray BitmapFile(const QList<const char*>& rows) {
    const int width = int(std::strlen(rows.first()));
    const int height = int(rows.size());
    const int rowBytes = ((width + 1) / 2 + 3) / 4 * 4;
    const int pixelBytes = rowBytes * height;
    const int offset = 14 + 40 + 16 * 4;
    QByteArray bmp("BM");
    AppendLE(bmp, offset + pixelBytes, 4);
    AppendLE(bmp, 0, 4);
    AppendLE(bmp, offset, 4);
    AppendLE(bmp, 40, 4);
    AppendLE(bmp, width, 4);
    AppendLE(bmp, height, 4);
    AppendLE(bmp, 1, 2);
    AppendLE(bmp, 4, 2);
    AppendLE(bmp, 0, 4);
    AppendLE(bmp, pixelBytes, 4);
    AppendLE(bmp, 0, 4 * 4);
    for (quint32 rgb : PaletteColours) {
        AppendLE(bmp, rgb & 0xFF, 1);
        AppendLE(bmp, (rgb >> 8) & 0xFF, 1);
        AppendLE(bmp, rgb >> 16, 1);
        AppendLE(bmp, 0, 1);
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            const int index = PaletteIndex(rows.at(y)[x]);
            row[x / 2] = char(row.at(x / 2) | (x % 2 ? index : index << 4));
        }
        bmp.append(row);
    }
    return bmp;
}

template <class T>
T* Create(TComponent* owner, TWinControl* parent, const char* name) {
    auto* component = new T(owner);
    component->SetName(name);
    if constexpr (std::is_base_of_v<TControl, T>)
        component->SetParent(parent);
    return component;
}

template <class T>
T* CreateButton(TComponent* owner, TWinControl* sheet, const char* name, int top,
                const QString& caption, int tabOrder) {
    auto* button = Create<T>(owner, sheet, name);
    button->SetBounds(440, top, 75, 25);
    button->SetCaption(caption);
    button->SetTabOrder(tabOrder);
    return button;
}

void SetGlyph(TBitBtn* button, const QList<const char*>& rows, int numGlyphs = 1) {
    button->Glyph()->LoadFromBmp(BitmapFile(rows));
    button->SetNumGlyphs(numGlyphs);
}

void SetDesignFont(TFont* font) {
    font->SetCharset(DEFAULT_CHARSET);
    font->SetColor(clWindowText);
    font->SetHeight(-11);
    font->SetName("MS Sans Serif");
    font->SetStyle({});
}

// The grid shows the data module's main data source, which exists before any window.
TComponent* MainDataSource() {
    TDataModule* module = Screen->FindDataModule("dmClientMain");
    return module ? module->FindComponent("dtsGetMainData") : nullptr;
}

}  // namespace

DV_DEFINE_CLASS(TfrmClientMain, TForm) {
    c.Method("FormShow", &TfrmClientMain::FormShow);
    c.Method("btnNewClick", &TfrmClientMain::btnNewClick);
    c.Method("btnModifyClick", &TfrmClientMain::btnModifyClick);
    c.Method("btnSaveClick", &TfrmClientMain::btnSaveClick);
    c.Method("btnCancelClick", &TfrmClientMain::btnCancelClick);
    c.Method("btnSearchClick", &TfrmClientMain::btnSearchClick);
    c.Method("btnPrintClick", &TfrmClientMain::btnPrintClick);
    c.Method("dbgSearchDblClick", &TfrmClientMain::dbgSearchDblClick);
    c.Method("HintTimeTimer", &TfrmClientMain::HintTimeTimer);
    c.Field("btnPrint", &TfrmClientMain::btnPrint);
}

TfrmClientMain::TfrmClientMain(TComponent* AOwner) : TForm(AOwner) {
    CreateStartingDesign();
}

void TfrmClientMain::FormShow(TObject*) {}
void TfrmClientMain::btnNewClick(TObject*) {}
void TfrmClientMain::btnModifyClick(TObject*) {}
void TfrmClientMain::btnSaveClick(TObject*) {}
void TfrmClientMain::btnCancelClick(TObject*) {}
void TfrmClientMain::btnSearchClick(TObject*) {}
void TfrmClientMain::btnPrintClick(TObject*) {}
void TfrmClientMain::dbgSearchDblClick(TObject*) {}
void TfrmClientMain::HintTimeTimer(TObject*) {}

void TfrmClientMain::InitDesigner() {}

void TfrmClientMain::HookDesignEvents() {}

void TfrmClientMain::UnhookDesignEvents() {}

void TfrmClientMain::Notification(TComponent* component, TOperation operation) {
    TForm::Notification(component, operation);
    if (operation == TOperation::opRemove && component == btnPrint)
        btnPrint = nullptr;
}

void TfrmClientMain::CreateStartingDesign() {
    SetName("frmClientMain");
    SetBounds(200, 107, 544, 375);
    SetCaption("Dossiva Document Store");
    SetColor(clBtnFace);
    SetDesignFont(Font());
    SetOldCreateOrder(false);
    SetPosition(TPosition::poScreenCenter);
    SetPixelsPerInch(96);

    auto* pcData = Create<TPageControl>(this, this, "pcData");
    pcData->SetBounds(0, 0, 536, 329);
    pcData->SetAlign(TAlign::alClient);
    pcData->SetMultiLine(true);
    pcData->SetStyle(TTabStyle::tsFlatButtons);
    pcData->SetTabOrder(0);
    pcData->SetTabStop(false);

    auto* tsEdit = Create<TTabSheet>(this, pcData, "tsEdit");
    tsEdit->SetCaption("Felvitel");
    SetGlyph(CreateButton<TKOVBtn>(this, tsEdit, "btnNew", 8, u"\u00daj felvitel"_qs, 0), NewGlyph,
             2);
    SetGlyph(CreateButton<TKOVBtn>(this, tsEdit, "btnModify", 40, u"M\u00f3dos\u00edt"_qs, 1),
             ModifyGlyph, 2);
    // A kind brings its own caption: the caption follows it.
    auto* btnSave = CreateButton<TKOVBtn>(this, tsEdit, "btnSave", 72, "Rendben", 2);
    btnSave->SetKind(TBitBtnKind::bkOK);
    btnSave->SetCaption("Rendben");
    auto* btnCancel = CreateButton<TKOVBtn>(this, tsEdit, "btnCancel", 104, u"M\u00e9gsem"_qs, 3);
    btnCancel->SetKind(TBitBtnKind::bkCancel);
    btnCancel->SetCaption(u"M\u00e9gsem"_qs);

    auto* tsSearch = Create<TTabSheet>(this, pcData, "tsSearch");
    tsSearch->SetCaption(u"Keres\u00e9s"_qs);
    tsSearch->SetImageIndex(1);
    auto* dbgSearch = Create<TDBGrid>(this, tsSearch, "dbgSearch");
    dbgSearch->SetBounds(0, 178, 528, 120);
    dbgSearch->SetAlign(TAlign::alBottom);
    dbgSearch->SetDataSource(MainDataSource());
    using O = TDBGridOption;
    dbgSearch->SetOptions({O::dgTitles, O::dgColumnResize, O::dgColLines, O::dgRowLines, O::dgTabs,
                           O::dgConfirmDelete, O::dgCancelOnExit, O::dgMultiSelect});
    dbgSearch->SetTabOrder(0);
    SetDesignFont(dbgSearch->TitleFont());
    SetMethodProp(dbgSearch, "OnDblClick", this, "dbgSearchDblClick");
    auto* btnSearch =
        CreateButton<TKOVBtn>(this, tsSearch, "btnSearch", 136, u"Keres\u00e9s"_qs, 1);
    btnSearch->SetDefault(true);
    SetMethodProp(btnSearch, "OnClick", this, "btnSearchClick");
    SetGlyph(btnSearch, SearchGlyph);
    btnPrint = CreateButton<TBitBtn>(this, tsSearch, "btnPrint", 104, "Nyomtat", 2);
    SetGlyph(btnPrint, PrintGlyph);
    pcData->SetActivePage(tsSearch);

    auto* statusBar = Create<TStatusBar>(this, this, "StatusBar1");
    statusBar->SetBounds(0, 329, 536, 19);
    statusBar->Panels()->Add()->SetWidth(50);
    statusBar->SetSimplePanel(false);

    auto* hintTime = Create<TTimer>(this, this, "HintTime");
    hintTime->SetEnabled(false);
    hintTime->SetInterval(3000);
    SetMethodProp(hintTime, "OnTimer", this, "HintTimeTimer");
    hintTime->SetDesignLeft(380);
    hintTime->SetDesignTop(35);
}

}  // namespace designer
