/*
 * Builds the common controls on Qt widgets: a date/time picker made from a QDateTimeEdit with a
 * check box inside it, a tab strip that places its own tabs in rows, a page control that pairs
 * each TTabSheet with a tab, and a status bar that paints its own panels. The widget classes
 * report user actions back to their controls (UserChangedDate, UserToggledCheck, CalendarShown,
 * TabChanged). The controls silence those reports with the flags FProgramChange and FSelecting
 * while they change the widgets themselves. TPageControl keeps FPages in the same order as the
 * strip's tabs, so a page's list index is also its tab index, and its tab changes go through
 * UpdateTabs, which then lays out the tabs and pages again. A sheet joins a page control when it
 * is parented to one and leaves it when it is reparented or destroyed.
 */
#include "platform/ui/ComCtrls.h"

#include "platform/ui/Menus.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>

#include <functional>

namespace {

// These bound the range a picker accepts. SetDateTime throws for a day outside them, and the edit
// widget is limited to the same range, from the first millisecond of kFirstDay to the last of
// kLastDay.
const QDate kFirstDay(1601, 1, 1);
const QDate kLastDay(9999, 12, 31);

// This is built as UTC to match the widget's time spec, so the date and the time of day pass
// through without a local-time conversion.
QDateTime ToQDateTime(TDateTime value) {
    return QDateTime(value.Date(), value.Time(), Qt::UTC);
}

// The time of day becomes a fraction of a day at 86400000 ms per day; for example, 06:00 is
// 21600000 ms, which gives 0.25.
TDateTime FromQDateTime(const QDateTime& value) {
    return TDateTime::FromDate(value.date())
        .WithTime(value.time().msecsSinceStartOfDay() / 86400000.0);
}

// Text that a Qt display format shows as it is: quoted, a quote itself doubled outside quotes.
QString QtLiteral(const QString& text) {
    // Each non-empty piece is quoted, and each split point adds a doubled quote. For example,
    // "it's" splits into "it" and "s" and becomes 'it''''s', which is read as 'it', then a literal
    // quote, then 's'.
    const QStringList parts = text.split(QLatin1Char('\''));
    QString result;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            result += QStringLiteral("''");
        if (!parts.at(i).isEmpty())
            result += QLatin1Char('\'') + parts.at(i) + QLatin1Char('\'');
    }
    return result;
}

// The process's short date form (the one that the grid shows and that values are converted
// with) as Qt writes a display format: d, m and y runs, "/" for the date separator, the rest
// literal. The long form is the locale's own, with the year written in full.
QString DateFormatOf(TDTDateFormat format) {
    // The long form keeps the locale's pattern but widens a run of exactly two y's to four; the
    // lookarounds leave a "yyyy" run alone. For example, "d MMMM yy" becomes "d MMMM yyyy".
    if (format == TDTDateFormat::dfLong) {
        static const QRegularExpression shortYear("(?<!y)yy(?!y)");
        return QLocale().dateFormat(QLocale::LongFormat).replace(shortYear, "yyyy");
    }
    const QString& pattern = FormatSettings().ShortDateFormat;
    QString result;
    // This walks runs of one letter, ignoring case. A d or m run is capped at 4; a y run of 1 or 2
    // becomes "yy" and a longer one "yyyy"; any other run is repeated as literal text. For
    // example, "dd/mm/yyyy" with a "." separator becomes dd'.'MM'.'yyyy.
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i).toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == c)
            ++run;
        if (c == u'd' || c == u'm')
            result += QString(std::min<qsizetype>(run, 4), c == u'm' ? u'M' : u'd');
        else if (c == u'y')
            result += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        else
            result +=
                QtLiteral(QString(run, c == u'/' ? FormatSettings().DateSeparator : pattern.at(i)));
        i += run;
    }
    return result;
}

// The style's drop-down button takes 20 pixels where the class library's takes 16: narrowed,
// it leaves a date its room in the 96 pixels that designs give a picker.
class TPickerStyle : public QProxyStyle {
  public:
    // The proxy is based on the application's current style by name, so pickers keep the look of
    // the other controls and change only in the combo-box geometry below.
    TPickerStyle() : QProxyStyle(QApplication::style()->name()) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        const QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
        // Only combo-box parts change. The arrow's left edge moves right by kNarrower and the edit
        // field's right edge moves right by the same amount, so the field gains exactly what the
        // button loses.
        if (control != CC_ComboBox)
            return rect;
        if (sub == SC_ComboBoxArrow)
            return rect.adjusted(kNarrower, 0, 0, 0);
        if (sub == SC_ComboBoxEditField)
            return rect.adjusted(0, 0, kNarrower, 0);
        return rect;
    }

  private:
    static constexpr int kNarrower = 4;
};

// One style for every picker, kept as long as the application.
QStyle* PickerStyle() {
    // Because QPointer turns null if the style is ever deleted, the next call builds a fresh style
    // instead of returning a dangling one. Parenting it to qApp ties its lifetime to the
    // application's.
    static QPointer<QStyle> style;
    if (!style) {
        style = new TPickerStyle;
        style->setParent(qApp);
    }
    return style;
}

// Runs a callback when the watched widget shows or hides.
class TShowWatch : public QObject {
  public:
    TShowWatch(QObject* parent, std::function<void(bool)> changed)
        : QObject(parent), FChanged(std::move(changed)) {}

    // The filter returns false, so the show or hide event still reaches the watched window; the
    // callback only observes.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            FChanged(true);
        else if (event->type() == QEvent::Hide)
            FChanged(false);
        return false;
    }

  private:
    std::function<void(bool)> FChanged;
};

}  // namespace

