/*
 * Menu items form a tree that their parents own: an item deletes its children and unlinks itself
 * from its parent. Each TMenu owns a root item without an owner, whose FMenu points back to the
 * menu. Qt menus are built afresh from the tree by FillMenu, so the setters only store values,
 * which take effect at the next build. TPopupMenu builds a new QMenu on every Popup, deletes it
 * once it hides, and watches its popup component through free notifications.
 */
#include "platform/ui/Menus.h"

#include "platform/ui/Controls.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

// --- TMenuItem -------------------------------------------------------------------------------

DV_DEFINE_CLASS(TMenuItem, TComponent) {
    c.Prop("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
    c.Prop("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
    c.Prop("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
    c.Prop("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true);
    c.Event("OnClick", &TMenuItem::OnClick);
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
    // A child's destructor removes it from FItems, so this loop ends once every child is gone.
    while (!FItems.isEmpty())
        delete FItems.last();
    if (FParent)
        FParent->Remove(this);
}

void TMenuItem::SetCaption(const QString& caption) {
    FCaption = caption;
}

void TMenuItem::SetChecked(bool checked) {
    FChecked = checked;
}

void TMenuItem::SetEnabled(bool enabled) {
    FEnabled = enabled;
}

void TMenuItem::SetVisible(bool visible) {
    FVisible = visible;
}

void TMenuItem::Add(TMenuItem* item) {
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    // An item that moves leaves its old parent first, so it is never in two lists. The index is
    // clamped: -3 gives 0, and 99 gives the end.
    if (item->FParent)
        item->FParent->Remove(item);
    FItems.insert(std::clamp(index, 0, Count()), item);
    item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* item) {
    // The parent is cleared only when the item really was a child here.
    if (FItems.removeAll(item) > 0)
        item->FParent = nullptr;
}

void TMenuItem::Click() {
    OnClick(this);
}

// A stored design holds an item inside the block of its menu or of its parent item.
TComponent* TMenuItem::GetParentComponent() const {
    // The children of a menu's root item report the menu itself, not the root item.
    if (FParent && FParent->FMenu)
        return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
    if (auto* menu = dynamic_cast<TMenu*>(parent))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(parent))
        item->Add(this);
}

// The ampersand marks the access key, as in Qt.
QAction* TMenuItem::MakeAction(QMenu* menu) {
    // A "-" caption gives a separator. An item with children gives a submenu, and its Checked
    // state and OnClick are not used.
    if (FCaption == "-")
        return menu->addSeparator();
    if (!FItems.isEmpty()) {
        QMenu* sub = menu->addMenu(FCaption);
        FillMenu(sub);
        sub->menuAction()->setEnabled(FEnabled);
        return sub->menuAction();
    }
    QAction* action = menu->addAction(FCaption);
    action->setEnabled(FEnabled);
    // An item becomes checkable only while it is checked, so an unchecked item shows no check box.
    action->setCheckable(FChecked);
    action->setChecked(FChecked);
    // The connection's context is the action, so the connection ends when the built menu is
    // deleted.
    QObject::connect(action, &QAction::triggered, action,
                     [this] { TControl::Guarded([this] { Click(); }); });
    return action;
}

void TMenuItem::FillMenu(QMenu* menu) {
    for (TMenuItem* item : FItems) {
        // Hidden items get no action at all. MakeAction calls FillMenu again for submenus, which
        // builds the nesting.
        if (item->FVisible)
            item->MakeAction(menu);
    }
}

// --- TMenu -----------------------------------------------------------------------------------

DV_DEFINE_CLASS(TMenu, TComponent) {}

// The root item has no owner; the menu's destructor deletes it.
TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) {
    FItems->FMenu = this;
}

TMenu::~TMenu() {
    delete FItems;
}

// --- TPopupMenu ------------------------------------------------------------------------------

DV_DEFINE_CLASS(TPopupMenu, TMenu) {
    c.Prop("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
    c.Event("OnPopup", &TPopupMenu::OnPopup);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() {
    if (FOpenMenu) {
        // Disconnecting removes the aboutToHide → deleteLater link first, so hiding the menu here
        // does not also schedule its deletion through that signal.
        FOpenMenu->disconnect();
        FOpenMenu->hide();
        FOpenMenu->deleteLater();
    }
}

void TPopupMenu::SetPopupComponent(TComponent* component) {
    if (component == FPopupComponent)
        return;
    if (FPopupComponent)
        FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = component;
    if (component)
        component->FreeNotification(this);
}

void TPopupMenu::Popup(int x, int y) {
    // OnPopup runs before the menu is built, so it can change the items. A menu that is still open
    // is hidden and replaced.
    OnPopup(this);
    if (FOpenMenu) {
        FOpenMenu->hide();
        FOpenMenu->deleteLater();
    }
    auto* menu = new QMenu;
    // Each built menu deletes itself once it closes, whether by a choice or by being dismissed.
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    Items()->FillMenu(menu);
    FOpenMenu = menu;
    // popup returns at once; the items' actions run later from the event loop.
    menu->popup(QPoint(x, y));
}

QMenu* TPopupMenu::OpenMenu() const {
    // OpenMenu gives a menu only while it is shown.
    return FOpenMenu && FOpenMenu->isVisible() ? FOpenMenu.data() : nullptr;
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
    TMenu::Notification(component, operation);
    // The component is forgotten when it is destroyed, so FPopupComponent never points at a freed
    // component.
    if (operation == TOperation::opRemove && component == FPopupComponent)
        FPopupComponent = nullptr;
}
