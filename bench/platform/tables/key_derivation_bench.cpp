// Deriving the table keys of 1, 2, 4 and 8 passwords (PBKDF2-HMAC-SHA256, 100,000 iterations) on
// the SHA-256 lanes, against the same keys derived one after another by our plain loop (the way
// taken where the CPU has no SHA-256 instructions) and by the library's PKCS5_PBKDF2_HMAC, each
// pair in alternating batches (bench/support/interleaved.h: "ours_us", "peer_us" per key set,
// "ratio" = ours over the peer's). The plain loop is also measured against the library.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench/support/interleaved.h"
#include "platform/tables/key_derivation.h"

namespace {

constexpr std::string_view kSalt = "station tables / raw key v1";

struct Passwords {
    explicit Passwords(int count) {
        for (int i = 0; i < count; ++i) texts.push_back("Hq4TnwZpk27cs-" + std::to_string(i));
        views.assign(texts.begin(), texts.end());
    }
    std::vector<std::string> texts;
    std::vector<std::string_view> views;
};

void Lanes(const Passwords &passwords) {
    benchmark::DoNotOptimize(tables::DeriveTableKeys(passwords.views, true));
}

void PlainLoop(const Passwords &passwords) {
    benchmark::DoNotOptimize(tables::DeriveTableKeys(passwords.views, false));
}

void Library(const Passwords &passwords) {
    for (const std::string &password : passwords.texts) {
        unsigned char key[32];
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char *>(kSalt.data()), static_cast<int>(kSalt.size()),
                          100000, EVP_sha256(), sizeof key, key);
        benchmark::DoNotOptimize(key);
    }
}

template <class Ours, class Theirs>
void Compare(benchmark::State &state, bool lanes, Ours ours, Theirs theirs) {
    if (lanes && !tables::HasShaInstructions()) return state.SkipWithError("no SHA-256 instructions on this CPU");
    const Passwords passwords(static_cast<int>(state.range(0)));
    bench::Interleaved<bench::ThreadCpuClock>(
        state, 1, [&] { ours(passwords); }, [&] { theirs(passwords); });
}

void BM_LanesAgainstPlainLoop(benchmark::State &state) { Compare(state, true, Lanes, PlainLoop); }
void BM_LanesAgainstLibrary(benchmark::State &state) { Compare(state, true, Lanes, Library); }
void BM_PlainLoopAgainstLibrary(benchmark::State &state) { Compare(state, false, PlainLoop, Library); }

}  // namespace

BENCHMARK(BM_LanesAgainstPlainLoop)->ArgName("keys")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_LanesAgainstLibrary)->ArgName("keys")->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoopAgainstLibrary)->ArgName("keys")->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