// The picker's widget: a date box with a check box inside its left edge.
class TDateTimeEditWidget : public QDateTimeEdit {
  public:
    explicit TDateTimeEditWidget(TDateTimePicker* picker)
        : FPicker(picker), FBox(new QCheckBox(this)) {
        // UTC here matches ToQDateTime and FromQDateTime, so the value read back is the one that
        // was set.
        setTimeSpec(Qt::UTC);
        setDateTimeRange(QDateTime(kFirstDay, QTime(0, 0), Qt::UTC),
                         QDateTime(kLastDay, QTime(23, 59, 59, 999), Qt::UTC));
        // The edit is set up completely (range, style and popup) before any signal below is
        // connected.
        setStyle(PickerStyle());
        setCalendarPopup(true);
        // The box never takes focus, and it stays hidden until ShowBox makes room for it.
        FBox->setFocusPolicy(Qt::NoFocus);
        FBox->hide();
        // The watch is installed on the popup's top-level window, whose showing and hiding mark
        // the drop-down opening and closing; the picker turns those into OnDropDown and OnCloseUp.
        calendarWidget()->window()->installEventFilter(
            new TShowWatch(this, [this](bool shown) { FPicker->CalendarShown(shown); }));
        // Both signals are forwarded to the picker, which ignores them while it is changing the
        // widget itself.
        QObject::connect(FBox, &QCheckBox::toggled, this,
                         [this](bool checked) { FPicker->UserToggledCheck(checked); });
        QObject::connect(this, &QDateTimeEdit::dateTimeChanged, this,
                         [this] { FPicker->UserChangedDate(); });
        lineEdit()->installEventFilter(this);
    }

    QCheckBox* Box() const { return FBox; }
    QLineEdit* Edit() const { return lineEdit(); }

    // The left text margin equals the box's width, so the date text starts just past the box;
    // PlaceBox then puts the box at the edit's left edge.
    void ShowBox(bool show) {
        FBox->setVisible(show);
        lineEdit()->setTextMargins(show ? FBox->sizeHint().width() : 0, 0, 0, 0);
        PlaceBox();
    }

  protected:
    // The box is a free child, not part of any layout, so it must be placed again after every
    // resize.
    void resizeEvent(QResizeEvent* event) override {
        QDateTimeEdit::resizeEvent(event);
        PlaceBox();
    }

    // The check box takes no focus of its own: Space ticks and unticks it from the date, so
    // that a date can be cleared from the keyboard.
    void keyPressEvent(QKeyEvent* event) override {
        // Space is taken over only when it has no modifiers and only when the picker shows its
        // check box; otherwise it reaches the date edit as usual.
        if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier &&
            FPicker->ShowCheckbox()) {
            FBox->toggle();
            event->accept();
            return;
        }
        QDateTimeEdit::keyPressEvent(event);
    }

    // A click into the text chooses the part of the date under it, as in any date field, so
    // that typing replaces that part; Qt would only put the caret there, where a digit typed
    // makes no date.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // This acts only on a left-button release with nothing selected, so a drag that selected
        // text keeps its selection, and only when the caret is inside a date part.
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            !lineEdit()->hasSelectedText() && currentSection() != NoSection)
            setSelectedSection(currentSection());
        return QDateTimeEdit::eventFilter(watched, event);
    }

  private:
    // This centres the box vertically; for example, a widget 21 pixels high and a box 13 high give
    // a top of 4.
    void PlaceBox() {
        const QSize size = FBox->sizeHint();
        FBox->setGeometry(lineEdit()->x(), (height() - size.height()) / 2, size.width(),
                          size.height());
    }

    TDateTimePicker* FPicker;
    QCheckBox* FBox;
};

// The row of tabs; the button styles draw their tabs as push buttons, flat ones only when
// chosen. A multi-line control lays its tabs out in rows itself, as many as they need.
class TTabStripWidget : public QTabBar {
  public:
    explicit TTabStripWidget(const TCustomTabControl* control) : FControl(control) {
        // The base line and the stretching of tabs are off: the control draws its own page frame
        // in PaintWidget, and tabs keep their own widths.
        setDrawBase(false);
        setExpanding(false);
        setFocusPolicy(Qt::NoFocus);
    }

    // Any style other than tsTabs counts as a button style.
    bool ButtonStyle() const { return FControl->Style() != TTabStyle::tsTabs; }

    // The visible tabs' indexes, row by row from the top, for a strip of that width; a row
    // takes as many tabs as fit, and a tab wider than the strip has a row of its own.
    QList<QList<int>> Rows(int width) const {
        // An example with a multi-line strip 100 pixels wide and visible tabs of widths 40, 50 and
        // 30: 40 starts row 0, 50 makes the row 90 and stays, and 30 would make 120, so it starts
        // row 1. A single-line strip puts every visible tab in one row. With no visible tabs the
        // list is empty.
        QList<QList<int>> rows;
        int used = 0;
        for (int i = 0; i < count(); ++i) {
            if (!isTabVisible(i))
                continue;
            // A tab's width is capped at the strip's width. The used > 0 test stops a too-wide tab
            // from leaving an empty row before it.
            const int tab = std::min(width, tabSizeHint(i).width());
            if (rows.isEmpty() || (FControl->MultiLine() && used + tab > width && used > 0)) {
                rows.append(QList<int>());
                used = 0;
            }
            rows.last().append(i);
            used += tab;
        }
        return rows;
    }

    // Each tab's place in the strip; a hidden tab's is empty.
    QList<QRect> TabRects() const {
        // Hidden tabs keep the default empty QRect, which the painting, TabAt and TabRect treat as
        // "no place".
        QList<QRect> rects(count());
        if (!FControl->MultiLine()) {
            for (int i = 0; i < count(); ++i) {
                if (isTabVisible(i))
                    rects[i] = tabRect(i);
            }
            return rects;
        }
        const QList<QList<int>> rows = Rows(width());
        const int rowHeight = FControl->RowHeight();
        for (int r = 0; r < rows.size(); ++r) {
            const int top = RowPlace(rows, r) * rowHeight;
            // Button rows are 2 pixels shorter than the row height, which leaves a gap between
            // rows. The same value is used in tabSizeHint.
            const int height = ButtonStyle() ? rowHeight - 2 : rowHeight;
            // Rows are stretched to the full width only when there is more than one row.
            PlaceRow(rows.at(r), rows.size() > 1, QRect(0, top, width(), height), rects);
        }
        return rects;
    }

    // This returns the first tab whose place contains the point, in the strip's own coordinates,
    // or -1 when none does.
    int TabAt(const QPoint& point) const {
        const QList<QRect> rects = TabRects();
        for (int i = 0; i < rects.size(); ++i) {
            if (rects.at(i).contains(point))
                return i;
        }
        return -1;
    }

