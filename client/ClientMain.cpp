#include "client/ClientMain.h"

#include "client/ClientMainDataModule.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/classes/StringList.h"
#include "platform/data/ADOCommand.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/BinaryField.h"
#include "platform/data/DateTimeField.h"
#include "platform/data/Field.h"
#include "platform/data/IntegerField.h"
#include "platform/data/LargeintField.h"
#include "platform/data/Parameters.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Timer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace client {

TfrmClientMain* frmClientMain = nullptr;

namespace {

const char* const kRelationNames[] = {"Egyenlő", "NemEgyenlő", "Üres",          "NemÜres",
                                      "Kisebb",  "Nagyobb",    "KisebbEgyenlő", "NagyobbEgyenlő",
                                      "Hasonló", "NemHasonló"};
const char* const kOperators[] = {"=",  "<>", "is null", "is not null", "<",  ">",
                                  "<=", ">=", "like",    "Not like",    "in", "Not in"};

constexpr int kRelationIsNull = 2;
constexpr int kRelationIsNotNull = 3;
constexpr int kRelationLike = 8;
constexpr int kRelationNotLike = 9;

constexpr int kFieldTypeText = 1;
constexpr int kFieldTypeDate = 2;

const char* const kGoneMessage = "A dokumentum már nem létezik: időközben más törölte.";

// A property that the object does not publish gives nothing: such a control takes no part in
// what the property serves.
std::optional<Variant> ReadProp(const TObject* object, const QString& name) {
    if (!object || !IsPublishedProp(object, name))
        return std::nullopt;
    return GetPropValue(object, name);
}

QString ReadText(const TObject* object, const QString& name) {
    const auto value = ReadProp(object, name);
    return value ? value->ToString() : QString();
}

bool ReadBool(const TObject* object, const QString& name) {
    return ReadText(object, name) == QLatin1String("True");
}

int ReadInt(const TObject* object, const QString& name, int fallback) {
    const auto value = ReadProp(object, name);
    return value ? value->ToInt() : fallback;
}

// Column names come from designs; one holding "]" would end the brackets early.
QString BracketedColumn(const QString& name) {
    if (name.contains(QLatin1Char(']')))
        throw EDatabaseError(Format("Érvénytelen oszlopnév: %s", {name}));
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// A number as the control's Validate reads it; whole numbers travel as integers.
Variant AsNumber(const Variant& value) {
    if (value.IsNumeric() || value.IsEmptyOrNull())
        return value;
    const double number = StrToFloat(value.ToString());
    if (std::trunc(number) == number && std::abs(number) < 9.0e15)
        return Variant(qint64(number));
    return Variant(number);
}

// Texts for text and date fields, numbers for the rest.
Variant BindKind(const Variant& value, int fieldType) {
    if (fieldType == kFieldTypeText || fieldType == kFieldTypeDate)
        return value.IsEmptyOrNull() ? value : Variant(value.ToString());
    return AsNumber(value);
}

// Trims blanks and control characters at both ends.
QString TrimControls(const QString& text) {
    int first = 0;
    int last = int(text.size());
    while (first < last && text.at(first).unicode() <= ' ')
        ++first;
    while (last > first && text.at(last - 1).unicode() <= ' ')
        --last;
    return text.mid(first, last - first);
}

// A yes/no column holds one byte; the check box takes "0" or "1".
Variant ValueForControl(const TField* field) {
    const Variant value = field->Value();
    if (!dynamic_cast<const TBinaryField*>(field) || value.Type() != TVarType::Array)
        return value;
    const QList<Variant>& bytes = value.ToArray();
    if (bytes.isEmpty())
        return Variant::Null();
    return Variant(bytes.first().ToInt() != 0 ? QStringLiteral("1") : QStringLiteral("0"));
}

using TParamMark = std::array<char, 24>;

// ":pN", the mark of the Nth value sent, written into `buffer`: a search for text that a large
// dictionary's entries hold sends a hundred thousand values.
QLatin1StringView ParamMark(qsizetype index, TParamMark& buffer) {
    buffer[0] = ':';
    buffer[1] = 'p';
    const char* end = std::to_chars(buffer.data() + 2, buffer.data() + buffer.size(), index).ptr;
    return QLatin1StringView(buffer.data(), end);
}

// The parameters stand in the statement in the order of their values, so each is looked for at
// its own place first: a search over many dictionary entries binds thousands.
void SetParams(TParameters* parameters, const QList<Variant>& values) {
    TParamMark buffer;
    for (int i = 0; i < values.size(); ++i) {
        const QLatin1StringView name = ParamMark(i, buffer).sliced(1);
        TParameter* parameter = i < parameters->Count() ? parameters->Params(i) : nullptr;
        if (!parameter || parameter->Name() != name)
            parameter = parameters->ParamByName(name);
        parameter->SetValue(values.at(i));
    }
}

// Takes the value as the next one sent and writes its mark at the end of `text`.
void AppendParam(QString& text, QList<Variant>& values, const Variant& value) {
    values.append(value);
    TParamMark buffer;
    text += ParamMark(values.size() - 1, buffer);
}

QString NextParam(QList<Variant>& values, const Variant& value) {
    QString mark;
    AppendParam(mark, values, value);
    return mark;
}

TdmClientMain& DataModule() {
    return *dmClientMain;
}

// Puts the focus into the control, where the user corrects the value, and stops the save.
[[noreturn]] void RefuseValue(TControl* control, const QString& message) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (windowed && windowed->CanFocus())
        windowed->SetFocus();
    throw EConvertError(message);
}

// A KeyField names a column when the grid's query has a data field for it: those fields were
// made from the columns of Document at start-up.
bool NamesColumn(const QString& keyField) {
    const TField* field = DataModule().qryGetMainData->FindField(keyField);
    return field && !field->Calculated();
}

// What a data-entry control shows: compared with what it showed when the document was loaded,
// it tells whether the user changed the value.
QString ShownValue(const TControl* control) {
    return ReadText(control, QStringLiteral("Empty")) + QLatin1Char('\n') +
           ReadText(control, QStringLiteral("FieldValue")) + QLatin1Char('\n') +
           ReadText(control, QStringLiteral("Text"));
}

}  // namespace

