#include "app/CommandLine.h"
#include "app/DicFrm.h"
#include "app/DisplayCheck.h"
#include "app/Reception.h"
#include "app/SelectionText.h"
#include "base/Error.h"
#include "character/CharacterCheck.h"
#include "dictionary/HeadwordIndex.h"
#include "reach/BusNames.h"
#include "reach/InstanceClient.h"
#include "reach/OutsideWord.h"
#include "windows/ClassicFonts.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QString g_program;

// Qt ends the process with abort() and a core dump when its platform cannot
// start (a DISPLAY whose server does not answer). While the GUI application
// is being made, a fatal message ends the program with one line and status
// 1 instead; everything else goes to Qt's own handler.
QtMessageHandler g_qtHandler = nullptr;
void startupMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        if (g_qtHandler)
            g_qtHandler(type, context, message);
        else
            std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
        return;
    }
    std::fputs(
        qPrintable(velmora::DisplayCheck::platformFailed(message, g_program) + QLatin1Char('\n')), stderr);
    std::_Exit(1);
}

// A running Velmora answers `velmora` and `velmora WORD` itself: the exit
// status when it did, or when the word was refused. Needs a QCoreApplication.
std::optional<int> handOn(velmora::Reception::Start &start, QString &busWarning)
{
    using velmora::InstanceClient::Outcome;
    const auto sent = velmora::InstanceClient::send(start.word, velmora::BusNames::kCallTimeoutMs);
    switch (sent.outcome) {
    case Outcome::Delivered:
        return 0;
    case Outcome::Refused:
        std::fprintf(stderr, "velmora: %s\n", qPrintable(sent.message));
        return velmora::CommandLine::kUsage;
    case Outcome::NoBus:
        busWarning = u"velmora: no session bus (%1): this window will not answer a second velmora"_s.arg(
            sent.message);
        break;
    case Outcome::NoAnswer:
        busWarning
            = u"velmora: %1 on the session bus does not answer (%2): starting a window of its own"_s.arg(
                velmora::BusNames::service(), sent.message);
        start.ownName = false;
        break;
    case Outcome::NoInstance:
        break;
    }
    return std::nullopt;
}

// Whether a word is a headword, for two-word selections ("ice cream"); none
// is when the dictionary cannot be read.
std::function<bool(const QString &)> isHeadword()
{
    try {
        auto lines = std::make_shared<velmora::DictionaryLines>(
            velmora::DictionaryFile::readLines(velmora::DicFrm::defaultDictionaryPath()));
        auto index = std::make_shared<velmora::HeadwordIndex>(*lines);
        return [lines, index](const QString &word) { return index->contains(word); };
    } catch (const velmora::Error &) {
        return {};
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Options are answered before any GUI application exists, so that they
    // work in a terminal without a display.
    QString platform;
    QString display = qEnvironmentVariable("DISPLAY");
    QString checkCharacter;
    velmora::Reception::Start start;
    QString busWarning; // said once the window is sure to start
    bool readSelection = false;
    {
        QCoreApplication core(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        const velmora::CommandLine::Outcome outcome
            = velmora::CommandLine::run(QCoreApplication::arguments(), out, err);
        if (outcome.exitStatus)
            return *outcome.exitStatus;
        platform = outcome.platform;
        if (!outcome.display.isEmpty())
            display = outcome.display;
        checkCharacter = outcome.checkCharacter;
        start.word = outcome.word;
        start.windowLater = outcome.service;
        if (outcome.selection)
            readSelection = true;
        else if (!outcome.service) {
            if (const std::optional<int> status = handOn(start, busWarning))
                return *status;
        }
    }
    if (readSelection) {
        // The selection needs a GUI application of its own, made and ended here.
        QString error;
        const QString text = velmora::SelectionText::read(argc, argv, error);
        if (!error.isEmpty()) {
            std::fputs(qPrintable(u"velmora: "_s + error + u'\n'), stderr);
            return 1;
        }
        QCoreApplication core(argc, argv);
        start.word = velmora::OutsideWord::fromSelection(text, isHeadword());
        if (start.word.isEmpty()) {
            std::fputs("velmora: the selection and the clipboard hold no word\n", stderr);
            return 1;
        }
        if (const std::optional<int> status = handOn(start, busWarning))
            return *status;
    }
    if (!checkCharacter.isEmpty()) {
        // Drawing needs fonts, fonts need a GUI application; no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication gui(argc, argv);
        const velmora::character::CharacterCheck check
            = velmora::character::CharacterCheck::run(checkCharacter);
        std::fputs(qUtf8Printable(check.report), check.accepted ? stdout : stderr);
        return check.accepted ? 0 : 1;
    }
    if (platform.isEmpty())
        platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // Qt would abort without a display; say what is missing instead.
    g_program = QString::fromLocal8Bit(argv[0]);
    if (const auto missing = velmora::DisplayCheck::missingDisplay(
            platform, display, qEnvironmentVariable("WAYLAND_DISPLAY"), g_program)) {
        std::fputs(qPrintable(*missing + QLatin1Char('\n')), stderr);
        return 1;
    }

    if (!busWarning.isEmpty())
        std::fputs(qPrintable(busWarning + u'\n'), stderr);

    g_qtHandler = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(g_qtHandler);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setOrganizationDomain(QStringLiteral("velmora.example.org"));
    QApplication::setDesktopFileName(QStringLiteral(VELMORA_APP_ID));
    QApplication::setFont(velmora::ClassicFonts::msSansSerif());

    velmora::Reception reception;
    if (const std::optional<int> status = reception.start(start))
        return *status;
    return app.exec();
}
