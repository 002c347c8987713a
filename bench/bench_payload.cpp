// SPDX-License-Identifier: GPL-3.0-or-later
// Fingerprint and JSON coding of a clip holding a 25 MiB image, beside the machine's own references:
// OpenSSL's SHA-256 over the same bytes and a plain memory copy of them.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <QRandomGenerator>
#include <cstring>

#include "model/ClipboardPayloadModels.h"

using namespace pastiq;

namespace {

// A multiple of four, which the word-wise fill in imagePayload() relies on: 26,214,400 / 4 =
// 6,553,600 words exactly.
constexpr qsizetype kImageBytes = 25 * 1024 * 1024;

// Built on the first call and then shared by reference, so the benchmarks here work on the same
// bytes. Each one calls it before its timed loop, which keeps the cost of building it out of the
// results.
const ClipboardPayload& imagePayload() {
    static const ClipboardPayload payload = [] {
        ClipboardPayload p;
        p.kind = ClipboardPayloadKind::image;
        QByteArray bytes(kImageBytes, Qt::Uninitialized);
        QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(bytes.data()), kImageBytes / 4);
        p.imageData = bytes;
        // These agree with the byte count at four bytes a pixel: 4096 * 1600 * 4 = 26,214,400. The
        // data itself is random and not an encoded picture.
        p.imageWidth = 4096;
        p.imageHeight = 1600;
        p.sourceAppBundleID = QStringLiteral("org.gimp.GIMP");
        p.sourceAppName = QStringLiteral("GNU Image Manipulation Program");
        p.createdAt = 787000000.5;
        return p;
    }();
    return payload;
}

// The floor for anything that has to touch the whole image once. The target is allocated before
// the loop, so passes reuse it and only the copy is timed.
void BM_MemoryCopy(benchmark::State& state) {
    const QByteArray& source = *imagePayload().imageData;
    QByteArray target(kImageBytes, Qt::Uninitialized);
    for (auto _ : state) {
        std::memcpy(target.data(), source.constData(), kImageBytes);
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}

void BM_OpenSSLSha256(benchmark::State& state) {
    const QByteArray& source = *imagePayload().imageData;
    // Sized for the largest digest OpenSSL can produce; SHA-256 fills 32 bytes of it and reports
    // that number in length.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_Digest(source.constData(), kImageBytes, digest, &length, EVP_sha256(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}

void BM_Fingerprint(benchmark::State& state) {
    const ClipboardPayload& payload = imagePayload();
    for (auto _ : state) {
        benchmark::DoNotOptimize(payload.fingerprint());
    }
    // Counting image bytes, as the two reference benchmarks do, lets the throughput figures be
    // compared directly.
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}

void BM_EncodeJSON(benchmark::State& state) {
    const ClipboardPayload& payload = imagePayload();
    qsizetype jsonBytes = 0;
    for (auto _ : state) {
        // The result lives inside the loop, so each pass pays for allocating and freeing the JSON
        // as well as for writing it.
        const QByteArray json = encodeClipboardPayload(payload);
        jsonBytes = json.size();
        benchmark::DoNotOptimize(json.constData());
    }
    state.SetBytesProcessed(state.iterations() * kImageBytes);  // image bytes, as the goal counts them
    state.counters["json_MiB"] = static_cast<double>(jsonBytes) / (1 << 20);
}

void BM_DecodeJSON(benchmark::State& state) {
    const QByteArray json = encodeClipboardPayload(imagePayload());  // has room for the parser's padding
    for (auto _ : state) {
        // Each pass decodes the same JSON into a new payload, so allocating and releasing 25 MiB
        // of image data is part of the time.
        auto payload = decodeClipboardPayload(json);
        // The test for a missing payload must come first, since the size is read through it. The
        // size check catches a decode that succeeds but returns a different amount of image data.
        if (!payload || payload->imageData->size() != kImageBytes) {
            state.SkipWithError("decoding failed");
            // SkipWithError does not leave the loop by itself, so the break is needed.
            break;
        }
        benchmark::DoNotOptimize(payload->imageData->constData());
    }
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}

}  // namespace

// Wall-clock time is used for these five, so work done on other threads or spent waiting would
// count too.
BENCHMARK(BM_MemoryCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenSSLSha256)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Fingerprint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodeJSON)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeJSON)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
