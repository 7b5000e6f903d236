#pragma once

// The order of texts that a Hungarian reader expects, as ICU's Hungarian collation gives it
// through QCollator: letter case makes no difference, accents do ("á" sorts among the a's yet
// differs from "a"; "cs" follows every other c). Two texts are equal exactly when they are equal
// once case-folded, as the case-blind comparison has always had them.

#include <QByteArrayView>
#include <QCollatorSortKey>
#include <QString>

class TTextOrder {
  public:
    // Less than, equal to or greater than zero. Plain ASCII is mostly compared without decoding.
    static int Compare(QByteArrayView utf8Left, QByteArrayView utf8Right);
    static int Compare(const QString& left, const QString& right);
    // Keys of case-folded texts that compare as the texts do (equal keys aside).
    static QCollatorSortKey SortKey(const QString& folded);
};
