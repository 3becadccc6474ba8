#include "mdlFormat.h"
#include "mdlUtility.h"

#include <benchmark/benchmark.h>

// The motor table is looked up for every motor of every step; keep it cheap.
static void BM_InterpolateXY(benchmark::State& state) {
    QVector<double> x, y;
    for (int i = 0; i < 60; ++i) {
        x.append(i * 10.0);
        y.append(i * 7.5);
    }
    double probe = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(InterpolateXY(probe, x, y));
        probe = probe > 600 ? -5 : probe + 3.7;
    }
}
BENCHMARK(BM_InterpolateXY);

static void BM_FormatFixed(benchmark::State& state) {
    double v = 12.345;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatFixed(v, 2));
        v += 0.01;
    }
}
BENCHMARK(BM_FormatFixed);

BENCHMARK_MAIN();
