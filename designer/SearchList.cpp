/*
 * Runs a modal pick list over the data module's qrySearch. Typing in the edit finds the first
 * matching row on FSearchField and completes the text; the movement keys and the grid move the
 * query's current row and copy its value into the edit. Enter, OK or a double-click closes with
 * mrOk once FFound says the edit names a row, while Escape, Cancel or Enter on an empty edit
 * closes with mrCancel. FSearchOn is switched off around every change the code itself makes to the
 * edit, so that the change handler searches only on the user's typing.
 */
#include "designer/SearchList.h"

#include "designer/ClientMainDataModule.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/Field.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

#include <QImage>
#include <QPainter>

#include <memory>

namespace designer {

TfrmSearchList* frmSearchList = nullptr;

DV_DEFINE_CLASS(TfrmSearchList, TForm) {
    c.Method("FormShow", &TfrmSearchList::FormShow);
    c.Method("FormKeyUp", &TfrmSearchList::FormKeyUp);
    c.Method("edtSearchChange", &TfrmSearchList::edtSearchChange);
    c.Method("edtSearchKeyDown", &TfrmSearchList::edtSearchKeyDown);
    c.Method("btnOKCancelClick", &TfrmSearchList::btnOKCancelClick);
    c.Method("dbgSearchDblClick", &TfrmSearchList::dbgSearchDblClick);
    c.Method("dbgSearchEnter", &TfrmSearchList::dbgSearchEnter);
    c.Method("dbgSearchKeyDown", &TfrmSearchList::dbgSearchKeyDown);
    c.Method("dbgSearchKeyPress", &TfrmSearchList::dbgSearchKeyPress);
}

namespace {

// Rows that Page Up and Page Down move the query by.
constexpr int kPageRows = 5;

// Two 18 x 18 images side by side, the normal one and the greyed one of a disabled button.
std::unique_ptr<TBitmap> MakeGlyph(bool tick) {
    // Magenta fills the background, and each stroke is 2 pixels wide; the second half is drawn
    // grey for the disabled look.
    QImage image(36, 18, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    for (int half = 0; half < 2; ++half) {
        const QColor colour = half ? Qt::gray : (tick ? Qt::darkGreen : Qt::darkRed);
        painter.setPen(QPen(colour, 2));
        const int x = half * 18;
        if (tick) {
            painter.drawLine(x + 3, 9, x + 7, 14);
            painter.drawLine(x + 7, 14, x + 15, 4);
        } else {
            painter.drawLine(x + 4, 4, x + 14, 14);
            painter.drawLine(x + 14, 4, x + 4, 14);
        }
    }
    painter.end();
    auto glyph = std::make_unique<TBitmap>();
    // Threshold dithering gives each pixel the nearest palette colour, so strokes and background
    // stay solid instead of turning into mixed dots.
    glyph->SetImage(image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither));
    return glyph;
}

// Every lookup goes through the shared query, and the edit searches only while that query is
// active.
TADOQuery* Query() {
    return dmClientMain->qrySearch;
}

// Blanks and control characters off both ends.
QString Trimmed(const QString& text) {
    // Any character at or below the space code counts as blank, so "  Abc\t" becomes "Abc".
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].unicode() <= u' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= u' ')
        --last;
    return text.mid(first, last - first);
}

}  // namespace

TfrmSearchList::TfrmSearchList(TComponent* AOwner) : TForm(AOwner) {
    SetName(QStringLiteral("frmSearchList"));
    SetCaption(QStringLiteral("Keresési lista"));
    SetWidth(415);
    SetHeight(375);
    Font()->SetName(QStringLiteral("MS Sans Serif"));
    Font()->SetHeight(-14);
    // Key preview sends each key to the form first, so FormKeyUp handles Enter, Escape and the
    // movement keys whichever child has the focus.
    SetKeyPreview(true);
    SetPosition(TPosition::poOwnerFormCenter);
    CreateComponents();
    BindHandlers();
}