  protected:
    QSize tabSizeHint(int index) const override {
        if (!ButtonStyle())
            return QTabBar::tabSizeHint(index);
        // The width is measured with TextShowMnemonic so that a mnemonic marker adds no width. The
        // 16 pixels are padding, and kGap is the space that PaintButton leaves on the right.
        const int width = fontMetrics().size(Qt::TextShowMnemonic, tabText(index)).width();
        return QSize(width + 16 + kGap, FControl->RowHeight() - 2);
    }

    // Qt's own press handling knows only its single row.
    void mousePressEvent(QMouseEvent* event) override {
        // In multi-line mode the tab under the press is found with TabAt, from this class's own
        // rows. Only a left press on an enabled tab changes the current tab, and that goes on to
        // TabChanged through currentChanged.
        if (!FControl->MultiLine()) {
            QTabBar::mousePressEvent(event);
            return;
        }
        event->accept();
        const int index = TabAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && index >= 0 && isTabEnabled(index))
            setCurrentIndex(index);
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        // In multi-line mode, moves and releases are swallowed so that Qt's drag and release
        // handling cannot act on its single-row geometry.
        if (FControl->MultiLine())
            event->accept();
        else
            QTabBar::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (FControl->MultiLine())
            event->accept();
        else
            QTabBar::mouseReleaseEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        // Qt paints only plain single-row tabs. Every other case is painted here from TabRects.
        if (!ButtonStyle() && !FControl->MultiLine()) {
            QTabBar::paintEvent(event);
            return;
        }
        QPainter painter(this);
        const QList<QRect> rects = TabRects();
        for (int i = 0; i < count(); ++i) {
            // Hidden tabs are skipped. In tab style the chosen tab is skipped here and painted
            // last.
            if (rects.at(i).isEmpty() || (!ButtonStyle() && i == currentIndex()))
                continue;
            ButtonStyle() ? PaintButton(painter, i, rects) : PaintTab(painter, i, rects);
        }
        // The chosen tab overlaps its neighbours.
        if (!ButtonStyle() && currentIndex() >= 0 && !rects.at(currentIndex()).isEmpty())
            PaintTab(painter, currentIndex(), rects);
    }

  private:
    // Tabs lie in rows; the row holding the chosen tab comes down next to the page, the rows
    // below it going to the top. Buttons keep their rows in order.
    int RowPlace(const QList<QList<int>>& rows, int row) const {
        // Button rows keep their order; only tab style moves rows.
        if (ButtonStyle())
            return row;
        // The chosen row defaults to the last one, so with no current tab every row keeps its
        // place.
        int chosen = int(rows.size()) - 1;
        for (int r = 0; r < rows.size(); ++r) {
            if (rows.at(r).contains(currentIndex()))
                chosen = r;
        }
        // An example with 3 rows and the chosen tab in row 0: row 0 goes to place (0+2-0)%3 = 2,
        // the bottom next to the page; row 1 goes to place 0 and row 2 to place 1.
        return (row + int(rows.size()) - 1 - chosen) % int(rows.size());
    }

    // Several rows share the strip's width out among their tabs, so that each row fills it.
    void PlaceRow(const QList<int>& row, bool fill, const QRect& area, QList<QRect>& rects) const {
        int used = 0;
        for (int i : row)
            used += std::min(area.width(), tabSizeHint(i).width());
        // Spare width is shared only when filling. For example, an area 100 wide with tabs 30 and
        // 40 leaves 30 spare, so each tab gets 15 more: the first is 45 wide at 0, and the last
        // takes everything up to the right edge, which is 55.
        const int spare = fill ? std::max(0, area.width() - used) : 0;
        int left = area.left();
        for (int n = 0; n < row.size(); ++n) {
            const int i = row.at(n);
            int width = std::min(area.width(), tabSizeHint(i).width()) + spare / int(row.size());
            // The last tab absorbs the remainder lost by the integer division, so the row ends
            // exactly at the area's right edge.
            if (fill && n + 1 == row.size())
                width = area.right() + 1 - left;
            rects[i] = QRect(left, area.top(), width, area.height());
            left += width;
        }
    }

    void PaintTab(QPainter& painter, int index, const QList<QRect>& rects) const {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        option.rect = rects.at(index);
        // A tab counts as first or last either by its index or by touching the strip's edge. This
        // tells the style how to draw its ends on each row.
        const bool first = index == 0 || rects.at(index).left() <= 0;
        const bool last = index + 1 >= count() || rects.at(index).right() >= width() - 1;
        option.position = first && last ? QStyleOptionTab::OnlyOneTab
                          : first       ? QStyleOptionTab::Beginning
                          : last        ? QStyleOptionTab::End
                                        : QStyleOptionTab::Middle;
        style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
    }

    // Flat buttons stand apart by a line between neighbours on a row; only the chosen one
    // shows as a pressed button.
    void PaintButton(QPainter& painter, int index, const QList<QRect>& rects) const {
        const bool flat = FControl->Style() == TTabStyle::tsFlatButtons;
        // kGap is left free at the right of each button; a flat style's separator line is drawn in
        // the middle of that gap.
        const QRect rect = rects.at(index).adjusted(0, 0, -kGap, 0);
        const bool current = index == currentIndex();
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = rect;
        option.state |= current ? (QStyle::State_Sunken | QStyle::State_On) : QStyle::State_Raised;
        // A flat button shows its panel only when chosen, and a plain button always shows it. The
        // chosen one is drawn sunken and on.
        if (current || !flat)
            style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
        if (flat && !EndsRow(rects, index))
            qDrawShadeLine(&painter, rect.right() + kGap / 2, rect.top() + 3,
                           rect.right() + kGap / 2, rect.bottom() - 3, palette(), true);
        painter.setPen(palette().color(isTabEnabled(index) ? QPalette::Active : QPalette::Disabled,
                                       QPalette::ButtonText));
        // The text of the chosen button is shifted by one pixel right and down, which makes it
        // look pressed.
        painter.drawText(rect.translated(current ? 1 : 0, current ? 1 : 0),
                         Qt::AlignCenter | Qt::TextShowMnemonic, tabText(index));
        if (current && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rect.adjusted(3, 3, -3, -3);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }

    // A tab ends its row when the next visible tab has a different top, or when no visible tab
    // follows it.
    static bool EndsRow(const QList<QRect>& rects, int index) {
        for (int i = index + 1; i < rects.size(); ++i) {
            if (!rects.at(i).isEmpty())
                return rects.at(i).top() != rects.at(index).top();
        }
        return true;
    }

    static constexpr int kGap = 3;
    const TCustomTabControl* FControl;
};

