#include "platform/data/TextOrder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <optional>

namespace {

// One collator a thread: a collator is not to be shared between threads.
QCollator& Collator() {
    thread_local QCollator collator = [] {
        QCollator made(QLocale(QLocale::Hungarian, QLocale::Hungary));
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator;
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

bool IsAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

// Characters whose order among themselves is the same in ASCII and in the collation once
// folded: the blank before the digits before the letters.
bool IsPlain(char folded) {
    return folded == ' ' || (folded >= '0' && folded <= '9') || (folded >= 'a' && folded <= 'z');
}

// Whether a letter after `previous` may join it into a Hungarian double or triple letter (cs,
// dz, dzs, gy, ly, ny, sz, ty, zs, and the long forms ccs, ddz, ggy, ssz ...), which has a place
// of its own in the order.
bool MayJoin(char previous, char next) {
    switch (previous) {
        case 'c':
        case 'z':
            return next == previous || next == 's';
        case 'd':
        case 's':
            return next == previous || next == 'z';
        case 'g':
        case 'l':
        case 'n':
        case 't':
            return next == previous || next == 'y';
        default:
            return false;
    }
}

// The answer of the ASCII parts of two texts when they decide it alone; nothing otherwise.
std::optional<int> CompareAscii(QByteArrayView left, QByteArrayView right) {
    const qsizetype common = std::min(left.size(), right.size());
    qsizetype i = 0;
    for (; i < common; ++i) {
        const char l = left[i];
        const char r = right[i];
        if (!IsAscii(l) || !IsAscii(r))
            return std::nullopt;
        const char a = AsciiLower(l);
        const char b = AsciiLower(r);
        if (a == b)
            continue;
        if (!IsPlain(a) || !IsPlain(b))
            return std::nullopt;
        if (i > 0) {
            const char previous = AsciiLower(left[i - 1]);
            if (MayJoin(previous, a) || MayJoin(previous, b))
                return std::nullopt;
        }
        return a < b ? -1 : 1;
    }
    // One text begins with the other: the shorter goes first, when what follows is printable
    // (a control character weighs nothing in the collation).
    const QByteArrayView longer = left.size() > right.size() ? left : right;
    if (i == longer.size())
        return 0;
    const char next = longer[i];
    if (next < ' ' || next > '~')
        return std::nullopt;
    return left.size() < right.size() ? -1 : 1;
}

}  // namespace

int TTextOrder::Compare(QByteArrayView utf8Left, QByteArrayView utf8Right) {
    if (const std::optional<int> ascii = CompareAscii(utf8Left, utf8Right))
        return *ascii;
    return Compare(QString::fromUtf8(utf8Left), QString::fromUtf8(utf8Right));
}

// Folded first, so that a double letter whose second half is a capital ("cS") is the double
// letter it reads as; texts that the collation cannot tell apart go by their folded characters.
int TTextOrder::Compare(const QString& left, const QString& right) {
    const QString a = left.toCaseFolded();
    const QString b = right.toCaseFolded();
    if (const int order = Collator().compare(a, b); order != 0)
        return order;
    return a.compare(b);
}

QCollatorSortKey TTextOrder::SortKey(const QString& folded) {
    return Collator().sortKey(folded);
}
