#include "platform/ui/DBGrids.h"

#include "platform/ui/Menus.h"

#include <QHeaderView>
#include <QTableView>

// --- TColumnTitle ----------------------------------------------------------------------------

DV_DEFINE_CLASS(TColumnTitle, TPersistent) {
    c.Prop("Caption", &TColumnTitle::Caption, &TColumnTitle::SetCaption);
}

TColumnTitle::TColumnTitle(TColumn* column) : FColumn(column) {}

void TColumnTitle::SetCaption(const QString& caption) {
    FCaption = caption;
    FColumn->Changed();
}

void TColumnTitle::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TColumnTitle*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    SetCaption(other->FCaption);
}

TPersistent* TColumnTitle::GetOwner() const {
    return FColumn;
}

// --- TColumn ---------------------------------------------------------------------------------

DV_DEFINE_CLASS(TColumn, TCollectionItem) {
    c.Prop("FieldName", &TColumn::FieldName, &TColumn::SetFieldName);
    c.Prop("Title", &TColumn::Title, &TColumn::SetTitle);
    c.Prop("Visible", &TColumn::Visible, &TColumn::SetVisible).Default(true);
    c.Prop("Width", &TColumn::Width, &TColumn::SetWidth).Default(64);
}

TColumn::TColumn(TCollection* collection)
    : TCollectionItem(collection), FTitle(new TColumnTitle(this)) {}

TColumn::~TColumn() {
    delete FTitle;
}

void TColumn::SetFieldName(const QString& name) {
    FFieldName = name;
    Changed();
}

void TColumn::SetTitle(TColumnTitle* title) {
    if (title)
        FTitle->Assign(title);
}

void TColumn::SetVisible(bool visible) {
    FVisible = visible;
    Changed();
}

void TColumn::SetWidth(int width) {
    FWidth = std::max(0, width);
    Changed();
}

QString TColumn::DisplayName() const {
    return FFieldName.isEmpty() ? TCollectionItem::DisplayName() : FFieldName;
}

void TColumn::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TColumn*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    FFieldName = other->FFieldName;
    FVisible = other->FVisible;
    FWidth = other->FWidth;
    FTitle->Assign(other->FTitle);
}

// --- TDBGridColumns --------------------------------------------------------------------------

DV_DEFINE_CLASS(TDBGridColumns, TCollection) {}

TDBGridColumns::TDBGridColumns(TCustomDBGrid* grid)
    : TCollection(TColumn::StaticClass(), grid), FGrid(grid) {}

void TDBGridColumns::Update(TCollectionItem*) {
    FState = TDBGridColumnsState::csCustomized;
    if (FGrid)
        FGrid->ColumnsChanged();
}

// --- TCustomDBGrid ---------------------------------------------------------------------------

DV_DEFINE_CLASS(TCustomDBGrid, TCustomGrid) {}

TCustomDBGrid::TCustomDBGrid(TComponent* AOwner)
    : TCustomGrid(AOwner), FTitleFont(new TFont), FColumns(new TDBGridColumns(this)) {
    FTitleFont->SetPixelsPerInch(Font()->PixelsPerInch());
    FTitleFont->OnChange = [this] { View()->horizontalHeader()->setFont(FTitleFont->ToQFont()); };
    View()->horizontalHeader()->setFont(FTitleFont->ToQFont());
    SetOptions(kDefaultOptions);
    SetBounds(0, 0, 320, 120);
}

TCustomDBGrid::~TCustomDBGrid() {
    FTitleFont->OnChange = nullptr;
    delete FColumns;
    FColumns = nullptr;
    delete FTitleFont;
}

void TCustomDBGrid::SetOptions(TDBGridOptions options) {
    FOptions = options;
    using O = TDBGridOption;
    SetShowTitles(options.Contains(O::dgTitles));
    SetShowIndicator(options.Contains(O::dgIndicator));
    SetShowLines(options.Contains(O::dgColLines) || options.Contains(O::dgRowLines));
    SetRowSelect(options.Contains(O::dgRowSelect));
    SetMultiSelect(options.Contains(O::dgMultiSelect));
    SetColumnsResizable(options.Contains(O::dgColumnResize));
}

