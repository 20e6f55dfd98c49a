// The terminal paths against their yardsticks, pair by pair in one run so
// that both sides see the same machine load: `velmora --lookup water`
// against velmora-bare-lookup reading the same file, and `velmora --version`.
// Whole processes, start to exit. Run: build/bin/bench_terminalpaths [pairs]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>

namespace {

double runMs(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    process.waitForFinished(30000);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
    return ms;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    const QString velmora = QStringLiteral(VELMORA_PROGRAM);
    const QString bare = QStringLiteral(VELMORA_BARE_LOOKUP);
    const QString dictionary = QStringLiteral(VELMORA_DICTIONARY);
    QList<double> lookup, reader, version, ratios;
    for (int i = 0; i < pairs; ++i) {
        const double a = runMs(velmora, { QStringLiteral("--lookup"), QStringLiteral("water") });
        const double b = runMs(bare, { dictionary, QStringLiteral("water") });
        lookup.append(a);
        reader.append(b);
        ratios.append(a / b);
        version.append(runMs(velmora, { QStringLiteral("--version") }));
    }
    std::printf("%d pairs, medians:\n", pairs);
    std::printf("  velmora --lookup water   %.2f ms\n", median(lookup));
    std::printf("  bare Qt Core reader      %.2f ms\n", median(reader));
    std::printf("  ratio, pair by pair      %.2f (goal: within 2)\n", median(ratios));
    std::printf("  velmora --version        %.2f ms\n", median(version));
    return 0;
}
