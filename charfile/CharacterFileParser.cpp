/*
 * Turns a character file's bytes into a CharacterDefinition, or throws Error(CharacterError)
 * naming the file. parse checks the size, NUL bytes and UTF-8, then drops a byte order mark.
 * Parser then reads the text line by line as a small state machine: top-level lines give settings
 * ("Key: value") and poses, and they open Defs, Part or Animation blocks that close with "End".
 * finish checks the required settings and animations, and hands parts and poses to FrameDrawings,
 * which turns each frame's layers into a drawing. Faults inside Parser carry a line number as
 * LineFault, which parse rewrites into the file's error message.
 */
#include "charfile/CharacterFileParser.h"

#include "base/Error.h"
#include "base/ErrorNumbers.h"
#include "base/RegularFile.h"
#include "charfile/FrameDrawings.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace velmora::charfile {

namespace {

// This must be the whole first line. Trailing spaces make the check fail.
const QString Header = u"VelmoraCharacter 1"_s;

[[noreturn]] void fail(int line, const QString &what)
{
    // Only parse catches LineFault, adding the file name to the message.
    throw LineFault { line, what };
}

bool isName(const QString &name)
{
    // A letter followed by up to 39 letters, digits, "-" or "_", so names run from 1 to 40
    // characters.
    static const QRegularExpression pattern(u"^[A-Za-z][A-Za-z0-9_-]{0,39}$"_s);
    return pattern.match(name).hasMatch();
}

// Splits at white space outside parentheses, so that "arm@rotate(30, 10, 20)" stays one token.
QStringList tokens(QStringView text, int line)
{
    QStringList result;
    QString current;
    int depth = 0;
    // Depth counts open parentheses. A ")" with none open fails at once, and one left open fails
    // after the loop.
    for (QChar c : text) {
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth < 0)
            fail(line, u"a \")\" has no \"(\""_s);
        // Runs of white space produce no empty tokens, and spaces inside parentheses stay in the
        // token.
        if (c.isSpace() && depth == 0) {
            if (!current.isEmpty())
                result.append(std::exchange(current, QString()));
        } else {
            current.append(c);
        }
    }
    if (depth != 0)
        fail(line, u"a \"(\" is not closed"_s);
    if (!current.isEmpty())
        result.append(current);
    return result;
}

