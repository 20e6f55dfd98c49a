#pragma once

#include <QCoreApplication>

#include <functional>
#include <optional>

class QCommandLineParser;
class QTextStream;

namespace velmora::app {

// The terminal's side of My words: --my-words prints the list, newest
// first, one word a line; --export-my-words FILE writes it as a
// tab-separated file for flashcard and spreadsheet programs. Qt Core only.
class MyWordsCommandLine {
    Q_DECLARE_TR_FUNCTIONS(velmora::app::MyWordsCommandLine)

public:
    // Exit status of an export that could not be written.
    static constexpr int CannotWrite = 4;

    static void addOptions(QCommandLineParser &parser);
    // The exit status when one of the options was given, after answering
    // it; nothing otherwise. `usageError` says a misuse and gives its status.
    static std::optional<int> run(const QCommandLineParser &parser, QTextStream &out, QTextStream &err,
        const std::function<int(const QString &)> &usageError);
};

} // namespace velmora::app
