/*
 * Builds the client main window's starting layout in code and turns it into a design surface that
 * the palette and property page edit. CreateStartingDesign makes a page control with an entry
 * sheet and a search sheet, buttons whose glyphs are 4-bit bitmaps generated in memory from the
 * character tables, a grid, a status bar and a timer. InitDesigner fills the class list that the
 * palette's tool numbers index, then rebinds sheet and control events by published name to the
 * designer's handlers; the unhook routines clear them again. A release on a sheet while a tool is
 * chosen creates that control, with a caption label for edits and pickers, and returns the palette
 * to the arrow. A press, moves and a release on a control drag it on a 4-pixel grid, carrying a
 * label's field along; Alt and Ctrl+Alt with the arrow keys move or resize it. The mouse handlers
 * share FDragControl, FStartPoint, FPickerDropped and FSavedChecked, and Notification clears
 * pointers to components as they are freed.
 */
#include "designer/FormEditClientMain.h"

#include "controls/KOVBtn.h"
#include "controls/KOVChxBox.h"
#include "controls/KOVPicker.h"
#include "controls/KOVText.h"
#include "controls/KOVit.h"
#include "designer/ComponentPalette.h"
#include "designer/PropertyEditor.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/data/BytesField.h"
#include "platform/data/DateTimeField.h"
#include "platform/data/Field.h"
#include "platform/data/IntegerField.h"
#include "platform/data/StringField.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Timer.h"

#include <algorithm>
#include <cstring>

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

// A single picture with no disabled form beside it, so SetGlyph loads it with the default glyph
// count of one.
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
// Each value reads as 0xRRGGBB: BitmapFile writes the low byte first, which is the blue of a
// palette entry.
const quint32 PaletteColours[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                    0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                    0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// A little-endian field of one to four bytes.
void AppendLE(QByteArray& bytes, quint32 value, int size) {
    // Lowest byte first: 118 as a 4-byte field gives the bytes 76 00 00 00 in hex.
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

int PaletteIndex(char key) {
    const char* found = std::strchr(PaletteKeys, key);
    // The position in PaletteKeys is the 4-bit colour index ('k' gives 0, 'w' gives 15); a
    // character not in the keys gets 3, the face colour.
    return found ? int(found - PaletteKeys) : 3;
}

// A 4-bit Windows bitmap file: file header, information header, palette, then the rows from
// the bottom up, each padded to four bytes.
QByteArray BitmapFile(const QList<const char*>& rows) {
    // The width comes from the first row, so every row must be at least that long.
    const int width = int(std::strlen(rows.first()));
    const int height = int(rows.size());
    // Two pixels a byte, rounded up, then padded to a multiple of four: 23 pixels need 12 bytes,
    // 20 need 10 and pad to 12, 32 need 16.
    const int rowBytes = ((width + 1) / 2 + 3) / 4 * 4;
    const int pixelBytes = rowBytes * height;
    // 14-byte file header, 40-byte information header and 16 four-byte palette entries: pixels
    // start at byte 118.
    const int offset = 14 + 40 + 16 * 4;
    QByteArray bmp("BM");
    // Total file size: a 32 by 16 glyph has 16-byte rows, 256 pixel bytes and a size of 374.
    AppendLE(bmp, offset + pixelBytes, 4);
    AppendLE(bmp, 0, 4);
    AppendLE(bmp, offset, 4);
    // Information header size, then width and a positive height, which marks the rows as stored
    // bottom up.
    AppendLE(bmp, 40, 4);
    AppendLE(bmp, width, 4);
    AppendLE(bmp, height, 4);
    // One plane, four bits a pixel, no compression, then the pixel data's size.
    AppendLE(bmp, 1, 2);
    AppendLE(bmp, 4, 2);
    AppendLE(bmp, 0, 4);
    AppendLE(bmp, pixelBytes, 4);
    bmp.append(4 * 4, '\0');  // resolution and colour counts: none given
    // Palette entries are written blue, green, red, then a zero byte.
    for (quint32 rgb : PaletteColours) {
        AppendLE(bmp, rgb & 0xFF, 1);
        AppendLE(bmp, (rgb >> 8) & 0xFF, 1);
        AppendLE(bmp, rgb >> 16, 1);
        AppendLE(bmp, 0, 1);
    }
    // Rows go out last table row first, matching the bottom-up order the positive height declares.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            const int index = PaletteIndex(rows.at(y)[x]);
            // Even x fills the high nibble, odd x the low: index 15 at x 0 and 0 at x 1 give the
            // byte 0xF0.
            row[x / 2] = char(row.at(x / 2) | (x % 2 ? index : index << 4));
        }
        bmp.append(row);
    }
    return bmp;
}

