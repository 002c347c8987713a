// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Base64.h"

#include "model/LargeBuffer.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Turns bytes into Base64 text and back, with AVX2 for the bulk on x86 and scalar groups for the
// rest. The decoders and the AVX2 encoder take their cursors by reference, so a scalar loop
// resumes exactly where the vector kernel stopped. The last group, which may carry padding, is
// handled apart in both directions. Nothing checks the room when encoding: the output must already
// hold encodedLength characters.
#define PASTIQ_BASE64_X86 1
#endif

namespace pastiq::base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Four 6-bit values fill only the low 24 bits, which leaves the top byte free as a flag that no
// later or can clear.
constexpr std::uint32_t kInvalid = 0xFF000000u;

// Four tables of the 6-bit value already shifted into place, so a group of four characters decodes
// with four loads and three ors; any invalid character sets the top byte.
struct DecodeTables {
    std::array<std::uint32_t, 256> shifted[4];
    constexpr DecodeTables() : shifted{} {
        for (auto& table : shifted) {
            // Filling first leaves every byte outside the alphabet invalid, "=" included.
            table.fill(kInvalid);
        }
        for (std::uint32_t value = 0; value < 64; ++value) {
            const auto c = static_cast<unsigned char>(kAlphabet[value]);
            shifted[0][c] = value << 18;
            shifted[1][c] = value << 12;
            shifted[2][c] = value << 6;
            shifted[3][c] = value;
        }
    }
};
constexpr DecodeTables kDecode;

// "TWFu" gives 19, 22, 5 and 46, which join to 0x4D616E, the bytes of "Man".
inline std::uint32_t decodeGroup(const unsigned char* s) {
    return kDecode.shifted[0][s[0]] | kDecode.shifted[1][s[1]] | kDecode.shifted[2][s[2]] |
           kDecode.shifted[3][s[3]];
}

// Reads three bytes whatever the input holds, so a shorter tail must be filled up first.
inline void encodeGroup(const unsigned char* in, char* out) {
    const std::uint32_t v = (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
    out[0] = kAlphabet[(v >> 18) & 63];
    out[1] = kAlphabet[(v >> 12) & 63];
    out[2] = kAlphabet[(v >> 6) & 63];
    out[3] = kAlphabet[v & 63];
}

// Whole groups only; returns false on the first invalid character.
bool decodeGroupsScalar(const unsigned char*& s, const unsigned char* end, unsigned char*& o) {
    while (end - s >= 4) {
        const std::uint32_t v = decodeGroup(s);
        if (v & kInvalid) {
            // s and o stay at the bad group; what was written before it is dropped by decode.
            return false;
        }
        o[0] = static_cast<unsigned char>(v >> 16);
        o[1] = static_cast<unsigned char>(v >> 8);
        o[2] = static_cast<unsigned char>(v);
        s += 4;
        o += 3;
    }
    return true;
}

#ifdef PASTIQ_BASE64_X86
// The vector kernels follow the published AVX2 method of W. Muła and D. Lemire ("Faster Base64
// Encoding and Decoding Using AVX2 Instructions", 2018): classify and translate with nibble lookups,
// then pack the 6-bit fields with multiply-add instructions.

__attribute__((target("avx2"))) void encodeAvx2(const unsigned char*& src, const unsigned char* end,
                                                char*& out) {
    // Each round reads 32 bytes starting 4 before src so both 128-bit lanes hold their 12 input bytes
    // where the shuffle expects them; the caller guarantees src - 4 is readable.
    const __m256i shuffle = _mm256_set_epi8(10, 11, 9, 10, 7, 8, 6, 7, 4, 5, 3, 4, 1, 2, 0, 1, 14, 15, 13, 14,
                                            11, 12, 10, 11, 8, 9, 7, 8, 5, 6, 4, 5);
    // Added to a 6-bit value, the entry gives its character; the slot is worked out from the value
    // below.
    const __m256i lut = _mm256_setr_epi8(65, 71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 0, 0, 65,
                                         71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 0, 0);
    // A load covers src - 4 to src + 27, so 28 bytes must remain although only 24 are used up.
    while (end - src >= 28) {
        const __m256i raw = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src - 4));
        const __m256i in = _mm256_shuffle_epi8(raw, shuffle);
        const __m256i t0 = _mm256_and_si256(in, _mm256_set1_epi32(0x0fc0fc00));
        // AVX2 has no variable shift for 16-bit fields, so multiplying does it: the high half of a
        // product with 0x0040 is a right shift by 10, with 0x0400 by 6. The low halves below shift
        // left by 4 and 8.
        const __m256i t1 = _mm256_mulhi_epu16(t0, _mm256_set1_epi32(0x04000040));
        const __m256i t2 = _mm256_and_si256(in, _mm256_set1_epi32(0x003f03f0));
        const __m256i t3 = _mm256_mullo_epi16(t2, _mm256_set1_epi32(0x01000010));
        const __m256i indices6 = _mm256_or_si256(t1, t3);
        // Values 0 to 25 get slot 0, 26 to 51 slot 1, and higher ones their value minus 50. A true
        // comparison is -1, so subtracting it adds one: 62 gives 11, then slot 12, and 62 - 19 is
        // 43, "+".
        __m256i offsets = _mm256_subs_epu8(indices6, _mm256_set1_epi8(51));
        offsets = _mm256_sub_epi8(offsets, _mm256_cmpgt_epi8(indices6, _mm256_set1_epi8(25)));
        const __m256i ascii = _mm256_add_epi8(indices6, _mm256_shuffle_epi8(lut, offsets));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), ascii);
        src += 24;
        out += 32;
    }
}