DV_DEFINE_CLASS(TfrmClientMain, TForm) {
    c.Method("FormShow", &TfrmClientMain::FormShow);
    c.Method("HintTimeTimer", &TfrmClientMain::HintTimeTimer);
    c.Method("btnSearchClick", &TfrmClientMain::btnSearchClick);
    c.Method("btnNewClick", &TfrmClientMain::btnNewClick);
    c.Method("btnSaveClick", &TfrmClientMain::btnSaveClick);
    c.Method("btnCancelClick", &TfrmClientMain::btnCancelClick);
    c.Method("btnModifyClick", &TfrmClientMain::btnModifyClick);
    c.Method("btnPrintClick", &TfrmClientMain::btnPrintClick);
    c.Method("dbgSearchDblClick", &TfrmClientMain::dbgSearchDblClick);
    c.Method("edtSearchEnter", &TfrmClientMain::edtSearchEnter);
    c.Method("edtSearchChange", &TfrmClientMain::edtSearchChange);
    c.Method("edtSearchKeyDown", &TfrmClientMain::edtSearchKeyDown);
    c.Method("pcDataChanging", &TfrmClientMain::pcDataChanging);
}

TfrmClientMain::TfrmClientMain(TComponent* AOwner) : TForm(AOwner) {
    SetCaption(QStringLiteral("Dossiva Document Store"));
    SetBounds(200, 107, 544, 375);
}

TfrmClientMain::~TfrmClientMain() = default;

// ---------------------------------------------------------------------------------------------
// Set-up

void TfrmClientMain::FormShow(TObject*) {
    FEditSheet = dynamic_cast<TTabSheet*>(FindComponent(QStringLiteral("tsEdit")));
    FSearchSheet = dynamic_cast<TTabSheet*>(FindComponent(QStringLiteral("tsSearch")));
    FRelationNames = std::make_unique<TStringList>();
    for (const char* name : kRelationNames)
        FRelationNames->Add(QString::fromUtf8(name));
    FOperators = std::make_unique<TStringList>();
    for (const char* op : kOperators)
        FOperators->Add(QString::fromUtf8(op));
    Init();
    SetState(StateIdle);
}

void TfrmClientMain::Init() {
    static const char* const kTypeAheadEvents[][2] = {
        {"OnEnter", "edtSearchEnter"},
        {"OnChange", "edtSearchChange"},
        {"OnKeyDown", "edtSearchKeyDown"},
    };
    const int count = ComponentCount();
    for (int i = 0; i < count; ++i) {
        TComponent* component = Components(i);
        QString dictionary;
        try {
            dictionary = ReadText(component, QStringLiteral("Dictionary"));
        } catch (const std::exception&) {
        }
        if (dictionary.isEmpty())
            continue;
        for (const auto& [event, handler] : kTypeAheadEvents) {
            if (IsPublishedProp(component, event))
                SetMethodProp(component, event, this, handler);
        }
    }
    if (TComponent* grid = FindComponent(QStringLiteral("dbgSearch")))
        SetMethodProp(grid, QStringLiteral("OnDblClick"), this,
                      QStringLiteral("dbgSearchDblClick"));
    if (TComponent* pages = FindComponent(QStringLiteral("pcData")))
        SetMethodProp(pages, QStringLiteral("OnChanging"), this, QStringLiteral("pcDataChanging"));
}

// ---------------------------------------------------------------------------------------------
// States

void TfrmClientMain::SetState(int State) {
    FState = State;
    if (!FEditSheet)
        return;
    const int count = FEditSheet->ControlCount();
    for (int i = 0; i < count; ++i)
        SetCompsEnabled(FEditSheet->Controls(i), State);
}

void TfrmClientMain::SetCompsEnabled(TControl* Control, int State) {
    try {
        if (IsPublishedProp(Control, QStringLiteral("State")))
            SetPropValue(Control, QStringLiteral("State"), Variant(State));
    } catch (const std::exception&) {
    }
    // A value typed into a control without a column could be stored nowhere.
    if (IsUnboundEntryControl(Control))
        Control->SetEnabled(false);
}

void TfrmClientMain::CheckEntryColumns() {
    QStringList unbound;
    const auto note = [this, &unbound](const TControl* control) {
        const QString title = FieldTitle(control);
        const QString keyField = ReadText(control, QStringLiteral("KeyField"));
        unbound.append(keyField.isEmpty() || keyField == title
                           ? title
                           : QStringLiteral("%1 (%2)").arg(title, keyField));
    };
    const int count = FEditSheet ? FEditSheet->ControlCount() : 0;
    for (int i = 0; i < count; ++i) {
        if (IsUnboundEntryControl(FEditSheet->Controls(i)))
            note(FEditSheet->Controls(i));
    }
    // A search condition on no column is left out of every search.
    const int conditions = FSearchSheet && FRelationNames ? FSearchSheet->ControlCount() : 0;
    for (int i = 0; i < conditions; ++i) {
        const TControl* control = FSearchSheet->Controls(i);
        if (FRelationNames->IndexOf(ReadText(control, QStringLiteral("Relation"))) >= 0 &&
            !NamesColumn(ReadText(control, QStringLiteral("KeyField"))))
            note(control);
    }
    if (unbound.isEmpty())
        return;
    SetState(FState);
    Application->ShowException(
        Format("Az űrlap alábbi mezőinek nincs oszlopa a Document táblában, ezért nem "
               "használhatók: %s",
               {unbound.join(QStringLiteral(", "))}));
}