// Every button of the layout sits at left 440 with a 75 by 25 size; only its top, caption and tab
// order differ.
template <class T>
T* CreateButton(TComponent* owner, TWinControl* sheet, const char* name, int top,
                const QString& caption, int tabOrder) {
    auto* button = CreateChild<T>(owner, sheet, name);
    button->SetBounds(440, top, 75, 25);
    button->SetCaption(caption);
    button->SetTabOrder(tabOrder);
    return button;
}

// A count of two tells the button the bitmap holds the picture and its disabled form side by side.
void SetGlyph(TBitBtn* button, const QList<const char*>& rows, int numGlyphs = 1) {
    button->Glyph()->LoadFromBmp(BitmapFile(rows));
    button->SetNumGlyphs(numGlyphs);
}

// Used for the form's font and for the grid's title font, so both match.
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
    // Null when either the module or its data source is missing; the grid then gets no data
    // source.
    return module ? module->FindComponent("dtsGetMainData") : nullptr;
}

}  // namespace

// Registers the handlers by name: every SetMethodProp call here binds a string, and
// UnhookComponentEvents looks up a button's <Name>Click through MethodAddress, so only names
// listed here can be bound.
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
    c.Method("tsMouseUp", &TfrmClientMain::tsMouseUp);
    c.Method("ComponentMouseMove", &TfrmClientMain::ComponentMouseMove);
    c.Method("ComponentMouseDown", &TfrmClientMain::ComponentMouseDown);
    c.Method("ComponentMouseUp", &TfrmClientMain::ComponentMouseUp);
    c.Method("ControlKeyDown", &TfrmClientMain::ControlKeyDown);
    c.Method("ControlKeyPress", &TfrmClientMain::ControlKeyPress);
    c.Method("ComponentEnter", &TfrmClientMain::ComponentEnter);
    c.Method("KOVPickerDropDownCloseUp", &TfrmClientMain::KOVPickerDropDownCloseUp);
    c.Method("pmiDeleteClick", &TfrmClientMain::pmiDeleteClick);
    c.Method("FormHide", &TfrmClientMain::FormHide);
    c.Method("FormDestroy", &TfrmClientMain::FormDestroy);
    c.Field("btnPrint", &TfrmClientMain::btnPrint);
}

// Builds the layout only; design mode and the event hooks wait for InitDesigner.
TfrmClientMain::TfrmClientMain(TComponent* AOwner) : TForm(AOwner) {
    CreateStartingDesign();
}

// These bodies do nothing; they exist so that the events bound to them by name resolve to a
// method.
void TfrmClientMain::btnNewClick(TObject*) {}
void TfrmClientMain::btnModifyClick(TObject*) {}
void TfrmClientMain::btnSaveClick(TObject*) {}
void TfrmClientMain::btnCancelClick(TObject*) {}
void TfrmClientMain::btnSearchClick(TObject*) {}
void TfrmClientMain::btnPrintClick(TObject*) {}
void TfrmClientMain::dbgSearchDblClick(TObject*) {}
void TfrmClientMain::HintTimeTimer(TObject*) {}

// The order of FControlClasses fixes the tool numbers: 0 TKOVit, 1 TKOVText, 2 TKOVPicker, 3
// TKOVChxBox, which the palette's FSelectedTool indexes.
void TfrmClientMain::InitDesigner() {
    FDesignMode = true;
    FDragControl = nullptr;
    FControlClasses = {&TKOVit::StaticClass(), &TKOVText::StaticClass(), &TKOVPicker::StaticClass(),
                       &TKOVChxBox::StaticClass()};
    FFieldClasses = {&TIntegerField::StaticClass(), &TStringField::StaticClass(),
                     &TDateTimeField::StaticClass(), &TBytesField::StaticClass(),
                     &TField::StaticClass()};
    // Hooking comes last, after the class lists it relies on are filled.
    HookDesignEvents();
}