// --- TCommonCalendar -------------------------------------------------------------------------

namespace {

// What a stored form that names the calendar base class gets: a plain window holding a date.
class TPlainCalendar final : public TCommonCalendar {
  public:
    // This instance has a bare QWidget and only stores the value in FDateTime.
    explicit TPlainCalendar(TComponent* AOwner) : TCommonCalendar(AOwner, new QWidget) {}
    TDateTime DateTime() const override { return FDateTime; }
    void SetDateTime(TDateTime value) override { FDateTime = value; }

  private:
    TDateTime FDateTime;
};

}  // namespace

DV_DEFINE_CLASS(TCommonCalendar, TWinControl) {
    // A stored form that names TCommonCalendar gets a TPlainCalendar.
    c.MadeAs<TPlainCalendar>();
}

TCommonCalendar::TCommonCalendar(TComponent* AOwner, QWidget* widget)
    : TWinControl(AOwner, widget) {}

// Date drops the time part. SetDate keeps the current time and replaces only the day.
TDateTime TCommonCalendar::Date() const {
    return TDateTime(DateTime().DatePart());
}

void TCommonCalendar::SetDate(TDateTime date) {
    SetDateTime(DateTime().WithDate(date.Date()));
}

// --- TDateTimePicker -------------------------------------------------------------------------

DV_DEFINE_CLASS(TDateTimePicker, TCommonCalendar) {
    PublishControlProps(c, {"Anchors"});
    c.Prop("Date", &TDateTimePicker::Date, &TDateTimePicker::SetDate);
    c.Prop("Time", &TDateTimePicker::Time, &TDateTimePicker::SetTime);
    c.Prop("ShowCheckbox", &TDateTimePicker::ShowCheckbox, &TDateTimePicker::SetShowCheckbox)
        .Default(false);
    c.Prop("Checked", &TDateTimePicker::Checked, &TDateTimePicker::SetChecked).Default(true);
    // Color is written only when IsColorStored allows it, and otherwise not when it equals
    // clWindow.
    c.Prop("Color", &TDateTimePicker::Color, &TDateTimePicker::SetColor)
        .Default(clWindow)
        .Stored(&TDateTimePicker::IsColorStored);
    PublishControlProps(c, {"Constraints", "Cursor"});
    c.Prop("DateFormat", &TDateTimePicker::DateFormat, &TDateTimePicker::SetDateFormat)
        .Default(TDTDateFormat::dfShort);
    PublishControlProps(c, {"Enabled", "Font", "Hint"});
    c.Prop("Kind", &TDateTimePicker::Kind, &TDateTimePicker::SetKind)
        .Default(TDateTimeKind::dtkDate);
    c.Prop("ParentColor", &TDateTimePicker::ParentColor, &TDateTimePicker::SetParentColor)
        .Default(false);
    PublishControlProps(c, {"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder"});
    c.Prop("TabStop", &TDateTimePicker::TabStop, &TDateTimePicker::SetTabStop).Default(true);
    PublishControlProps(c, {"Visible"});
    c.Event("OnChange", &TDateTimePicker::OnChange);
    PublishControlProps(c, {"OnClick"});
    c.Event("OnCloseUp", &TDateTimePicker::OnCloseUp);
    c.Event("OnDropDown", &TDateTimePicker::OnDropDown);
    PublishControlProps(c, {"OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp"});
}

// The edit widget is built before the base class, with this picker as its callback target. FEdit
// is that same widget, taken back from Widget().
TDateTimePicker::TDateTimePicker(TComponent* AOwner)
    : TCommonCalendar(AOwner, new TDateTimeEditWidget(this)),
      FEdit(static_cast<TDateTimeEditWidget*>(Widget())) {
    SetClicksOnMouseUp(false);
    SetTabStop(true);
    SetParentColor(false);
    ApplyColor();
    // The format is applied before the first value is set. SetDateTime raises FProgramChange, so
    // setting the start value here fires no OnChange and ticks no box.
    ApplyFormat();
    SetDateTime(TDateTime::Now());
    // The default height is the font's text height plus 8.
    SetBounds(0, 0, 186, Font()->TextHeight() + 8);
}

TDateTime TDateTimePicker::DateTime() const {
    return FromQDateTime(FEdit->dateTime());
}

void TDateTimePicker::SetDateTime(TDateTime value) {
    // The day is checked before the widget is touched, so a rejected value leaves the picker
    // unchanged.
    const QDate day = value.Date();
    if (!day.isValid() || day < kFirstDay || day > kLastDay)
        throw EDateTimeError("Failed to set calendar date or time");
    // The flag makes UserChangedDate ignore the dateTimeChanged signal that follows, so a change
    // made in code neither ticks the box nor fires OnChange.
    FProgramChange = true;
    FEdit->setDateTime(ToQDateTime(value));
    FProgramChange = false;
}

void TDateTimePicker::SetTime(TDateTime time) {
    // SetTime keeps the current day and replaces only the time of day.
    SetDateTime(DateTime().WithTime(time.TimePart()));
}

void TDateTimePicker::SetChecked(bool checked) {
    FChecked = checked;
    ApplyChecked();
}

void TDateTimePicker::SetShowCheckbox(bool show) {
    FShowCheckbox = show;
    // Showing or hiding the box changes whether an unticked picker looks greyed, so the colours
    // are applied again.
    FEdit->ShowBox(show);
    ApplyChecked();
}

void TDateTimePicker::SetKind(TDateTimeKind kind) {
    FKind = kind;
    ApplyFormat();
}

void TDateTimePicker::SetDateFormat(TDTDateFormat format) {
    FDateFormat = format;
    ApplyFormat();
}

bool TDateTimePicker::DroppedDown() const {
    // The picker counts as dropped down while the calendar popup's window is visible.
    return FEdit->calendarWidget()->window()->isVisible();
}

void TDateTimePicker::ApplyColor() {
    ApplyBaseColor();
}

