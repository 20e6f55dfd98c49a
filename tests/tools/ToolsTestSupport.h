#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

// Helpers shared by the velmora-dicbuild tests.
namespace toolstest {

inline QString sourceDir()
{
    return qEnvironmentVariable("VELMORA_SOURCE_DIR");
}

inline QByteArray readSourceFile(const QString &relative)
{
    QFile file(sourceDir() + QLatin1Char('/') + relative);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

// Non-empty lines that do not start with '#', split at TAB.
inline std::vector<QStringList> dataRows(const QByteArray &text)
{
    std::vector<QStringList> rows;
    for (const QByteArray &line : text.split('\n')) {
        const QString l = QString::fromUtf8(line).trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        rows.push_back(l.split(QLatin1Char('\t')));
    }
    return rows;
}

// A dictd index line for a text at an offset: base64 numbers.
inline std::string dictdNumber(std::uint64_t v)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    do {
        out.insert(out.begin(), digits[v % 64]);
        v /= 64;
    } while (v > 0);
    return out;
}

// Builds .index and .dict texts from entry texts, in the given order.
inline void makeDictd(const std::vector<std::string> &entries, std::string &index, std::string &dict)
{
    index.clear();
    dict.clear();
    for (const std::string &e : entries) {
        const std::string key = e.substr(0, e.find(' '));
        index += key + '\t' + dictdNumber(dict.size()) + '\t' + dictdNumber(e.size()) + '\n';
        dict += e;
    }
}

} // namespace toolstest
