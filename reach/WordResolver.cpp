/*
 * Resolves an outside word to a headword in three tries: an exact headword match, then a base form
 * from the word-forms file, then a list of the nearest headwords. The headword index and the
 * morphology are built into mutable members on first need. So a word found directly costs only a
 * byte scan of the lines. isBase ties the morphology to the dictionary: a candidate base counts
 * only if some line has that headword with a word-type code for the asked part of speech.
 */
#include "reach/WordResolver.h"

#include "base/Error.h"
#include "dictionary/NearestHeadwords.h"
#include "dictionary/TextOps.h"

using namespace Qt::StringLiterals;

namespace NearestHeadwords = velmora::dictionary::NearestHeadwords;
namespace text = velmora::dictionary::text;
using velmora::dictionary::DictionaryLines;
using velmora::dictionary::HeadwordIndex;
using velmora::dictionary::Morphology;

namespace velmora::reach {

namespace {

// The word-type codes a part of speech of the word-forms file stands for.
bool codeIsPartOfSpeech(const QString &code, const QString &partOfSpeech)
{
    // Codes are compared in lower case, so "N" and "n" both count for noun. An unknown part of
    // speech matches nothing.
    const QString c = code.toLower();
    if (partOfSpeech == u"noun")
        return c == u"n" || c == u"propn";
    if (partOfSpeech == u"verb")
        return c == u"v" || c == u"vi" || c == u"vt" || c == u"vti" || c == u"auxv" || c == u"mv";
    if (partOfSpeech == u"adj")
        return c == u"a";
    if (partOfSpeech == u"adv")
        return c == u"adv";
    return false;
}

QString codeOf(QByteArrayView line)
{
    // The code is the second "||" field. value(1) gives an empty string when there is none, and an
    // empty string matches no part of speech.
    return text::split(QString::fromLatin1(line), u"||"_s).value(1);
}

} // namespace

WordResolver::WordResolver(const DictionaryLines &lines, QString wordFormsPath)
    : m_lines(lines)
    , m_wordFormsPath(std::move(wordFormsPath))
{
}

const HeadwordIndex &WordResolver::index() const
{
    // The index is built at most once. From then on linesOf uses it instead of scanning.
    if (!m_index)
        m_index.emplace(m_lines);
    return *m_index;
}

QList<int> WordResolver::linesOf(const QString &word) const
{
    if (m_index)
        return m_index->linesOf(word);
    QList<int> found;
    const QString lower = word.toLower();
    // The scan compares bytes as Latin-1. A word with a character above 255 can match no line and
    // is answered without scanning.
    if (lower.isEmpty()
        || !std::all_of(lower.cbegin(), lower.cend(), [](QChar c) { return c.unicode() < 256; }))
        return found;
    const QByteArray wanted = lower.toLatin1();
    for (int i = 0; i < m_lines.size(); ++i) {
        // A line matches when its first bytes equal the word, case aside, and are followed by the
        // line's end or "||". For "go", the line "go||v" matches, but "goal||n" and "g" do not.
        const QByteArrayView line = m_lines.bytesAt(i);
        // The headword is the whole line when it holds no "||".
        if (line.size() < wanted.size()
            || (line.size() > wanted.size() && !line.sliced(wanted.size()).startsWith("||")))
            continue;
        if (QLatin1StringView(line.first(wanted.size()))
                .compare(QLatin1StringView(wanted), Qt::CaseInsensitive)
            == 0)
            found.append(i);
    }
    return found;
}

bool WordResolver::isBase(const QString &word, const QString &partOfSpeech) const
{
    const QList<int> lines = linesOf(word);
    // With no part of speech given, any line with this headword will do.
    if (partOfSpeech.isEmpty())
        return !lines.isEmpty();
    for (int line : lines) {
        if (codeIsPartOfSpeech(codeOf(m_lines.bytesAt(line)), partOfSpeech))
            return true;
    }
    return false;
}

QStringList WordResolver::baseForms(const QString &word) const
{
    if (!m_forms) {
        // A failing load is not retried. m_forms gets a default Morphology so the file is not read
        // again, and formsError keeps the reason.
        try {
            m_forms = Morphology::load(m_wordFormsPath);
        } catch (const Error &error) {
            m_forms.emplace();
            m_formsError = error.description();
        }
    }
    return m_forms->baseForms(word,
        [this](const QString &base, const QString &partOfSpeech) { return isBase(base, partOfSpeech); });
}

WordResolver::Answer WordResolver::resolve(const QString &word) const
{
    // simplified() trims and collapses inner space runs before lower-casing, so "  Ice   Cream "
    // becomes "ice cream".
    const QString wanted = word.simplified().toLower();
    Answer answer;
    if (wanted.isEmpty())
        return answer;
    if (!linesOf(wanted).isEmpty()) {
        answer.headword = wanted;
        return answer;
    }
    if (const QStringList bases = baseForms(wanted); !bases.isEmpty()) {
        // The first base form is taken, and the word asked for is kept in inflected.
        answer.headword = bases.constFirst();
        answer.inflected = wanted;
        return answer;
    }
    // The full index is built only when both tries fail, here to list the nearest headwords. Those
    // come back proper-cased.
    answer.nearest = NearestHeadwords::find(index().words(), wanted);
    for (QString &near : answer.nearest)
        near = text::properCase(near);
    return answer;
}

} // namespace velmora::reach
