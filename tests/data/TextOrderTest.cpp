// The case-blind text order: Hungarian, equal texts exactly the case-folded equal ones, and the
// quick comparison of plain ASCII giving what the full one gives.

#include "TestPrinting.h"
#include "platform/data/TextOrder.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

int Sign(int n) {
    return (n > 0) - (n < 0);
}

int CompareUtf8(const QString& a, const QString& b) {
    const QByteArray left = a.toUtf8();
    const QByteArray right = b.toUtf8();
    return Sign(TTextOrder::Compare(QByteArrayView(left), QByteArrayView(right)));
}

TEST(TextOrder, SortsAsAHungarianReaderExpects) {
    const QStringList sorted = {" x",  "10",    "9",        "a", "A b",   "ab",   "Ábel",
                                "abl", "Ácsi",  "ÁRVÍZ",    "b", "cukor", "Csak", "CSAKIS",
                                "d",   "dzéta", "dzsungel", "e", "é",     "Éva",  "ezer",
                                "o",   "ó",     "ö",        "ő", "p",     "sör",  "szó",
                                "u",   "ü",     "ű",        "z", "zz",    "zsák"};
    for (int i = 0; i + 1 < sorted.size(); ++i) {
        const std::string pair = (sorted[i] + QStringLiteral(" < ") + sorted[i + 1]).toStdString();
        EXPECT_LT(CompareUtf8(sorted[i], sorted[i + 1]), 0) << pair;
        EXPECT_GT(CompareUtf8(sorted[i + 1], sorted[i]), 0) << pair;
    }
}

TEST(TextOrder, EqualTextsAreTheCaseFoldedEqualOnes) {
    const char* const equal[][2] = {
        {"abc", "ABC"}, {"árvíztűrő", "ÁRVÍZTŰRŐ"}, {"Csak", "cSAK"}, {"", ""}, {"Ő", "ő"}};
    for (const auto& [a, b] : equal)
        EXPECT_EQ(CompareUtf8(QString::fromUtf8(a), QString::fromUtf8(b)), 0) << a << " = " << b;
    // Accents count; so do characters that the collation alone would weigh as nothing or the same.
    const char* const different[][2] = {{"a", "á"},       {"arviz", "árvíz"},
                                        {"ab", "ab\x01"}, {"e\xCC\x81", "\xC3\xA9"},
                                        {"ß", "ss"},      {"cSa", "c\x01sa"}};
    for (const auto& [a, b] : different) {
        const int order = CompareUtf8(QString::fromUtf8(a), QString::fromUtf8(b));
        EXPECT_NE(order, 0) << a << " <> " << b;
        EXPECT_EQ(CompareUtf8(QString::fromUtf8(b), QString::fromUtf8(a)), -order) << a;
    }
}

// Words made of the letters of Hungarian double letters, blanks, digits and signs.
TEST(TextOrder, PlainAsciiComparesAsTheFullOrderDoes) {
    const QString letters = QStringLiteral("acdgszlntyCSZGY 09-_.aeo");
    QRandomGenerator random(1848);
    const auto word = [&] {
        QString w;
        for (int n = int(random.bounded(1, 6)); n > 0; --n)
            w += letters.at(int(random.bounded(letters.size())));
        return w;
    };
    for (int i = 0; i < 20000; ++i) {
        const QString a = word();
        const QString b = word();
        ASSERT_EQ(CompareUtf8(a, b), Sign(TTextOrder::Compare(a, b)))
            << (a + QStringLiteral(" : ") + b).toStdString();
    }
}

}  // namespace
