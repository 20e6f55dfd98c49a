/*
 * Stands in for a loaded character in tests. Each call is logged as a short text in `calls`
 * instead of being drawn or spoken, while animation names and speech text are checked and refused
 * with velmora::Error values. Once a test sets `unloaded`, every later call throws CharacterError
 * before anything is logged or stored, so the test can check what the caller does with a character
 * that is gone.
 */
#pragma once

#include "base/Error.h"
#include "base/ErrorNumbers.h"
#include "character/IAgentCtlCharacter.h"

#include <QStringList>

// Test double: a loaded character that records the calls made on it
// ("Left 610", "Show", "Play Greet"...) instead of drawing and speaking, and
// fails the way the control's characters do.
class FakeCharacter : public velmora::character::IAgentCtlCharacter {
public:
    explicit FakeCharacter(QString fileName)
        : fileName(std::move(fileName))
    {
    }

    void setLeft(int left) override
    {
        // The call is logged before the value is stored. On an unloaded character record() throws,
        // so m_left keeps its old value.
        record(QString("Left %1").arg(left));
        m_left = left;
    }
    void setTop(int top) override
    {
        record(QString("Top %1").arg(top));
        m_top = top;
    }
    // The comma operator runs check() first, so reading an unloaded character's position throws
    // instead of returning the last value.
    int left() const override { return check(), m_left; }
    int top() const override { return check(), m_top; }
    void Show() override { record(QString("Show")); }
    void Hide() override { record(QString("Hide")); }
    void Play(const QString &animation) override
    {
        check();
        // Only these three names are known, matched case-insensitively, so "greet" is logged as
        // "Play greet" in the caller's spelling. The unloaded check above runs first, so an
        // unloaded character reports CharacterError even for an unknown name.
        if (!QStringList({ "Greet", "Wave", "DoMagic2" }).contains(animation, Qt::CaseInsensitive))
            throw velmora::Error(velmora::ErrorNumber::UnknownAnimation, QString("No such animation."));
        record(QString("Play ") + animation);
    }
    void Stop() override { record(QString("Stop")); }
    void GestureAt(int x, int y) override { record(QString("GestureAt %1 %2").arg(x).arg(y)); }
    void Speak(const QString &text) override
    {
        check();
        if (text.isEmpty())
            throw velmora::Error(
                velmora::ErrorNumber::InvalidArgument, QString("There is no text to speak."));
        record(QString("Speak ") + text);
    }
    void SpeakIn(const QString &language, const QString &spoken, const QString &shown) override
    {
        check();
        // Any one empty argument is refused before anything is logged.
        if (language.isEmpty() || spoken.isEmpty() || shown.isEmpty())
            throw velmora::Error(velmora::ErrorNumber::InvalidArgument, QString("Nothing to speak."));
        record(QString("SpeakIn %1 %2 / %3").arg(language, spoken, shown));
    }

    const QString fileName;
    QStringList calls;
    // Set by the test; from then on every method, the position reads included, throws.
    bool unloaded = false;

private:
    void check() const
    {
        if (unloaded)
            throw velmora::Error(
                velmora::ErrorNumber::CharacterError, QString("The character has been unloaded."));
    }
    void record(const QString &call)
    {
        check();
        calls.append(call);
    }

    int m_left = 0;
    int m_top = 0;
};