void TCustomDBGrid::SetTitleFont(TFont* font) {
    if (font)
        FTitleFont->Assign(font);
}

void TCustomDBGrid::SetColumns(TDBGridColumns* columns) {
    if (columns)
        FColumns->Assign(columns);
}

bool TCustomDBGrid::IsColumnsStored() const {
    return FColumns->State() == TDBGridColumnsState::csCustomized;
}

void TCustomDBGrid::SetDataSource(TComponent* dataSource) {
    if (dataSource == FDataSource)
        return;
    if (FDataSource)
        FDataSource->RemoveFreeNotification(this);
    FDataSource = dataSource;
    if (dataSource)
        dataSource->FreeNotification(this);
}

void TCustomDBGrid::Notification(TComponent* component, TOperation operation) {
    TCustomGrid::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FDataSource)
        FDataSource = nullptr;
}

bool TCustomDBGrid::TakesTab() const {
    return FOptions.Contains(TDBGridOption::dgTabs);
}

int TCustomDBGrid::DataColumnCount() const {
    return int(ShownColumns().size());
}

QString TCustomDBGrid::ColumnTitle(int column) const {
    const TColumn* c = ShownColumns().value(column);
    if (!c)
        return {};
    return c->Title()->Caption().isEmpty() ? c->FieldName() : c->Title()->Caption();
}

int TCustomDBGrid::ColumnWidth(int column) const {
    const TColumn* c = ShownColumns().value(column);
    return c ? c->Width() : TCustomGrid::ColumnWidth(column);
}

// A collection announces an item before the item is built, so the view reads the columns once
// the current event is over.
void TCustomDBGrid::ColumnsChanged() {
    if (!FColumns || FLayoutPending)
        return;
    FLayoutPending = true;
    QMetaObject::invokeMethod(
        View(),
        [this, alive = std::weak_ptr<bool>(FAlive)] {
            if (alive.expired())
                return;
            FLayoutPending = false;
            LayoutChanged();
        },
        Qt::QueuedConnection);
}

QList<TColumn*> TCustomDBGrid::ShownColumns() const {
    QList<TColumn*> shown;
    for (int i = 0; i < FColumns->Count(); ++i) {
        if (FColumns->Items(i)->Visible())
            shown.append(FColumns->Items(i));
    }
    return shown;
}

// --- TDBGrid ---------------------------------------------------------------------------------

DV_DEFINE_CLASS(TDBGrid, TCustomDBGrid) {
    PublishControlProps(c, {"Align", "Anchors"});
    c.Prop("Color", &TDBGrid::Color, &TDBGrid::SetColor)
        .Default(clWindow)
        .Stored(&TDBGrid::IsColorStored);
    PublishControlProps(c, {"Constraints", "Cursor"});
    c.Prop("DataSource", &TDBGrid::DataSource, &TDBGrid::SetDataSource);
    PublishControlProps(c, {"Enabled", "Font", "Hint"});
    c.Prop("Options", &TDBGrid::Options, &TDBGrid::SetOptions)
        .Default(TCustomDBGrid::kDefaultOptions);
    c.Prop("ParentColor", &TDBGrid::ParentColor, &TDBGrid::SetParentColor).Default(false);
    PublishControlProps(c, {"ParentFont", "ParentShowHint", "PopupMenu"});
    c.Prop("ReadOnly", &TDBGrid::ReadOnly, &TDBGrid::SetReadOnly).Default(false);
    PublishControlProps(c, {"ShowHint", "TabOrder"});
    c.Prop("TabStop", &TDBGrid::TabStop, &TDBGrid::SetTabStop).Default(true);
    c.Prop("TitleFont", &TDBGrid::TitleFont, &TDBGrid::SetTitleFont);
    PublishControlProps(c, {"Visible", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
                            "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
    // Written after everything else, and only when made by hand.
    c.Prop("Columns", &TDBGrid::Columns, &TDBGrid::SetColumns).Stored(&TDBGrid::IsColumnsStored);
}

TDBGrid::TDBGrid(TComponent* AOwner) : TCustomDBGrid(AOwner) {}
