#include "client/EntryList.h"

#include "platform/data/TextOrder.h"

#include <QCollatorSortKey>

#include <algorithm>
#include <limits>
#include <numeric>
#include <string_view>
#include <vector>

namespace {

// The character of valid UTF-8 at `at`, case-folded as QString::toCaseFolded folds it; moves
// `at` past it.
char32_t NextFolded(QByteArrayView text, qsizetype& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
        return lead >= 'A' && lead <= 'Z' ? char32_t(lead + ('a' - 'A')) : char32_t(lead);
    int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t c = lead & (0x3F >> following);
    for (; following > 0 && at < text.size(); --following)
        c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    return QChar::toCaseFolded(c);
}

void AppendUtf8(QByteArray& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
        return;
    }
    if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
    }
    out += char(0x80 | (c & 0x3F));
}

// Compares the case-folded characters; with `Prefix`, a text that begins with `right` counts as
// equal to it.
int CompareFolded(QByteArrayView left, QByteArrayView right, bool prefix = false) {
    qsizetype l = 0;
    qsizetype r = 0;
    while (l < left.size() && r < right.size()) {
        const char32_t a = NextFolded(left, l);
        const char32_t b = NextFolded(right, r);
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (r == right.size())
        return prefix || l == left.size() ? 0 : 1;
    return -1;
}

// A text as it is compared with the captions.
QByteArray Key(QStringView text) {
    return TEntryList::Composed(text.toString()).toUtf8();
}

QCollatorSortKey SortKey(const QString& caption) {
    return TTextOrder::SortKey(caption.toCaseFolded());
}

// Merges `added`, already in order, into `order`: each goes after every entry that it does not
// come before.
template <class Before>
void Merge(std::vector<quint32>& order, const std::vector<quint32>& added, Before before) {
    std::vector<quint32> merged;
    merged.reserve(order.size() + added.size());
    auto from = order.cbegin();
    for (const quint32 entry : added) {
        const auto at = std::upper_bound(from, order.cend(), entry, before);
        merged.insert(merged.end(), from, at);
        merged.push_back(entry);
        from = at;
    }
    merged.insert(merged.end(), from, order.cend());
    order = std::move(merged);
}

}  // namespace

void TEntryList::Append(qint64 ID, QStringView Caption) {
    FText += Composed(Caption.toString()).toUtf8();
    FStarts.push_back(quint32(FText.size()));
    FIDs.push_back(ID);
}

void TEntryList::Arrange() {
    const qsizetype arranged = qsizetype(FOrder.size());
    const qsizetype added = Count() - arranged;
    if (added == 0)
        return;
    // Each entry placed one by one costs a few steps down the orders; many at once are sorted.
    if (added * 16 > arranged) {
        FText.squeeze();
        FStarts.shrink_to_fit();
        FIDs.shrink_to_fit();
        ArrangeAll();
    } else {
        ArrangeNew(arranged);
    }
    FRank.resize(FOrder.size());
    for (qsizetype place = 0; place < qsizetype(FOrder.size()); ++place)
        FRank[FOrder[place]] = quint32(place);
    BuildTree();
}

QString TEntryList::Caption(qsizetype Entry) const {
    return QString::fromUtf8(Text(Entry));
}

qsizetype TEntryList::FindPrefix(QStringView Text) const {
    const QByteArray key = Key(Text);
    const TRange range = Stretch(key, !key.isEmpty());
    if (range.First == range.End)
        return -1;
    const qsizetype size = qsizetype(FByText.size());
    quint32 least = std::numeric_limits<quint32>::max();
    for (qsizetype l = range.First + size, r = range.End + size; l < r; l /= 2, r /= 2) {
        if (l & 1)
            least = std::min(least, FTree[l++]);
        if (r & 1)
            least = std::min(least, FTree[--r]);
    }
    return FOrder[least];
}

qsizetype TEntryList::FindEqual(QStringView Text) const {
    const TRange range = Stretch(Key(Text), false);
    return range.First == range.End ? -1 : qsizetype(FByText[range.First]);
}

QString TEntryList::Composed(const QString& Text) {
    return Text.normalized(QString::NormalizationForm_C);
}