void TfrmSearchList::CreateComponents() {
    Panel1 = CreateChild<TPanel>(this, this, "Panel1");
    Panel1->SetAlign(TAlign::alBottom);
    Panel1->SetHeight(50);
    Panel1->SetCaption(QString());
    Panel1->SetTabOrder(0);

    // The read-only grid fills the space that the bottom panel leaves.
    dbgSearch = CreateChild<TDBGrid>(this, this, "dbgSearch");
    dbgSearch->SetAlign(TAlign::alClient);
    dbgSearch->SetReadOnly(true);
    dbgSearch->Font()->SetHeight(-13);
    dbgSearch->TitleFont()->SetHeight(-11);
    dbgSearch->SetTabOrder(1);

    edtSearch = CreateChild<TEdit>(this, Panel1, "edtSearch");
    edtSearch->SetBounds(10, 10, 149, 24);
    edtSearch->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight});
    edtSearch->Font()->SetHeight(-13);
    edtSearch->SetTabOrder(0);

    btnOK = CreateChild<TBitBtn>(this, Panel1, "btnOK");
    btnOK->SetBounds(167, 10, 110, 31);
    btnOK->SetAnchors({TAnchorKind::akRight, TAnchorKind::akBottom});
    btnOK->SetCaption(QStringLiteral("Rendben"));
    btnOK->Font()->SetHeight(-13);
    btnOK->SetGlyph(MakeGlyph(true).get());
    btnOK->SetNumGlyphs(2);
    btnOK->SetTabOrder(1);

    btnCancel = CreateChild<TBitBtn>(this, Panel1, "btnCancel");
    btnCancel->SetBounds(286, 10, 109, 31);
    btnCancel->SetAnchors({TAnchorKind::akRight});
    btnCancel->SetCaption(QStringLiteral("Mégsem"));
    btnCancel->Font()->SetHeight(-13);
    btnCancel->SetCancel(true);
    btnCancel->SetGlyph(MakeGlyph(false).get());
    btnCancel->SetNumGlyphs(2);
    btnCancel->SetTabOrder(2);
}

void TfrmSearchList::BindHandlers() {
    // Handlers are attached by their published names, so each name here must match one registered
    // in DV_DEFINE_CLASS above.
    const auto bind = [this](TObject* component, const char* event, const char* handler) {
        SetMethodProp(component, QString::fromLatin1(event), this, QString::fromLatin1(handler));
    };
    bind(this, "OnShow", "FormShow");
    bind(this, "OnKeyUp", "FormKeyUp");
    bind(edtSearch, "OnChange", "edtSearchChange");
    bind(edtSearch, "OnKeyDown", "edtSearchKeyDown");
    bind(btnOK, "OnClick", "btnOKCancelClick");
    bind(btnCancel, "OnClick", "btnOKCancelClick");
    bind(dbgSearch, "OnDblClick", "dbgSearchDblClick");
    bind(dbgSearch, "OnEnter", "dbgSearchEnter");
    bind(dbgSearch, "OnKeyDown", "dbgSearchKeyDown");
    // The grid's key-up is routed to the same handler as its key-down, so Tab is swallowed on
    // both.
    bind(dbgSearch, "OnKeyUp", "dbgSearchKeyDown");
    bind(dbgSearch, "OnKeyPress", "dbgSearchKeyPress");
}

// Every showing starts as the first did: an empty edit and nothing chosen, whatever the last
// choice left, so that Enter confirms only what this showing found.
void TfrmSearchList::FormShow(TObject* /*Sender*/) {
    // With FSearchOn cleared, emptying the edit starts no search.
    FSearchOn = false;
    edtSearch->SetText(QString());
    FFound = false;
    FSearchOn = true;
    edtSearch->SetFocus();
    edtSearch->SetSelStart(0);
    edtSearch->SetSelLength(0);
}

// Example: the user has typed "ab" with the caret at 2 and the row found holds "Abacus ". The edit
// becomes "Abacus", SelStart stays 2 and SelLength is 4, so further typing overwrites the
// completion, and the case of the stored value replaces the typed case.
bool TfrmSearchList::LocateText(TEdit* Edit, const QString& FieldName) {
    const bool found = Query()->Locate(
        FieldName, Edit->Text(), {TLocateOption::loCaseInsensitive, TLocateOption::loPartialKey});
    if (!found)
        return false;
    const int caret = Edit->SelStart();
    const QString value = Trimmed(Query()->FieldByName(FieldName)->AsString());
    Edit->SetText(value);
    Edit->SetSelStart(caret);
    Edit->SetSelLength(int(value.size()) - caret);
    return true;
}

