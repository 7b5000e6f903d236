// Opening "Select * from Document" over a large table and reading every field of every row,
// through the data layer and through a plain sqlite3_step loop on the same statement.
//
//     data_benchmark [--rows=N] [benchmark options]
//
// BM_DataLayerAgainstPlainLoop gives, as its "ratio" counter, the data layer's time over the plain
// loop's ("ratio_qt": over a plain loop that also makes a QString of every text).

#include "db/SampleDatabase.h"
#include "platform/data/ADOConnection.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/Field.h"
#include "platform/data/Fields.h"
#include "platform/data/SqliteDatabase.h"
#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The plain loop and the data layer run this same statement, so both read the same rows and
// columns.
constexpr const char* kStatement = "Select * from Document";

// Defaults to 100000. main overrides it from --rows= before FillDocuments, and every benchmark
// reads that many rows.
int gRows = 100000;
// Points at the QTemporaryDir on main's stack; it is set before the database is built and is valid
// only while main runs.
QTemporaryDir* gDir = nullptr;

QString DatabasePath() {
    return QDir(gDir->path()).filePath(kSampleDatabaseFile);
}

QString ConnectionString() {
    return QStringLiteral("FILE NAME=") + QDir(gDir->path()).filePath(kDataLinkFile);
}

// DocumentID and 19 designed columns, as the designer makes them: numbers, texts, dates, yes/no.
void FillDocuments() {
    // Opens its own raw connection to the built database, separate from the connection the
    // benchmarks use later.
    sqlite3* db = nullptr;
    sqlite3_open(DatabasePath().toUtf8().constData(), &db);
    QStringList columns;
    QStringList marks;
    for (int i = 0; i < 19; ++i) {
        // Columns 0–5 are int, 6–13 are varchar(50), 14–16 are datetime and 17–18 are binary(1).
        const char* type = i < 6    ? "int"
                           : i < 14 ? "varchar(50)"
                           : i < 17 ? "datetime"
                                    : "binary(1)";
        sqlite3_exec(db,
                     QStringLiteral("alter table Document add [Mező%1] %2")
                         .arg(i)
                         .arg(type)
                         .toUtf8()
                         .constData(),
                     nullptr, nullptr, nullptr);
        columns << QStringLiteral("[Mező%1]").arg(i);
        marks << QStringLiteral("?");
    }
    // One transaction around every insert, so the rows are committed once rather than once per
    // row.
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    // With the 19 columns this gives "insert into Document ([Mező0],…,[Mező18]) values (?,…,?)";
    // DocumentID is left to the table.
    const QByteArray sql = QStringLiteral("insert into Document (%1) values (%2)")
                               .arg(columns.join(u','), marks.join(u','))
                               .toUtf8();
    // Prepared once and reused for every row through sqlite3_reset.
    sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr);
    const char* words[] = {"Levél", "Számla", "Szerződés", "Jegyzőkönyv", "Határozat", "Árajánlat"};
    for (int row = 0; row < gRows; ++row) {
        for (int i = 0; i < 19; ++i) {
            const int n = i + 1;
            // About one value in eleven is null, on a diagonal, so each column gets its nulls on
            // different rows: row 0 nulls column 0, and row 10 nulls column 1 (10 + 1 = 11).
            if ((row + i) % 11 == 0) {
                sqlite3_bind_null(insert, n);
            } else if (i < 6) {
                // A 64-bit value, so a large --rows cannot overflow it; for example, row 3, column
                // 2 gives 3 × 7 + 2 = 23.
                sqlite3_bind_int64(insert, n, qint64(row) * 7 + i);
            } else if (i < 14) {
                // For example, row 5, column 7 takes word (5 + 7) % 6 = 0 and gives "Levél 5/7".
                const QByteArray text = QStringLiteral("%1 %2/%3")
                                            .arg(QString::fromUtf8(words[(row + i) % 6]))
                                            .arg(row)
                                            .arg(i)
                                            .toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is
                // destroyed at the end of this branch, before sqlite3_step runs.
                sqlite3_bind_text(insert, n, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else if (i < 17) {
                const QByteArray date =
                    QDate(2020, 1, 1).addDays((row + i) % 1500).toString(Qt::ISODate).toUtf8();
                sqlite3_bind_text(insert, n, date.constData(), int(date.size()), SQLITE_TRANSIENT);
            } else {
                // The yes/no columns alternate 0 and 1 by row.
                sqlite3_bind_int(insert, n, row % 2);
            }
        }
        sqlite3_step(insert);
        // Reset readies the statement for the next row; every binding is set again before the next
        // step.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// One pass of the plain loop: what a program reading the rows straight from SQLite does.
qint64 PlainPass(sqlite3* db, bool qtValues) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kStatement, -1, &stmt, nullptr);
    // The column count comes from the prepared statement, before any step.
    const int columns = sqlite3_column_count(stmt);
    qint64 sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            // Switches on each value's own storage type, not the declared column type; NULL values
            // fall to default and add nothing.
            switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_INTEGER:
                    sum += sqlite3_column_int64(stmt, i);
                    break;
                case SQLITE_FLOAT:
                    sum += qint64(sqlite3_column_double(stmt, i));
                    break;
                case SQLITE_TEXT: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                    const int bytes = sqlite3_column_bytes(stmt, i);
                    if (qtValues)
                        sum += QString::fromUtf8(text, bytes).size();
                    else
                        sum += bytes + text[0];
                    break;
                }
                case SQLITE_BLOB:
                    sum += sqlite3_column_bytes(stmt, i);
                    break;
                default:
                    break;
            }
        }
    }
    sqlite3_finalize(stmt);
    // The sum is returned so that DoNotOptimize keeps the work from being dropped.
    return sum;
}

