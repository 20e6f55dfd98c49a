/*
 * Runs the main window's start-up, its four buttons and its timer, each as a sequence of steps in
 * an ErrorBlock whose handler decides what a failing step does. Start-up reads the stored
 * character name and loads it through loadCharacter, or opens the chooser when none is stored.
 * Exit waves, hides the character and arms the timer that ends the program; About and Charactors
 * play DoMagic2 before opening their window. Pronounce and Say it in Hindi share gestureAndSay,
 * which points, shows the character and speaks.
 */
#include "agent/CharacterCommands.h"

#include "agent/CharacterLoading.h"
#include "agent/SettingsStore.h"
#include "base/ErrorBlock.h"
#include "base/ErrorNumbers.h"
#include "base/MessageSink.h"
#include "base/ProgramEnd.h"

namespace velmora::agent {

namespace {
QString agentNotInstalled()
{
    return QStringLiteral("Microsoft Agent Not Installed.");
}
QString errorTitle()
{
    return QStringLiteral("Error");
}
} // namespace

CharacterCommands::CharacterCommands(AgentContext context, Windows windows)
    : m_context(context)
    , m_windows(std::move(windows))
{
}

void CharacterCommands::startUp()
{
    // Resume goes on with the next step after those two numbers; EndHandler, for any other number,
    // ends the block so that no later step runs.
    ErrorBlock on([this](const Error &e) {
        // The control reports 0x80042003 while it sets up a stored character,
        // and 364 when the chooser closed itself; start-up goes on past both.
        if (e.number() == ErrorNumber::CharacterError || e.number() == ErrorNumber::UnloadedWhileShown)
            return ErrorBlock::Resume;
        if (e.number() == ErrorNumber::CharacterNotFound)
            m_context.messages.show(agentNotInstalled(), errorTitle());
        else
            m_context.messages.show(e.message(1));
        return ErrorBlock::EndHandler;
    });

    QString name;
    on.step([&] {
        name = m_context.settings.read(
            StoredChoice::application(), StoredChoice::section(), StoredChoice::nameKey(), QString());
    });
    // A read that ended the block leaves start-up with neither a character nor the chooser.
    if (on.ended())
        return;
    // No stored name means a first run: the chooser picks and loads the character instead.
    if (name.isEmpty()) {
        on.step([&] { m_windows.showChooser(); });
        return;
    }
    loadCharacter(on, m_context, name);
}

void CharacterCommands::Command1_Click()
{
    // With skipEach a failing step is passed over, so Exit still arms the timer and ends the
    // program when no character is loaded.
    ErrorBlock on = ErrorBlock::skipEach();
    on.step([&] { m_context.Character.Stop(); });
    on.step([&] { m_context.Character.Play(QStringLiteral("Wave")); });
    on.step([&] { m_context.Character.Hide(); });
    on.step([&] { m_windows.enableTimer1(); });
}

void CharacterCommands::Command2_Click()
{
    ErrorBlock on = ErrorBlock::skipEach();
    on.step([&] { m_context.Character.Stop(); });
    on.step([&] { m_context.Character.Play(QStringLiteral("DoMagic2")); });
    on.step([&] { m_windows.showAbout(); });
}

void CharacterCommands::Command3_Click()
{
    gestureAndSay(QStringLiteral("Please first select word to pronounce"),
        [this] { m_context.Pat.Speak(m_windows.listText()); });
}

void CharacterCommands::sayInHindi(const QString &devanagari, const QString &roman)
{
    gestureAndSay(tr("This meaning has no Hindi (Devanagari) form to say."),
        [&] { m_context.Pat.SpeakIn(QStringLiteral("hi"), devanagari, roman); });
}

// Pronounce and Say it in Hindi: one error block, where an empty text
// (InvalidArgument) is told as nothingToSay.
void CharacterCommands::gestureAndSay(const QString &nothingToSay, const std::function<void()> &say)
{
    ErrorBlock on([&](const Error &e) {
        if (e.number() == ErrorNumber::InvalidArgument)
            m_context.messages.show(nothingToSay);
        else if (e.number() == ErrorNumber::ObjectRequired)
            m_context.messages.show(agentNotInstalled(), errorTitle());
        else
            m_context.messages.show(e.message(1));
        return ErrorBlock::EndHandler;
    });
    // Pat is the by-name reference: with no character loaded this first step throws
    // ObjectRequired, which the handler tells as Agent not installed.
    on.step([&] { m_context.Pat.GestureAt(1, 2); });
    on.step([&] { m_context.Pat.Show(); });
    on.step(say);
}

void CharacterCommands::Command4_Click()
{
    ErrorBlock on = ErrorBlock::skipEach();
    on.step([&] { m_context.Character.Stop(); });
    on.step([&] { m_context.Character.Play(QStringLiteral("DoMagic2")); });
    on.step([&] { m_windows.showChooser(); });
}

// Exit arms this timer after the wave, so the farewell plays before the program ends.
void CharacterCommands::Timer1_Timer()
{
    m_context.programEnd.endNow();
}

} // namespace velmora::agent
