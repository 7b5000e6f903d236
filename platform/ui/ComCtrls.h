#pragma once

// Common controls: the date picker, the page control with its tab sheets, the status bar.

#include "platform/classes/Collection.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/StdCtrls.h"

#include <QList>

#include <functional>

class QCheckBox;
class QTabBar;
class TDateTimeEditWidget;
class TTabStripWidget;
class TTabSheet;

DV_ENUM(TDateTimeKind, dtkDate, dtkTime)
DV_ENUM(TDTDateFormat, dfShort, dfLong)
DV_ENUM(TTabStyle, tsTabs, tsButtons, tsFlatButtons)
DV_ENUM(TStatusPanelStyle, psText, psOwnerDraw)
DV_ENUM(TStatusPanelBevel, pbNone, pbLowered, pbRaised)

DV_EXCEPTION(EDateTimeError, Exception)

using TTabChangingEvent = TEvent<TObject*, bool&>;

// A control that shows a date and time.
class TCommonCalendar : public TWinControl {
    DV_CLASS(TCommonCalendar)
  public:
    virtual TDateTime DateTime() const = 0;
    // EDateTimeError "Failed to set calendar date or time" outside the years 1601 to 9999.
    virtual void SetDateTime(TDateTime value) = 0;
    // The day of DateTime; setting it keeps the time of day.
    TDateTime Date() const;
    void SetDate(TDateTime date);

  protected:
    TCommonCalendar(TComponent* AOwner, QWidget* widget);
};

// A date (or time) box with a calendar that drops down, and optionally a check box in front.
// OnChange runs when the user changes the date or the check mark; OnDropDown and OnCloseUp
// when the calendar opens and closes.
class TDateTimePicker : public TCommonCalendar {
    DV_CLASS(TDateTimePicker)
  public:
    explicit TDateTimePicker(TComponent* AOwner);

    TDateTime DateTime() const override;
    void SetDateTime(TDateTime value) override;
    // Reads the whole date and time; setting it changes only the time of day.
    TDateTime Time() const { return DateTime(); }
    void SetTime(TDateTime time);
    bool Checked() const { return FChecked; }
    void SetChecked(bool checked);
    bool ShowCheckbox() const { return FShowCheckbox; }
    void SetShowCheckbox(bool show);
    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind kind);
    TDTDateFormat DateFormat() const { return FDateFormat; }
    void SetDateFormat(TDTDateFormat format);
    bool DroppedDown() const;

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

  protected:
    void ApplyColor() override;

  private:
    friend class TDateTimeEditWidget;

    void ApplyFormat();
    void ApplyChecked();
    void UserChangedDate();
    void UserToggledCheck(bool checked);
    void CalendarShown(bool shown);

    TDateTimeEditWidget* FEdit;
    bool FChecked = true;
    bool FShowCheckbox = false;
    TDateTimeKind FKind = TDateTimeKind::dtkDate;
    TDTDateFormat FDateFormat = TDTDateFormat::dfShort;
    bool FProgramChange = false;
};

// A row of tabs above the area in which the chosen tab's contents show. OnChanging runs
// before a change that the user makes takes effect and can refuse it; OnChange after it.
class TCustomTabControl : public TWinControl {
    DV_CLASS(TCustomTabControl)
  public:
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool multiLine);
    TTabStyle Style() const { return FStyle; }
    void SetStyle(TTabStyle style);
    // The area below the tabs, inside the frame.
    TRect DisplayRect() const;
    TRect AlignRect() const override { return DisplayRect(); }
    // Rows of tabs: always 1 unless MultiLine wraps the tabs that do not fit.
    int RowCount() const;
    // A tab's place in client coordinates, empty for a hidden tab.
    TRect TabRect(int index) const;
    // The tab at that point of the client area, -1 where there is none.
    int IndexOfTabAt(int x, int y) const;

    TTabChangingEvent OnChanging;
    TNotifyEvent OnChange;

  protected:
    explicit TCustomTabControl(TComponent* AOwner);

    // The height of all the rows of tabs, and of one row.
    int TabHeight() const;
    int RowHeight() const;
    // True when the change may go ahead.
    virtual bool CanChange();
    virtual void Change();
    // The user picked the tab; false keeps the tab that was current.
    virtual bool TabPicked(int index) = 0;
    // Sets the current tab without asking anybody.
    void SelectTab(int index);
    // Changes the tabs, then makes the given one current, without asking anybody.
    void UpdateTabs(const std::function<void(QTabBar*)>& change, int current);
    void Resize() override;
    void ApplyFont() override;
    void Loaded() override;
    bool PaintWidget() override;
    // Places what the display area holds beyond the controls that show and align in it.
    virtual void AlignPages() {}

  private:
    friend class TTabStripWidget;

    int StripWidth() const;
    void LayOutTabs();
    void TabChanged(int index);

    TTabStripWidget* FTabs;
    bool FMultiLine = false;
    TTabStyle FStyle = TTabStyle::tsTabs;
    int FCurrentTab = -1;
    bool FSelecting = false;
};

