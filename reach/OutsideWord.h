#pragma once

#include <QString>

#include <functional>

namespace velmora::reach::OutsideWord {

// Text handed in from outside the window (the command line, any program on
// the session bus, the selection) becomes a word to look up here, or is
// refused. No headword is near this long; a longer word is refused rather
// than cut, so that nothing megabytes long reaches the window.
constexpr qsizetype MaxLength = 100;

struct Checked {
    QString word; // empty when refused
    QString refusal; // why, for an error reply; empty when accepted
};

// Control characters (and U+FFFD, what undecodable bytes became) count as
// spaces; runs of space collapse; the ends are trimmed. Refuses what then
// holds no letter or is longer than MaxLength.
Checked check(const QString &text);

// The word to look up in selected text: its first word-like run (letters,
// with hyphens or apostrophes inside: "well-known", "don't"), or that run
// and the next word when `isHeadword` knows the pair ("ice cream"). Only
// the text's first few hundred characters are read. Empty when there is no
// word.
QString fromSelection(const QString &text, const std::function<bool(const QString &)> &isHeadword);

} // namespace velmora::reach::OutsideWord