void TfrmClientMain::HookDesignEvents() {
    // A second hook without an unhook in between replaces the popup instead of clashing with
    // its name.
    delete FCompPopup;
    // The form owns the popup, so Notification resets FCompPopup and FDeleteItem when it is freed.
    FCompPopup = new TPopupMenu(this);
    FCompPopup->SetName(QStringLiteral("CompPopup"));
    FDeleteItem = new TMenuItem(FCompPopup);
    FDeleteItem->SetCaption(u"T\u00f6rl\u00e9s"_qs);
    FCompPopup->Items()->Add(FDeleteItem);
    SetMethodProp(FDeleteItem, QStringLiteral("OnClick"), this, QStringLiteral("pmiDeleteClick"));

    // Each sheet is looked up by its name; a missing sheet is skipped.
    HookSheet(QStringLiteral("tsEdit"));
    HookSheet(QStringLiteral("tsSearch"));

    // Showing the main form shows the palette and property page; hiding it hides the palette.
    SetMethodProp(this, QStringLiteral("OnDestroy"), this, QStringLiteral("FormDestroy"));
    SetMethodProp(this, QStringLiteral("OnHide"), this, QStringLiteral("FormHide"));
    SetMethodProp(this, QStringLiteral("OnShow"), this, QStringLiteral("FormShow"));
}

void TfrmClientMain::UnhookDesignEvents() {
    // Sheets and their controls are unbound before the popup they point to is freed.
    UnhookSheet(QStringLiteral("tsEdit"));
    UnhookSheet(QStringLiteral("tsSearch"));
    SetMethodProp(this, QStringLiteral("OnCreate"), this, QString());
    SetMethodProp(this, QStringLiteral("OnDestroy"), this, QString());
    SetMethodProp(this, QStringLiteral("OnHide"), this, QString());
    // Freeing the popup drops every control's link to it.
    delete FCompPopup;
}

// The sheet's own move event continues a drag after the cursor leaves the control, and its release
// is where tsMouseUp places a new control.
void TfrmClientMain::HookSheet(const QString& Name) {
    auto* sheet = dynamic_cast<TWinControl*>(FindComponent(Name));
    if (!sheet)
        return;
    SetMethodProp(sheet, QStringLiteral("OnMouseMove"), this, QStringLiteral("ComponentMouseMove"));
    SetMethodProp(sheet, QStringLiteral("OnMouseUp"), this, QStringLiteral("tsMouseUp"));
    // Only the sheet's direct children are hooked, not controls nested inside them.
    for (int i = 0; i < sheet->ControlCount(); ++i)
        HookComponentEvents(sheet->Controls(i));
}

void TfrmClientMain::UnhookSheet(const QString& Name) {
    auto* sheet = dynamic_cast<TWinControl*>(FindComponent(Name));
    if (!sheet)
        return;
    SetMethodProp(sheet, QStringLiteral("OnMouseMove"), this, QString());
    SetMethodProp(sheet, QStringLiteral("OnMouseUp"), this, QString());
    for (int i = 0; i < sheet->ControlCount(); ++i)
        UnhookComponentEvents(sheet->Controls(i));
}

namespace {

// Binds the event when the control publishes it; an empty handler name clears it.
void BindEvent(TControl* control, const char* event, TObject* receiver, const QString& handler) {
    const QString name = QString::fromLatin1(event);
    // A control that does not publish the event is left alone instead of failing.
    if (IsPublishedProp(control, name))
        SetMethodProp(control, name, receiver, handler);
}

bool IsA(const TObject* object, const TMetaClass& meta) {
    return object && object->InheritsFrom(meta);
}

// The field a label captions; null for any control that is not a TKOVText, or a label with no
// field.
TWinControl* CaptionedField(const TControl* control) {
    auto* label = dynamic_cast<const TKOVText*>(control);
    return label ? label->FocusControl() : nullptr;
}

}  // namespace

