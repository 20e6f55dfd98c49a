// The yardstick for `velmora --lookup`: a bare Qt Core program that reads the
// same Complete.dic in one read and prints the entries of one headword in
// the same four lines, with nothing of Velmora's own. Run:
// velmora-bare-lookup FILE WORD
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    QFile file(arguments.at(1));
    if (!file.open(QIODevice::ReadOnly))
        return 3;
    const QByteArray bytes = file.readAll();
    const QByteArray word = arguments.at(2).toLower().toLatin1();
    QTextStream out(stdout);
    bool found = false;
    // Line by line in place: only the matching lines are copied.
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArrayView line = QByteArrayView(bytes).sliced(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype head = line.indexOf("||");
        if (head != word.size() || line.first(head).toByteArray().toLower() != word)
            continue;
        const QList<QByteArray> fields = line.toByteArray().replace("||", "\x1f").split('\x1f');
        if (found)
            out << '\n';
        out << QString::fromLatin1(fields.value(0))
            << "\n  Word Type: " << QString::fromLatin1(fields.value(1))
            << "\n  Meaning: " << QString::fromLatin1(fields.value(2))
            << "\n  Example: " << QString::fromLatin1(fields.value(3)) << '\n';
        found = true;
    }
    return found ? 0 : 1;
}
