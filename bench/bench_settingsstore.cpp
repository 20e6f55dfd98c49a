// How saving the character choice grows with duplicate entries in the
// settings file: each should cost about as much as the others, so ten times
// the duplicates about ten times as long, never a hundred. Timed here, not
// in the suite, where a busy machine would decide the outcome.
// Run: build/bin/bench_settingsstore [-iterations n]
#include "agent/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class bench_SettingsStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveOverDuplicates_data();
    void saveOverDuplicates();
};

void bench_SettingsStore::saveOverDuplicates_data()
{
    QTest::addColumn<int>("duplicates");
    QTest::newRow("10k") << 10000;
    QTest::newRow("100k") << 100000;
}

void bench_SettingsStore::saveOverDuplicates()
{
    QFETCH(int, duplicates);
    QByteArray content("[Dic/ChID]\n");
    for (int i = 0; i < duplicates; ++i)
        content += i % 2 ? "name=x\n" : "NAME=y\n";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    QBENCHMARK
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        velmora::agent::SettingsStore(path).write(
            QStringLiteral("Dic"), QStringLiteral("ChID"), QStringLiteral("Name"), QStringLiteral("new"));
    }
}

QTEST_GUILESS_MAIN(bench_SettingsStore)
#include "bench_settingsstore.moc"
