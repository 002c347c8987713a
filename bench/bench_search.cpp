// SPDX-License-Identifier: GPL-3.0-or-later
// One keystroke in the main window's search over a 10,000-item history, beside one plain lower-cased
// substring scan over the same texts (the least any search must do): on an unchanged history, after
// a copy changed it, and the first keystroke (the index built from nothing).
#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include "model/ClipListQueries.h"

using namespace pastiq;

namespace {

constexpr int kItems = 10000;

// Mixes capitals, accents, ß, Japanese and an emoji outside the 16-bit range, so the searched text
// is not plain ASCII.
const QStringList kWords{"meeting", "notes",     "invoice", "function", "const",      "return",  "https",
                         "example", "docs",      "release", "build",    "error",      "warning", "Tuesday",
                         "pastiq",  "clipboard", "server",  "query",    "screenshot", "design",  "review",
                         "café",    "naïve",     "Straße",  "日本語",   "😀",          "budget",  "draft"};

// Draws from the caller's generator and moves it on, so adding or reordering calls changes the
// texts that come later.
QString sentence(QRandomGenerator& random, int words) {
    QStringList out;
    for (int i = 0; i < words; ++i) {
        out.append(kWords[random.bounded(kWords.size())]);
    }
    return out.join(QLatin1Char(' '));
}

// Built once and shared, so the benchmarks search the same 10,000 clips. The seed is fixed, which
// repeats the texts from run to run; only the ids are new each time.
const QList<ClipboardHistoryItem>& history() {
    static const QList<ClipboardHistoryItem> items = [] {
        QRandomGenerator random(3);
        QList<ClipboardHistoryItem> list;
        for (int i = 0; i < kItems; ++i) {
            ClipboardHistoryItem item;
            item.id = QUuid::createUuid();
            item.date = 800000000 - i;
            // Because 3 divides 6, the sender follows the kind chosen below: "Ada's Laptop" gets
            // the texts of case 0 and the links of case 3, and "Studio" gets the rest.
            item.senderName = i % 3 ? QStringLiteral("Studio") : QStringLiteral("Ada's Laptop");
            ClipboardPayload p;
            p.sourceAppName = QStringLiteral("Editor");
            p.sourceAppBundleID = QStringLiteral("org.example.Editor");
            // Two in six are text, and code, link, file and image take one each. Over 10,000 items
            // that is 3,334 texts, 1,667 code clips, 1,667 links, 1,666 files and 1,666 images.
            switch (i % 6) {
                case 0:
                case 1:
                    // bounded(60) gives 0 to 59, so a text has 5 to 64 words.
                    p.text = sentence(random, 5 + random.bounded(60));
                    break;
                case 2:
                    p.kind = ClipboardPayloadKind::code;
                    p.languageHint = QStringLiteral("javascript");
                    p.text = QStringLiteral("const x = 1;\n") + sentence(random, 20) +
                             QStringLiteral("\nreturn x;");
                    break;
                case 3:
                    p.kind = ClipboardPayloadKind::link;
                    p.urlString = QStringLiteral("https://example.com/") +
                                  kWords[random.bounded(kWords.size())] + QStringLiteral("/") +
                                  QString::number(i);
                    p.text = p.urlString;
                    break;
                case 4: {
                    p.kind = ClipboardPayloadKind::file;
                    ClipboardAttachment a;
                    a.id = QUuid::createUuid();
                    a.name = kWords[random.bounded(kWords.size())] + QStringLiteral(".pdf");
                    a.originalPath = QStringLiteral("/home/ada/") + a.name;
                    a.byteCount = random.bounded(10000000);
                    p.attachments = {a};
                    break;
                }
                default:
                    // Only the dimensions are set. The image carries no bytes, which keeps 1,666
                    // of them cheap to hold.
                    p.kind = ClipboardPayloadKind::image;
                    p.imageWidth = 1920;
                    p.imageHeight = 1080;
                    break;
            }
            // Taken from the full payload, before the item receives only the summary of it.
            item.fingerprint = p.fingerprint();
            item.payload = summarize(p);
            list.append(item);
        }
        return list;
    }();
    return items;
}

const char* const kQueries[] = {"e", "re", "docs/"};

QString senderKey(const ClipboardHistoryItem& item) {
    return item.senderName;
}

void BM_Keystroke(benchmark::State& state) {
    const QString query = QString::fromUtf8(kQueries[state.range(0)]);
    SearchIndex index;
    ClipListViewState view;
    view.query = query;
    // The index and the revision number 1 are carried into the loop, so the timed calls present
    // the same history to an index that has already seen it.
    filteredPositions(history(), view, &senderKey, index, 1);  // the first keystroke builds the index
    qsizetype found = 0;
    for (auto _ : state) {
        found = filteredPositions(history(), view, &senderKey, index, 1).size();  // unchanged history
        benchmark::DoNotOptimize(found);
    }
    state.counters["matches"] = static_cast<double>(found);
}

// A keystroke after a copy: the history has one new clip at its front and has lost its oldest, as
// it has while a person copies and searches; only the new clip's entry is new to the index.
void BM_KeystrokeAfterCopy(benchmark::State& state) {
    // The copy shares its data with history() until the first change detaches it, so the clips the
    // other benchmarks use stay as they were.
    QList<ClipboardHistoryItem> list = history();
    SearchIndex index;
    ClipListViewState view;
    view.query = QStringLiteral("re");
    filteredPositions(list, view, &senderKey, index, 1);
    quint64 revision = 1;
    int copies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Starts from the oldest clip and replaces its id, text and fingerprint, so that it stands
        // for a different one. The new text contains "review" and therefore matches the query
        // "re".
        ClipboardHistoryItem copied = list.back();
        copied.id = QUuid::createUuid();
        copied.payload.text = QStringLiteral("a new copy %1 to review").arg(++copies);
        copied.fingerprint = QStringLiteral("copy-%1").arg(copies);
        // One clip leaves and one arrives, so the list stays at 10,000 and later rounds cost no
        // more than early ones.
        list.removeLast();
        list.prepend(copied);
        state.ResumeTiming();
        // The revision must change along with the list: the untimed call above used 1, and the
        // first timed one passes 2.
        benchmark::DoNotOptimize(filteredPositions(list, view, &senderKey, index, ++revision).size());
    }
}

void BM_FirstKeystroke(benchmark::State& state) {
    ClipListViewState view;
    view.query = QStringLiteral("e");
    for (auto _ : state) {
        // Declared inside the loop so that no pass finds entries left by the one before. Its
        // destruction is timed too.
        SearchIndex index;
        benchmark::DoNotOptimize(filteredPositions(history(), view, &senderKey, index).size());
    }
}

void BM_PlainScan(benchmark::State& state) {
    const QString query = QString::fromUtf8(kQueries[state.range(0)]);
    // The texts are joined with the sender's name and lower-cased once, ahead of the loop, and are
    // kept for all three queries. The timed part is therefore only the substring search.
    static const QStringList texts = [] {
        QStringList out;
        for (const ClipboardHistoryItem& item : history()) {
            out.append((searchableText(item.payload) + QLatin1Char(' ') + item.senderName).toLower());
        }
        return out;
    }();
    qsizetype found = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the matches of one scan and can be compared
        // with that of BM_Keystroke.
        found = 0;
        for (const QString& text : texts) {
            found += text.contains(query) ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["matches"] = static_cast<double>(found);
}

}  // namespace

// Both ends are included: arguments 0, 1 and 2 run "e", "re" and "docs/".
BENCHMARK(BM_Keystroke)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeAfterCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainScan)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstKeystroke)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