// One pass through the data layer: open, then every field read as a program reads it: numbers
// as numbers, texts as texts, dates as dates.
qint64 LayerPass(TADOQuery& query) {
    // Close then Open runs the statement again on every pass, so each pass starts at the first
    // row.
    query.Close();
    query.Open();
    const int count = query.FieldCount();
    // Field pointers and types are taken once before the row loop, so the inner loop does no
    // lookup per field.
    std::vector<TField*> fields;
    std::vector<TFieldType> types;
    for (int i = 0; i < count; ++i) {
        fields.push_back(query.Fields()->Fields(i));
        types.push_back(fields.back()->DataType());
    }
    qint64 sum = 0;
    for (; !query.Eof(); query.Next()) {
        for (int i = 0; i < count; ++i) {
            // Strings are read through AsString and date-times through AsDateTime's Value. Every
            // other type, including DocumentID and the binary(1) yes/no columns, is read through
            // AsInteger.
            switch (types[size_t(i)]) {
                case TFieldType::ftWideString:
                    sum += fields[size_t(i)]->AsString().size();
                    break;
                case TFieldType::ftDateTime:
                    sum += qint64(fields[size_t(i)]->AsDateTime().Value);
                    break;
                default:
                    sum += fields[size_t(i)]->AsInteger();
                    break;
            }
        }
    }
    return sum;
}

// Both on the data layer's own connection, so that they run on the same SQLite settings.
struct TBench {
    // Declared before Query, so the connection is constructed first and destroyed after the query
    // that uses it.
    TADOConnection Connection{nullptr};
    TADOQuery Query{nullptr};

    TBench() {
        Connection.SetConnectionString(ConnectionString());
        Connection.Open();
        Query.SetConnection(&Connection);
        Query.SQL()->SetText(QString::fromLatin1(kStatement));
    }
    // The raw handle of the data layer's own connection, so the plain loop runs on the same open
    // database and settings.
    sqlite3* Handle() { return Connection.Database().Handle(); }
};

void BM_PlainLoop(benchmark::State& state) {
    // TBench is built outside the timed loop, so connecting and preparing the query are not
    // counted.
    TBench bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainPass(bench.Handle(), false));
}

void BM_PlainLoopWithQtTexts(benchmark::State& state) {
    TBench bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainPass(bench.Handle(), true));
}

void BM_OpenOnly(benchmark::State& state) {
    TBench bench;
    // Times only Close and Open with no field reads, to set against BM_DataLayer's full pass.
    for (auto _ : state) {
        bench.Query.Close();
        bench.Query.Open();
    }
}

void BM_DataLayer(benchmark::State& state) {
    TBench bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(LayerPass(bench.Query));
}

// The ratio in one run: each iteration runs the plain loop and the data layer back to back, so
// that a change in the machine's load falls on both alike. The time shown is the data layer's.
void BM_DataLayerAgainstPlainLoop(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    TBench bench;
    // Running totals of each part across all iterations, averaged once the loop ends.
    Clock::duration plain{};
    Clock::duration plainQt{};
    Clock::duration layer{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(PlainPass(bench.Handle(), false));
        const Clock::time_point plainEnd = Clock::now();
        benchmark::DoNotOptimize(PlainPass(bench.Handle(), true));
        const Clock::time_point plainQtEnd = Clock::now();
        benchmark::DoNotOptimize(LayerPass(bench.Query));
        const Clock::time_point end = Clock::now();
        plain += plainEnd - start;
        plainQt += plainQtEnd - plainEnd;
        layer += end - plainQtEnd;
        // Under UseManualTime, only the data layer's part becomes the reported iteration time.
        state.SetIterationTime(std::chrono::duration<double>(end - plainQtEnd).count());
    }
    // Average milliseconds per iteration; for example, a 600 ms total over 3 iterations gives 200.
    const auto perPass = [&](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() /
               double(state.iterations());
    };
    state.counters["rows"] = gRows;
    state.counters["plain_ms"] = perPass(plain);
    state.counters["plain_qt_ms"] = perPass(plainQt);
    state.counters["layer_ms"] = perPass(layer);
    // For example, a data layer pass of 30 ms against a plain pass of 10 ms gives a ratio of 3.0.
    state.counters["ratio"] = perPass(layer) / perPass(plain);
    state.counters["ratio_qt"] = perPass(layer) / perPass(plainQt);
}

BENCHMARK(BM_OpenOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoopWithQtTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataLayer)->Unit(benchmark::kMillisecond);
// UseManualTime is required here because this benchmark reports its own time through
// SetIterationTime.
BENCHMARK(BM_DataLayerAgainstPlainLoop)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        // --rows= is consumed here and kept out of args, so benchmark::Initialize never sees it; a
        // value that is not a number gives 0 rows.
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            gRows = std::atoi(argv[i] + 7);
        else
            args.push_back(argv[i]);
    }
    // Initialize may remove the flags it recognises and lower count; args must stay alive for the
    // whole run.
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    QTemporaryDir dir;
    // Set before building and filling, because DatabasePath and ConnectionString both read gDir.
    gDir = &dir;
    try {
        BuildEmptyDatabase(dir.path());
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Filled once before all benchmarks, so every benchmark reads the same gRows rows.
    FillDocuments();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
