// The dictionary's entry list against the plain way of finding an entry: every caption looked at
// in ascending order, the first one that begins with the text taken.

#include "client/EntryList.h"
#include "platform/data/TextOrder.h"

#include <QCollatorSortKey>
#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

QString Composed(const QString& text) {
    return text.normalized(QString::NormalizationForm_C);
}

// Captions with the letters where Hungarian order and plain character order part: accents,
// double letters, case, blanks, decomposed accents and a letter whose folded form is shorter;
// some twice, in other letter case.
QStringList Captions(int count, quint32 seed) {
    static const QStringList pieces = {
        QStringLiteral("a"),
        QStringLiteral("á"),
        QStringLiteral("B"),
        QStringLiteral("c"),
        QStringLiteral("cs"),
        QStringLiteral("Cs"),
        QStringLiteral("d"),
        QStringLiteral("dz"),
        QStringLiteral("dzs"),
        QStringLiteral("e"),
        QStringLiteral("É"),
        QStringLiteral("o"),
        QStringLiteral("ö"),
        QStringLiteral("ő"),
        QStringLiteral("s"),
        QStringLiteral("sz"),
        QStringLiteral(" "),
        QString::fromUtf8("e\xcc\x81"),
        QStringLiteral("z"),
        QStringLiteral("zs"),
        QStringLiteral("k"),
        QString::fromUtf8("\xe2\x84\xaa")};  // the Kelvin sign, folded to a "k"
    QRandomGenerator random(seed);
    QStringList captions;
    for (int i = 0; i < count; ++i) {
        QString caption;
        const int length = int(random.bounded(5));
        for (int j = 0; j < length; ++j)
            caption += pieces.at(int(random.bounded(int(pieces.size()))));
        captions.append(caption);
        if (random.bounded(4) == 0)
            captions.append(caption.toUpper());
    }
    return captions;
}

// The first caption in ascending order (equal ones in the order they came) that begins with the
// text, or for an empty text that is empty; -1 for none.
qsizetype PlainFind(const QStringList& captions, const QString& text) {
    const QString key = Composed(text).toCaseFolded();
    std::vector<qsizetype> order(size_t(captions.size()));
    std::iota(order.begin(), order.end(), 0);
    std::vector<QCollatorSortKey> keys;
    for (const QString& caption : captions)
        keys.push_back(TTextOrder::SortKey(Composed(caption).toCaseFolded()));
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) < 0; });
    for (const qsizetype entry : order) {
        const QString folded = Composed(captions.at(entry)).toCaseFolded();
        if (key.isEmpty() ? folded.isEmpty() : folded.startsWith(key))
            return entry;
    }
    return -1;
}

qsizetype PlainEqual(const QStringList& captions, const QString& text) {
    const QString key = Composed(text).toCaseFolded();
    for (qsizetype entry = 0; entry < captions.size(); ++entry) {
        if (Composed(captions.at(entry)).toCaseFolded() == key)
            return entry;
    }
    return -1;
}

// The captions as one list read at once, and as a list read a few at a time, as entries come
// from other clients.
struct TLists {
    TEntryList AtOnce;
    TEntryList InSteps;
};

TLists Lists(const QStringList& captions) {
    TLists lists;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        lists.AtOnce.Append(100 + i, captions.at(i));
        lists.InSteps.Append(100 + i, captions.at(i));
        if (i >= 40 && i % 3 == 0)
            lists.InSteps.Arrange();
    }
    lists.AtOnce.Arrange();
    lists.InSteps.Arrange();
    return lists;
}

TEST(EntryList, FindsWhatLookingAtEveryCaptionInOrderFinds) {
    const QStringList captions = Captions(300, 1);
    const TLists lists = Lists(captions);
    QStringList texts = Captions(300, 2);
    for (const QString& caption : captions.mid(0, 100)) {
        texts.append(caption.left(caption.size() / 2));
        texts.append(caption.toUpper());
    }
    for (const QString& text : texts) {
        const qsizetype expected = PlainFind(captions, text);
        ASSERT_EQ(lists.AtOnce.FindPrefix(text), expected) << text.toStdString();
        ASSERT_EQ(lists.InSteps.FindPrefix(text), expected) << text.toStdString();
        ASSERT_EQ(lists.AtOnce.FindEqual(text), PlainEqual(captions, text)) << text.toStdString();
        ASSERT_EQ(lists.InSteps.FindEqual(text), PlainEqual(captions, text)) << text.toStdString();
    }
}

TEST(EntryList, ComparesCaptionsComposedAndWithoutRegardToCase) {
    TEntryList list;
    const QString decomposed = QString::fromUtf8(
        "Pe\xcc\x81"
        "cs");
    list.Append(7, QStringLiteral("Budapest"));
    list.Append(8, decomposed);
    list.Append(9, QStringLiteral("PÉCS"));
    list.Arrange();
    EXPECT_EQ(list.Caption(1), QStringLiteral("Pécs"));
    EXPECT_EQ(list.ID(list.FindEqual(QStringLiteral("pécs"))), 8);  // the oldest of the equal
    EXPECT_EQ(list.ID(list.FindPrefix(QString::fromUtf8("pe\xcc\x81"))), 8);
    EXPECT_EQ(list.FindPrefix(QStringLiteral("pe")), -1);
    EXPECT_EQ(list.FindPrefix(QString()), -1);
    EXPECT_EQ(list.LastID(), 9);
}

TEST(EntryList, AnEmptyListFindsNothing) {
    TEntryList list;
    list.Arrange();
    EXPECT_EQ(list.FindPrefix(QStringLiteral("a")), -1);
    EXPECT_EQ(list.FindPrefix(QString()), -1);
    EXPECT_EQ(list.FindEqual(QString()), -1);
    EXPECT_EQ(list.LastID(), 0);
}

}  // namespace