// A data-entry control whose KeyField names a column that Document lacks.
bool TfrmClientMain::IsUnboundEntryControl(const TControl* Control) const {
    const auto keyField = ReadProp(Control, QStringLiteral("KeyField"));
    return keyField && !keyField->ToString().isEmpty() &&
           IsPublishedProp(Control, QStringLiteral("Empty")) && !NamesColumn(keyField->ToString());
}

// How messages name a control: by the caption that titles its column in the grid, else by its
// column, else by its own name.
QString TfrmClientMain::FieldTitle(const TControl* Control) const {
    const QString keyField = ReadText(Control, QStringLiteral("KeyField"));
    QString title = keyField.isEmpty() ? QString() : DataModule().GetFieldCaption(keyField);
    const int colon = int(title.indexOf(QLatin1Char(':')));
    if (colon >= 0)
        title.remove(colon, 1);
    title = title.trimmed();
    if (!title.isEmpty())
        return title;
    return keyField.isEmpty() ? Control->Name() : keyField;
}

void TfrmClientMain::btnNewClick(TObject*) {
    SetState(StateNew);
    FocusFirstEntryControl();
}

void TfrmClientMain::btnModifyClick(TObject*) {
    SetState(StateModifying);
    FocusFirstEntryControl();
}

void TfrmClientMain::btnCancelClick(TObject* Sender) {
    if (FState == StateNew) {
        SetState(StateIdle);
        FocusNextAfter(Sender);
        return;
    }
    LoadStoredDocument();
    if (!FStored.Exists) {
        // Nothing stored is left to show: no document is on show any more.
        const bool deleted = FDocumentID != 0;
        FDocumentID = 0;
        SetState(StateIdle);
        if (deleted)
            throw EDatabaseError(QString::fromUtf8(kGoneMessage));
        return;
    }
    SetState(StateViewing);
    dbgSearchDblClick(nullptr);
    FocusNextAfter(Sender);
}

// The first data-entry control of the entry page in tab order that takes the focus.
void TfrmClientMain::FocusFirstEntryControl() {
    if (!FEditSheet)
        return;
    QList<TWinControl*> order;
    FEditSheet->GetTabOrderList(order);
    for (TWinControl* control : order) {
        if (IsPublishedProp(control, QStringLiteral("KeyField")) && control->TabStop() &&
            control->CanFocus()) {
            control->SetFocus();
            return;
        }
    }
}

// The next control in tab order that takes the focus, once the button can no longer have it.
void TfrmClientMain::FocusNextAfter(TObject* Button) {
    auto* button = dynamic_cast<TWinControl*>(Button);
    if (button && !button->CanFocus() && Showing())
        SelectNext(button, true, true);
}

void TfrmClientMain::btnPrintClick(TObject*) {}

