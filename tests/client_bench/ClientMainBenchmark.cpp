// The client main window on a large database, with the sample design: start-up's statements,
// the searches that the design's search page sends (conditions included) until the grid has
// drawn its first rows, saving a modified document, and entering and typing into a dictionary
// box. Each is paired with the same statements stepped through SQLite's C API on a connection
// opened as the program opens its own (read-write, no mutex), every column of every row read:
// one of each per iteration, so that a change in the machine's load falls on both alike. The
// time shown is the program's; the counters give the medians of both and their ratio.
//
// DOSSIVA_BENCH_ROWS sets the number of documents (100 000 unless set), DOSSIVA_BENCH_ENTRIES
// the entries of the large dictionary (100 000 unless set); a small dictionary has 100. ctest
// runs a short smoke pass with small numbers.

#include "client/ClientMain.h"
#include "client/ClientMainDataModule.h"
#include "client/EntryList.h"
#include "controls/KOVit.h"
#include "db/SampleDatabase.h"
#include "db/SampleDesign.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/classes/Stream.h"
#include "platform/classes/StringList.h"
#include "platform/data/ADOConnection.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/Field.h"
#include "platform/data/JetSql.h"
#include "platform/data/Parameters.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "tests/support/QuietModule.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using client::dmClientMain;
using client::frmClientMain;

