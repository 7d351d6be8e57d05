#pragma once

// Timing for the benchmarks that run one action over and over in the process.

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

inline double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Figures {
    double median = 0, worst = 0;
};

// Runs `run` that many times; the median and the worst time, in milliseconds.
inline Figures timeRuns(int runs, const std::function<void()> &run) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const double t0 = nowMs();
        run();
        ms.push_back(nowMs() - t0);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}