std::optional<int> wholeNumber(const QString &text)
{
    // Text that is empty, not a number, or outside int's range gives nullopt.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Each setting sits in an optional, so a missing one or one given twice can be detected. A Parser
// is used once, for one text.
class Parser {
public:
    CharacterDefinition run(const QString &text);

private:
    using Block = FrameDrawings::Block;
    using Pose = FrameDrawings::Pose;
    struct FrameLine {
        int durationMs = 0;
        // The line is kept so that faults found later, when the drawing is built, point at the
        // frame's line.
        QStringList layers;
        int line = 0;
    };
    struct AnimationBlock {
        QString name;
        QList<FrameLine> frames;
        int line = 0;
    };

    void key(const QString &name, const QString &value, int line);
    void frameLine(AnimationBlock &animation, const QString &text, int line);
    CharacterDefinition finish();

    std::optional<QString> m_name;
    std::optional<QSize> m_size;
    std::optional<QString> m_voice;
    std::optional<int> m_pitch;
    std::optional<int> m_rate;
    std::optional<Block> m_defs;
    std::map<QString, Block> m_parts;
    std::map<QString, Pose> m_poses;
    QList<AnimationBlock> m_animations;
    // This counts frames across all animations, for MaxFrames.
    int m_frameCount = 0;
};

CharacterDefinition Parser::run(const QString &text)
{
    // Splitting on "\n" and chopping "\r" accepts both LF and CRLF files. Even empty text gives
    // one line, so first() exists and an empty file fails the header check.
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (lines.first() != Header)
        fail(1, u"the first line must be \"%1\""_s.arg(Header));

    enum class In { Top, Defs, Part, Animation } in = In::Top;
    Block block;
    QString blockName;
    AnimationBlock animation;
    for (int i = 1; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        const QString &raw = lines.at(i);
        const QString line = raw.trimmed();
        // Inside Defs or Part, every line is kept raw, including blank and "#" lines, until a line
        // that is just "End" after trimming.
        if (in == In::Defs || in == In::Part) {
            if (line == u"End"_s) {
                if (in == In::Defs)
                    m_defs = block;
                else
                    m_parts.emplace(blockName, block);
                in = In::Top;
            } else {
                block.markup += raw + u'\n';
            }
            continue;
        }
        // Blank and comment lines are skipped only outside Defs and Part blocks.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (in == In::Animation) {
            if (line == u"End"_s) {
                if (animation.frames.isEmpty())
                    fail(animation.line, u"the animation \"%1\" has no frames"_s.arg(animation.name));
                m_animations.append(animation);
                in = In::Top;
            } else {
                frameLine(animation, line, lineNo);
            }
            continue;
        }

        // When there is no space, left(-1) gives the whole line as the word.
        const qsizetype space = line.indexOf(u' ');
        const QString word = line.left(space);
        const QString rest = space < 0 ? QString() : line.mid(space + 1).trimmed();
        // A setting needs a space after its colon. "Name:Bob" is one word not ending in ":", so it
        // is not understood.
        if (word.endsWith(u':')) {
            key(word.chopped(1), rest, lineNo);
        } else if (word == u"Defs"_s && rest.isEmpty()) {
            if (m_defs)
                fail(lineNo, u"there is a second Defs block; one file has one"_s);
            in = In::Defs;
            block = Block { QString(), lineNo, 0, {} };
        } else if (word == u"Part"_s || word == u"Animation"_s) {
            if (!isName(rest))
                fail(lineNo,
                    u"\"%1\" is not a name: use letters, digits, \"-\" and \"_\", starting with a "
                    "letter, at most 40"_s.arg(rest));
            if (word == u"Part"_s) {
                // Parts and poses share one set of names, compared with case. The limit is checked
                // before adding, so MaxParts bounds both together.
                if (m_parts.count(rest) || m_poses.count(rest))
                    fail(lineNo, u"the name \"%1\" is used twice"_s.arg(rest));
                if (int(m_parts.size() + m_poses.size()) >= CharacterFileParser::MaxParts)
                    fail(lineNo, u"more than %1 parts and poses"_s.arg(CharacterFileParser::MaxParts));
                in = In::Part;
                blockName = rest;
                block = Block { QString(), lineNo, 0, {} };
            } else {
                for (const AnimationBlock &a : std::as_const(m_animations)) {
                    // Animation names, unlike parts, clash without regard to case, which matches
                    // how animation() finds them.
                    if (a.name.compare(rest, Qt::CaseInsensitive) == 0)
                        fail(lineNo, u"the animation \"%1\" is defined twice"_s.arg(rest));
                }
                if (m_animations.size() >= CharacterFileParser::MaxAnimations)
                    fail(lineNo, u"more than %1 animations"_s.arg(CharacterFileParser::MaxAnimations));
                in = In::Animation;
                animation = AnimationBlock { rest, {}, lineNo };
            }
        } else if (word == u"Pose"_s) {
            const qsizetype colon = rest.indexOf(u':');
            const QString name = rest.left(colon).trimmed();
            // When there is no colon, left(-1) takes the whole rest, and the colon check still
            // fails.
            if (colon < 0 || !isName(name))
                fail(lineNo, u"a pose reads \"Pose name: layer layer ...\""_s);
            if (m_parts.count(name) || m_poses.count(name))
                fail(lineNo, u"the name \"%1\" is used twice"_s.arg(name));
            if (int(m_parts.size() + m_poses.size()) >= CharacterFileParser::MaxParts)
                fail(lineNo, u"more than %1 parts and poses"_s.arg(CharacterFileParser::MaxParts));
            const QStringList layers = tokens(QStringView(rest).mid(colon + 1), lineNo);
            if (layers.isEmpty())
                fail(lineNo, u"the pose \"%1\" has no layers"_s.arg(name));
            m_poses.emplace(name, Pose { layers, lineNo });
        } else {
            fail(lineNo, u"\"%1\" is not understood here"_s.arg(line.left(60)));
        }
    }
    // A file ending inside a block is reported at the block's opening line. fail never returns, so
    // no case falls through.
    switch (in) {
    case In::Top:
        break;
    case In::Defs:
    case In::Part:
        fail(block.line, u"the block opened here has no \"End\" (is the file cut short?)"_s);
    case In::Animation:
        fail(animation.line, u"the animation opened here has no \"End\" (is the file cut short?)"_s);
    }
    return finish();
}