namespace {

constexpr int kSmallEntries = 100;
constexpr int kIterations = 7;

int Setting(const char* name, int fallback) {
    const int value = qEnvironmentVariableIntValue(name);
    return value > 0 ? value : fallback;
}

int Rows() {
    return Setting("DOSSIVA_BENCH_ROWS", 100000);
}

int Entries() {
    return Setting("DOSSIVA_BENCH_ENTRIES", 100000);
}

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "sqlite3_exec failed";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

sqlite3_stmt* Prepare(sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return stmt;
}

QByteArray RandomWord(QRandomGenerator& random) {
    QByteArray word;
    for (int i = 0; i < 8; ++i)
        word += char('a' + random.bounded(26));
    return word;
}

void BindText(sqlite3_stmt* stmt, int number, const QByteArray& text) {
    sqlite3_bind_text(stmt, number, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Every caption of the large dictionary begins with "Hely ", so that typing "hely" matches all.
void AddDictionary(sqlite3* db, int group, int entries, const QByteArray& prefix,
                   QRandomGenerator& random) {
    sqlite3_stmt* stmt =
        Prepare(db, "insert into Dictionary (Caption, DictionaryGroupID) values (?, ?)");
    for (int i = 0; i < entries; ++i) {
        BindText(stmt, 1, prefix + RandomWord(random));
        sqlite3_bind_int(stmt, 2, group);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}

// One in seven subjects is a complaint ("Panasz ...").
void AddDocuments(sqlite3* db, int rows, int entries, QRandomGenerator& random) {
    sqlite3_stmt* stmt = Prepare(db,
                                 "insert into Document (Targy, Osszeg, Datum, Surgos, Telepules) "
                                 "values (?, ?, ?, ?, ?)");
    for (int i = 0; i < rows; ++i) {
        const QByteArray subject =
            (random.bounded(7) == 0 ? QByteArray("Panasz ") : QByteArray("Számla ")) +
            RandomWord(random);
        const QByteArray date = QByteArray("2024-") +
                                QByteArray::number(1 + random.bounded(12)).rightJustified(2, '0') +
                                "-" +
                                QByteArray::number(1 + random.bounded(28)).rightJustified(2, '0');
        const char urgent = char(random.bounded(2));
        BindText(stmt, 1, subject);
        sqlite3_bind_int(stmt, 2, random.bounded(100000));
        BindText(stmt, 3, date);
        sqlite3_bind_blob(stmt, 4, &urgent, 1, SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 5, 1 + random.bounded(entries));
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}

template <class T = TControl>
T* Find(const char* name) {
    auto* found = dynamic_cast<T*>(frmClientMain->FindComponent(QString::fromLatin1(name)));
    if (!found)
        throw std::runtime_error(std::string("no component ") + name);
    return found;
}

// The sample design's columns and dictionary over Rows() documents, a small dictionary beside
// it with a box of its own (on the search page, where a box without a relation takes no part), the
// data module connected and the main window read from the sample design; and a raw connection on
// the same file.
class TWorld {
  public:
    TWorld() {
        BuildEmptyDatabase(FDir.path());
        FPath = QDir(FDir.path()).filePath(kSampleDatabaseFile);
        sqlite3* db = nullptr;
        sqlite3_open(FPath.toUtf8().constData(), &db);
        QRandomGenerator random(20240305);
        Exec(db, "begin");
        Exec(db, "alter table Document add column [Targy] varchar(50) COLLATE NOCASE");
        Exec(db, "alter table Document add column [Osszeg] int");
        Exec(db, "alter table Document add column [Datum] datetime");
        Exec(db, "alter table Document add column [Surgos] binary(1)");
        Exec(db, "alter table Document add column [Telepules] int");
        Exec(db,
             "insert into DictionaryGroup (DictionaryGroupName) values ('Település'), ('Kicsi')");
        Exec(db, "insert into Fields (FieldName, DictionaryGroupID) values ('Telepules', 1)");
        AddDictionary(db, 1, Entries(), "Hely ", random);
        AddDictionary(db, 2, kSmallEntries, "", random);
        AddDocuments(db, Rows(), Entries(), random);
        Exec(db, "commit");
        sqlite3_close(db);
        sqlite3_open_v2(FPath.toUtf8().constData(), &FRaw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);

        Application->Initialize();
        client::TdmClientMain::RegisterClasses();
        Application->SetErrorReport([](const QString& message) {
            throw std::runtime_error("reported: " + message.toStdString());
        });
        dmClientMain = TComponent::Create<TQuietModule<client::TdmClientMain>>(Application);
        const QString dataLink = QDir(FDir.path()).filePath(kDataLinkFile);
        dmClientMain->ADOConnection->SetConnectionString(QStringLiteral("FILE NAME=") + dataLink);
        dmClientMain->ADOConnection->Open();
        TMemoryStream form{SampleDesignText()};
        dmClientMain->LoadForm(&form);
        auto* small = new TKOVit(frmClientMain);
        small->SetName(QStringLiteral("edtKicsi"));
        small->SetParent(Find<TWinControl>("tsSearch"));
        small->SetBounds(400, 16, 100, 21);
        SetPropValue(small, QStringLiteral("Dictionary"), Variant(QStringLiteral("Kicsi")));
        frmClientMain->Init();
        dmClientMain->Init();
        frmClientMain->Widget()->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(frmClientMain->Widget()->window()))
            throw std::runtime_error("the main window did not become active");
    }
    ~TWorld() { sqlite3_close(FRaw); }

    sqlite3* Raw() const { return FRaw; }

  private:
    QTemporaryDir FDir;
    QString FPath;
    sqlite3* FRaw = nullptr;
};

TWorld& World() {
    static TWorld world;
    return world;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double Seconds(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e9;
}

// One run of each a iteration; the program's time is the iteration's.
void Paired(benchmark::State& state, const std::function<void()>& ours,
            const std::function<void()>& raw) {
    std::vector<double> oursTimes;
    std::vector<double> rawTimes;
    for (auto _ : state) {
        oursTimes.push_back(Seconds(ours));
        rawTimes.push_back(Seconds(raw));
        state.SetIterationTime(oursTimes.back());
    }
    state.counters["ours_ms"] = Median(oursTimes) * 1e3;
    state.counters["raw_ms"] = Median(rawTimes) * 1e3;
    state.counters["ratio"] = Median(oursTimes) / std::max(Median(rawTimes), 1e-9);
}

// A statement with its values, run raw: prepared, bound, every column of every row read, or of
// the first `rows` rows.
struct TRawStatement {
    QByteArray Sql;
    QList<Variant> Values;

    void Run(sqlite3* db, qint64 rows = -1) const {
        sqlite3_stmt* stmt = Prepare(db, Sql);
        for (int i = 0; i < Values.size(); ++i) {
            const Variant& value = Values.at(i);
            if (value.IsEmptyOrNull())
                sqlite3_bind_null(stmt, i + 1);
            else if (value.Type() == TVarType::Integer || value.Type() == TVarType::Int64)
                sqlite3_bind_int64(stmt, i + 1, value.ToInt64());
            else if (value.Type() == TVarType::Double)
                sqlite3_bind_double(stmt, i + 1, value.ToDouble());
            else
                BindText(stmt, i + 1, value.ToString().toUtf8());
        }
        qint64 sink = 0;
        for (; rows != 0 && sqlite3_step(stmt) == SQLITE_ROW; --rows) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER)
                    sink += sqlite3_column_int64(stmt, c);
                else
                    sink += sqlite3_column_bytes(stmt, c);
            }
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sink);
    }
};

// What a query last sent, as SQLite takes it.
TRawStatement Sent(TADOQuery* query) {
    const TJetSql sql = TJetSql::Translate(query->SQL()->Text());
    TRawStatement raw{sql.Sql().toUtf8(), {}};
    for (const TBoundValue& bound : TADOConnection::BoundValues(sql, query->Parameters()))
        raw.Values.append(bound.Value);
    return raw;
}

// Large blocks come straight from the system and count apart.
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void ClearSearchPage() {
    for (const char* box : {"srcTargy", "srcOsszeg", "srcTelepules"}) {
        SetPropValue(Find(box), QStringLiteral("Text"), Variant(QString()));
        SetPropValue(Find(box), QStringLiteral("FieldValue"), Variant::Null());
    }
    SetPropValue(Find("srcDatum"), QStringLiteral("Checked"), Variant(false));
}

// Sets the search page for one case.
void PrepareSearch(int which) {
    ClearSearchPage();
    switch (which) {
        case 1:  // "Hasonló" over the subject
            SetPropValue(Find("srcTargy"), QStringLiteral("Text"),
                         Variant(QStringLiteral("Panasz%")));
            break;
        case 2: {  // a chosen entry: "like" with its identifier
            SetPropValue(Find("srcTelepules"), QStringLiteral("Text"),
                         Variant(QStringLiteral("Hely")));
            SetPropValue(Find("srcTelepules"), QStringLiteral("FieldValue"), Variant(qint64(7)));
            break;
        }
        case 3:  // typed text without an entry: every entry that holds it, in a list
            SetPropValue(Find("srcTelepules"), QStringLiteral("Text"),
                         Variant(QStringLiteral("hely")));
            break;
        case 4:  // typed text that a few entries hold
            SetPropValue(Find("srcTelepules"), QStringLiteral("Text"),
                         Variant(QStringLiteral("ab")));
            break;
        case 5:
            SetPropValue(Find("srcOsszeg"), QStringLiteral("Text"),
                         Variant(QStringLiteral("50000")));
            break;
        case 6:
            SetPropValue(Find("srcDatum"), QStringLiteral("Checked"), Variant(true));
            break;
        default:  // nothing typed: the check box's condition alone
            break;
    }
}

const char* const kSearchNames[] = {
    "none",   "subject like", "entry chosen", "text in all entries", "text in a few entries",
    "amount", "date"};

// A search until the grid has drawn its first rows, dictionary captions included, and has taken
// its first step of finding the rest, against the statement it sent, stepped raw; and the search
// until every matched row is found. The heap is counted with every row found.
void BM_Search(benchmark::State& state) {
    World();
    state.SetLabel(kSearchNames[state.range(0)]);
    auto* pages = Find<TPageControl>("pcData");
    pages->SetActivePage(frmClientMain->SearchSheet());
    QWidget* grid = Find("dbgSearch")->Widget();
    TADOQuery* query = dmClientMain->qryGetMainData;
    PrepareSearch(int(state.range(0)));
    // What the user waits for: the grid drawn, and the first step of finding the rest, which
    // comes right after it.
    const auto search = [grid] {
        frmClientMain->btnSearchClick(nullptr);
        grid->repaint();
        QCoreApplication::processEvents();
    };
    query->Close();
    const size_t closed = HeapInUse();
    search();
    query->RecordCount();
    const size_t open = HeapInUse();
    const TRawStatement raw = Sent(query);
    // The statement that finds the entries holding the text, as the search sends it.
    const bool listsEntries = state.range(0) == 3 || state.range(0) == 4;
    TRawStatement entries;
    if (listsEntries) {
        TComponent* box = Find("srcTelepules");
        dmClientMain->GetDictionaryValue(GetPropValue(box, QStringLiteral("Dictionary")).ToString(),
                                         GetPropValue(box, QStringLiteral("Text")), true);
        entries = Sent(dmClientMain->qrySearch);
    }
    Paired(state, search, [&raw] { raw.Run(World().Raw()); });
    // What no search can save: the statement's own preparation and first row, and for a list of
    // entries the reading of the entries that hold the text.
    std::vector<double> firstRow;
    std::vector<double> entriesRead;
    for (int i = 0; i < 7; ++i) {
        firstRow.push_back(Seconds([&raw] { raw.Run(World().Raw(), 1); }));
        entriesRead.push_back(listsEntries ? Seconds([&entries] { entries.Run(World().Raw()); })
                                           : 0.0);
    }
    state.counters["raw_first_row_ms"] = Median(firstRow) * 1e3;
    state.counters["raw_entries_ms"] = Median(entriesRead) * 1e3;
    state.counters["floor_ratio"] = (Median(firstRow) + Median(entriesRead)) /
                                    std::max(double(state.counters["raw_ms"]) / 1e3, 1e-9);
    // Every matched row found, as when the user waits or the code asks for the count.
    std::vector<double> allFound;
    for (int i = 0; i < 3; ++i)
        allFound.push_back(Seconds([&] {
            search();
            query->RecordCount();
        }));
    // The rest found while the program waits for the user: in all, and the longest it kept the
    // user waiting at one time.
    search();
    double background = 0;
    double longest = 0;
    while (!query->FetchComplete()) {
        const double step = Seconds([] { QCoreApplication::processEvents(); });
        background += step;
        longest = std::max(longest, step);
    }
    state.counters["background_ms"] = background * 1e3;
    state.counters["longest_step_ms"] = longest * 1e3;
    state.counters["all_found_ms"] = Median(allFound) * 1e3;
    state.counters["all_found_ratio"] =
        Median(allFound) / std::max(double(state.counters["raw_ms"]) / 1e3, 1e-9);
    state.counters["rows"] = query->RecordCount();
    state.counters["params"] = raw.Values.size();
    state.counters["heap_B_per_row"] =
        double(qint64(open) - qint64(closed)) / std::max(1, query->RecordCount());
    ClearSearchPage();
}
BENCHMARK(BM_Search)
    ->DenseRange(0, 6)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The query opened anew on a statement, with the value of its one parameter ":p" if it has one.
void Reopen(TADOQuery* query, const QString& sql, const Variant& value = Variant::Null()) {
    query->Close();
    query->SQL()->SetText(sql);
    if (query->Parameters()->Count() > 0)
        query->Parameters()->ParamByName(QStringLiteral("p"))->SetValue(value);
    query->Open();
}

// The data layer alone on every document, no condition: opening the query and reading the
// rows a grid shows, against stepping every row raw.
void BM_OpenEveryDocument(benchmark::State& state) {
    World();
    TADOQuery* query = dmClientMain->qrySearch;
    query->Close();
    const size_t closed = HeapInUse();
    Reopen(query, QStringLiteral("Select * from Document"));
    const size_t open = HeapInUse();
    const TRawStatement raw{"Select * from Document", {}};
    Paired(
        state,
        [query] {
            Reopen(query, QStringLiteral("Select * from Document"));
            for (int row = 0; row < 30 && !query->Eof(); ++row, query->Next())
                benchmark::DoNotOptimize(query->Fields()->Fields(1)->AsString());
        },
        [&raw] { raw.Run(World().Raw()); });
    state.counters["rows"] = query->RecordCount();
    state.counters["heap_B_per_row"] =
        double(qint64(open) - qint64(closed)) / std::max(1, query->RecordCount());
    query->Close();
}
BENCHMARK(BM_OpenEveryDocument)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The large dictionary sorted by the database's case-blind order, against SQLite's own NOCASE.
void BM_SortedDictionary(benchmark::State& state) {
    World();
    TADOQuery* query = dmClientMain->qrySearch;
    const char* const sql =
        "Select DictionaryID, Caption from Dictionary where DictionaryGroupID = 1 order by Caption";
    const TRawStatement raw{sql, {}};
    Paired(
        state,
        [query, sql] {
            Reopen(query, QString::fromLatin1(sql));
            query->Close();
        },
        [&raw] { raw.Run(World().Raw()); });
}
BENCHMARK(BM_SortedDictionary)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// "Hasonló" alone: the program's case-blind like against SQLite's own LIKE on the same column,
// counted, so that reading the rows takes no part.
void BM_Like(benchmark::State& state) {
    World();
    static const struct {
        const char* Label;
        const char* Sql;
        const char* Pattern;  // an identifier when empty
    } kCases[] = {
        {"subject starts", "Select count(*) from Document where [Targy] like ?", "Panasz%"},
        {"subject holds", "Select count(*) from Document where [Targy] like ?", "%kiad%"},
        {"identifier", "Select count(*) from Document where [Telepules] like ?", ""},
    };
    const auto& c = kCases[state.range(0)];
    state.SetLabel(c.Label);
    const Variant value = *c.Pattern ? Variant(QString::fromUtf8(c.Pattern)) : Variant(qint64(7));
    TADOQuery* query = dmClientMain->qrySearch;
    const QString jet = QString::fromLatin1(c.Sql).replace(u'?', QStringLiteral(":p"));
    const TRawStatement raw{c.Sql, {value}};
    Paired(
        state,
        [&] {
            Reopen(query, jet, value);
            benchmark::DoNotOptimize(query->Fields()->Fields(0)->AsInteger());
            query->Close();
        },
        [&raw] { raw.Run(World().Raw()); });
}
BENCHMARK(BM_Like)
    ->DenseRange(0, 2)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Módosít, a new subject, Rendben: the update and the search it runs again, against an update
// of the same columns run raw plus the search alone, and against the raw update plus a fifth of
// stepping the search's statement raw.
void BM_SaveModified(benchmark::State& state) {
    World();
    Find<TPageControl>("pcData")->SetActivePage(frmClientMain->SearchSheet());
    ClearSearchPage();
    frmClientMain->btnSearchClick(nullptr);
    frmClientMain->dbgSearchDblClick(nullptr);
    // The raw update goes to another document: the save refuses to write over a document that
    // changed since it was loaded.
    const qint64 other = frmClientMain->DocumentID() == 1 ? 2 : 1;
    sqlite3_stmt* update = Prepare(World().Raw(),
                                   "Update Document set [Targy] = ?, [Osszeg] = ?, [Datum] = ?, "
                                   "[Surgos] = ?, [Telepules] = ? where DocumentID = ?");
    int n = 0;
    std::vector<double> saves;
    std::vector<double> updates;
    std::vector<double> floors;
    for (auto _ : state) {
        frmClientMain->btnModifyClick(nullptr);
        SetPropValue(Find("edtTargy"), QStringLiteral("Text"),
                     Variant(QStringLiteral("Módosítva %1").arg(++n)));
        const double save = Seconds([] { frmClientMain->btnSaveClick(nullptr); });
        if (frmClientMain->State() != client::TfrmClientMain::StateViewing)
            state.SkipWithError("the save did not go through");
        const double search = Seconds([] { frmClientMain->btnSearchClick(nullptr); });
        const double raw = Seconds([&] {
            BindText(update, 1, QByteArray("Nyers ") + QByteArray::number(n));
            sqlite3_bind_int(update, 2, n);
            BindText(update, 3, "2024-03-05");
            const char urgent = 1;
            sqlite3_bind_blob(update, 4, &urgent, 1, SQLITE_TRANSIENT);
            sqlite3_bind_int(update, 5, 7);
            sqlite3_bind_int64(update, 6, other);
            sqlite3_step(update);
            sqlite3_reset(update);
        });
        saves.push_back(save);
        updates.push_back(raw);
        floors.push_back(raw + search);
        state.SetIterationTime(save);
        frmClientMain->dbgSearchDblClick(nullptr);
    }
    sqlite3_finalize(update);
    // The bound that a search is held to: a fifth of stepping its statement raw.
    const TRawStatement search = Sent(dmClientMain->qryGetMainData);
    std::vector<double> steps;
    for (int i = 0; i < 3; ++i)
        steps.push_back(Seconds([&search] { search.Run(World().Raw()); }));
    state.counters["ours_ms"] = Median(saves) * 1e3;
    state.counters["raw_update_plus_search_ms"] = Median(floors) * 1e3;
    state.counters["ratio"] = Median(saves) / std::max(Median(floors), 1e-9);
    state.counters["raw_update_plus_fifth_of_raw_step_ms"] =
        (Median(updates) + Median(steps) / 5) * 1e3;
    state.counters["ratio_to_fifth"] =
        Median(saves) / std::max(Median(updates) + Median(steps) / 5, 1e-9);
    state.counters["rows"] = dmClientMain->qryGetMainData->RecordCount();
}
BENCHMARK(BM_SaveModified)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);

// What start-up runs on the database once the window is read: the column probe and the
// dictionary-column test of every column.
void BM_StartUpStatements(benchmark::State& state) {
    World();
    const QStringList columns = {"DocumentID", "Targy", "Osszeg", "Datum", "Surgos", "Telepules"};
    const auto ours = [&columns] {
        TADOQuery* probe = dmClientMain->qrySearch;
        probe->Close();
        probe->SQL()->SetText(QStringLiteral("Select * from Document where DocumentID is null"));
        probe->Open();
        probe->Close();
        for (const QString& column : columns)
            benchmark::DoNotOptimize(dmClientMain->IsDictionaryField(column));
    };
    const auto raw = [&columns] {
        TRawStatement{"Select * from Document where DocumentID is null", {}}.Run(World().Raw());
        for (const QString& column : columns)
            TRawStatement{"Select * from Fields where FieldName = ?", {Variant(column)}}.Run(
                World().Raw());
    };
    Paired(state, ours, raw);
}
BENCHMARK(BM_StartUpStatements)->Iterations(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Entering a dictionary box again, the dictionary unchanged, against reading its entries raw.
// The argument picks the box: the large dictionary or the small one. The first entering, which
// reads and sorts the list, is a counter of its own.
void BM_TypeAheadEnter(benchmark::State& state) {
    World();
    const bool large = state.range(0) == 0;
    TControl* box = Find(large ? "edtTelepules" : "edtKicsi");
    const double first = Seconds([box] { frmClientMain->edtSearchEnter(box); });
    const TRawStatement raw{
        "Select DictionaryID, Caption from Dictionary where DictionaryGroupID = ?",
        {Variant(large ? 1 : 2)}};
    Paired(
        state, [box] { frmClientMain->edtSearchEnter(box); }, [&raw] { raw.Run(World().Raw()); });
    state.counters["first_ms"] = first * 1e3;
    state.counters["entries"] = large ? Entries() : kSmallEntries;
}
BENCHMARK(BM_TypeAheadEnter)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// One real key press in the focused large dictionary box: the change, the look-up and the
// completion.
void BM_TypeAheadKeystroke(benchmark::State& state) {
    World();
    Find<TPageControl>("pcData")->SetActivePage(frmClientMain->EditSheet());
    frmClientMain->btnNewClick(nullptr);  // the entry page's boxes take input in state 3
    auto* box = Find<TCustomEdit>("edtTelepules");
    box->SetFocus();
    QCoreApplication::processEvents();
    QWidget* widget = box->Widget();
    QRandomGenerator random(7);
    int typed = 0;
    for (auto _ : state) {
        if (typed == 5) {
            box->SelectAll();
            QTest::keyClick(widget, Qt::Key_Backspace);
            typed = 0;
            continue;
        }
        QTest::keyClick(widget, typed < 4 ? "hely"[typed] : char('a' + random.bounded(26)));
        ++typed;
    }
    frmClientMain->btnCancelClick(nullptr);
}
BENCHMARK(BM_TypeAheadKeystroke)->Unit(benchmark::kMicrosecond);

// The program's time and its floor's, an iteration at a time; their medians and ratio as
// counters, the floor's under its own name.
class TPairedTimes {
  public:
    void Add(benchmark::State& state, double ours, double floor) {
        FOurs.push_back(ours);
        FFloor.push_back(floor);
        state.SetIterationTime(ours);
    }
    void Report(benchmark::State& state, const char* floorName) const {
        state.counters["ours_ms"] = Ours() * 1e3;
        state.counters[floorName] = Floor() * 1e3;
        state.counters["ratio"] = Ours() / std::max(Floor(), 1e-9);
    }
    double Ours() const { return Median(FOurs); }
    double Floor() const { return Median(FFloor); }

  private:
    std::vector<double> FOurs;
    std::vector<double> FFloor;
};

// A third dictionary, a copy of the large one, with a box of its own on the search page: its
// list is read first by the benchmarks below, whatever ran before them.
TControl* CopiedDictionaryBox() {
    static TControl* box = [] {
        Exec(World().Raw(),
             "insert into DictionaryGroup (DictionaryGroupName) values ('Másolat');"
             "insert into Dictionary (Caption, DictionaryGroupID) select Caption, 3 from "
             "Dictionary where DictionaryGroupID = 1 order by DictionaryID");
        auto* made = new TKOVit(frmClientMain);
        made->SetName(QStringLiteral("edtMasolat"));
        made->SetParent(Find<TWinControl>("tsSearch"));
        made->SetBounds(400, 40, 100, 21);
        SetPropValue(made, QStringLiteral("Dictionary"), Variant(QStringLiteral("Másolat")));
        return made;
    }();
    return box;
}

// Another client replaces the newest entry of the copied dictionary, so that the count alone
// tells that an entry has gone.
void ReplaceNewestEntry() {
    Exec(World().Raw(),
         "delete from Dictionary where DictionaryID = (select max(DictionaryID) from Dictionary "
         "where DictionaryGroupID = 3);"
         "insert into Dictionary (Caption, DictionaryGroupID) values ('Hely csere', 3)");
}

const TRawStatement kCopiedEntries{
    "Select DictionaryID, Caption from Dictionary where DictionaryGroupID = 3", {}};

// Entering a box whose list this client holds as it was when another client deleted one of its
// entries, so that all of it is read and sorted again, as at the first entering; against reading
// the entries raw. The heap that the list holds, counted at the very first entering, a counter.
void BM_DictionaryFirstEnter(benchmark::State& state) {
    World();
    TControl* box = CopiedDictionaryBox();
    const size_t before = HeapInUse();
    const double first = Seconds([box] { frmClientMain->edtSearchEnter(box); });
    const size_t after = HeapInUse();
    TPairedTimes times;
    for (auto _ : state) {
        ReplaceNewestEntry();
        times.Add(state, Seconds([box] { frmClientMain->edtSearchEnter(box); }),
                  Seconds([] { kCopiedEntries.Run(World().Raw()); }));
    }
    times.Report(state, "raw_ms");
    state.counters["first_ms"] = first * 1e3;
    state.counters["heap_B_per_entry"] = double(qint64(after) - qint64(before)) / Entries();
}
BENCHMARK(BM_DictionaryFirstEnter)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Entering the box again after another client added one entry to its dictionary, against
// reading that entry raw plus counting the table's rows raw (which tells that none has gone),
// and against reading the whole dictionary raw.
void BM_DictionaryEnterAfterAnAdd(benchmark::State& state) {
    World();
    TControl* box = CopiedDictionaryBox();
    frmClientMain->edtSearchEnter(box);
    sqlite3_stmt* add =
        Prepare(World().Raw(), "insert into Dictionary (Caption, DictionaryGroupID) values (?, 3)");
    QRandomGenerator random(11);
    TPairedTimes times;
    std::vector<double> allTimes;
    for (auto _ : state) {
        BindText(add, 1, "Hely " + RandomWord(random));
        sqlite3_step(add);
        sqlite3_reset(add);
        const qint64 last = sqlite3_last_insert_rowid(World().Raw());
        const double ours = Seconds([box] { frmClientMain->edtSearchEnter(box); });
        const TRawStatement changed{
            "Select DictionaryID, Caption from Dictionary where "
            "DictionaryGroupID = 3 and DictionaryID > ?",
            {Variant(last - 1)}};
        times.Add(state, ours, Seconds([&changed] {
                      changed.Run(World().Raw());
                      TRawStatement{"Select count(*) from Dictionary", {}}.Run(World().Raw());
                  }));
        allTimes.push_back(Seconds([] { kCopiedEntries.Run(World().Raw()); }));
    }
    sqlite3_finalize(add);
    times.Report(state, "raw_changed_and_count_ms");
    state.counters["raw_all_ms"] = Median(allTimes) * 1e3;
    state.counters["ratio_to_all"] = times.Ours() / std::max(Median(allTimes), 1e-9);
}
BENCHMARK(BM_DictionaryEnterAfterAnAdd)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One real key press in the focused large dictionary box whose text no entry begins with,
// against the same key press in the subject's box, which has no dictionary.
void BM_TypeAheadKeystrokeNoMatch(benchmark::State& state) {
    World();
    Find<TPageControl>("pcData")->SetActivePage(frmClientMain->EditSheet());
    frmClientMain->btnNewClick(nullptr);
    auto* box = Find<TCustomEdit>("edtTelepules");
    auto* plain = Find<TCustomEdit>("edtTargy");
    const auto press = [](TCustomEdit* edit, int typed) {
        edit->SetFocus();
        QCoreApplication::processEvents();
        if (typed % 8 == 0)
            edit->SetText(QStringLiteral("q"));
        return Seconds([edit] { QTest::keyClick(edit->Widget(), 'q'); });
    };
    TPairedTimes times;
    for (int typed = 0; auto _ : state) {
        const double ours = press(box, typed);
        times.Add(state, ours, press(plain, typed++));
    }
    if (!GetPropValue(box, QStringLiteral("FieldValue")).IsNull())
        state.SkipWithError("an entry was found");
    times.Report(state, "plain_box_ms");
    state.counters["lookup_ms"] = (times.Ours() - times.Floor()) * 1e3;
    frmClientMain->btnCancelClick(nullptr);
}
BENCHMARK(BM_TypeAheadKeystrokeNoMatch)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// What the save's look-up of a caption does once the box's list is loaded: ask whether another
// connection has changed the database, and find the caption in the list; against one indexed
// look-up of an entry raw. The list is read here as the client reads it.
void BM_CaptionLookUp(benchmark::State& state) {
    World();
    TEntryList list;
    sqlite3_stmt* read = Prepare(World().Raw(),
                                 "Select DictionaryID, Caption from Dictionary where "
                                 "DictionaryGroupID = 1 order by DictionaryID");
    while (sqlite3_step(read) == SQLITE_ROW)
        list.Append(sqlite3_column_int64(read, 0),
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, 1))));
    sqlite3_finalize(read);
    list.Arrange();
    const TRawStatement raw{"Select Caption from Dictionary where DictionaryID = ?",
                            {Variant(qint64(7))}};
    int n = 0;
    Paired(
        state,
        [&list, &n] {
            benchmark::DoNotOptimize(dmClientMain->DataVersion());
            benchmark::DoNotOptimize(list.FindEqual(QStringLiteral("Új hely %1").arg(++n)));
        },
        [&raw] { raw.Run(World().Raw()); });
}
BENCHMARK(BM_CaptionLookUp)->Iterations(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Saving a new document whose dictionary box holds a caption that no entry has, with its list
// loaded: the look-up of the caption, the new entry and the document; against inserting the
// entry and the document raw.
void BM_SaveNewCaption(benchmark::State& state) {
    World();
    Find<TPageControl>("pcData")->SetActivePage(frmClientMain->EditSheet());
    TControl* box = Find("edtTelepules");
    sqlite3_stmt* entry =
        Prepare(World().Raw(), "insert into Dictionary (Caption, DictionaryGroupID) values (?, 1)");
    sqlite3_stmt* document =
        Prepare(World().Raw(), "insert into Document (Targy, Telepules) values (?, ?)");
    int n = 0;
    TPairedTimes times;
    for (auto _ : state) {
        frmClientMain->btnNewClick(nullptr);
        frmClientMain->edtSearchEnter(box);
        SetPropValue(Find("edtTargy"), QStringLiteral("Text"), Variant(QStringLiteral("Új")));
        SetPropValue(box, QStringLiteral("Text"), Variant(QStringLiteral("Új hely %1").arg(++n)));
        const double ours = Seconds([] { frmClientMain->btnSaveClick(nullptr); });
        if (frmClientMain->State() != client::TfrmClientMain::StateViewing)
            state.SkipWithError("the save did not go through");
        times.Add(state, ours, Seconds([&] {
                      BindText(entry, 1, "Nyers hely " + QByteArray::number(n));
                      sqlite3_step(entry);
                      sqlite3_reset(entry);
                      BindText(document, 1, "Nyers");
                      sqlite3_bind_int64(document, 2, sqlite3_last_insert_rowid(World().Raw()));
                      sqlite3_step(document);
                      sqlite3_reset(document);
                  }));
    }
    sqlite3_finalize(entry);
    sqlite3_finalize(document);
    times.Report(state, "raw_inserts_ms");
}
BENCHMARK(BM_SaveNewCaption)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The search page's search over every document, the grid drawn.
void SearchEveryDocument() {
    Find<TPageControl>("pcData")->SetActivePage(frmClientMain->SearchSheet());
    ClearSearchPage();
    frmClientMain->btnSearchClick(nullptr);
    Find("dbgSearch")->Widget()->repaint();
}

QTableView* GridView() {
    return static_cast<QTableView*>(Find("dbgSearch")->Widget());
}

qint64 DocumentIDAt(TDataSet* query, int recNo) {
    const TDataSet::TRowView view(*query, recNo);
    return query->FieldByName(QStringLiteral("DocumentID"))->AsLargeInt();
}

// Leaving the entry page (0), or Mégsem (1), with a document far down the result on show and the
// search run again, as a save runs it: the grid goes to that document. Against the raw look-up
// of its id and the raw reading of the ids up to it.
void BM_GridGoesToAFarDocument(benchmark::State& state) {
    World();
    const bool cancel = state.range(0) == 1;
    state.SetLabel(cancel ? "Megsem" : "leaving the entry page");
    auto* pages = Find<TPageControl>("pcData");
    TADOQuery* query = dmClientMain->qryGetMainData;
    SearchEveryDocument();
    const qint64 far = Rows() - Rows() / 100;
    if (!query->Locate(QStringLiteral("DocumentID"), Variant(far), {}))
        state.SkipWithError("no far document");
    frmClientMain->dbgSearchDblClick(nullptr);
    const TRawStatement lookUp{"select DocumentID from Document where DocumentID = ?",
                               {Variant(far)}};
    TRawStatement upTo{"select DocumentID from Document where DocumentID > ? and DocumentID <= ?",
                       {}};
    std::vector<double> ours;
    std::vector<double> lookUps;
    std::vector<double> upTos;
    for (auto _ : state) {
        frmClientMain->btnSearchClick(nullptr);
        upTo.Values = {Variant(DocumentIDAt(query, query->FetchedRecordCount())), Variant(far)};
        if (cancel)
            frmClientMain->btnModifyClick(nullptr);
        ours.push_back(Seconds([&] {
            if (cancel) {
                frmClientMain->btnCancelClick(nullptr);
            } else {
                bool allow = true;
                frmClientMain->pcDataChanging(pages, allow);
                pages->SetActivePage(frmClientMain->SearchSheet());
            }
            QCoreApplication::processEvents();
            GridView()->repaint();
        }));
        state.SetIterationTime(ours.back());
        if (DocumentIDAt(query, query->RecNo()) != far)
            state.SkipWithError("the grid is not on the document");
        pages->SetActivePage(frmClientMain->EditSheet());
        lookUps.push_back(Seconds([&] { lookUp.Run(World().Raw()); }));
        upTos.push_back(Seconds([&] { upTo.Run(World().Raw()); }));
    }
    state.counters["ours_ms"] = Median(ours) * 1e3;
    state.counters["raw_look_up_ms"] = Median(lookUps) * 1e3;
    state.counters["raw_ids_up_to_it_ms"] = Median(upTos) * 1e3;
    state.counters["ratio_to_ids_up_to_it"] = Median(ours) / std::max(Median(upTos), 1e-9);
    state.counters["rows_found"] = query->FetchedRecordCount();
    pages->SetActivePage(frmClientMain->SearchSheet());
}
BENCHMARK(BM_GridGoesToAFarDocument)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Ctrl+End in the grid right after a search, while its rows are still being found, until the
// grid is drawn on the last row; against finding the ids still to be found, raw.
void BM_CtrlEndWhileRowsAreFound(benchmark::State& state) {
    World();
    state.SetLabel(kSearchNames[state.range(0)]);
    Find<TPageControl>("pcData")->SetActivePage(frmClientMain->SearchSheet());
    PrepareSearch(int(state.range(0)));
    TADOQuery* query = dmClientMain->qryGetMainData;
    auto* grid = Find<TWinControl>("dbgSearch");
    std::vector<double> ours;
    std::vector<double> raws;
    for (auto _ : state) {
        frmClientMain->btnSearchClick(nullptr);
        grid->SetFocus();
        grid->Widget()->repaint();
        TRawStatement rest = Sent(query);
        const QByteArray condition =
            " DocumentID > " + QByteArray::number(DocumentIDAt(query, query->FetchedRecordCount()));
        rest.Sql.replace("Select * from", "Select DocumentID from");
        rest.Sql += rest.Sql.contains(" where ") ? " and" + condition : " where" + condition;
        ours.push_back(Seconds([&] {
            QTest::keyClick(grid->Widget(), Qt::Key_End, Qt::ControlModifier);
            grid->Widget()->repaint();
        }));
        state.SetIterationTime(ours.back());
        if (!query->FetchComplete() || query->RecNo() != query->RecordCount())
            state.SkipWithError("Ctrl+End stopped short of the last row");
        raws.push_back(Seconds([&] { rest.Run(World().Raw()); }));
    }
    state.counters["ours_ms"] = Median(ours) * 1e3;
    state.counters["raw_rest_ms"] = Median(raws) * 1e3;
    state.counters["ratio"] = Median(ours) / std::max(Median(raws), 1e-9);
    state.counters["rows"] = query->RecordCount();
    ClearSearchPage();
}
BENCHMARK(BM_CtrlEndWhileRowsAreFound)
    ->Arg(0)
    ->Arg(3)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Another client that saves a document again and again while this one works, on a connection
// of its own that waits for locks as the program does; the longest that a save waited.
class TOtherClient {
  public:
    explicit TOtherClient(const QString& path, qint64 document) {
        FThread = std::thread([this, path, document] {
            sqlite3* db = nullptr;
            sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_busy_handler(
                db,
                [](void*, int) {
                    QThread::msleep(2);
                    return 1;
                },
                nullptr);
            sqlite3_stmt* save = Prepare(db,
                                         "update Document set Osszeg = Osszeg + 1 "
                                         "where DocumentID = ?");
            while (!FStop) {
                QElapsedTimer timer;
                timer.start();
                sqlite3_bind_int64(save, 1, document);
                sqlite3_step(save);
                sqlite3_reset(save);
                FLongest = std::max<qint64>(FLongest, timer.nsecsElapsed());
                QThread::msleep(5);
            }
            sqlite3_finalize(save);
            sqlite3_close(db);
        });
    }
    ~TOtherClient() { Stop(); }
    // Milliseconds.
    double Stop() {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
        return double(FLongest) / 1e6;
    }

  private:
    std::atomic<bool> FStop = false;
    std::atomic<qint64> FLongest = 0;
    std::thread FThread;
};

// Ctrl+Del over a fifth of the documents selected in the grid, confirmed, until the grid is
// drawn again; against deleting the same ids raw, a statement for each batch of as many as the
// program puts in one. The documents are put back after each. Another client saves meanwhile.
void BM_DeleteSelectedRows(benchmark::State& state) {
    World();
    const int selected = Rows() / 5 + 3;
    constexpr int kBatch = 4096;
    TCustomDBGrid::SetConfirmation([](const QString&) { return true; });
    Exec(World().Raw(), QByteArray("create temp table Kept as select * from Document where "
                                   "DocumentID <= " +
                                   QByteArray::number(selected))
                            .constData());
    const auto putBack = [] { Exec(World().Raw(), "insert into Document select * from Kept"); };
    QByteArray marks = "?";
    for (int i = 1; i < kBatch; ++i)
        marks += ", ?";
    sqlite3_stmt* batch =
        Prepare(World().Raw(), "delete from Document where DocumentID in (" + marks + ")");
    // The raw deletion waits for the other client's saves as well.
    sqlite3_busy_timeout(World().Raw(), 10000);
    const auto rawDelete = [&] {
        for (int first = 1; first <= selected; first += kBatch) {
            for (int i = 0; i < kBatch; ++i) {
                if (first + i <= selected)
                    sqlite3_bind_int(batch, i + 1, first + i);
                else
                    sqlite3_bind_null(batch, i + 1);
            }
            sqlite3_step(batch);
            sqlite3_reset(batch);
        }
    };
    auto* grid = Find<TWinControl>("dbgSearch");
    QTableView* view = GridView();
    TADOQuery* query = dmClientMain->qryGetMainData;
    std::vector<double> ours;
    std::vector<double> raws;
    std::vector<double> oursOtherWait;
    std::vector<double> rawOtherWait;
    const QString path = QString::fromUtf8(sqlite3_db_filename(World().Raw(), "main"));
    for (auto _ : state) {
        SearchEveryDocument();
        query->SetRecNo(selected + 1);
        query->First();
        QCoreApplication::processEvents();
        grid->SetFocus();
        const auto click = [view](int row, Qt::KeyboardModifiers modifiers) {
            const QModelIndex index = view->model()->index(row, 1);
            view->scrollTo(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                              view->visualRect(index).center());
        };
        click(0, {});
        click(selected - 1, Qt::ShiftModifier);
        if (query->FetchedRecordCount() < selected ||
            static_cast<TDBGrid*>(grid)->SelectedRows()->Count() != selected)
            state.SkipWithError("the rows were not selected");
        const int before = query->RecordCount();
        TOtherClient other(path, Rows());
        ours.push_back(Seconds([&] {
            QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
            view->repaint();
        }));
        oursOtherWait.push_back(other.Stop());
        state.SetIterationTime(ours.back());
        if (query->RecordCount() != before - selected)
            state.SkipWithError("the rows were not deleted");
        putBack();
        TOtherClient rawOther(path, Rows());
        raws.push_back(Seconds(rawDelete));
        rawOtherWait.push_back(rawOther.Stop());
        putBack();
    }
    sqlite3_finalize(batch);
    sqlite3_busy_timeout(World().Raw(), 0);
    Exec(World().Raw(), "drop table Kept");
    TCustomDBGrid::ResetConfirmation();
    state.counters["ours_ms"] = Median(ours) * 1e3;
    state.counters["raw_ms"] = Median(raws) * 1e3;
    state.counters["ratio"] = Median(ours) / std::max(Median(raws), 1e-9);
    state.counters["rows"] = selected;
    state.counters["batch_ms"] = Median(ours) * 1e3 / ((selected + kBatch - 1) / kBatch);
    state.counters["other_save_longest_wait_ms"] = Median(oursOtherWait);
    state.counters["other_save_longest_wait_raw_ms"] = Median(rawOtherWait);
    SearchEveryDocument();
}
BENCHMARK(BM_DeleteSelectedRows)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The program waiting for the user while another client holds the database for a second, right
// after a search over every document: the longest time that one turn of the event loop, the
// background step included, kept the user waiting, and a key press in the grid then.
void BM_BackgroundStepWhileLocked(benchmark::State& state) {
    World();
    auto* grid = Find<TWinControl>("dbgSearch");
    sqlite3* holder = nullptr;
    sqlite3_open_v2(sqlite3_db_filename(World().Raw(), "main"), &holder, SQLITE_OPEN_READWRITE,
                    nullptr);
    std::vector<double> longest;
    std::vector<double> keys;
    for (auto _ : state) {
        SearchEveryDocument();
        grid->SetFocus();
        Exec(holder, "begin exclusive");
        QElapsedTimer held;
        held.start();
        double turn = 0;
        while (held.elapsed() < 1000) {
            turn = std::max(turn, Seconds([] { QCoreApplication::processEvents(); }));
            QThread::msleep(1);
        }
        keys.push_back(Seconds([grid] {
            QTest::keyClick(grid->Widget(), Qt::Key_Down);
            grid->Widget()->repaint();
        }));
        Exec(holder, "commit");
        longest.push_back(turn);
        state.SetIterationTime(turn);
    }
    sqlite3_close(holder);
    state.counters["longest_turn_ms"] = Median(longest) * 1e3;
    state.counters["key_ms"] = Median(keys) * 1e3;
    state.counters["lock_ms"] = 1000;
}
BENCHMARK(BM_BackgroundStepWhileLocked)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The windows go before the application's widgets do.
    if (frmClientMain)
        frmClientMain->Free();
    if (dmClientMain)
        dmClientMain->Free();
    return 0;
}