void TDateTimePicker::ApplyFormat() {
    // A time picker uses the locale's long time format. Both date kinds go through DateFormatOf,
    // and only dtkDate gets the calendar popup.
    FEdit->setDisplayFormat(FKind == TDateTimeKind::dtkTime
                                ? QLocale().timeFormat(QLocale::LongFormat)
                                : DateFormatOf(FDateFormat));
    FEdit->setCalendarPopup(FKind == TDateTimeKind::dtkDate);
}

// An unticked picker shows its date greyed.
void TDateTimePicker::ApplyChecked() {
    // setChecked emits toggled, which would reach UserToggledCheck; the flag keeps that from
    // counting as a user's change.
    FProgramChange = true;
    FEdit->Box()->setChecked(FChecked);
    FProgramChange = false;
    QPalette palette = FEdit->Edit()->palette();
    // The text is greyed only when the box is shown and unticked. The disabled text colour is grey
    // either way.
    const bool greyed = FShowCheckbox && !FChecked;
    const QColor gray = ColorToQColor(clGrayText);
    SetEnabledColor(palette, QPalette::Text, greyed ? gray : Font()->ToQColor(), gray);
    FEdit->Edit()->setPalette(palette);
}

// Choosing a date ticks the box.
void TDateTimePicker::UserChangedDate() {
    // Changes made in code are ignored here.
    if (FProgramChange)
        return;
    // The box is ticked before OnChange, so the handler already sees Checked as true.
    if (FShowCheckbox && !FChecked)
        SetChecked(true);
    Guarded([this] { OnChange(this); });
}

void TDateTimePicker::UserToggledCheck(bool checked) {
    if (FProgramChange)
        return;
    // The box already shows the user's choice, so only the field and the colours follow it.
    FChecked = checked;
    ApplyChecked();
    Guarded([this] { OnChange(this); });
}

void TDateTimePicker::CalendarShown(bool shown) {
    // One callback serves both directions: shown fires OnDropDown and hidden fires OnCloseUp.
    Guarded([this, shown] { (shown ? OnDropDown : OnCloseUp)(this); });
}

// --- TCustomTabControl -----------------------------------------------------------------------

namespace {

// What a stored form that names the tab control base class gets: tabs that the user may pick.
class TPlainTabControl final : public TCustomTabControl {
  public:
    explicit TPlainTabControl(TComponent* AOwner) : TCustomTabControl(AOwner) {}

  protected:
    // Every tab is accepted, so the strip's choice always stands.
    bool TabPicked(int) override { return true; }
};

}  // namespace

DV_DEFINE_CLASS(TCustomTabControl, TWinControl) {
    c.MadeAs<TPlainTabControl>();
}

TCustomTabControl::TCustomTabControl(TComponent* AOwner)
    : TWinControl(AOwner), FTabs(new TTabStripWidget(this)) {
    // The strip is a child of the control's widget, and focus given to the control goes to the
    // strip.
    FTabs->setParent(Widget());
    Widget()->setFocusPolicy(Qt::StrongFocus);
    Widget()->setFocusProxy(FTabs);
    SetTabStop(true);
    // The strip's own currentChanged signal drives TabChanged. Default size is 289 by 193.
    QObject::connect(FTabs, &QTabBar::currentChanged, FTabs,
                     [this](int index) { TabChanged(index); });
    SetBounds(0, 0, 289, 193);
}

void TCustomTabControl::SetMultiLine(bool multiLine) {
    FMultiLine = multiLine;
    // A single line scrolls with buttons; multiple lines wrap into rows instead.
    FTabs->setUsesScrollButtons(!multiLine);
    LayOutTabs();
}

void TCustomTabControl::SetStyle(TTabStyle style) {
    FStyle = style;
    LayOutTabs();
}

TRect TCustomTabControl::DisplayRect() const {
    // The display area is inset 4 pixels from the sides and the bottom and starts 4 below the
    // tabs. The max calls keep its right and bottom from falling below its left and top in a tiny
    // control.
    const int top = TabHeight() + 4;
    return TRect{4, top, std::max(4, Width() - 4), std::max(top, Height() - 4)};
}

// Tabs stand on a frame around the pages; buttons have none.
bool TCustomTabControl::PaintWidget() {
    if (FStyle != TTabStyle::tsTabs)
        return true;
    QPainter painter(Widget());
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(Widget());
    // The frame starts one pixel above the bottom of the tabs, so the tabs overlap its top line.
    frame.rect = QRect(0, TabHeight() - 1, Width(), Height() - TabHeight() + 1);
    Widget()->style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, Widget());
    return true;
}

int TCustomTabControl::RowCount() const {
    // There is always at least one row, even with no visible tabs, so TabHeight never drops to
    // zero.
    return std::max(1, int(FTabs->Rows(StripWidth()).size()));
}

TRect TCustomTabControl::TabRect(int index) const {
    const QList<QRect> rects = FTabs->TabRects();
    if (index < 0 || index >= rects.size() || rects.at(index).isEmpty())
        return TRect{};
    // Places in strip coordinates are moved by the strip's position into the control's
    // coordinates. A bad index or a hidden tab gives an empty TRect.
    const QRect rect = rects.at(index).translated(FTabs->pos());
    return Bounds(rect.x(), rect.y(), rect.width(), rect.height());
}

int TCustomTabControl::IndexOfTabAt(int x, int y) const {
    return FTabs->TabAt(QPoint(x, y) - FTabs->pos());
}

// Buttons stand 2 pixels below the top edge; tabs sit on it.
int TCustomTabControl::TabHeight() const {
    // This is the row height times the number of rows; for example, 2 rows of 23 pixels give 46.
    return RowHeight() * RowCount();
}

int TCustomTabControl::RowHeight() const {
    const int line = Font()->TextHeight();
    // In button style the strip's tabSizeHint asks for RowHeight, so this branch must not ask the
    // strip for a size. Only tab style consults Qt's own bar height, and then only as a lower
    // bound.
    if (FStyle != TTabStyle::tsTabs || FTabs->count() == 0)
        return line + 10;
    return std::max(line + 10, FTabs->QTabBar::sizeHint().height());
}

int TCustomTabControl::StripWidth() const {
    // The strip is placed 2 pixels from the left and is 4 narrower than the control.
    return std::max(0, Width() - 4);
}

bool TCustomTabControl::CanChange() {
    bool allow = true;
    // The handler can set allow to false to refuse the change.
    OnChanging(this, allow);
    return allow;
}

