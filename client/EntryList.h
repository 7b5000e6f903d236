#pragma once

// The entries of one dictionary as the type-ahead and the save look them up. Captions are
// compared without regard to case and in their composed form (NFC), so that a caption typed or
// stored with combining accents is the same caption as the one with precomposed letters.
//
// The captions lie one after another in one UTF-8 text; each entry has its place in two orders:
// the ascending order of captions as a Hungarian reader expects it (the database's text order),
// in which the type-ahead picks the first match, and the order of the case-folded characters,
// in which the captions that begin with a text stand together. A tree over the second order
// gives the first of a stretch in the first one.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

class TEntryList {
  public:
    // Adds an entry newer than every entry held: identifiers come in ascending order. The entry is
    // found by the look-ups once Arrange has run.
    void Append(qint64 ID, QStringView Caption);
    // Places the entries appended since the last call into both orders.
    void Arrange();

    qsizetype Count() const { return qsizetype(FIDs.size()); }
    // The highest identifier held; 0 for an empty list.
    qint64 LastID() const { return FIDs.empty() ? 0 : FIDs.back(); }
    qint64 ID(qsizetype Entry) const { return FIDs.at(size_t(Entry)); }
    // The caption in its composed form.
    QString Caption(qsizetype Entry) const;

    // The first entry, in ascending order of captions, whose caption begins with the text; an
    // empty text asks for an empty caption. -1 when there is none.
    qsizetype FindPrefix(QStringView Text) const;
    // The oldest entry whose caption equals the text; -1 when there is none.
    qsizetype FindEqual(QStringView Text) const;

    // A caption as it is stored and compared: composed.
    static QString Composed(const QString& Text);

  private:
    struct TRange {
        qsizetype First = 0;
        qsizetype End = 0;
    };

    QByteArrayView Text(qsizetype Entry) const;
    TRange Stretch(const QByteArray& Key, bool Prefix) const;
    void ArrangeAll();
    void ArrangeNew(qsizetype First);
    void BuildTree();

    QByteArray FText;                 // every caption, composed, in UTF-8
    std::vector<quint32> FStarts{0};  // where each caption begins in FText, and the last ends
    std::vector<qint64> FIDs;         // ascending
    std::vector<quint32> FOrder;      // the entries in ascending order of captions
    std::vector<quint32> FRank;       // each entry's place in FOrder
    std::vector<quint32> FByText;     // the entries in order of their case-folded characters
    std::vector<quint32> FTree;       // over FByText: each node the least rank below it
};