// Labels get only the mouse events; other controls also get keys and focus, pickers their
// drop-down events, and bitmap buttons lose their click so pressing one on the surface does not
// run its action.
void TfrmClientMain::HookComponentEvents(TControl* Control) {
    BindEvent(Control, "OnMouseDown", this, QStringLiteral("ComponentMouseDown"));
    BindEvent(Control, "OnMouseMove", this, QStringLiteral("ComponentMouseMove"));
    BindEvent(Control, "OnMouseUp", this, QStringLiteral("ComponentMouseUp"));
    if (IsPublishedProp(Control, QStringLiteral("PopupMenu")))
        SetObjectProp(Control, QStringLiteral("PopupMenu"), FCompPopup);
    if (!IsA(Control, TKOVText::StaticClass())) {
        BindEvent(Control, "OnKeyDown", this, QStringLiteral("ControlKeyDown"));
        BindEvent(Control, "OnKeyPress", this, QStringLiteral("ControlKeyPress"));
        BindEvent(Control, "OnEnter", this, QStringLiteral("ComponentEnter"));
    }
    if (IsA(Control, TKOVPicker::StaticClass())) {
        BindEvent(Control, "OnDropDown", this, QStringLiteral("KOVPickerDropDownCloseUp"));
        BindEvent(Control, "OnCloseUp", this, QStringLiteral("KOVPickerDropDownCloseUp"));
    }
    if (IsA(Control, TBitBtn::StaticClass()))
        BindEvent(Control, "OnClick", this, QString());
}

// Clears the designer's events rather than restoring earlier handlers, except a bitmap button's
// click, which goes back to its <Name>Click when registered, such as btnSearch to btnSearchClick.
void TfrmClientMain::UnhookComponentEvents(TControl* Control) {
    for (const char* event : {"OnMouseDown", "OnMouseMove", "OnMouseUp"})
        BindEvent(Control, event, this, QString());
    if (!IsA(Control, TKOVText::StaticClass())) {
        for (const char* event : {"OnKeyDown", "OnKeyPress", "OnEnter"})
            BindEvent(Control, event, this, QString());
    }
    if (IsA(Control, TKOVPicker::StaticClass())) {
        for (const char* event : {"OnDropDown", "OnCloseUp"})
            BindEvent(Control, event, this, QString());
    }
    if (IsA(Control, TBitBtn::StaticClass())) {
        const QString handler = Control->Name() + QStringLiteral("Click");
        BindEvent(Control, "OnClick", this, MethodAddress(handler) ? handler : QString());
    }
    // Tag returns to 0 for every control, clearing the 1 that CreateControl sets.
    SetPropValue(Control, QStringLiteral("Tag"), 0);
}

// Any release on a sheet ends a drag; with the arrow chosen (-1) or a tool outside the class list
// nothing is created.
void TfrmClientMain::tsMouseUp(TObject* Sender, TMouseButton, TShiftState, int X, int Y) {
    FDragControl = nullptr;
    const int tool = frmComonentPalette ? frmComonentPalette->FSelectedTool : -1;
    if (tool < 0 || tool >= FControlClasses.size())
        return;
    auto* sheet = dynamic_cast<TWinControl*>(Sender);
    if (!sheet)
        return;
    TControl* control = CreateControl(tool, sheet, X, Y);
    HookComponentEvents(control);
    ResetPaletteTool();
    // A window control other than a label takes focus, which selects it through ComponentEnter;
    // the rest are selected directly.
    if (auto* winControl = dynamic_cast<TWinControl*>(control);
        winControl && !IsA(control, TKOVText::StaticClass()))
        winControl->SetFocus();
    else if (frmPropertyPage)
        frmPropertyPage->SelectComponent(control);
}

// The form owns the new control, so FindComponent and the unique naming see it among the layout's
// components.
TControl* TfrmClientMain::CreateControl(int Tool, TWinControl* Sheet, int X, int Y) {
    auto* control = static_cast<TControl*>(FControlClasses.at(Tool)->CreateComponent(this));
    if (frmPropertyPage)
        frmPropertyPage->FComponent = control;
    control->SetParent(Sheet);
    NameNewComponent(control);
    control->SetTop(Y);
    control->SetLeft(X);
    // A new edit starts with empty text.
    if (auto* edit = dynamic_cast<TKOVit*>(control))
        edit->SetText(QString());
    // Tag 1 marks a control created on the surface.
    control->SetTag(1);
    // Edits and pickers get a separate label and return here; other controls carry the caption
    // themselves and become the property page's label.
    if (IsA(control, TKOVit::StaticClass()) || IsA(control, TKOVPicker::StaticClass())) {
        CreateCaptionLabel(control, Sheet, X, Y);
        return control;
    }
    control->SetCaption(u"Mez\u0151n\u00e9v:"_qs);
    if (frmPropertyPage)
        frmPropertyPage->FLabel = control;
    return control;
}

