/*
 * Registers the --my-words and --export-my-words options and answers them from the stored list.
 * run returns nothing when neither option is set, so the caller carries on; otherwise it returns
 * an exit status: 0 on success, the usageError status on misuse, CannotWrite when the export
 * throws.
 */
#include "app/MyWordsCommandLine.h"

#include "agent/MyWordsStore.h"
#include "base/Error.h"

#include <QCommandLineParser>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace velmora::app {

namespace {

const QString ListOption = u"my-words"_s;
const QString ExportOption = u"export-my-words"_s;

} // namespace

void MyWordsCommandLine::addOptions(QCommandLineParser &parser)
{
    parser.addOption(
        QCommandLineOption(ListOption, tr("Prints My words, the words you kept, newest first.")));
    parser.addOption(QCommandLineOption(ExportOption,
        tr("Writes My words to <file> as tab-separated text (UTF-8, a header line; English, Roman Hindi, "
           "Devanagari, word type, example) for flashcard and spreadsheet programs."),
        tr("file")));
}

std::optional<int> MyWordsCommandLine::run(const QCommandLineParser &parser, QTextStream &out,
    QTextStream &err, const std::function<int(const QString &)> &usageError)
{
    const bool list = parser.isSet(ListOption);
    const bool exportTo = parser.isSet(ExportOption);
    if (!list && !exportTo)
        return std::nullopt;
    // Both options together, or either one with a positional word, are misuses reported through
    // usageError.
    if (list && exportTo)
        return usageError(tr("--my-words and --export-my-words cannot be given together."));
    if (!parser.positionalArguments().isEmpty())
        return usageError(tr("a word for the window cannot be given with --my-words or --export-my-words."));

    const agent::MyWordsStore store;
    if (list) {
        for (const agent::MyWord &word : store.words()) {
            out << word.english;
            if (!word.wordType.isEmpty())
                out << " (" << word.wordType << ')';
            out << ": " << word.hindi << '\n';
        }
        out.flush();
        return 0;
    }
    const QString file = parser.value(ExportOption);
    // A blank or whitespace-only file name is refused before the store is touched.
    if (file.trimmed().isEmpty())
        return usageError(tr("--export-my-words needs a file."));
    try {
        store.exportTo(file);
    } catch (const Error &error) {
        err << "velmora: " << error.description() << '\n';
        err.flush();
        return CannotWrite;
    }
    return 0;
}

} // namespace velmora::app
