#pragma once

// TStrings / TStringList: an ordered list of texts, each with an optional object. Look-up by text
// ignores letter case, accented letters included.

#include "platform/classes/Persistent.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TStrings : public TPersistent {
    DV_CLASS(TStrings)
  public:
    TStrings() = default;

    int Count() const { return int(FItems.size()); }
    const QString& Strings(int index) const;

    virtual int Add(const QString& text);
    void Delete(int index);
    void Clear();
    virtual int IndexOf(const QString& text) const;

    // Lines joined with line ends; setting splits at CR LF, LF or CR.
    QString Text() const;
    void SetText(const QString& text);
    QStringList ToStringList() const;
    void SetStringList(const QStringList& lines);

    void BeginUpdate();
    void EndUpdate();
    // Runs after every change once no update is pending.
    std::function<void()> OnChange;

    void Assign(TPersistent* source) override;
    // Writes and reads "Strings" as a list.
    void DefineProperties(QList<TExtraProperty>& extras) override;

  protected:
    struct TItem {
        QString Text;
    };
    void Changed();
    QList<TItem> FItems;

  private:
    int FUpdateCount = 0;
};

class TStringList : public TStrings {
    DV_CLASS(TStringList)
  public:
    TStringList() = default;

    bool Sorted() const { return FSorted; }
    void SetSorted(bool sorted);
    int Add(const QString& text) override;
    int IndexOf(const QString& text) const override;
    void Sort();

  private:
    bool FSorted = false;
};

// Compares texts as the lists do: ignoring case, accented letters included.
int CompareTextIgnoringCase(const QString& a, const QString& b);