// Decodes 32 characters into 24 bytes per round and stores 32 bytes, so the caller leaves 8 bytes of
// room after the last round. Stops at the first block holding anything but alphabet characters.
__attribute__((target("avx2"))) void decodeAvx2(const unsigned char*& s, const unsigned char* end,
                                                unsigned char*& o, const unsigned char* outEnd) {
    // A character is rejected when its two nibble lookups share a bit. For "=" (0x3D) they are
    // 0x02 and 0x1B, which share 0x02; for "A" (0x41) they are 0x04 and 0x11, which share none.
    const __m256i lutLo = _mm256_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13,
                                           0x1A, 0x1B, 0x1B, 0x1B, 0x1A, 0x15, 0x11, 0x11, 0x11, 0x11, 0x11,
                                           0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m256i lutHi = _mm256_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10,
                                           0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x01, 0x02, 0x04, 0x08,
                                           0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    const __m256i lutRoll = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16,
                                             19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i slash = _mm256_set1_epi8(0x2F);
    const __m256i pack = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6,
                                          5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, -1, -1);
    // The last 8 bytes of each store are filler that later output overwrites, so 32 bytes must be
    // free, not 24.
    while (end - s >= 32 && outEnd - o >= 32) {
        __m256i str = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
        // The shift works on 32-bit units and pulls in bits of the neighbouring byte; the mask
        // removes them.
        const __m256i hiNibbles = _mm256_and_si256(_mm256_srli_epi32(str, 4), nibble);
        const __m256i loNibbles = _mm256_and_si256(str, nibble);
        const __m256i hi = _mm256_shuffle_epi8(lutHi, hiNibbles);
        const __m256i lo = _mm256_shuffle_epi8(lutLo, loNibbles);
        if (!_mm256_testz_si256(lo, hi)) {
            // The cursors have not moved, so the scalar loop reads this block again and finds the
            // bad character.
            return;
        }
        // "/" and "+" share the high nibble 2. The comparison moves "/" to slot 1, so 47 + 16
        // gives 63, while "+" keeps slot 2 and 43 + 19 gives 62.
        const __m256i roll =
            _mm256_shuffle_epi8(lutRoll, _mm256_add_epi8(_mm256_cmpeq_epi8(str, slash), hiNibbles));
        str = _mm256_add_epi8(str, roll);
        // Joins pairs as a * 64 + b, then pairs of pairs with a factor of 4096: 19, 22, 5, 46
        // become 1238 and 366, then 0x4D616E.
        const __m256i mergedPairs = _mm256_maddubs_epi16(str, _mm256_set1_epi32(0x01400140));
        __m256i packed = _mm256_madd_epi16(mergedPairs, _mm256_set1_epi32(0x00011000));
        // Puts the three bytes of each group in output order. This shuffle cannot cross 128-bit
        // lanes, so the permute after it closes the gap between the two runs of 12 bytes.
        packed = _mm256_shuffle_epi8(packed, pack);
        packed = _mm256_permutevar8x32_epi32(packed, lanes);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), packed);
        s += 32;
        o += 24;
    }
}