// The label takes the window's font from its sheet and sizes itself to its caption, so its
// width is the caption's. A field placed too near the sheet's left edge moves right, so that
// its label starts at the edge instead of off the sheet, where nothing could reach it.
void TfrmClientMain::CreateCaptionLabel(TControl* Field, TWinControl* Sheet, int X, int Y) {
    // The form owns the label as well, so it is named and found like every other component.
    auto* label = new TKOVText(this);
    label->SetParent(Sheet);
    if (frmPropertyPage)
        frmPropertyPage->FLabel = label;
    NameNewComponent(label);
    label->SetCaption(u"Mez\u0151n\u00e9v:"_qs);
    // The label sits 4 pixels below the field's top.
    label->SetTop(Y + 4);
    // With X 20 and a 50-wide label, labelLeft is -34: the field moves to 54 and the label to 0,
    // keeping the 4-pixel gap. With X 100 it is 46 and nothing moves.
    const int labelLeft = X - (label->Width() + 4);
    if (labelLeft < 0)
        Field->SetLeft(X - labelLeft);
    label->SetLeft(std::max(labelLeft, 0));
    label->SetFocusControl(dynamic_cast<TWinControl*>(Field));
    HookComponentEvents(label);
}

// Tries the class name with 1, 2 and on, so a second edit becomes TKOVit2 when TKOVit1 exists; the
// loop ends only when SetName succeeds.
void TfrmClientMain::NameNewComponent(TComponent* Component) {
    const QString base = Component->ClassName();
    for (int number = 1;; ++number) {
        try {
            Component->SetName(base + QString::number(number));
            return;
        } catch (const std::exception&) {
            // Taken, whatever the reason: the next number.
        }
    }
}

// Each tool choice places one control, after which the palette is back on the arrow.
void TfrmClientMain::ResetPaletteTool() {
    if (!frmComonentPalette)
        return;
    frmComonentPalette->btnArrow->SetDown(true);
    frmComonentPalette->FSelectedTool = -1;
}

void TfrmClientMain::ComponentMouseMove(TObject*, TShiftState, int, int) {
    if (FDragControl)
        DragTo(FDragControl);
}

// FStartPoint is the press point in the control's own coordinates, so cursor minus it keeps the
// grab offset; integer division snaps down to 4: 103 less a grab of 10 gives 92.
void TfrmClientMain::DragTo(TControl* Control) {
    TWinControl* parent = Control->Parent();
    if (!parent)
        return;
    FCurPoint = parent->ScreenToClient(Screen->CursorPos());
    const int newLeft = (FCurPoint.X - FStartPoint.X) / 4 * 4;
    const int newTop = (FCurPoint.Y - FStartPoint.Y) / 4 * 4;
    const int width = parent->ClientWidth();
    const int height = parent->ClientHeight();

    // For a label, dLeft and dTop hold its offset from its field, and the limits keep both the
    // label and its field inside the sheet's client area.
    TWinControl* field = CaptionedField(Control);
    int dLeft = 0;
    int dTop = 0;
    int maxLeft = SubClamped(width, Control->Width());
    int maxTop = SubClamped(height, Control->Height());
    if (field) {
        dLeft = SubClamped(Control->Left(), field->Left());
        dTop = SubClamped(Control->Top(), field->Top());
        maxLeft = SubClamped(width, std::max(SubClamped(field->Width(), dLeft), Control->Width()));
        maxTop = SubClamped(height, std::max(SubClamped(field->Height(), dTop), Control->Height()));
    }
    // An axis moves only when both the control and its field stay right of 0 and within the limit;
    // otherwise it keeps its place, so a drag past an edge stops there.
    if (newLeft > 0 && SubClamped(newLeft, dLeft) > 0 && newLeft < maxLeft) {
        Control->SetLeft(newLeft);
        if (field)
            field->SetLeft(SubClamped(newLeft, dLeft));
    }
    if (newTop > 0 && SubClamped(newTop, dTop) > 0 && newTop < maxTop) {
        Control->SetTop(newTop);
        if (field)
            field->SetTop(SubClamped(newTop, dTop));
    }
}