// Pages in order, one of them active. A page belongs to its page control as its Parent.
class TPageControl : public TCustomTabControl {
    DV_CLASS(TPageControl)
  public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;

    int PageCount() const { return int(FPages.size()); }
    // EListError "List index out of bounds (%d)" outside the pages.
    TTabSheet* Pages(int index) const;
    // Setting the active page from the program runs neither OnChanging nor OnChange; a page of
    // another page control is ignored.
    TTabSheet* ActivePage() const { return FActivePage; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);

  protected:
    bool TabPicked(int index) override;
    // A page's place among its siblings is its place among the pages.
    void SetChildOrder(TComponent* child, int order) override;
    void AlignPages() override;

  private:
    friend class TTabSheet;

    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, int index);
    void PageTabChanged(TTabSheet* page);
    void ShowActivePage(TTabSheet* page);
    TTabSheet* PageAfter(int index) const;

    QList<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
};

// One page of a page control; the controls placed on it have the sheet as their parent.
class TTabSheet : public TWinControl {
    DV_CLASS(TTabSheet)
  public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* pageControl);
    void SetParent(TWinControl* parent) override;
    void SetText(const QString& text) override;
    // The page's place among its page control's pages; -1 without one.
    int PageIndex() const;
    void SetPageIndex(int index);
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool visible);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int index) { FImageIndex = index; }

  protected:
    // Only the active page shows, also while a design is edited.
    void ApplyVisible() override;

  private:
    friend class TPageControl;

    TPageControl* FPageControl = nullptr;
    bool FTabVisible = true;
    int FImageIndex = 0;
};

class TCustomStatusBar;

class TStatusPanel : public TCollectionItem {
    DV_CLASS(TStatusPanel)
  public:
    explicit TStatusPanel(TCollection* collection);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    TStatusPanelBevel Bevel() const { return FBevel; }
    void SetBevel(TStatusPanelBevel bevel);
    TStatusPanelStyle Style() const { return FStyle; }
    void SetStyle(TStatusPanelStyle style);
    const QString& Text() const { return FText; }
    void SetText(const QString& text);
    int Width() const { return FWidth; }
    void SetWidth(int width);

    void Assign(TPersistent* source) override;

  private:
    TAlignment FAlignment = TAlignment::taLeftJustify;
    TStatusPanelBevel FBevel = TStatusPanelBevel::pbLowered;
    TStatusPanelStyle FStyle = TStatusPanelStyle::psText;
    QString FText;
    int FWidth = 50;
};

class TStatusPanels : public TCollection {
    DV_CLASS(TStatusPanels)
  public:
    explicit TStatusPanels(TCustomStatusBar* statusBar);

    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
    TStatusPanel* Items(int index) const {
        return static_cast<TStatusPanel*>(TCollection::Items(index));
    }

  protected:
    void Update(TCollectionItem* item) override;

  private:
    TCustomStatusBar* FStatusBar;
};

// A bar of panels along the window's bottom edge; with SimplePanel one text over all of it.
class TCustomStatusBar : public TWinControl {
    DV_CLASS(TCustomStatusBar)
  public:
    explicit TCustomStatusBar(TComponent* AOwner);
    ~TCustomStatusBar() override;

    TStatusPanels* Panels() const { return FPanels; }
    void SetPanels(TStatusPanels* panels);
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool simple);
    const QString& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const QString& text);
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool sizeGrip);

  protected:
    bool PaintWidget() override;

  private:
    void PaintBar(QPainter& painter);

    TStatusPanels* FPanels;
    bool FSimplePanel = false;
    QString FSimpleText;
    bool FSizeGrip = true;
};

class TStatusBar : public TCustomStatusBar {
    DV_CLASS(TStatusBar)
  public:
    explicit TStatusBar(TComponent* AOwner);
};
