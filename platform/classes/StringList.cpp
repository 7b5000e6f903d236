/*
 * Implements the case-insensitive string lists. Every item change reports through Changed, which
 * runs OnChange only when no BeginUpdate is pending. SetStringList and Assign wrap their adds in
 * BeginUpdate/EndUpdate, and SetText goes through SetStringList, so each reports once. When
 * Sorted, TStringList inserts new items at their ordered place and looks them up by binary search.
 * The base class's bulk operations call the virtual Add, so a sorted list keeps that order.
 */
#include "platform/classes/StringList.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>

DV_DEFINE_CLASS(TStrings, TPersistent) {}
DV_DEFINE_CLASS(TStringList, TStrings) {}

// The sign of the result gives the order that TStringList's sorting and binary searches rely on.
int CompareTextIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive);
}

namespace {

// Raises EListError naming the bad index; e.g. index 3 on a list of 3 fails.
void CheckIndex(int index, int count) {
    if (index < 0 || index >= count)
        throw EListError("List index out of bounds (%d)", {index});
}

}  // namespace

const QString& TStrings::Strings(int index) const {
    CheckIndex(index, Count());
    return FItems.at(index).Text;
}

int TStrings::Add(const QString& text) {
    FItems.append(TItem{text});
    Changed();
    return Count() - 1;
}

void TStrings::Delete(int index) {
    CheckIndex(index, Count());
    FItems.removeAt(index);
    Changed();
}

void TStrings::Clear() {
    // An empty list returns early, so clearing it does not fire OnChange.
    if (FItems.isEmpty())
        return;
    FItems.clear();
    Changed();
}

int TStrings::IndexOf(const QString& text) const {
    for (int i = 0; i < Count(); ++i) {
        // A linear scan that returns the first match; e.g. "abc" finds "ABC".
        if (CompareTextIgnoringCase(FItems.at(i).Text, text) == 0)
            return i;
    }
    return -1;
}

QString TStrings::Text() const {
    QString text;
    for (const TItem& item : FItems)
        text += item.Text + "\r\n";
    return text;
}

void TStrings::SetText(const QString& text) {
    QString normal = text;
    // CR LF is replaced before a lone CR, so the pair becomes one line break rather than two.
    normal.replace("\r\n", "\n").replace('\r', '\n');
    QStringList lines = normal.split('\n');
    // Drops only one trailing empty piece. A final line end therefore adds no empty item, while
    // "a\n\n" still gives "a" and "". An empty text gives no items at all.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    SetStringList(lines);
}

QStringList TStrings::ToStringList() const {
    QStringList lines;
    for (const TItem& item : FItems)
        lines.append(item.Text);
    return lines;
}

void TStrings::SetStringList(const QStringList& lines) {
    // The bracket makes the clear and all the adds fire OnChange once, at EndUpdate.
    BeginUpdate();
    FItems.clear();
    for (const QString& line : lines)
        Add(line);
    EndUpdate();
}

void TStrings::BeginUpdate() {
    ++FUpdateCount;
}

void TStrings::EndUpdate() {
    // With nested brackets, Changed fires only when the outermost EndUpdate brings the count back
    // to zero.
    if (--FUpdateCount == 0)
        Changed();
}

void TStrings::Changed() {
    if (FUpdateCount == 0 && OnChange)
        OnChange();
}

void TStrings::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TStrings*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Through Add, so that a sorted list stays sorted.
    const QList<TItem> items = other->FItems;
    BeginUpdate();
    FItems.clear();
    for (const TItem& item : items)
        Add(item.Text);
    EndUpdate();
}

void TStrings::DefineProperties(QList<TExtraProperty>& extras) {
    TExtraProperty strings;
    strings.Name = "Strings";
    strings.HasData = Count() > 0;
    strings.ReadValue = [this](const Variant& value) {
        QStringList lines;
        // A single value that is not an array is read as one line.
        if (value.Type() == TVarType::Array) {
            for (const Variant& v : value.ToArray())
                lines.append(v.ToString());
        } else {
            lines.append(value.ToString());
        }
        SetStringList(lines);
    };
    strings.WriteValue = [this] {
        QList<Variant> items;
        for (const TItem& item : FItems)
            items.append(item.Text);
        return Variant(items);
    };
    extras.append(strings);
}

void TStringList::SetSorted(bool sorted) {
    if (sorted == FSorted)
        return;
    FSorted = sorted;
    // Turning sorting off keeps the current order.
    if (sorted)
        Sort();
}

int TStringList::Add(const QString& text) {
    if (!FSorted)
        return TStrings::Add(text);
    // upper_bound places a new text after all texts equal to it ignoring case, so equal texts keep
    // the order they were added in; e.g. adding "b" to "a","B","c" gives index 2.
    auto it = std::upper_bound(FItems.begin(), FItems.end(), text,
                               [](const QString& t, const TItem& item) {
                                   return CompareTextIgnoringCase(t, item.Text) < 0;
                               });
    const int index = int(it - FItems.begin());
    FItems.insert(index, TItem{text});
    Changed();
    return index;
}

int TStringList::IndexOf(const QString& text) const {
    if (!FSorted)
        return TStrings::IndexOf(text);
    auto it = std::lower_bound(FItems.begin(), FItems.end(), text,
                               [](const TItem& item, const QString& t) {
                                   return CompareTextIgnoringCase(item.Text, t) < 0;
                               });
    // lower_bound gives the first text not below the sought one, so among equal texts the first is
    // returned; the equality check tells a match from a mere insertion point.
    if (it == FItems.end() || CompareTextIgnoringCase(it->Text, text) != 0)
        return -1;
    return int(it - FItems.begin());
}

void TStringList::Sort() {
    // A stable sort keeps equal texts in their previous order, which agrees with Add placing a
    // text after its equals.
    std::stable_sort(FItems.begin(), FItems.end(), [](const TItem& a, const TItem& b) {
        return CompareTextIgnoringCase(a.Text, b.Text) < 0;
    });
    Changed();
}