// A checkbox's state is saved because the click will toggle it; ComponentMouseUp puts it back.
void TfrmClientMain::ComponentMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int,
                                        int) {
    auto* control = dynamic_cast<TControl*>(Sender);
    if (!control)
        return;
    if (auto* box = dynamic_cast<TKOVChxBox*>(control))
        FSavedChecked = box->Checked();
    const int tool = frmComonentPalette ? frmComonentPalette->FSelectedTool : -1;
    // A drag starts only on a left press with the arrow tool, on anything but a tab sheet, and not
    // when a picker has just dropped or closed: that press starts no drag and only clears the
    // flag.
    const bool drags = Button == TMouseButton::mbLeft && tool == -1 &&
                       !IsA(control, TTabSheet::StaticClass()) && !FPickerDropped;
    if (!drags) {
        FPickerDropped = false;
        FDragControl = nullptr;
        return;
    }
    FDragControl = control;
    // The grab point, kept for DragTo.
    FStartPoint = control->ScreenToClient(Screen->CursorPos());
    FCurPoint = FStartPoint;
}

void TfrmClientMain::ComponentMouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
    auto* control = dynamic_cast<TControl*>(Sender);
    if (auto* box = dynamic_cast<TKOVChxBox*>(control))
        box->SetChecked(FSavedChecked);
    FDragControl = nullptr;
    if (!control || !frmPropertyPage)
        return;
    // A showing hint or an already selected control keeps the current selection.
    if (!frmPropertyPage->HintShowing() && control != frmPropertyPage->FComponent)
        frmPropertyPage->SelectComponent(control);
}

// Ctrl+Alt with an arrow resizes by 4 pixels, Alt alone moves by 4; width 5 becomes 1, but width 4
// stays.
void TfrmClientMain::ControlKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
    auto* control = dynamic_cast<TControl*>(Sender);
    const bool alt = Shift.Contains(TShiftStateMember::ssAlt);
    const bool ctrl = Shift.Contains(TShiftStateMember::ssCtrl);
    if (control && alt && ctrl) {
        switch (Key) {
            case VK_LEFT:
                // A size that would vanish is kept: the control stays visible and clickable.
                if (control->Width() > 4)
                    control->SetWidth(control->Width() - 4);
                break;
            case VK_RIGHT:
                control->SetWidth(AddClamped(control->Width(), 4));
                break;
            case VK_UP:
                if (control->Height() > 4)
                    control->SetHeight(control->Height() - 4);
                break;
            case VK_DOWN:
                control->SetHeight(AddClamped(control->Height(), 4));
                break;
        }
    } else if (control && alt) {
        switch (Key) {
            case VK_LEFT:
                control->SetLeft(SubClamped(control->Left(), 4));
                break;
            case VK_RIGHT:
                control->SetLeft(AddClamped(control->Left(), 4));
                break;
            case VK_UP:
                control->SetTop(SubClamped(control->Top(), 4));
                break;
            case VK_DOWN:
                control->SetTop(AddClamped(control->Top(), 4));
                break;
        }
    }
    // In design mode the key is consumed, so the control does not also act on it.
    if (FDesignMode)
        Key = 0;
}

// Typed characters are dropped in design mode, so a control's text cannot change.
void TfrmClientMain::ControlKeyPress(TObject*, QChar& Key) {
    if (FDesignMode)
        Key = QChar();
}

// Focus entering a control selects it; a sender that is not a TControl selects nothing.
void TfrmClientMain::ComponentEnter(TObject* Sender) {
    if (frmPropertyPage)
        frmPropertyPage->SelectComponent(dynamic_cast<TControl*>(Sender));
}

// Qt opens the calendar after the press has been handled, so the press that opened it has
// already started a drag; the drop-down ends it.
void TfrmClientMain::KOVPickerDropDownCloseUp(TObject*) {
    FPickerDropped = true;
    FDragControl = nullptr;
}

