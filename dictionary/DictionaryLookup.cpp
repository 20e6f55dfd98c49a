/*
 * Connects the word list, the search box and the copy command to the dictionary lines, reaching
 * the window only through DictionaryView. Loading gives the view a callback that makes each
 * headword when the view needs it. Typing scans the first letter's table range and selects the
 * first item that begins with the typed text. A selection splits that line into Fields, and the
 * display steps read them through field().
 */
#include "dictionary/DictionaryLookup.h"

#include "base/ErrorBlock.h"
#include "base/ErrorNumbers.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/EntryDisplay.h"
#include "dictionary/LetterRanges.h"
#include "dictionary/TextOps.h"

namespace velmora::dictionary {

namespace {
const QString FieldSeparator = QStringLiteral("||");
constexpr int RightButton = 2;

Error subscriptOutOfRange()
{
    return Error(ErrorNumber::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}
} // namespace

DictionaryLookup::DictionaryLookup(DictionaryView &view)
    : m_view(view)
{
}

void DictionaryLookup::LoadDictionary(const QString &path)
{
    LoadLines(DictionaryFile::readLines(path));
}

void DictionaryLookup::LoadLines(DictionaryLines lines)
{
    Lines = std::move(lines);
    // The lambda captures this and reads Lines, so the view may call it only while this object
    // lives.
    m_view.insertItems(0, Lines.size(), [this](int i) { return headword(i); });
}

QString DictionaryLookup::headword(int i) const
{
    // An empty line has no field 0; it is listed as an empty item so that
    // every later line keeps its position.
    return EntryDisplay::headword(Lines.bytesAt(i));
}

void DictionaryLookup::SetLetterRange(const QString &letter)
{
    LetterRange range;
    // When the first character lies outside A to Z, the previous range stays in place, which is
    // 0..0 before any letter has set one.
    if (LetterRanges::lookup(letter, range)) {
        RangeStart = range.start;
        RangeEnd = range.end;
    }
}

void DictionaryLookup::Text1_Change()
{
    const QString typed = m_view.searchText();
    if (typed.isEmpty())
        return;
    SetLetterRange(typed.left(1).toUpper());

    const QString wanted = typed.toLower();
    // Both ends are included. Positions past the list give empty texts from itemText, and an empty
    // text never matches the non-empty `wanted`. setSelectedIndex also runs List1_Click.
    for (int i = RangeStart; i <= RangeEnd; ++i) {
        // A shorter item never matches: its whole text cannot equal `wanted`.
        if (m_view.itemText(i).left(typed.size()).toLower() == wanted) {
            m_view.setSelectedIndex(i);
            return;
        }
    }
}

QString DictionaryLookup::field(int index) const
{
    // An index past the split line throws, and List1_Click's ErrorBlock skips that step. For
    // example, a line with two fields has no field 2, so the meaning box keeps its old text.
    if (index >= Fields.size())
        throw subscriptOutOfRange();
    return Fields.at(index);
}

void DictionaryLookup::List1_Click()
{
    // A short line leaves parts of the previous entry on screen: each step
    // that fails is skipped.
    ErrorBlock on = ErrorBlock::skipEach();
    on.step([&] {
        const int selected = m_view.selectedIndex();
        if (selected < 0 || selected >= Lines.size())
            throw subscriptOutOfRange();
        // Fields is assigned only after the index check passes, so when this step fails the later
        // steps read the previous line's fields.
        Fields = text::split(Lines.at(selected), FieldSeparator);
    });
    on.step([&] { m_view.setMeaning(EntryDisplay::meaning(field(2))); });
    on.step([&] { m_view.setExample(EntryDisplay::example(field(3))); });
    on.step([&] {
        // A code outside the word-type table leaves the old word type shown.
        if (const auto name = EntryDisplay::wordType(field(1)))
            m_view.setWordType(*name);
    });
    on.step(
        [&] { m_view.setCopyCaption(QStringLiteral("Copy \"") + m_view.selectedText() + QLatin1Char('"')); });
}

void DictionaryLookup::List1_MouseDown(int button)
{
    if (button == RightButton)
        m_view.popupCopyMenu();
}

void DictionaryLookup::MCopy_Click()
{
    // The clipboard is cleared, then given the selected text, which is empty when nothing is
    // selected.
    m_view.clearClipboard();
    m_view.setClipboardText(m_view.selectedText());
}

} // namespace velmora::dictionary