void TCustomTabControl::Change() {
    OnChange(this);
}

void TCustomTabControl::SelectTab(int index) {
    UpdateTabs([](QTabBar*) {}, index);
}

// Qt moves the current tab as tabs come and go; what it reports meanwhile is no user's choice.
void TCustomTabControl::UpdateTabs(const std::function<void(QTabBar*)>& change, int current) {
    // The outer value is saved and restored, so a nested call does not clear the flag while an
    // outer one is still changing tabs. TabChanged ignores everything Qt reports in between.
    const bool outer = FSelecting;
    FSelecting = true;
    change(FTabs);
    FTabs->setCurrentIndex(current);
    FSelecting = outer;
    // FCurrentTab is set to the requested index whatever Qt did meanwhile, so the next user pick
    // is compared with it.
    FCurrentTab = current;
    LayOutTabs();
}

void TCustomTabControl::Resize() {
    // The tabs and pages are laid out before the base class handles the resize.
    LayOutTabs();
    TWinControl::Resize();
}

void TCustomTabControl::ApplyFont() {
    TWinControl::ApplyFont();
    LayOutTabs();
}

// While the control was read, its size may have changed (an alignment giving a stored negative
// width its room) with neither the tabs nor the pages laid out.
void TCustomTabControl::Loaded() {
    TWinControl::Loaded();
    LayOutTabs();
}

void TCustomTabControl::LayOutTabs() {
    // Nothing happens until the strip exists.
    if (!FTabs)
        return;
    const bool buttons = FStyle != TTabStyle::tsTabs;
    // Buttons start 2 pixels down and are 2 shorter. After the strip is placed, the children are
    // realigned and every page gets the display area.
    FTabs->setGeometry(2, buttons ? 2 : 0, StripWidth(), buttons ? TabHeight() - 2 : TabHeight());
    FTabs->update();
    Widget()->update();
    Realign();
    AlignPages();
}

// The tab bar has already moved when it tells us; a refused change moves it back.
void TCustomTabControl::TabChanged(int index) {
    // A change made in code, or a report of the tab that is already current, is ignored.
    if (FSelecting || index == FCurrentTab)
        return;
    if (TabPicked(index))
        FCurrentTab = index;
    else
        SelectTab(FCurrentTab);
}

// --- TPageControl ----------------------------------------------------------------------------