// Deletes the control the popup opened on and, for a label, the field it captions; the field is
// found before either is freed.
void TfrmClientMain::pmiDeleteClick(TObject*) {
    auto* control = FCompPopup ? dynamic_cast<TControl*>(FCompPopup->PopupComponent()) : nullptr;
    if (control) {
        delete CaptionedField(control);
        delete control;
    }
    if (frmPropertyPage)
        frmPropertyPage->SelectComponent(nullptr);
}

void TfrmClientMain::FormShow(TObject*) {
    if (frmComonentPalette)
        frmComonentPalette->Show();
    if (frmPropertyPage)
        frmPropertyPage->Show();
}

void TfrmClientMain::FormHide(TObject*) {
    if (frmComonentPalette)
        frmComonentPalette->Hide();
}

// Emptied lists make tsMouseUp reject every tool number afterwards.
void TfrmClientMain::FormDestroy(TObject*) {
    FControlClasses.clear();
    FFieldClasses.clear();
}

// On removal, each pointer to the freed component is cleared so later handlers see null; the
// delete item goes with its popup, which owns it.
void TfrmClientMain::Notification(TComponent* component, TOperation operation) {
    TForm::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    if (component == btnPrint)
        btnPrint = nullptr;
    if (component == FDragControl)
        FDragControl = nullptr;
    if (component == FCompPopup) {
        FCompPopup = nullptr;
        FDeleteItem = nullptr;
    }
}

// The names given here matter: HookSheet finds tsEdit and tsSearch by name, and
// UnhookComponentEvents builds a button's click handler name from its own.
void TfrmClientMain::CreateStartingDesign() {
    SetName("frmClientMain");
    SetBounds(200, 107, 544, 375);
    SetCaption("Dossiva Document Store");
    SetColor(clBtnFace);
    SetDesignFont(Font());
    SetOldCreateOrder(false);
    SetPosition(TPosition::poScreenCenter);
    SetPixelsPerInch(96);

    // Client alignment fills the form above the status bar.
    auto* pcData = CreateChild<TPageControl>(this, this, "pcData");
    pcData->SetBounds(0, 0, 536, 329);
    pcData->SetAlign(TAlign::alClient);
    pcData->SetMultiLine(true);
    pcData->SetStyle(TTabStyle::tsFlatButtons);
    pcData->SetTabOrder(0);
    pcData->SetTabStop(false);

    auto* tsEdit = CreateChild<TTabSheet>(this, pcData, "tsEdit");
    tsEdit->SetCaption("Felvitel");
    // New and Modify carry a disabled form in their glyphs, hence the count of two.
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

    auto* tsSearch = CreateChild<TTabSheet>(this, pcData, "tsSearch");
    tsSearch->SetCaption(u"Keres\u00e9s"_qs);
    tsSearch->SetImageIndex(1);
    auto* dbgSearch = CreateChild<TDBGrid>(this, tsSearch, "dbgSearch");
    // Bottom-aligned, so the grid spans the sheet's width beneath the buttons.
    dbgSearch->SetBounds(0, 178, 528, 120);
    dbgSearch->SetAlign(TAlign::alBottom);
    dbgSearch->SetDataSource(dynamic_cast<TDataSource*>(MainDataSource()));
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
    // Kept in btnPrint so Notification can clear it when the button is freed.
    btnPrint = CreateButton<TBitBtn>(this, tsSearch, "btnPrint", 104, "Nyomtat", 2);
    SetGlyph(btnPrint, PrintGlyph);
    // The search sheet is the page shown first.
    pcData->SetActivePage(tsSearch);

    auto* statusBar = CreateChild<TStatusBar>(this, this, "StatusBar1");
    statusBar->SetBounds(0, 329, 536, 19);
    // One 50-wide panel; SimplePanel false makes the bar show its panels.
    statusBar->Panels()->Add()->SetWidth(50);
    statusBar->SetSimplePanel(false);

    // Disabled, with a 3000 ms interval; HintTimeTimer runs only once something enables it.
    auto* hintTime = CreateChild<TTimer>(this, this, "HintTime");
    hintTime->SetEnabled(false);
    hintTime->SetInterval(3000);
    SetMethodProp(hintTime, "OnTimer", this, "HintTimeTimer");
    hintTime->SetDesignLeft(380);
    hintTime->SetDesignTop(35);
}

}  // namespace designer