void Parser::key(const QString &name, const QString &value, int line)
{
    // Every setting may be given at most once.
    auto once = [&](auto &slot) {
        if (slot)
            fail(line, u"\"%1:\" is given twice"_s.arg(name));
    };
    if (name == u"Name"_s) {
        once(m_name);
        // Size counts UTF-16 code units. Any control character, such as a tab, is refused.
        if (value.isEmpty() || value.size() > 64 || std::any_of(value.begin(), value.end(), [](QChar c) {
                return c.category() == QChar::Other_Control;
            }))
            fail(line, u"the name must be 1 to 64 characters of plain text"_s);
        m_name = value;
    } else if (name == u"Size"_s) {
        once(m_size);
        // This needs exactly two numbers. "160  180" passes, while "160x180" and "160 180 1" fail.
        const QStringList parts = value.split(u' ', Qt::SkipEmptyParts);
        const auto w = parts.size() == 2 ? wholeNumber(parts[0]) : std::nullopt;
        const auto h = parts.size() == 2 ? wholeNumber(parts[1]) : std::nullopt;
        auto inRange = [](std::optional<int> v) {
            return v && *v >= CharacterFileParser::MinSide && *v <= CharacterFileParser::MaxSide;
        };
        if (!inRange(w) || !inRange(h))
            fail(line,
                u"the size must be a width and a height in pixels, each from %1 to %2, as in "
                "\"Size: 160 180\""_s.arg(CharacterFileParser::MinSide)
                    .arg(CharacterFileParser::MaxSide));
        m_size = QSize(*w, *h);
    } else if (name == u"Voice"_s) {
        once(m_voice);
        static const QRegularExpression voiceName(u"^[A-Za-z0-9_+-]{1,40}$"_s);
        if (!voiceName.match(value).hasMatch())
            fail(line, u"the voice must be an espeak-ng voice name such as \"en-gb\" or \"en-us+f3\""_s);
        m_voice = value;
    } else if (name == u"Pitch"_s || name == u"Rate"_s) {
        const bool pitch = name == u"Pitch"_s;
        std::optional<int> &slot = pitch ? m_pitch : m_rate;
        once(slot);
        // Pitch runs from 0 to 99 and Rate from 80 to 450. When absent, finish uses 50 and 175.
        const int low = pitch ? 0 : 80;
        const int high = pitch ? 99 : 450;
        const auto v = wholeNumber(value);
        if (!v || *v < low || *v > high)
            fail(line, u"\"%1:\" must be a whole number from %2 to %3"_s.arg(name).arg(low).arg(high));
        slot = v;
    } else {
        // Only the first 40 characters of the unknown name are echoed, which keeps the message
        // short.
        fail(line, u"\"%1:\" is not a known setting (Name, Size, Voice, Pitch, Rate)"_s.arg(name.left(40)));
    }
}

void Parser::frameLine(AnimationBlock &animation, const QString &text, int line)
{
    QStringList parts = tokens(text, line);
    // takeFirst is safe here: frame lines reaching this point are trimmed and not empty, so there
    // is at least one token.
    const auto duration = wholeNumber(parts.takeFirst());
    if (!duration || *duration < CharacterFileParser::MinDurationMs
        || *duration > CharacterFileParser::MaxDurationMs)
        fail(line,
            u"a frame starts with its duration in milliseconds, from %1 to %2"_s
                .arg(CharacterFileParser::MinDurationMs)
                .arg(CharacterFileParser::MaxDurationMs));
    if (parts.isEmpty())
        fail(line, u"the frame has no layers"_s);
    // The count grows before the check, so the frame one past MaxFrames is the one that fails.
    if (++m_frameCount > CharacterFileParser::MaxFrames)
        fail(line, u"more than %1 frames"_s.arg(CharacterFileParser::MaxFrames));
    animation.frames.append(FrameLine { *duration, parts, line });
}