DV_DEFINE_CLASS(TPageControl, TCustomTabControl) {
    c.Prop("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
    PublishControlProps(c,
                        {"Align", "Anchors", "Constraints", "Cursor", "Enabled", "Font", "Hint"});
    c.Prop("MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine).Default(false);
    PublishControlProps(c, {"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"});
    c.Prop("Style", &TPageControl::Style, &TPageControl::SetStyle).Default(TTabStyle::tsTabs);
    PublishControlProps(c, {"TabOrder"});
    c.Prop("TabStop", &TPageControl::TabStop, &TPageControl::SetTabStop).Default(true);
    PublishControlProps(c, {"Visible"});
    c.Event("OnChange", &TPageControl::OnChange);
    c.Event("OnChanging", &TPageControl::OnChanging);
    PublishControlProps(
        c, {"OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"});
}

TPageControl::TPageControl(TComponent* AOwner) : TCustomTabControl(AOwner) {}

// The pages outlive their page control only as children being freed: they must not call back.
TPageControl::~TPageControl() {
    // The back-pointers are cleared so that each sheet's destructor skips RemovePage on a control
    // that is being destroyed.
    for (TTabSheet* page : FPages)
        page->FPageControl = nullptr;
    FPages.clear();
    FActivePage = nullptr;
}

TTabSheet* TPageControl::Pages(int index) const {
    if (index < 0 || index >= PageCount())
        throw EListError("List index out of bounds (%d)", {index});
    return FPages.at(index);
}

void TPageControl::SetActivePage(TTabSheet* page) {
    // Setting the page that is already active, or a page of another control, is ignored; null
    // leaves no page shown. This path asks no OnChanging and fires no OnChange.
    if (page == FActivePage || (page && page->FPageControl != this))
        return;
    ShowActivePage(page);
}

int TPageControl::ActivePageIndex() const {
    return int(FPages.indexOf(FActivePage));
}

void TPageControl::SetActivePageIndex(int index) {
    SetActivePage(index >= 0 && index < PageCount() ? FPages.at(index) : nullptr);
}

bool TPageControl::TabPicked(int index) {
    TTabSheet* page = index >= 0 && index < PageCount() ? FPages.at(index) : nullptr;
    // Picking the active page again is accepted with no events; an index with no page is refused.
    if (!page || page == FActivePage)
        return page != nullptr;
    bool allow = false;
    Guarded([&] { allow = CanChange(); });
    // Refusing returns false, which makes TabChanged move the strip back to the old tab.
    if (!allow)
        return false;
    ShowActivePage(page);
    // OnChange fires only after the new page is shown.
    Guarded([this] { Change(); });
    return true;
}

void TPageControl::InsertPage(TTabSheet* page) {
    FPages.append(page);
    page->FPageControl = this;
    // The page is appended, so its tab index is the last one. The current tab stays on the active
    // page, or on none (-1).
    const int index = int(FPages.size()) - 1;
    UpdateTabs(
        [&](QTabBar* tabs) {
            tabs->insertTab(index, page->Caption());
            tabs->setTabVisible(index, page->FTabVisible);
        },
        ActivePageIndex());
    // The first page with a visible tab becomes active, and every later page starts hidden.
    if (!FActivePage && page->FTabVisible)
        ShowActivePage(page);
    else
        page->SetVisible(false);
}

void TPageControl::RemovePage(TTabSheet* page) {
    const int index = int(FPages.indexOf(page));
    if (index < 0)
        return;
    FPages.removeAt(index);
    page->FPageControl = nullptr;
    const bool wasActive = page == FActivePage;
    // The active page is cleared before UpdateTabs, so the current tab is -1 during the removal.
    // For any other active page, ActivePageIndex already gives its shifted index.
    if (wasActive)
        FActivePage = nullptr;
    UpdateTabs([index](QTabBar* tabs) { tabs->removeTab(index); }, ActivePageIndex());
    if (wasActive)
        ShowActivePage(PageAfter(index));
}

void TPageControl::MovePage(TTabSheet* page, int index) {
    const int from = int(FPages.indexOf(page));
    // The target is clamped; for example, 10 with 3 pages moves the page to 2. QList::move and
    // moveTab shift the other entries the same way, so pages and tabs stay in step.
    const int to = std::clamp(index, 0, PageCount() - 1);
    if (from < 0 || from == to)
        return;
    FPages.move(from, to);
    UpdateTabs([from, to](QTabBar* tabs) { tabs->moveTab(from, to); }, ActivePageIndex());
}

void TPageControl::SetChildOrder(TComponent* child, int order) {
    auto* page = dynamic_cast<TTabSheet*>(child);
    // Only this control's sheets are reordered as pages; any other child goes to the base class.
    if (!page || page->FPageControl != this) {
        TCustomTabControl::SetChildOrder(child, order);
        return;
    }
    MovePage(page, order);
}

void TPageControl::PageTabChanged(TTabSheet* page) {
    const int index = int(FPages.indexOf(page));
    UpdateTabs(
        [&](QTabBar* tabs) {
            tabs->setTabText(index, page->Caption());
            tabs->setTabVisible(index, page->FTabVisible);
        },
        ActivePageIndex());
    // An active page whose tab is hidden hands over to the next visible page after it, or else the
    // nearest visible one before it.
    if (page == FActivePage && !page->FTabVisible)
        ShowActivePage(PageAfter(index + 1));
}

// Shows the new page before hiding the old one, without asking anybody.
void TPageControl::ShowActivePage(TTabSheet* page) {
    // SelectTab goes through UpdateTabs, so this change of tab triggers no TabChanged and no
    // OnChanging.
    TTabSheet* old = FActivePage;
    FActivePage = page;
    SelectTab(ActivePageIndex());
    if (page)
        page->SetVisible(true);
    if (old && old != page)
        old->SetVisible(false);
}

// Every page has the display area, shown or not, so that what stands on a page that has never
// shown has the places that the page gives it, and is written so.
void TPageControl::AlignPages() {
    // Every page gets the display area, whether shown or not.
    const TRect area = DisplayRect();
    for (TTabSheet* page : FPages)
        page->SetBoundsFromLayout(area.Left, area.Top, area.Width(), area.Height());
}

// The first page from index on whose tab shows, else the last one before it; null for none.
TTabSheet* TPageControl::PageAfter(int index) const {
    // An example with pages A, B (hidden tab) and C (hidden tab) and index 1: no later tab shows,
    // so the backward search starts at 0 and returns A. An index past the end searches backward
    // from the last page.
    for (int i = index; i < PageCount(); ++i) {
        if (FPages.at(i)->FTabVisible)
            return FPages.at(i);
    }
    for (int i = std::min(index, PageCount()) - 1; i >= 0; --i) {
        if (FPages.at(i)->FTabVisible)
            return FPages.at(i);
    }
    return nullptr;
}

// --- TTabSheet -------------------------------------------------------------------------------

DV_DEFINE_CLASS(TTabSheet, TWinControl) {
    // A page's place and size come from its page control.
    c.Prop("Left", &TTabSheet::Left, &TTabSheet::SetLeft).NotStored();
    c.Prop("Top", &TTabSheet::Top, &TTabSheet::SetTop).NotStored();
    c.Prop("Width", &TTabSheet::Width, &TTabSheet::SetWidth).NotStored();
    c.Prop("Height", &TTabSheet::Height, &TTabSheet::SetHeight).NotStored();
    PublishControlProps(c, {"Caption", "Cursor", "Font", "Hint"});
    c.Prop("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex).Default(0);
    // PageIndex is not written; a page's order comes from SetChildOrder.
    c.Prop("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).NotStored();
    PublishControlProps(c, {"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"});
    c.Prop("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(true);
    PublishControlProps(
        c, {"OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"});
}

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
    // A page fills its parent.
    SetAlign(TAlign::alClient);
}

TTabSheet::~TTabSheet() {
    // The page takes itself out of its control's list and tabs.
    if (FPageControl)
        FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* pageControl) {
    SetParent(pageControl);
}

void TTabSheet::SetParent(TWinControl* parent) {
    // The old control is remembered before the base class reparents the page. The page leaves the
    // old control only afterwards, and joins a new page control only if that control differs from
    // the old one.
    TPageControl* old = FPageControl;
    TWinControl::SetParent(parent);
    if (old && old != parent)
        old->RemovePage(this);
    auto* pageControl = dynamic_cast<TPageControl*>(parent);
    if (pageControl && pageControl != old)
        pageControl->InsertPage(this);
}

void TTabSheet::SetText(const QString& text) {
    // The tab's text follows the page's caption.
    TWinControl::SetText(text);
    if (FPageControl)
        FPageControl->PageTabChanged(this);
}

int TTabSheet::PageIndex() const {
    // The index is the page's place in its control's list, or -1 with no control. The const_cast
    // only matches the list's element type for indexOf.
    return FPageControl ? int(FPageControl->FPages.indexOf(const_cast<TTabSheet*>(this))) : -1;
}

void TTabSheet::SetPageIndex(int index) {
    if (FPageControl)
        FPageControl->MovePage(this, index);
}

void TTabSheet::SetTabVisible(bool visible) {
    // Setting the current value does nothing; otherwise the control updates the tab and, when
    // needed, the active page.
    if (visible == FTabVisible)
        return;
    FTabVisible = visible;
    if (FPageControl)
        FPageControl->PageTabChanged(this);
}

void TTabSheet::ApplyVisible() {
    // A page is shown only when it is visible and has a parent.
    if (Widget())
        Widget()->setVisible(Visible() && Parent());
}

// --- TStatusPanel, TStatusPanels -------------------------------------------------------------

DV_DEFINE_CLASS(TStatusPanel, TCollectionItem) {
    c.Prop("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment)
        .Default(TAlignment::taLeftJustify);
    c.Prop("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel)
        .Default(TStatusPanelBevel::pbLowered);
    c.Prop("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle)
        .Default(TStatusPanelStyle::psText);
    c.Prop("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
    c.Prop("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth);
}

TStatusPanel::TStatusPanel(TCollection* collection) : TCollectionItem(collection) {}

// Each setter stores the value and calls Changed without comparing it to the old one, so setting
// the same value still reports a change.
void TStatusPanel::SetAlignment(TAlignment alignment) {
    FAlignment = alignment;
    Changed();
}

void TStatusPanel::SetBevel(TStatusPanelBevel bevel) {
    FBevel = bevel;
    Changed();
}

void TStatusPanel::SetStyle(TStatusPanelStyle style) {
    FStyle = style;
    Changed();
}

void TStatusPanel::SetText(const QString& text) {
    FText = text;
    Changed();
}

void TStatusPanel::SetWidth(int width) {
    FWidth = width;
    Changed();
}

void TStatusPanel::Assign(TPersistent* source) {
    // Another panel's five fields are copied with a single Changed call at the end; any other
    // source goes to the base class.
    auto* other = dynamic_cast<TStatusPanel*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    FAlignment = other->FAlignment;
    FBevel = other->FBevel;
    FStyle = other->FStyle;
    FText = other->FText;
    FWidth = other->FWidth;
    Changed();
}

DV_DEFINE_CLASS(TStatusPanels, TCollection) {}

TStatusPanels::TStatusPanels(TCustomStatusBar* statusBar)
    : TCollection(TStatusPanel::StaticClass(), statusBar), FStatusBar(statusBar) {}

void TStatusPanels::Update(TCollectionItem*) {
    // The bar is repainted whole, whichever item changed; with no bar nothing happens.
    if (FStatusBar)
        FStatusBar->Invalidate();
}

// --- TCustomStatusBar ------------------------------------------------------------------------

DV_DEFINE_CLASS(TCustomStatusBar, TWinControl) {}

TCustomStatusBar::TCustomStatusBar(TComponent* AOwner)
    : TWinControl(AOwner), FPanels(new TStatusPanels(this)) {
    // The bar starts with the button-face colour, docked at the bottom and 19 pixels high.
    SetColor(clBtnFace);
    SetAlign(TAlign::alBottom);
    SetBounds(0, 0, 200, 19);
}

TCustomStatusBar::~TCustomStatusBar() {
    // The bar owns its panel collection.
    delete FPanels;
}

void TCustomStatusBar::SetPanels(TStatusPanels* panels) {
    // The given collection's items are copied into the bar's own collection, which it keeps; null
    // is ignored.
    if (panels)
        FPanels->Assign(panels);
}

void TCustomStatusBar::SetSimplePanel(bool simple) {
    FSimplePanel = simple;
    Invalidate();
}

void TCustomStatusBar::SetSimpleText(const QString& text) {
    FSimpleText = text;
    Invalidate();
}

void TCustomStatusBar::SetSizeGrip(bool sizeGrip) {
    FSizeGrip = sizeGrip;
    Invalidate();
}

bool TCustomStatusBar::PaintWidget() {
    QPainter painter(Widget());
    PaintBar(painter);
    return true;
}

void TCustomStatusBar::PaintBar(QPainter& painter) {
    QWidget* widget = Widget();
    const QPalette palette = widget->palette();
    painter.setFont(Font()->ToQFont());
    painter.setPen(Font()->ToQColor());
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    if (FSimplePanel) {
        // Simple mode draws one line of text, inset 4 pixels on each side, in place of all panels.
        painter.drawText(QRect(4, 2, Width() - 8, Height() - 2), flags | Qt::AlignLeft,
                         FSimpleText);
    } else {
        // kAlign maps TAlignment by position to left, right and centre.
        static constexpr Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
        // Panels past the widget's right edge are not drawn, however wide a design made them.
        const int shown = widget->width();
        int x = 0;
        // Painting stops once x reaches the widget's width. For example, panels 50 and 80 wide in
        // a 100-pixel bar are drawn at 0 and 50, and after x becomes 130 no further panel is
        // drawn.
        for (int i = 0; i < FPanels->Count() && x < shown; ++i) {
            const TStatusPanel* panel = FPanels->Items(i);
            // A negative width, as designs may store, takes no room.
            const int panelWidth = std::max(0, panel->Width());
            // Each panel is drawn 2 pixels narrower than its width, which leaves a gap before the
            // next panel; the clamp also keeps it no wider than the widget.
            const QRect rect(x, 2, std::clamp(SubClamped(panelWidth, 2), 0, shown),
                             widget->height() - 2);
            if (panel->Bevel() != TStatusPanelBevel::pbNone)
                qDrawShadePanel(&painter, rect, palette,
                                panel->Bevel() == TStatusPanelBevel::pbLowered, 1);
            painter.drawText(rect.adjusted(3, 0, -3, 0), flags | kAlign[int(panel->Alignment())],
                             panel->Text());
            x = AddClamped(x, panelWidth);
        }
    }
    if (!FSizeGrip)
        return;
    QStyleOption grip;
    grip.initFrom(widget);
    // The size grip is at most 16 pixels square and sits in the bottom-right corner.
    const int size = std::min(Height(), 16);
    grip.rect = QRect(Width() - size, Height() - size, size, size);
    widget->style()->drawControl(QStyle::CE_SizeGrip, &grip, &painter, widget);
}

// --- TStatusBar ------------------------------------------------------------------------------

DV_DEFINE_CLASS(TStatusBar, TCustomStatusBar) {
    // The default is alBottom, matching the alignment that the constructor sets.
    c.Prop("Align", &TStatusBar::Align, &TStatusBar::SetAlign).Default(TAlign::alBottom);
    PublishControlProps(c, {"Anchors"});
    c.Prop("Color", &TStatusBar::Color, &TStatusBar::SetColor)
        .Default(clBtnFace)
        .Stored(&TStatusBar::IsColorStored);
    PublishControlProps(c, {"Constraints", "Cursor", "Enabled", "Font", "Hint"});
    c.Prop("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
    c.Prop("ParentColor", &TStatusBar::ParentColor, &TStatusBar::SetParentColor).Default(false);
    PublishControlProps(c, {"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"});
    c.Prop("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel);
    c.Prop("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
    c.Prop("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).Default(true);
    PublishControlProps(c, {"Visible", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove",
                            "OnMouseUp", "OnResize"});
}

TStatusBar::TStatusBar(TComponent* AOwner) : TCustomStatusBar(AOwner) {}