void TfrmClientMain::HintTimeTimer(TObject* Sender) {
    if (auto* timer = dynamic_cast<TTimer*>(Sender))
        timer->SetEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Page changes and record loading

void TfrmClientMain::pcDataChanging(TObject* Sender, bool& AllowChange) {
    AllowChange = FState < StateModifying;
    if (!AllowChange)
        return;
    // A failure on the way keeps the current page.
    AllowChange = false;
    TADOQuery* query = DataModule().qryGetMainData;
    auto* pages = dynamic_cast<TPageControl*>(Sender);
    TTabSheet* leaving = pages ? pages->ActivePage() : nullptr;
    if (FState == StateViewing && leaving && leaving->Name() == QLatin1String("tsEdit")) {
        if (query->Active())
            query->Locate(QStringLiteral("DocumentID"), Variant(FDocumentID), {});
    } else if (query->Active() && !query->IsEmpty() && FEditSheet) {
        LoadCurrentRow();
    }
    AllowChange = true;
}

void TfrmClientMain::dbgSearchDblClick(TObject*) {
    if (!FEditSheet)
        return;
    TPageControl* pages = FEditSheet->PageControl();
    bool allowChange = true;
    pcDataChanging(pages, allowChange);
    if (allowChange && pages)
        pages->SetActivePage(FEditSheet);
}

// A row whose document another user has deleted since the search is not opened: there is
// nothing to show or to save.
void TfrmClientMain::LoadCurrentRow() {
    TADOQuery* query = DataModule().qryGetMainData;
    const int documentID = query->Fields()->Fields(0)->AsInteger();
    TStoredDocument stored = ReadStoredDocument(documentID);
    if (!stored.Exists)
        throw EDatabaseError(QString::fromUtf8(kGoneMessage));
    FDocumentID = documentID;
    FStored = std::move(stored);
    const auto field = [query](const QString& name) {
        return ValueForControl(query->FieldByName(name));
    };
    const auto caption = [query](const QString& name, const Variant&) {
        return query->FieldByName(QLatin1Char('_') + name)->AsString();
    };
    const int count = FEditSheet->ControlCount();
    for (int i = 0; i < count; ++i)
        LoadControl(FEditSheet->Controls(i), field, caption);
    // The grid holds the rows as the last search found them; what is edited is the stored row.
    if (!SameAsGridRow(query))
        LoadStoredValues();
    RememberShownValues();
    SetState(StateViewing);
    ReportStoredNoDates();
}

// The stored values of the document on show, read afresh: cancelling a modification shows what
// the database holds, not what was typed.
void TfrmClientMain::LoadStoredDocument() {
    if (!FEditSheet)
        return;
    FStored = ReadStoredDocument(FDocumentID);
    if (!FStored.Exists)
        return;
    LoadStoredValues();
    RememberShownValues();
}

void TfrmClientMain::LoadStoredValues() {
    const auto field = [this](const QString& name) {
        for (const auto& [column, value] : FStored.Values) {
            if (SameText(column, name))
                return value;
        }
        DataModule().qrySearch->DatabaseError(Format("Field '%s' not found", {name}));
    };
    const auto caption = [](const QString&, const Variant& id) {
        return DataModule().GetDictionaryCaption(id.ToString());
    };
    const int count = FEditSheet->ControlCount();
    for (int i = 0; i < count; ++i)
        LoadControl(FEditSheet->Controls(i), field, caption);
}

// The KeyFields of the entry page's data-entry controls that name a column, each once.
QStringList TfrmClientMain::EntryColumns() const {
    QStringList columns;
    const int count = FEditSheet ? FEditSheet->ControlCount() : 0;
    for (int i = 0; i < count; ++i) {
        const TControl* control = FEditSheet->Controls(i);
        if (!IsPublishedProp(control, QStringLiteral("Empty")))
            continue;
        const QString keyField = ReadText(control, QStringLiteral("KeyField"));
        if (NamesColumn(keyField) && !columns.contains(keyField))
            columns.append(keyField);
    }
    return columns;
}

// The entry page's columns of the document on show, each also as the SQL literal that quote()
// gives: exact for every kind of value, null included.
TfrmClientMain::TStoredDocument TfrmClientMain::ReadStoredDocument(int DocumentID) {
    TStoredDocument document;
    document.DocumentID = DocumentID;
    const QStringList columns = EntryColumns();
    QStringList values;
    QStringList literals;
    for (const QString& column : columns) {
        values.append(BracketedColumn(column));
        literals.append(QStringLiteral("quote(%1)").arg(BracketedColumn(column)));
    }
    DataModule().OpenScratch(
        QStringLiteral("Select %1 from Document where DocumentID = :DocumentID")
            .arg((QStringList{QStringLiteral("DocumentID")} + values + literals)
                     .join(QStringLiteral(", "))),
        {{"DocumentID", DocumentID}});
    TADOQuery* query = DataModule().qrySearch;
    document.Exists = !query->IsEmpty();
    for (int i = 0; document.Exists && i < columns.size(); ++i) {
        const TField* value = query->Fields()->Fields(1 + i);
        const TField* literal = query->Fields()->Fields(1 + int(columns.size()) + i);
        document.Values.append({columns.at(i), ValueForControl(value)});
        document.Literals.append({columns.at(i), Variant(literal->AsString())});
    }
    query->Close();
    return document;
}

bool TfrmClientMain::SameAsGridRow(const TDataSet* Grid) const {
    for (const auto& [column, value] : FStored.Values) {
        const TField* field = Grid->FindField(column);
        if (field && !(ValueForControl(field) == value))
            return false;
    }
    return true;
}

// The document as the save just left it, for the next save's check: each column written with
// the value sent, the others as they were loaded or last written; an insert leaves them null.
void TfrmClientMain::RememberWritten(bool Inserting, const QList<TColumnValue>& Columns) {
    TStoredDocument stored;
    stored.DocumentID = FDocumentID;
    stored.Exists = FDocumentID != 0;
    if (!Inserting && FStored.Exists && FStored.DocumentID == FDocumentID) {
        stored.Literals = FStored.Literals;
        stored.Written = FStored.Written;
    }
    for (const QString& column : Inserting ? EntryColumns() : QStringList())
        stored.Written.append({column, Variant::Null()});
    // Of two controls on one column the last one's value is stored.
    for (const TColumnValue& column : Columns) {
        const auto same = [&column](const TColumnValue& c) {
            return SameText(c.Column, column.Column);
        };
        stored.Literals.removeIf(same);
        stored.Written.removeIf(same);
        stored.Written.append(column);
    }
    FStored = std::move(stored);
    RememberShownValues();
}

bool TfrmClientMain::IsPickerHoldingText(const TControl* Control, const Variant& Value) const {
    return Value.Type() == TVarType::String && !IsPublishedProp(Control, QStringLiteral("Text")) &&
           ReadInt(Control, QStringLiteral("FieldType"), -1) == kFieldTypeDate;
}

void TfrmClientMain::ReportStoredNoDates() const {
    QStringList lines;
    const int count = FEditSheet->ControlCount();
    for (int i = 0; i < count; ++i) {
        const TControl* control = FEditSheet->Controls(i);
        const QString keyField = ReadText(control, QStringLiteral("KeyField"));
        for (const auto& [column, value] : FStored.Values) {
            if (SameText(column, keyField) && IsPickerHoldingText(control, value))
                lines.append(
                    Format("%s mező tárolt értéke nem dátum: „%s”. A mező üresen "
                           "látszik, és az érték megmarad, amíg dátumot nem ad meg.",
                           {FieldPhrase(control), value.ToString()}));
        }
    }
    if (!lines.isEmpty())
        Application->ShowException(lines.join(QLatin1Char('\n')));
}

void TfrmClientMain::RememberShownValues() {
    FStored.Shown.clear();
    const int count = FEditSheet->ControlCount();
    for (int i = 0; i < count; ++i) {
        const TControl* control = FEditSheet->Controls(i);
        if (IsPublishedProp(control, QStringLiteral("Empty")))
            FStored.Shown.insert(control, ShownValue(control));
    }
}

void TfrmClientMain::LoadControl(
    TControl* Control, const std::function<Variant(const QString&)>& Field,
    const std::function<QString(const QString&, const Variant&)>& Caption) {
    const auto keyField = ReadProp(Control, QStringLiteral("KeyField"));
    if (!keyField || keyField->ToString().isEmpty() || IsUnboundEntryControl(Control))
        return;  // no column to load from
    const QString column = keyField->ToString();
    Variant value = Field(column);
    // A picker takes a day; a stored time of day stays in the row while the value is not changed.
    if (value.Type() == TVarType::Date &&
        ReadInt(Control, QStringLiteral("FieldType"), -1) == kFieldTypeDate)
        value = Variant(TDateTime::FromDate(value.ToDateTime().Date()));
    // A stored text that is no date shows as no date; the row keeps it until one is given.
    if (IsPickerHoldingText(Control, value))
        value = Variant::Null();
    if (DataModule().IsDictionaryField(column)) {
        if (IsPublishedProp(Control, QStringLiteral("Text")))
            SetPropValue(Control, QStringLiteral("Text"), Variant(Caption(column, value)));
    }
    SetPropValue(Control, QStringLiteral("FieldValue"), value);
}

// ---------------------------------------------------------------------------------------------
// Type-ahead

// The list is read again only as far as the dictionary has changed since it was last read.
void TfrmClientMain::edtSearchEnter(TObject* Sender) {
    const QString dictionary = ReadText(Sender, QStringLiteral("Dictionary"));
    const QString groupID = DataModule().GetDictionaryGroupID(dictionary);
    FEntryBox = nullptr;
    if (groupID.isEmpty())
        throw EDatabaseError(Format("Nincs ilyen szótár: %s", {dictionary}));
    EntryListFor(groupID);
    FEntryBox = Sender;
    FEntryGroup = groupID;
    FLookupReady = true;
}

// No program changes an entry's caption, and a new entry's identifier is higher than every one
// before it: entries above the highest identifier held are what was added. Rows that the table
// has lost since the list was whole, counted without reading them, make the dictionary count its
// own entries; when they are fewer than the list holds, it is read again from the start.
const TEntryList& TfrmClientMain::EntryListFor(const QString& GroupID) {
    TKeptList& kept = FKeptLists[GroupID];
    const qint64 version = DataModule().DataVersion();
    if (kept.Version == version)
        return kept.List;
    DataModule().OpenScratch(
        QStringLiteral(
            "Select (select count(*) from Dictionary), (select coalesce(max(DictionaryID), "
            "0) from Dictionary), (select count(*) from Dictionary where DictionaryID > "
            ":DictionaryID)"),
        {{"DictionaryID", kept.TableLastID}});
    TADOQuery* query = DataModule().qrySearch;
    const qint64 count = query->Fields()->Fields(0)->AsLargeInt();
    const qint64 last = query->Fields()->Fields(1)->AsLargeInt();
    const qint64 added = query->Fields()->Fields(2)->AsLargeInt();
    query->Close();
    if (added > 0)
        ReadNewEntries(GroupID, kept.List);
    if (count != kept.TableCount + added && CountEntries(GroupID) != kept.List.Count()) {
        kept.List = TEntryList();
        ReadNewEntries(GroupID, kept.List);
    }
    kept.Version = version;
    kept.TableCount = count;
    kept.TableLastID = last;
    return kept.List;
}

qint64 TfrmClientMain::CountEntries(const QString& GroupID) {
    DataModule().OpenScratch(QStringLiteral("Select count(*) from Dictionary "
                                            "where DictionaryGroupID = :DictionaryGroupID"),
                             {{"DictionaryGroupID", StrToInt64(GroupID)}});
    TADOQuery* query = DataModule().qrySearch;
    const qint64 count = query->Fields()->Fields(0)->AsLargeInt();
    query->Close();
    return count;
}

// The entries above the highest identifier that the list holds.
void TfrmClientMain::ReadNewEntries(const QString& GroupID, TEntryList& List) {
    DataModule().OpenScratch(
        QStringLiteral("Select DictionaryID, Caption from Dictionary where DictionaryGroupID = "
                       ":DictionaryGroupID and DictionaryID > :DictionaryID order by DictionaryID"),
        {{"DictionaryGroupID", StrToInt64(GroupID)}, {"DictionaryID", List.LastID()}});
    TADOQuery* query = DataModule().qrySearch;
    const TField* id = query->Fields()->Fields(0);
    const TField* caption = query->Fields()->Fields(1);
    for (query->First(); !query->Eof(); query->Next())
        List.Append(id->AsLargeInt(), caption->AsString());
    query->Close();
    List.Arrange();
}

void TfrmClientMain::edtSearchChange(TObject* Sender) {
    auto* edit = dynamic_cast<TCustomEdit*>(Sender);
    if (!edit || !edit->Focused() || !FLookupReady || FEntryBox != Sender)
        return;
    FLookupReady = false;
    try {
        const Variant entry =
            LocateText(edit, QStringLiteral("Caption"), QStringLiteral("DictionaryID"));
        SetPropValue(edit, QStringLiteral("FieldValue"), entry);
    } catch (const std::exception&) {
        try {
            SetPropValue(edit, QStringLiteral("FieldValue"), Variant::Null());
        } catch (const std::exception&) {
        }
    }
    FLookupReady = true;
}

Variant TfrmClientMain::LocateText(TCustomEdit* Edit, const QString& SearchColumn,
                                   const QString& ResultColumn) {
    const auto kept = FKeptLists.constFind(FEntryGroup);
    if (!FEntryBox || kept == FKeptLists.constEnd() ||
        !SameText(SearchColumn, QStringLiteral("Caption")))
        throw EDatabaseError(Format("Field '%s' not found", {SearchColumn}));
    const bool resultIsID = SameText(ResultColumn, QStringLiteral("DictionaryID"));
    if (!resultIsID && !SameText(ResultColumn, QStringLiteral("Caption")))
        throw EDatabaseError(Format("Field '%s' not found", {ResultColumn}));
    const TEntryList& list = kept->List;
    QString text = Edit->Text();
    text.replace(QLatin1Char('%'), QLatin1Char(' '));
    const qsizetype found = list.FindPrefix(text);
    if (found < 0)
        return Variant::Null();
    // Where the caret stands in the composed form of what was typed.
    const int start = int(TEntryList::Composed(Edit->Text().left(Edit->SelStart())).size());
    const QString caption = list.Caption(found);
    const QString shown = TrimControls(caption);
    Edit->SetText(shown);
    Edit->SetSelStart(start);
    Edit->SetSelLength(std::max(0, int(shown.size()) - start));
    return resultIsID ? Variant(list.ID(found)) : Variant(caption);
}

void TfrmClientMain::edtSearchKeyDown(TObject* Sender, Word& Key, TShiftState) {
    if (Key != VK_BACK)
        return;
    auto* edit = dynamic_cast<TCustomEdit*>(Sender);
    if (!edit || edit->SelLength() <= 0 || edit->SelStart() <= 0)
        return;
    const int start = edit->SelStart() - 1;
    edit->SetSelStart(start);
    edit->SetSelLength(int(edit->Text().size()) - start);
}

// ---------------------------------------------------------------------------------------------
// Search

void TfrmClientMain::btnSearchClick(TObject*) {
    if (!FSearchSheet)
        return;
    TADOQuery* query = DataModule().qryGetMainData;
    query->Close();
    QStringList conditions;
    QList<Variant> values;
    const int count = FSearchSheet->ControlCount();
    for (int i = 0; i < count; ++i) {
        TControl* control = FSearchSheet->Controls(i);
        const auto relationName = ReadProp(control, QStringLiteral("Relation"));
        if (!relationName)
            continue;
        int relation = FRelationNames->IndexOf(relationName->ToString());
        if (relation < 0)
            continue;
        const QString text = ReadText(control, QStringLiteral("Text"));
        if (ReadBool(control, QStringLiteral("Empty")) && text.isEmpty())
            continue;
        const QString keyField = ReadText(control, QStringLiteral("KeyField"));
        const QString column = BracketedColumn(keyField);
        if (!NamesColumn(keyField))
            continue;  // reported at start: a condition on no column would stop every search
        const QString dictionary = ReadText(control, QStringLiteral("Dictionary"));
        Variant value = GetPropValue(control, QStringLiteral("FieldValue"));
        if (value.IsUnassigned())
            value = Variant::Null();  // a box that was never given an entry holds none
        if (relation == kRelationIsNull || relation == kRelationIsNotNull) {
            conditions.append(column + QLatin1Char(' ') + FOperators->Strings(relation));
            continue;
        }
        QString operand;
        QString compared = column;
        if (dictionary.isEmpty()) {
            const int fieldType = ReadInt(control, QStringLiteral("FieldType"), -1);
            operand = NextParam(values, BindKind(value, fieldType));
            if (fieldType == kFieldTypeDate)
                compared = QStringLiteral("date(%1)").arg(column);  // a stored time of day aside
        } else if ((relation == kRelationLike || relation == kRelationNotLike) && value.IsNull()) {
            relation += 2;
            const Variant ids = DataModule().GetDictionaryValue(dictionary, Variant(text), true);
            const QList<Variant> list =
                ids.Type() == TVarType::Array ? ids.ToArray() : QList<Variant>{ids};
            operand.reserve(list.size() * 10 + 2);
            values.reserve(values.size() + list.size());
            operand += QLatin1Char('(');
            for (const Variant& id : list) {
                if (operand.size() > 1)
                    operand += QLatin1StringView(", ");
                AppendParam(operand, values, AsNumber(id));
            }
            operand += QLatin1Char(')');
        } else {
            const Variant id = DataModule().GetDictionaryValue(dictionary, value, false);
            operand = NextParam(values, AsNumber(id));
        }
        conditions.append(compared + QLatin1Char(' ') + FOperators->Strings(relation) +
                          QLatin1Char(' ') + operand);
    }
    QString sql = QStringLiteral("Select * from Document");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    query->SQL()->SetText(sql);
    SetParams(query->Parameters(), values);
    query->Open();
}

// ---------------------------------------------------------------------------------------------
// Save

void TfrmClientMain::btnSaveClick(TObject* Sender) {
    if (!FEditSheet)
        return;
    const bool inserting = FState == StateNew;
    CheckColumnKinds(inserting);
    QList<TColumnValue> columns;
    if (!CollectSaveValues(inserting, columns))
        return;
    if (inserting)
        InsertDocument(columns);
    else if (!columns.isEmpty())
        UpdateDocument(columns);
    // The document is stored: nothing that fails from here on may say otherwise or let a retry
    // store it again.
    SetState(StateViewing);
    FocusNextAfter(Sender);
    if (inserting || !columns.isEmpty())
        RememberWritten(inserting, columns);
    if (!inserting && !columns.isEmpty())
        AfterWrite(QStringLiteral("a keresés nem futott le újra"),
                   [this] { btnSearchClick(nullptr); });
}

void TfrmClientMain::AfterWrite(const QString& Step, const std::function<void()>& Run) {
    try {
        Run();
    } catch (const std::exception& error) {
        Application->ShowException(
            Format("A dokumentum mentve, de %s: %s", {Step, QString::fromUtf8(error.what())}));
    }
}

// An edit box that a design binds to a date or yes/no column writes its text as it is: a text
// that the column cannot give back as its kind stops the save at the box before anything is
// written.
void TfrmClientMain::CheckColumnKinds(bool Inserting) {
    const int count = FEditSheet->ControlCount();
    for (int i = 0; i < count; ++i) {
        TControl* control = FEditSheet->Controls(i);
        const auto text = ReadProp(control, QStringLiteral("Text"));
        if (!text || !ReadText(control, QStringLiteral("Dictionary")).isEmpty())
            continue;
        const TField* field =
            DataModule().qryGetMainData->FindField(ReadText(control, QStringLiteral("KeyField")));
        const QString value = text->ToString().trimmed();
        if (!field || field->Calculated() || value.isEmpty() ||
            (!Inserting && IsUntouched(control)))
            continue;
        if (dynamic_cast<const TDateTimeField*>(field) &&
            !TDateTimeField::ParseStored(value.toUtf8()))
            RefuseValue(control, Format("%s mező értéke nem dátum (éééé-hh-nn): %s",
                                        {FieldPhrase(control), value}));
        if (dynamic_cast<const TBinaryField*>(field) && value != QLatin1String("0") &&
            value != QLatin1String("1"))
            RefuseValue(control, Format("%s mezőbe csak 0 vagy 1 írható: %s",
                                        {FieldPhrase(control), value}));
    }
}

// False when a required control without a value stopped the save; it then has the focus.
bool TfrmClientMain::CollectSaveValues(bool Inserting, QList<TColumnValue>& Columns) {
    const int count = FEditSheet->ControlCount();
    for (int i = 0; i < count; ++i) {
        TControl* control = FEditSheet->Controls(i);
        const auto empty = ReadProp(control, QStringLiteral("Empty"));
        if (!empty)
            continue;
        const QString keyField = ReadText(control, QStringLiteral("KeyField"));
        if (keyField.isEmpty() || IsUnboundEntryControl(control))
            continue;  // bound to no column: nothing to store it in
        // A value that the user left as it was loaded is not written: the stored one stays
        // exactly as it is, whatever the control made of it.
        const bool untouched = !Inserting && IsUntouched(control);
        const bool isEmpty = empty->ToString() == QLatin1String("True");
        const QString dictionary = ReadText(control, QStringLiteral("Dictionary"));
        const QString text = ReadText(control, QStringLiteral("Text"));
        const bool valid = ReadBool(control, QStringLiteral("Validate"));
        const int fieldType = ReadInt(control, QStringLiteral("FieldType"), -1);
        if (!isEmpty && (valid || !dictionary.isEmpty())) {
            if (untouched)
                continue;
            const Variant value = GetPropValue(control, QStringLiteral("FieldValue"));
            const bool number =
                dictionary.isEmpty() && fieldType != kFieldTypeText && fieldType != kFieldTypeDate;
            Columns.append(
                {keyField, number ? ColumnNumber(control, value) : BindKind(value, fieldType)});
        } else if (!dictionary.isEmpty() && !text.isEmpty() && valid) {
            const QString id = DictionaryEntryFor(dictionary, text);
            Columns.append({keyField, fieldType == kFieldTypeText ? Variant(id) : AsNumber(id)});
        } else if (ReadBool(control, QStringLiteral("Required"))) {
            if (auto* windowed = dynamic_cast<TWinControl*>(control))
                windowed->SetFocus();
            return false;
        } else if (untouched) {
            continue;
        } else if (!isEmpty && !valid) {
            RefuseValue(control,
                        Format("%s mező értéke nem szám: %s", {FieldPhrase(control), text}));
        } else if (!Inserting) {
            Columns.append({keyField, Variant::Null()});
        }
    }
    return true;
}

bool TfrmClientMain::IsUntouched(const TControl* Control) const {
    const auto shown = FStored.Shown.constFind(Control);
    return FStored.Exists && FStored.DocumentID == FDocumentID &&
           shown != FStored.Shown.constEnd() && *shown == ShownValue(Control);
}

// A number box's value as its column holds it: a whole number exactly, as an integer, for an
// integer column. A value that the column cannot hold stops the save at the control.
Variant TfrmClientMain::ColumnNumber(TControl* Control, const Variant& Value) {
    const TField* field =
        DataModule().qryGetMainData->FindField(ReadText(Control, QStringLiteral("KeyField")));
    if (!dynamic_cast<const TIntegerField*>(field) && !dynamic_cast<const TLargeintField*>(field))
        return AsNumber(Value);
    const QString text = Value.ToString();
    try {
        return Variant(StrToInt64(text));
    } catch (const EConvertError&) {
    }
    const double number = StrToFloat(text);
    if (std::trunc(number) != number)
        RefuseValue(Control,
                    Format("%s mezőbe csak egész szám írható: %s", {FieldPhrase(Control), text}));
    // Beyond 2^53 a double no longer holds every whole number: only digits say it exactly.
    if (std::abs(number) >= 9007199254740992.0)
        RefuseValue(Control, Format("%s mező értéke kívül esik a tárolható tartományon: %s",
                                    {FieldPhrase(Control), text}));
    return Variant(qint64(number));
}

// "Az „Összeg”": a control as a message names it, with the article that its title takes.
QString TfrmClientMain::FieldPhrase(const TControl* Control) const {
    static const QString kVowels = QString::fromUtf8("aáeéiíoóöőuúüű");
    const QString title = FieldTitle(Control);
    const bool vowel = !title.isEmpty() && kVowels.contains(title.at(0).toLower());
    return QString::fromUtf8(vowel ? "Az „%1”" : "A „%1”").arg(title);
}

// The entry of the dictionary that holds the caption, or a new one: saving the same text again
// (a retry after a failed save, a document saved twice) never adds the caption a second time.
QString TfrmClientMain::DictionaryEntryFor(const QString& Dictionary, const QString& Text) {
    const QString groupID = DataModule().GetDictionaryGroupID(Dictionary);
    if (groupID.isEmpty())
        throw EDatabaseError(Format("Nincs ilyen szótár: %s", {Dictionary}));
    const QString existing = FindEntry(groupID, Text);
    if (!existing.isEmpty())
        return existing;
    TADOCommand* command = DataModule().cmdInsertData;
    command->SetCommandText(
        QStringLiteral("Insert into Dictionary (Caption, DictionaryGroupID) "
                       "values (:Caption, :DictionaryGroupID)"));
    command->Parameters()
        ->ParamByName(QStringLiteral("Caption"))
        ->SetValue(Variant(TEntryList::Composed(Text)));
    command->Parameters()
        ->ParamByName(QStringLiteral("DictionaryGroupID"))
        ->SetValue(Variant(StrToInt64(groupID)));
    // A change made on this connection leaves the data version as it was.
    FKeptLists[groupID].Version.reset();
    command->Execute();
    return QString::number(ReadIdentity());
}

// The oldest entry of the group whose caption equals the text as the type-ahead compares
// captions; empty when there is none.
QString TfrmClientMain::FindEntry(const QString& GroupID, const QString& Text) {
    const TEntryList& list = EntryListFor(GroupID);
    const qsizetype entry = list.FindEqual(Text);
    return entry < 0 ? QString() : QString::number(list.ID(entry));
}

void TfrmClientMain::InsertDocument(const QList<TColumnValue>& Columns) {
    FStored = TStoredDocument();
    FDocumentID = 0;  // no document on show until the new one's identifier is read
    if (Columns.isEmpty())
        return;
    QStringList names;
    QStringList params;
    QList<Variant> values;
    for (const TColumnValue& column : Columns) {
        names.append(BracketedColumn(column.Column));
        params.append(NextParam(values, column.Value));
    }
    TADOCommand* command = DataModule().cmdInsertData;
    command->SetCommandText(
        QStringLiteral("Insert into Document (%1) values (%2)")
            .arg(names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    SetParams(command->Parameters(), values);
    command->Execute();
    AfterWrite(QStringLiteral("az azonosítója nem olvasható"),
               [this] { FDocumentID = ReadIdentity(); });
}

void TfrmClientMain::UpdateDocument(const QList<TColumnValue>& Columns) {
    QStringList assignments;
    QList<Variant> values;
    for (const TColumnValue& column : Columns)
        assignments.append(BracketedColumn(column.Column) + QStringLiteral(" = ") +
                           NextParam(values, column.Value));
    QString condition = QStringLiteral("DocumentID = :DocumentID");
    if (FStored.Exists && FStored.DocumentID == FDocumentID) {
        for (const TColumnValue& literal : FStored.Literals)
            condition +=
                QStringLiteral(" and quote(%1) = %2")
                    .arg(BracketedColumn(literal.Column), NextParam(values, literal.Value));
        // Compared as the column compares what it stores, letter case included.
        for (const TColumnValue& written : FStored.Written)
            condition +=
                QStringLiteral(" and %1 is %2 collate binary")
                    .arg(BracketedColumn(written.Column), NextParam(values, written.Value));
    }
    TADOCommand* command = DataModule().cmdInsertData;
    command->SetCommandText(QStringLiteral("Update Document set %1 where %2")
                                .arg(assignments.join(QStringLiteral(", ")), condition));
    SetParams(command->Parameters(), values);
    command->Parameters()
        ->ParamByName(QStringLiteral("DocumentID"))
        ->SetValue(Variant(FDocumentID));
    if (command->Execute() == 0)
        CheckDocumentUnchanged();
}

// No row was updated, so the typed values are not saved: no document was on show, or another user
// has changed or deleted it since it was loaded.
void TfrmClientMain::CheckDocumentUnchanged() {
    if (FDocumentID == 0)
        throw EDatabaseError(QString::fromUtf8(
            "Nincs megnyitott dokumentum, ezért a változtatások nincsenek mentve."));
    DataModule().OpenScratch(
        QStringLiteral("Select count(*) from Document where DocumentID = :DocumentID"),
        {{"DocumentID", FDocumentID}});
    TADOQuery* query = DataModule().qrySearch;
    const bool exists = query->Fields()->Fields(0)->AsInteger() > 0;
    query->Close();
    if (!exists)
        throw EDatabaseError(QString::fromUtf8(
            "A dokumentumot időközben más törölte, ezért a változtatások nincsenek mentve."));
    throw EDatabaseError(QString::fromUtf8(
        "A dokumentumot időközben más módosította, ezért a változtatások nincsenek mentve. "
        "A Mégsem gomb a tárolt változatot mutatja."));
}

int TfrmClientMain::ReadIdentity() {
    TADOQuery* query = DataModule().qrySearch;
    query->Close();
    query->SQL()->SetText(QStringLiteral("Select @@IDENTITY"));
    query->Open();
    const int id = query->Fields()->Fields(0)->AsInteger();
    query->Close();
    return id;
}

}  // namespace client