void TfrmSearchList::edtSearchChange(TObject* /*Sender*/) {
    // Only the user's typing searches: a change made while the edit lacks focus, while FSearchOn
    // is off, or while the query is closed is ignored.
    if (!edtSearch->Focused() || !FSearchOn || !Query()->Active())
        return;
    try {
        // LocateText rewrites the edit, which fires this handler again; with FSearchOn off, that
        // nested call returns at once.
        FSearchOn = false;
        FFound = LocateText(edtSearch, FSearchField);
    } catch (const std::exception&) {
        FFound = false;
    }
    FSearchOn = true;
}

void TfrmSearchList::edtSearchKeyDown(TObject* /*Sender*/, Word& Key, TShiftState /*Shift*/) {
    // Backspace on a completion also takes the last typed character. Example: in "Abacus" with
    // SelStart 2 and SelLength 4, the selection becomes start 1, length 5, so the key leaves "A"
    // and the change handler searches again for "A".
    if (Key != VK_BACK || edtSearch->SelLength() == 0 || edtSearch->SelStart() == 0)
        return;
    const int start = edtSearch->SelStart() - 1;
    edtSearch->SetSelStart(start);
    edtSearch->SetSelLength(int(edtSearch->Text().size()) - start);
}

void TfrmSearchList::FormKeyUp(TObject* /*Sender*/, Word& Key, TShiftState /*Shift*/) {
    // Order matters: a match confirms on Enter first, then Escape or Enter on an empty edit
    // cancels, and Enter with unmatched text does nothing.
    if (Key == VK_RETURN && FFound) {
        SetModalResult(mrOk);
        return;
    }
    if (Key == VK_ESCAPE || (Key == VK_RETURN && edtSearch->Text().isEmpty())) {
        SetModalResult(mrCancel);
        return;
    }
    // While the grid has the focus it moves its own row, and its OnEnter has already taken the
    // value.
    if (dbgSearch->Focused())
        return;
    switch (Key) {
        case VK_PRIOR:
            MoveAndTake(-kPageRows);
            break;
        case VK_NEXT:
            MoveAndTake(kPageRows);
            break;
        case VK_UP:
            MoveAndTake(-1);
            break;
        case VK_DOWN:
            MoveAndTake(1);
            break;
        default:
            break;
    }
}

// The query's row moves, and its value is then taken as though the grid had been entered, which
// sets FFound.
void TfrmSearchList::MoveAndTake(int distance) {
    Query()->MoveBy(distance);
    dbgSearchEnter(dbgSearch);
}

void TfrmSearchList::btnOKCancelClick(TObject* Sender) {
    // Each button is turned into its key, so a click decides exactly as the keyboard does; OK with
    // unmatched text does nothing.
    Word key = Sender == btnOK ? VK_RETURN : VK_ESCAPE;
    FormKeyUp(Sender, key, {});
}

void TfrmSearchList::dbgSearchDblClick(TObject* /*Sender*/) {
    // A double-click takes the OK path and confirms only when FFound is set.
    btnOKCancelClick(btnOK);
}

QString TfrmSearchList::CurrentValue() const {
    // With no rows there is no field to read, so the edit is emptied.
    if (Query()->IsEmpty())
        return QString();
    return Trimmed(Query()->FieldByName(FSearchField)->AsString());
}

void TfrmSearchList::dbgSearchEnter(TObject* /*Sender*/) {
    // The grid's current row becomes the choice: its value fills the edit without a search, FFound
    // lets Enter confirm it, and the whole text is selected so that typing starts afresh.
    FSearchOn = false;
    edtSearch->SetText(CurrentValue());
    FFound = true;
    FSearchOn = true;
    edtSearch->SelectAll();
}

void TfrmSearchList::dbgSearchKeyDown(TObject* /*Sender*/, Word& Key, TShiftState /*Shift*/) {
    // Zeroing Tab keeps the grid from acting on it; the key-press handler moves the focus back to
    // the edit.
    if (Key == VK_TAB)
        Key = 0;
}

void TfrmSearchList::dbgSearchKeyPress(TObject* /*Sender*/, QChar& Key) {
    if (Key == QLatin1Char('\t'))
        edtSearch->SetFocus();
}

}  // namespace designer