QByteArrayView TEntryList::Text(qsizetype Entry) const {
    return QByteArrayView(FText).sliced(FStarts[Entry], FStarts[Entry + 1] - FStarts[Entry]);
}

// The entries, in order of their folded characters, whose caption equals the key or with
// `Prefix` begins with it: they stand together there.
TEntryList::TRange TEntryList::Stretch(const QByteArray& Key, bool Prefix) const {
    const auto first = std::partition_point(FByText.cbegin(), FByText.cend(), [&](quint32 entry) {
        return CompareFolded(Text(entry), Key) < 0;
    });
    const auto end = std::partition_point(first, FByText.cend(), [&](quint32 entry) {
        return CompareFolded(Text(entry), Key, Prefix) == 0;
    });
    return {first - FByText.cbegin(), end - FByText.cbegin()};
}

// Equal captions keep the order of their identifiers in both orders.
void TEntryList::ArrangeAll() {
    const quint32 count = quint32(Count());
    std::vector<QCollatorSortKey> keys;
    keys.reserve(count);
    for (quint32 entry = 0; entry < count; ++entry)
        keys.push_back(SortKey(Caption(entry)));
    FOrder.resize(count);
    std::iota(FOrder.begin(), FOrder.end(), 0u);
    std::stable_sort(FOrder.begin(), FOrder.end(),
                     [&](quint32 a, quint32 b) { return keys[a].compare(keys[b]) < 0; });
    // Folding twice changes nothing, and UTF-8 keeps the order of the code points: the folded
    // texts sort as CompareFolded has them, byte by byte.
    QByteArray folded;
    folded.reserve(FText.size());
    std::vector<quint32> foldedStarts{0};
    foldedStarts.reserve(count + 1);
    for (quint32 entry = 0; entry < count; ++entry) {
        const QByteArrayView text = Text(entry);
        for (qsizetype at = 0; at < text.size();)
            AppendUtf8(folded, NextFolded(text, at));
        foldedStarts.push_back(quint32(folded.size()));
    }
    const auto foldedText = [&](quint32 entry) {
        return std::string_view(folded.constData() + foldedStarts[entry],
                                foldedStarts[entry + 1] - foldedStarts[entry]);
    };
    FByText.resize(count);
    std::iota(FByText.begin(), FByText.end(), 0u);
    std::stable_sort(FByText.begin(), FByText.end(),
                     [&](quint32 a, quint32 b) { return foldedText(a) < foldedText(b); });
}

// The entries from `First` on, newer than all before them, go after the equal ones.
void TEntryList::ArrangeNew(qsizetype First) {
    std::vector<quint32> added(size_t(Count() - First));
    std::iota(added.begin(), added.end(), quint32(First));
    std::vector<QCollatorSortKey> keys;
    keys.reserve(added.size());
    for (const quint32 entry : added)
        keys.push_back(SortKey(Caption(entry)));
    const auto key = [&](quint32 entry) -> const QCollatorSortKey& { return keys[entry - First]; };
    std::stable_sort(added.begin(), added.end(),
                     [&](quint32 a, quint32 b) { return key(a).compare(key(b)) < 0; });
    Merge(FOrder, added, [&](quint32 entry, quint32 old) {
        return key(entry).compare(SortKey(Caption(old))) < 0;
    });
    std::sort(added.begin(), added.end());
    std::stable_sort(added.begin(), added.end(),
                     [this](quint32 a, quint32 b) { return CompareFolded(Text(a), Text(b)) < 0; });
    Merge(FByText, added,
          [this](quint32 entry, quint32 old) { return CompareFolded(Text(entry), Text(old)) < 0; });
}

// Leaves at FTree[size + place] hold the rank of the entry at that place of FByText; each node
// the lesser of its two children.
void TEntryList::BuildTree() {
    const size_t size = FByText.size();
    FTree.assign(2 * size, 0);
    if (size == 0)
        return;
    for (size_t place = 0; place < size; ++place)
        FTree[size + place] = FRank[FByText[place]];
    for (size_t node = size - 1; node > 0; --node)
        FTree[node] = std::min(FTree[2 * node], FTree[2 * node + 1]);
}
