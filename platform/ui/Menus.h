#pragma once

// Menus: TMenuItem trees under a TMenu; TPopupMenu opens at a screen point and remembers the
// control it was opened on (PopupComponent). A control that shows a popup menu drops its link
// when the menu is freed.

#include "platform/classes/Component.h"

#include <QList>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;

class TMenuItem : public TComponent {
    DV_CLASS(TMenuItem)
  public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    bool Checked() const { return FChecked; }
    void SetChecked(bool checked);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);

    int Count() const { return int(FItems.size()); }
    TMenuItem* Items(int index) const { return FItems.at(index); }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    int IndexOf(const TMenuItem* item) const { return int(FItems.indexOf(item)); }
    TMenuItem* Parent() const { return FParent; }

    virtual void Click();

    TNotifyEvent OnClick;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

    // Builds the Qt menu entries of this item's children into menu.
    void FillMenu(QMenu* menu);

  private:
    friend class TMenu;
    QAction* MakeAction(QMenu* menu);

    QString FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    TMenuItem* FParent = nullptr;
    class TMenu* FMenu = nullptr;
    QList<TMenuItem*> FItems;
};

class TMenu : public TComponent {
    DV_CLASS(TMenu)
  public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;

    // The invisible root item; its children are the menu's entries.
    TMenuItem* Items() const { return FItems; }

  private:
    TMenuItem* FItems;
};

class TPopupMenu : public TMenu {
    DV_CLASS(TPopupMenu)
  public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool autoPopup) { FAutoPopup = autoPopup; }
    // The control on which the menu was last opened.
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* component);
    // Opens the menu at a screen point and returns at once; a chosen item runs its OnClick.
    virtual void Popup(int x, int y);
    // The Qt menu while it is open, else null.
    QMenu* OpenMenu() const;

    TNotifyEvent OnPopup;

  protected:
    void Notification(TComponent* component, TOperation operation) override;

  private:
    bool FAutoPopup = true;
    TComponent* FPopupComponent = nullptr;
    QPointer<QMenu> FOpenMenu;
};
