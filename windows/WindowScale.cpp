/*
 * Holds the window scale percentage, reads and writes it through the settings store, and offers
 * static helpers that step through the ascending Steps table, clamp to 100..200 and compute scaled
 * and fitting sizes. Until load runs, percent is 100.
 */
#include "windows/WindowScale.h"

#include "agent/SettingsStore.h"
#include "base/ScreenFit.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmora::windows {

namespace {

// Beside the stored character choice ([Dic/ChID]), which it leaves alone.
const QString Application = u"Dic"_s;
const QString Section = u"View"_s;
const QString Key = u"Zoom"_s;

} // namespace

WindowScale::WindowScale(agent::SettingsStore &settings)
    : m_settings(settings)
{
}

void WindowScale::load(int largest)
{
    bool ok = false;
    const int stored = m_settings.read(Application, Section, Key, QString()).trimmed().toInt(&ok);
    // E.g. stored 175 with largest 150 gives 150; a stored value that is not a number gives 100.
    m_percent = ok ? std::min(bounded(stored), bounded(largest)) : Smallest;
}

void WindowScale::setPercent(int percent)
{
    m_percent = bounded(percent);
    m_settings.write(Application, Section, Key, QString::number(m_percent));
}

int WindowScale::bounded(int percent)
{
    return std::clamp(percent, Smallest, Largest);
}

int WindowScale::larger(int percent)
{
    // upper_bound finds the first step above the value, so 110 gives 125 and 130 gives 150; 200
    // has none above and stays 200.
    const auto next = std::upper_bound(Steps.begin(), Steps.end(), bounded(percent));
    return next == Steps.end() ? Largest : *next;
}

int WindowScale::smaller(int percent)
{
    // lower_bound finds the first step not below the value, and the one before it is the answer,
    // so 125 gives 110 and 130 gives 125.
    const auto next = std::lower_bound(Steps.begin(), Steps.end(), bounded(percent));
    return next == Steps.begin() ? Smallest : *std::prev(next);
}

QSize WindowScale::scaled(QSize classic, int percent)
{
    return QSize(qRound(classic.width() * percent / 100.0), qRound(classic.height() * percent / 100.0));
}

int WindowScale::largestFitting(QSize classicClient, QSize titleAndBorders, const QRect &area)
{
    int fitting = Smallest;
    // Steps ascend, so the last step that fits is the largest.
    for (const int step : Steps) {
        const QSize frame = scaled(classicClient, step) + titleAndBorders;
        if (frame.width() <= area.width() && frame.height() <= area.height())
            fitting = step;
    }
    return fitting;
}

QRect WindowScale::placed(QPoint frameTopLeft, QSize frameSize, const QRect &area)
{
    return keptInside(QRect(frameTopLeft, frameSize), area);
}

} // namespace velmora::windows