bool hasAvx2() {
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported;
}
#endif

}  // namespace

// Rounds up to whole groups: 0 bytes need 0 characters, 1 to 3 need 4, and 4 need 8.
std::size_t encodedLength(std::size_t byteCount) {
    return (byteCount + 2) / 3 * 4;
}

void encodeInto(QByteArrayView input, char* out) {
    auto src = reinterpret_cast<const unsigned char*>(input.data());
    const auto end = src + input.size();
#ifdef PASTIQ_BASE64_X86
    // The kernel reads 4 bytes before its start, so two scalar groups go first: 6 is the smallest
    // multiple of three that covers them. The other 28 are what one round needs.
    if (hasAvx2() && end - src >= 6 + 28) {
        encodeGroup(src, out);
        encodeGroup(src + 3, out + 4);
        src += 6;
        out += 8;
        encodeAvx2(src, end, out);
    }
#endif
    while (end - src >= 3) {
        encodeGroup(src, out);
        src += 3;
        out += 4;
    }
    const auto rest = end - src;
    if (rest > 0) {
        // Missing bytes count as zero and their characters become "=": the single byte 0x4D gives
        // "TQ==".
        const unsigned char tail[3] = {src[0], rest > 1 ? src[1] : std::uint8_t{0}, 0};
        encodeGroup(tail, out);
        out[3] = '=';
        if (rest == 1) {
            out[2] = '=';
        }
    }
}

void appendEncoded(QByteArray& out, QByteArrayView input) {
    const auto start = out.size();
    out.resize(start + static_cast<qsizetype>(encodedLength(static_cast<std::size_t>(input.size()))));
    // data() is taken after the resize, which may move the buffer; for the same reason input must
    // not view out.
    encodeInto(input, out.data() + start);
}

QByteArray encode(QByteArrayView input) {
    QByteArray out =
        allocateLargeByteArray(static_cast<qsizetype>(encodedLength(static_cast<std::size_t>(input.size()))));
    encodeInto(input, out.data());
    return out;
}

std::optional<QByteArray> decode(std::string_view text) {
    const std::size_t n = text.size();
    if (n % 4 != 0) {
        return std::nullopt;
    }
    if (n == 0) {
        return QByteArray();
    }
    std::size_t padding = 0;
    if (text[n - 1] == '=') {
        // Two at most: a third "=" stays in the last group and fails the lookup there.
        padding = text[n - 2] == '=' ? 2 : 1;
    }
    // "TWE=" gives 3 - 1 = 2 bytes.
    QByteArray result = allocateLargeByteArray(static_cast<qsizetype>(n / 4 * 3 - padding));
    auto s = reinterpret_cast<const unsigned char*>(text.data());
    const auto bodyEnd = s + n - 4;  // the last group may carry padding
    auto o = reinterpret_cast<unsigned char*>(result.data());
    const auto outEnd = o + result.size();
#ifdef PASTIQ_BASE64_X86
    if (hasAvx2()) {
        decodeAvx2(s, bodyEnd, o, outEnd);
    }
#endif
    if (!decodeGroupsScalar(s, bodyEnd, o)) {
        return std::nullopt;
    }
    // "A" decodes to zero, so it stands in for padding without tripping the invalid check or
    // adding bits.
    unsigned char last[4] = {s[0], s[1], padding == 2 ? std::uint8_t{'A'} : s[2],
                             padding >= 1 ? std::uint8_t{'A'} : s[3]};
    const std::uint32_t v = decodeGroup(last);
    if (v & kInvalid) {
        return std::nullopt;
    }
    o[0] = static_cast<unsigned char>(v >> 16);
    // The result has no room for the bytes that padding stands for, so they must not be written.
    if (padding < 2) {
        o[1] = static_cast<unsigned char>(v >> 8);
    }
    if (padding < 1) {
        o[2] = static_cast<unsigned char>(v);
    }
    return result;
}

}  // namespace pastiq::base64
