// Cost of the race's live view: one 60 × 80 frame of the race view encoded as a JPEG at quality
// 75 with the sender's reused handles (ten a second during a race), and its decoding on the
// other side. Bar: under 100 us median each, a small part of the 16.7 ms frame.

#include <benchmark/benchmark.h>

#include <vector>

#include "app/RaceViewStandIn.hpp"
#include "platform/services/JpegCodec.hpp"

namespace dashra {
namespace {

constexpr int kWidth = 60, kHeight = 80, kQuality = 75;

std::vector<std::uint8_t> Frame() {
  std::vector<std::uint8_t> rgb;
  DrawRaceViewStandIn(kWidth, kHeight, rgb);
  return rgb;
}

void BM_EncodeRaceFrame(benchmark::State& state) {
  const std::vector<std::uint8_t> rgb = Frame();
  JpegCodec codec;
  JpegCodec::Bytes jpeg;
  for (auto _ : state) {
    codec.Encode(rgb.data(), kWidth, kHeight, kQuality, jpeg);
    benchmark::DoNotOptimize(jpeg.data());
  }
  state.counters["bytes"] = static_cast<double>(jpeg.size());
}
BENCHMARK(BM_EncodeRaceFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DecodeRaceFrame(benchmark::State& state) {
  const std::vector<std::uint8_t> rgb = Frame();
  JpegCodec codec;
  JpegCodec::Bytes jpeg;
  codec.Encode(rgb.data(), kWidth, kHeight, kQuality, jpeg);
  std::vector<std::uint8_t> out;
  int width = 0, height = 0;
  for (auto _ : state) {
    codec.Decode(jpeg, kWidth, kHeight, 32 * 1024, out, width, height);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_DecodeRaceFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace dashra

BENCHMARK_MAIN();
