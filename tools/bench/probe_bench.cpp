// probe_bench: how long looking for the radio takes when no port answers. One silent port is
// the baseline; five silent ports probed together should take about as long, not five times.
//
//   probe_bench [--rounds N]     (default 3; the best round of each is reported)

#include "support/FakePty.h"

#include "link/PortProbe.h"

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

double SecondsToProbe(const QStringList &ports) {
    const auto start = std::chrono::steady_clock::now();
    const QList<ProbeOutcome> outcomes = ProbePorts(ports);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const ProbeOutcome &o : outcomes)
        if (o.kind != ProbeOutcome::Kind::NoAnswer) {
            std::fprintf(stderr, "probe_bench: %s did not stay silent\n", qPrintable(o.port));
            std::exit(1);
        }
    return seconds;
}

}  // namespace

int main(int argc, char **argv) {
    int rounds = 3;
    if (argc == 3 && std::strcmp(argv[1], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[2]));

    std::vector<std::unique_ptr<FakePty>> ptys;
    QStringList five;
    for (int i = 0; i < 5; ++i) {
        ptys.push_back(std::make_unique<FakePty>());
        five << ptys.back()->device();
    }
    const QStringList one{five.first()};

    double bestOne = 1e9, bestFive = 1e9;
    for (int r = 0; r < rounds; ++r) {
        bestOne = std::min(bestOne, SecondsToProbe(one));
        bestFive = std::min(bestFive, SecondsToProbe(five));
    }
    std::printf("silent ports, best of %d rounds\n", rounds);
    std::printf("1 port    %6.3f s   (baseline)\n", bestOne);
    std::printf("5 ports   %6.3f s   ratio to baseline %.2f\n", bestFive, bestFive / bestOne);
    return 0;
}
