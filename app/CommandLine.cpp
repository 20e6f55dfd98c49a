/*
 * Turns the program's arguments into an Outcome: either an exit status, when the answer is given
 * in the terminal, or what the window should do. Checks run in a fixed order: parse errors, help,
 * version, the My words options, then a word, --selection or --gapplication-service for the
 * window, --check-character, and last --lookup or --hindi. Every refusal goes through one usage
 * path that prints the message and the full help to err and sets status Usage (2). An Outcome with
 * no exit status tells the caller to go on to the window.
 */
#include "app/CommandLine.h"

#include "app/MyWordsCommandLine.h"
#include "app/WordAnswers.h"
#include "base/Error.h"
#include "reach/OutsideWord.h"

#include <QCommandLineParser>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace OutsideWord = velmora::reach::OutsideWord;

namespace velmora::app {

CommandLine::Outcome CommandLine::run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    // "-lookup" works like "--lookup", and Qt's own "-platform NAME" stays usable.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        tr("Velmora, an English to Roman-script Hindi dictionary. Without options it opens the "
           "dictionary window."));
    // Not addHelpOption(): its --help-all promises Qt's own options, which
    // this help does not list.
    const QCommandLineOption help({ u"h"_s, u"help"_s, u"?"_s }, tr("Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption lookup(u"lookup"_s,
        tr("Print the entries for <word>: headword, word type, meaning and example. Exit status 1 when "
           "the word is not in the dictionary."),
        tr("word"));
    parser.addOption(lookup);
    const QCommandLineOption hindi(u"hindi"_s,
        tr("Print up to 20 entries whose Roman-Hindi meaning holds <word>, spelling variants aside (paani, "
           "pani). Exit status 1 when there is none."),
        tr("word"));
    parser.addOption(hindi);
    const QCommandLineOption checkCharacter(u"check-character"_s,
        tr("Check a character file as Velmora would load it: print why it is refused, with the line, and "
           "exit with status 1, or print its name, size, animations, frames and slowest frame."),
        tr("file"));
    parser.addOption(checkCharacter);
    const QCommandLineOption selection(u"selection"_s,
        tr("Show the word of the text selected in any program (the primary selection, else the "
           "clipboard) in the running Velmora, or in a new window."));
    parser.addOption(selection);
    // How the session bus starts Velmora for the desktop's search: no
    // window until one is asked for.
    QCommandLineOption service(u"gapplication-service"_s);
    service.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(service);
    MyWordsCommandLine::addOptions(parser);
    parser.addPositionalArgument(tr("word"),
        tr("Show <word> in the running Velmora, as if typed into its search box (or start one)."),
        tr("[word]"));
    // Qt's own options for the window stay accepted, unlisted; the GUI
    // application reads them itself.
    const QCommandLineOption platform(u"platform"_s, QString(), u"name"_s);
    const QCommandLineOption display(u"display"_s, QString(), u"display"_s);
    // Each option is copied in the loop so it can be flagged hidden before it is added; without
    // these entries the parser would refuse Qt's GUI options as unknown. Only platform and display
    // are named outside the loop, since their values are read later.
    for (QCommandLineOption option :
        { platform, display, QCommandLineOption(u"style"_s, QString(), u"style"_s),
            QCommandLineOption(u"stylesheet"_s, QString(), u"file"_s),
            QCommandLineOption(u"qwindowgeometry"_s, QString(), u"geometry"_s),
            QCommandLineOption(u"qwindowtitle"_s, QString(), u"title"_s),
            QCommandLineOption(u"reverse"_s) }) {
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    Outcome outcome;
    // Hands back the outcome built so far with Usage set, so each refusal below can simply return
    // it.
    const auto usageError = [&](const QString &message) {
        err << "velmora: " << message << '\n' << parser.helpText();
        err.flush();
        outcome.exitStatus = Usage;
        return outcome;
    };
    // Fails on an unknown option or an option missing its value; errorText names which.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        out << parser.helpText();
        outcome.exitStatus = Found;
        return outcome;
    }
    if (parser.isSet(version)) {
        out << "velmora " << VELMORA_VERSION << '\n';
        outcome.exitStatus = Found;
        return outcome;
    }
    // The lambda lends the My words options the same usage path and unwraps its Usage status. A
    // returned status means those options answered; an empty optional lets the checks below run.
    if (const std::optional<int> status = MyWordsCommandLine::run(
            parser, out, err, [&](const QString &message) { return *usageError(message).exitStatus; })) {
        outcome.exitStatus = status;
        return outcome;
    }
    const QStringList positional = parser.positionalArguments();
    // One word at most; the second is quoted in the error, cut to OutsideWord::MaxLength
    // characters so a long argument stays readable.
    if (positional.size() > 1)
        return usageError(tr("unexpected argument '%1'.").arg(positional.at(1).left(OutsideWord::MaxLength)));
    // Recorded before the window branches, so every outcome that reaches the window carries them.
    outcome.platform = parser.value(platform);
    outcome.display = parser.value(display);
    const bool forTerminal = parser.isSet(lookup) || parser.isSet(hindi) || parser.isSet(checkCharacter);
    if (!positional.isEmpty() || parser.isSet(selection) || parser.isSet(service)) {
        if (forTerminal)
            return usageError(
                tr("a word for the window cannot be given with --lookup, --hindi or --check-character."));
        // Each choice counts as 0 or 1: a word plus --selection makes 2 and is refused.
        if (int(!positional.isEmpty()) + int(parser.isSet(selection)) + int(parser.isSet(service)) > 1)
            return usageError(tr("give one of a word, --selection and --gapplication-service."));
        if (!positional.isEmpty()) {
            const OutsideWord::Checked checked = OutsideWord::check(positional.constFirst());
            // An empty checked word means the argument was refused, and refusal says why.
            if (checked.word.isEmpty())
                return usageError(checked.refusal + u'.');
            outcome.word = checked.word;
        }
        outcome.selection = parser.isSet(selection);
        outcome.service = parser.isSet(service);
        return outcome;
    }
    if (parser.isSet(checkCharacter)) {
        if (parser.isSet(lookup) || parser.isSet(hindi))
            return usageError(tr("--check-character cannot be given with --lookup or --hindi."));
        outcome.checkCharacter = parser.value(checkCharacter);
        return outcome;
    }
    // No terminal option is left, so the outcome has no exit status and the window opens.
    if (!parser.isSet(lookup) && !parser.isSet(hindi))
        return outcome;
    if (parser.isSet(lookup) && parser.isSet(hindi))
        return usageError(tr("--lookup and --hindi cannot be given together."));

    const QString word = parser.value(parser.isSet(lookup) ? lookup : hindi);
    // An argument of only spaces, as in --lookup " ", counts as no word.
    if (word.trimmed().isEmpty())
        return usageError(tr("--%1 needs a word.").arg(parser.isSet(lookup) ? u"lookup"_s : u"hindi"_s));

    // Reading the dictionary may throw Error; that ends with NoData (3), kept apart from NotFound
    // (1) for a word the dictionary lacks.
    try {
        const WordAnswers answers(WordAnswers::defaultFolder());
        const bool found
            = parser.isSet(lookup) ? answers.lookup(word, out, err) : answers.hindi(word, out, err);
        outcome.exitStatus = found ? Found : NotFound;
    } catch (const Error &error) {
        err << "velmora: " << error.description() << '\n';
        outcome.exitStatus = NoData;
    }
    // Both streams are flushed here, since the caller may end the program right after returning.
    out.flush();
    err.flush();
    return outcome;
}

} // namespace velmora::app