CharacterDefinition Parser::finish()
{
    if (!m_name)
        fail(1, u"\"Name:\" is missing"_s);
    if (!m_size)
        fail(1, u"\"Size:\" is missing"_s);
    if (!m_voice)
        fail(1, u"\"Voice:\" is missing"_s);
    for (QLatin1String required : CharacterDefinition::requiredAnimations()) {
        const bool present = std::any_of(m_animations.cbegin(), m_animations.cend(),
            [&](const AnimationBlock &a) { return a.name.compare(required, Qt::CaseInsensitive) == 0; });
        if (!present)
            fail(1, u"the animation \"%1\" is missing; every character needs it"_s.arg(required));
    }
    // This runs only after every setting and animation has passed, so FrameDrawings always gets a
    // size.
    FrameDrawings drawings(*m_size, m_defs, m_parts, m_poses);
    drawings.checkParts();

    CharacterDefinition result;
    result.displayName = *m_name;
    result.frameSize = *m_size;
    result.voice = Voice { *m_voice, m_pitch.value_or(50), m_rate.value_or(175) };
    for (const AnimationBlock &block : std::as_const(m_animations)) {
        CharacterDefinition::Animation animation { block.name, {} };
        for (const FrameLine &frame : block.frames)
            animation.frames.append({ drawings.drawingFor(frame.layers, frame.line), frame.durationMs });
        result.animations.append(animation);
    }
    // These are read only after every frame has gone through drawingFor.
    result.drawings = drawings.drawings();
    result.drawingWork = drawings.drawingWork();
    result.pieces = drawings.pieces();
    return result;
}

Error invalid(const QString &fileName, const QString &why)
{
    return Error(
        ErrorNumber::CharacterError, u"\"%1\" is not a valid character file: %2."_s.arg(fileName, why));
}

} // namespace

CharacterDefinition CharacterFileParser::parse(const QByteArray &content, const QString &fileName)
{
    // The size is checked before decoding, so an oversized file is never decoded.
    if (content.size() > MaxFileSize)
        throw invalid(fileName, u"it is larger than %1 KiB"_s.arg(MaxFileSize / 1024));
    if (content.contains('\0'))
        throw invalid(fileName, u"it is not a text file"_s);
    // Invalid UTF-8 sets hasError, and the file is refused rather than decoded with replacement
    // characters.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(content);
    if (utf8.hasError())
        throw invalid(fileName, u"it is not UTF-8 text"_s);
    // The byte order mark is dropped so the header comparison sees "VelmoraCharacter 1" itself.
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    // Only LineFault is rewritten here. Any other exception passes through unchanged.
    try {
        return Parser().run(text);
    } catch (const LineFault &fault) {
        throw invalid(fileName, u"line %1: %2"_s.arg(fault.line).arg(fault.what));
    }
}

CharacterDefinition CharacterFileParser::parseFile(const QString &path)
{
    // Messages name the file alone, without its folder.
    const QString fileName = QFileInfo(path).fileName();
    // Opened, then checked: a FIFO or device swapped in would block the read.
    const RegularFile file = RegularFile::read(path, MaxFileSize);
    switch (file.status) {
    case RegularFile::Status::Read:
        return parse(file.bytes, fileName);
    case RegularFile::Status::NotRegular:
        throw invalid(fileName, u"it is not a regular file"_s);
    case RegularFile::Status::TooLarge:
        throw invalid(fileName, u"it is larger than %1 KiB"_s.arg(MaxFileSize / 1024));
    // Missing and unreadable files both end in the general message, carrying the reader's reason.
    case RegularFile::Status::Missing:
    case RegularFile::Status::Unreadable:
        break;
    }
    throw invalid(fileName, u"it cannot be read (%1)"_s.arg(file.reason));
}

} // namespace velmora::charfile
