/*
 * Checks CharacterFileParser on the test character file and on variants of it made by small
 * helpers that swap a piece of text, add a part, add a one-frame animation or cut an animation
 * out. Accepted files are checked for their settings, defaults, the order of layers in a composed
 * SVG and the sharing of identical drawings. Refused files must throw an Error numbered
 * CharacterError whose description starts with the file name and contains an expected reason.
 * rejectsHostileDrawings runs the same checking body against its own table. The cost test builds
 * each kind of costly drawing once just under and once over the per-frame bound, and the last test
 * reads real files from disk.
 */
#include "base/Error.h"
#include "base/ErrorNumbers.h"
#include "charfile/CharacterFileParser.h"
#include "support/TestCharacterFile.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using velmora::Error;
using velmora::charfile::CharacterDefinition;
using velmora::charfile::CharacterFileParser;
namespace ErrorNumber = velmora::ErrorNumber;

namespace {

// In debug builds the assert makes a change to the test file fail loudly instead of quietly
// returning the file unchanged.
QByteArray replaced(const QByteArray &from, const QByteArray &to)
{
    QByteArray content = testCharacterFile();
    Q_ASSERT(content.contains(from));
    return content.replace(from, to);
}

// Adds a part named "extra"; its markup is checked even when no frame uses it, and rows that test
// drawing cost also add an animation that draws it.
QByteArray withPart(const QByteArray &markup)
{
    return testCharacterFile() + "Part extra\n" + markup + "\nEnd\n";
}

// Adds the animation "Extra" with a single frame line: a duration followed by layers, each a part
// or pose name, with an optional @transform.
QByteArray withFrame(const QByteArray &frame)
{
    return testCharacterFile() + "Animation Extra\n  " + frame + "\nEnd\n";
}

// Removes the text from "Animation name" through the next "End\n"; the 4 is the length of "End\n".
QByteArray withoutAnimation(const QByteArray &name)
{
    QByteArray content = testCharacterFile();
    const qsizetype start = content.indexOf("Animation " + name + "\n");
    const qsizetype end = content.indexOf("End\n", start) + 4;
    return content.remove(start, end - start);
}

} // namespace

class tst_CharacterFileParser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsSettingsAndAnimations();
    void pitchAndRateHaveDefaults();
    void framesStackLayersInOrder();
    void identicalFramesShareOneDrawing();
    void acceptsVariants_data();
    void acceptsVariants();
    void rejectsMalformedFiles_data();
    void rejectsMalformedFiles();
    void rejectsHostileDrawings_data();
    void rejectsHostileDrawings();
    void expensiveDrawingsAreCountedAndBounded_data();
    void expensiveDrawingsAreCountedAndBounded();
    void refusesFilesThatAreNotPlain();
};

void tst_CharacterFileParser::readsSettingsAndAnimations()
{
    // The argument sets the duration of each Speaking frame, as the 30 checked below shows.
    const CharacterDefinition c = CharacterFileParser::parse(testCharacterFile(30), "testy.vchar");
    QCOMPARE(c.displayName, "Testy");
    QCOMPARE(c.frameSize, QSize(100, 120));
    QCOMPARE(c.voice.name, "en");
    QCOMPARE(c.voice.pitch, 40);
    QCOMPARE(c.voice.rate, 200);
    QCOMPARE(c.animations.size(), 12);
    // Looking up "speaking" finds the animation the file calls "Speaking", and the stored name
    // keeps the file's own spelling.
    const CharacterDefinition::Animation *speaking = c.animation(u"speaking");
    QVERIFY(speaking);
    QCOMPARE(speaking->name, "Speaking");
    QCOMPARE(speaking->frames.size(), 3);
    for (const auto &frame : speaking->frames)
        QCOMPARE(frame.durationMs, 30);
    QVERIFY(!c.animation(u"Dance"));
}

void tst_CharacterFileParser::pitchAndRateHaveDefaults()
{
    QByteArray content = testCharacterFile();
    // With both lines gone, the voice falls back to pitch 50 and rate 175.
    content.replace("Pitch: 40\n", "").replace("Rate: 200\n", "");
    const CharacterDefinition c = CharacterFileParser::parse(content, "testy.vchar");
    QCOMPARE(c.voice.pitch, 50);
    QCOMPARE(c.voice.rate, 175);
}

void tst_CharacterFileParser::framesStackLayersInOrder()
{
    const CharacterDefinition c = CharacterFileParser::parse(testCharacterFile(), "testy.vchar");
    // Frame 1 of Wave is a composed SVG sized from "Size:"; the defs come first, then each layer
    // in frame order, and a layer's transform wraps it in a group.
    const QByteArray drawing = c.drawings.at(c.animation(u"Wave")->frames.at(1).drawing);
    QVERIFY(drawing.startsWith("<svg "));
    QVERIFY(drawing.contains("width=\"100\" height=\"120\" viewBox=\"0 0 100 120\""));
    const qsizetype defs = drawing.indexOf("<linearGradient id=\"shade\"");
    const qsizetype body = drawing.indexOf("<rect x=\"20\" y=\"10\"");
    const qsizetype mouth = drawing.indexOf("<rect x=\"40\" y=\"80\"");
    const qsizetype moved = drawing.indexOf("<g transform=\"translate(2,0)\">");
    const qsizetype arm = drawing.indexOf("<rect x=\"0\" y=\"40\"");
    QVERIFY(drawing.indexOf("<defs>") < defs);
    QVERIFY(defs < body);
    QVERIFY(body < mouth);
    QVERIFY(mouth < moved);
    QVERIFY(moved < arm);
}

void tst_CharacterFileParser::identicalFramesShareOneDrawing()
{
    const CharacterDefinition c = CharacterFileParser::parse(testCharacterFile(), "testy.vchar");
    // Drawings are shared by content: frames whose layers compose to the same document point at
    // the same index.
    const int rest = c.animation(u"Rest")->frames.at(0).drawing;
    QCOMPARE(c.animation(u"Greet")->frames.at(0).drawing, rest);
    // The pose "rest" is body and mouth-closed, exactly the first mouth shape.
    QCOMPARE(c.animation(u"Speaking")->frames.at(0).drawing, rest);
    QVERIFY(c.animation(u"Greet")->frames.at(1).drawing != rest);
    QVERIFY(c.animation(u"Speaking")->frames.at(1).drawing != rest);
    QCOMPARE(c.drawings.size(), 4); // rest, rest with arm, half and open mouth
}

void tst_CharacterFileParser::acceptsVariants_data()
{
    QTest::addColumn<QByteArray>("content");
    // Windows line ends and a UTF-8 byte order mark must parse the same as the plain file.
    QByteArray crlf = testCharacterFile();
    crlf.replace("\n", "\r\n");
    QTest::newRow("windows line ends") << crlf;
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF" + testCharacterFile());
    QTest::newRow("spaces inside a transform")
        << withFrame("20 rest arm@rotate(10, 5, 5) @translate( 1 , 2 )");
    QTest::newRow("transforms in a row")
        << withFrame("20 rest@translate(50,110)scale(0.5)translate(-50,-110)");
    // A pose can be built from another pose, with a transform on one of its layers.
    QTest::newRow("pose of poses") << testCharacterFile()
            + "Pose armed: rest arm\nPose twice: armed arm@translate(4,0)\n"
              "Animation Extra\n 20 twice\nEnd\n";
    // Links that point inside the file are allowed, including a fill that refers to a gradient in
    // the defs.
    QTest::newRow("local links") << withPart(
        "<g id=\"dot\"><circle r=\"2\" fill=\"url(#shade)\"/></g>"
        "<use xlink:href=\"#dot\" x=\"5\"/><use xlink:href=\"#dot\" x=\"9\"/>");
    // A hex colour whose digits look like a number with an exponent must not trip the size checks.
    QTest::newRow("colours that look like numbers")
        << withPart("<rect width=\"9\" height=\"9\" fill=\"#9e9999\"/>");
    // A stroke width of 120 equals the frame's larger side and is accepted, while 121 is refused
    // further down; the px unit in a style is accepted as well.
    QTest::newRow("stroke as wide as the frame")
        << withPart("<path d=\"M0,0 L90,90\" stroke=\"#000\" stroke-width=\"120\"/>"
                    "<path d=\"M0,0 L9,9\" style=\"stroke:#000;stroke-width:3.5px\"/>");
}

void tst_CharacterFileParser::acceptsVariants()
{
    QFETCH(QByteArray, content);
    const CharacterDefinition c = CharacterFileParser::parse(content, "testy.vchar");
    QCOMPARE(c.displayName, "Testy");
}

void tst_CharacterFileParser::rejectsMalformedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    const QByteArray valid = testCharacterFile();
    // An empty file already fails on its first line.
    QTest::newRow("empty-file") << QByteArray() << "the first line must be";
    QTest::newRow("other-format") << replaced("VelmoraCharacter 1", "VelmoraCharacter 2")
                                  << "the first line must be";
    // The file is cut just before the "End" that closes "Part body", so the part is left open.
    QTest::newRow("truncated-in-part")
        << valid.left(valid.indexOf("End", valid.indexOf("Part body"))) << "has no \"End\"";
    QTest::newRow("truncated-in-animation") << valid.left(valid.lastIndexOf("End")) << "has no \"End\"";
    // Cut at "Voice:", the settings stop before the voice is given.
    QTest::newRow("truncated-in-settings") << valid.left(valid.indexOf("Voice:")) << "\"Voice:\" is missing";
    QTest::newRow("name-missing") << replaced("Name: Testy\n", "") << "\"Name:\" is missing";
    QTest::newRow("size-missing") << replaced("Size: 100 120\n", "") << "\"Size:\" is missing";
    QTest::newRow("size-words") << replaced("Size: 100 120", "Size: wide tall") << "the size must be";
    QTest::newRow("size-one-number") << replaced("Size: 100 120", "Size: 100") << "the size must be";
    // 8 by 8 is too small and 100000 by 100000 too large, so the size has to lie between them, as
    // 100 by 120 does.
    QTest::newRow("size-tiny") << replaced("Size: 100 120", "Size: 8 8") << "the size must be";
    QTest::newRow("size-huge") << replaced("Size: 100 120", "Size: 100000 100000") << "the size must be";
    QTest::newRow("pitch-too-high") << replaced("Pitch: 40", "Pitch: 200") << "\"Pitch:\" must be";
    QTest::newRow("rate-word") << replaced("Rate: 200", "Rate: fast") << "\"Rate:\" must be";
    // A voice name containing path separators is refused outright.
    QTest::newRow("voice-with-path") << replaced("Voice: en", "Voice: ../../etc/passwd")
                                     << "the voice must be";
    QTest::newRow("setting-twice") << replaced("Name: Testy\n", "Name: Testy\nName: Other\n")
                                   << "given twice";
    QTest::newRow("unknown-setting") << replaced("Name: Testy\n", "Name: Testy\nColour: red\n")
                                     << "not a known setting";
    QTest::newRow("duration-word") << withFrame("soon rest") << "duration in milliseconds";
    QTest::newRow("duration-zero") << withFrame("0 rest") << "duration in milliseconds";
    QTest::newRow("duration-too-long") << withFrame("99999 rest") << "duration in milliseconds";
    QTest::newRow("frame-without-layers") << withFrame("20") << "has no layers";
    QTest::newRow("unknown-part") << withFrame("20 rest nose") << "no part or pose named \"nose\"";
    QTest::newRow("empty-transform") << withFrame("20 rest arm@") << "nothing after \"@\"";
    QTest::newRow("unclosed-parenthesis") << withFrame("20 rest arm@rotate(1,2") << "is not closed";
    QTest::newRow("required-animation-missing") << withoutAnimation("DoMagic2") << "\"DoMagic2\" is missing";
    QTest::newRow("speaking-missing") << withoutAnimation("Speaking") << "\"Speaking\" is missing";
    // "greet" clashes with the existing "Greet", so animation names are compared without regard to
    // case.
    QTest::newRow("animation-twice") << valid + "Animation greet\n 20 rest\nEnd\n"
                                     << "defined twice";
    QTest::newRow("animation-without-frames") << valid + "Animation Empty\nEnd\n"
                                              << "has no frames";
    QTest::newRow("part-name-with-space") << valid + "Part two words\n<g/>\nEnd\n"
                                          << "is not a name";
    QTest::newRow("name-used-twice") << valid + "Part arm\n<g/>\nEnd\n"
                                     << "used twice";
    // A pose that uses itself is reported as nesting too deep rather than as a loop.
    QTest::newRow("pose-using-itself") << valid + "Pose loop: rest loop\nAnimation Loopy\n 20 loop\nEnd\n"
                                       << "nest more than";
    QTest::newRow("stray-line") << valid + "Hello there\n"
                                << "is not understood";

    // Exactly MaxFrames frame lines in one new animation are enough to be refused.
    QByteArray manyFrames = valid + "Animation Long\n";
    for (int i = 0; i < CharacterFileParser::MaxFrames; ++i)
        manyFrames += " 20 rest\n";
    QTest::newRow("too-many-frames") << manyFrames + "End\n"
                                     << "more than 300 frames";
    // 65 layers, one more than the limit of 64 named in the message.
    QTest::newRow("too-many-layers") << withFrame("20 " + QByteArray("arm ").repeated(65))
                                     << "more than 64 layers";
    // Whatever the length of the valid file, the added MaxFileSize bytes push it past the limit;
    // the "#" keeps the added line a comment, so only the size can be the reason.
    QTest::newRow("oversized") << valid + "#" + QByteArray(CharacterFileParser::MaxFileSize, 'x')
                               << "larger than";
    QTest::newRow("binary") << valid + QByteArray("\0\1\2", 3) << "not a text file";
    // The bad bytes sit in a comment line, so the encoding check applies to the whole file and not
    // just to the lines that get parsed.
    QTest::newRow("not-utf8") << valid + "# \xff\xfe\n"
                              << "not UTF-8";
}

void tst_CharacterFileParser::rejectsMalformedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    try {
        // parse must throw; returning normally reaches the QFAIL.
        CharacterFileParser::parse(content, "broken.vchar");
        QFAIL("the file was accepted");
    } catch (const Error &e) {
        QCOMPARE(e.number(), ErrorNumber::CharacterError);
        // The description begins with the file name passed to parse, followed by the reason.
        QVERIFY2(e.description().startsWith("\"broken.vchar\" is not a valid character file: "),
            qPrintable(e.description()));
        QVERIFY2(e.description().contains(reason), qPrintable(e.description()));
    }
}

void tst_CharacterFileParser::rejectsHostileDrawings_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    // Entity declarations are refused on their own, before any expansion could take place.
    QTest::newRow("entity-expansion") << withPart(
        "<!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
        "<text>&b;&b;&b;</text>") << "entities are not allowed";
    // The error for an undeclared entity names the part it appears in.
    QTest::newRow("undeclared-entity") << withPart("<text>&xxe;</text>") << "in the part \"extra\"";
    QTest::newRow("external-use") << withPart("<use xlink:href=\"file:///etc/passwd#x\"/>")
                                  << "links may only point inside the file";
    QTest::newRow("plain-href-outside")
        << withPart("<use href=\"other.svg#x\"/>") << "links may only point inside the file";
    QTest::newRow("image-element") << withPart(
        "<image xlink:href=\"http://example.com/a.png\" width=\"9\" height=\"9\"/>")
                                   << "<image> is not allowed";
    // url(...) is checked both in attributes and inside style text, whatever its case and with
    // spaces or quotes around the address.
    QTest::newRow("url-to-other-file")
        << withPart("<rect width=\"9\" height=\"9\" fill=\"url(other.svg#g)\"/>")
        << "url(...) may only point inside";
    QTest::newRow("url-in-style") << withPart(
        "<rect width=\"9\" height=\"9\" style=\"fill: URL( 'http://x/y' )\"/>")
                                  << "url(...) may only point inside";
    QTest::newRow("style-element") << withPart("<style>rect { fill: url(x.svg#a) }</style>")
                                   << "<style> is not allowed";
    QTest::newRow("script-element") << withPart("<script>alert(1)</script>") << "<script> is not allowed";
    QTest::newRow("nested-svg") << withPart("<svg width=\"100000\" height=\"100000\"/>")
                                << "<svg> is not allowed";
    QTest::newRow("foreign-namespace")
        << withPart("<x:blob xmlns:x=\"urn:x\"/>") << "<x:blob> is not allowed";
    // A huge size is refused both when written in the markup and when it comes from a layer's
    // transform.
    QTest::newRow("huge-dimensions") << withPart("<rect width=\"1e9\" height=\"1e9\" fill=\"#000\"/>")
                                     << "too large";
    QTest::newRow("huge-transform") << withFrame("20 rest arm@scale(1e7)") << "too large";
    // Frame transforms end up inside an attribute of the composed SVG, so text that would close
    // the attribute is not accepted as a transform.
    QTest::newRow("transform-smuggling-markup")
        << withFrame("20 rest arm@rotate(1)\"/><image") << "is not a transform";
    // Even a single <use> that points at a group containing further <use> elements is refused, and
    // so is a <use> that points at itself.
    QTest::newRow("chained-use") << withPart(
        "<g id=\"a\"><rect width=\"1\" height=\"1\"/></g>"
        "<g id=\"b\"><use xlink:href=\"#a\"/><use xlink:href=\"#a\"/></g>"
        "<g id=\"c\"><use xlink:href=\"#b\"/><use xlink:href=\"#b\"/></g>")
                                 << "may not be chained";
    QTest::newRow("use-of-itself") << withPart("<use id=\"u\" xlink:href=\"#u\"/>") << "may not be chained";
    QTest::newRow("tiny-dashes") << withPart(
        "<path d=\"M0,0 L90,90\" stroke=\"#000\" stroke-dasharray=\"0.001\"/>")
                                 << "dashed lines";
    QTest::newRow("not-well-formed") << withPart("<rect width=\"10\"") << "not well-formed";
    // The part's markup is wrapped in an element, so closing that wrapper early is reported as an
    // error in the part.
    QTest::newRow("closing-the-wrapper")
        << withPart("</g><image xlink:href=\"x.png\"/><g>") << "in the part \"extra\"";
    QTest::newRow("processing-instruction")
        << withPart("<?xml-stylesheet href=\"x.css\"?>") << "processing instructions";
    // Shapes are counted for a frame that draws the part: 1001 rectangles against a limit of 1000.
    QTest::newRow("too-many-shapes") << withPart(
                                            QByteArray("<rect width=\"1\" height=\"1\"/>").repeated(1001))
            + "Animation Busy\n 20 extra\nEnd\n"
                                     << "draws more than 1000 shapes";
    // The group draws 100 circles and each of the ten uses draws them again: 100 + 10 × 100 = 1100
    // shapes, over 1000.
    QTest::newRow("uses-multiplying-shapes")
        << withPart("<g id=\"many\">" + QByteArray("<circle r=\"5\"/>").repeated(100) + "</g>"
               + QByteArray("<use xlink:href=\"#many\"/>").repeated(10))
            + "Animation Busy\n 20 extra\nEnd\n"
        << "draws more than 1000 shapes";
    // 501 characters, one past the 500 allowed.
    QTest::newRow("too-much-text") << withPart("<text>" + QByteArray(501, 'a') + "</text>")
                                   << "characters of text";
    QTest::newRow("css-escape-hiding-url")
        << withPart("<rect width=\"9\" height=\"9\" style=\"fill:u\\72l(http://x/y.svg#a)\"/>")
        << "a backslash (a CSS escape) is not allowed";
    QTest::newRow("stroke-wider-than-frame")
        << withPart("<path d=\"M0,0 L90,90\" stroke=\"#000\" stroke-width=\"121\"/>")
        << "a stroke-width of 121 is wider than the frame (120 pixels)";
    QTest::newRow("stroke-width-in-style")
        << withPart("<path d=\"M0,0 L90,90\" style=\"stroke:#000; stroke-width : 400px\"/>")
        << "a stroke-width of 400 is wider than the frame";
    // Stroke widths in the defs are checked too, and the error says they were found in Defs.
    QTest::newRow("stroke-width-in-defs")
        << replaced("<stop offset=\"0\"", "<stop stroke-width=\"9999\" offset=\"0\"")
        << "in Defs: a stroke-width of 9999";
    QTest::newRow("stroke-width-in-inches")
        << withPart("<path d=\"M0,0 L90,90\" stroke=\"#000\" stroke-width=\"5in\"/>")
        << "stroke-width takes a number of pixels";
    // One long path drawn again by a few <use>: few shapes, much work.
    QByteArray longPath
        = "<path id=\"long\" stroke=\"#000\" stroke-width=\"100\" stroke-linejoin=\"round\" d=\"M0,0";
    for (int i = 0; i < 800; ++i)
        longPath += i % 2 ? " L90,90" : " L0,90";
    longPath += "\"/>";
    QTest::newRow("long-path-repeated-by-uses")
        << withPart(longPath + QByteArray("<use xlink:href=\"#long\"/>").repeated(10))
            + "Animation Busy\n 20 extra\nEnd\n"
        << "the frame is too much work to draw";
    QTest::newRow("non-scaling-stroke")
        << withPart("<g transform=\"scale(0.01)\"><path d=\"M0,0 L9,9\" stroke=\"#000\" stroke-width=\"100\" "
                    "vector-effect=\"non-scaling-stroke\"/></g>")
        << "vector-effect (non-scaling strokes) is not supported";
    QTest::newRow("non-scaling-stroke-in-style")
        << withPart("<path d=\"M0,0 L9,9\" style=\"stroke:#000; vector-effect : non-scaling-stroke\"/>")
        << "vector-effect (non-scaling strokes) is not supported";
    QTest::newRow("font-size-in-ems")
        << withPart("<text font-size=\"2em\">a</text>") << "font-size takes a number of pixels";
    QTest::newRow("lengths-in-ems") << withPart("<rect width=\"99em\" height=\"1\"/>")
                                    << "lengths in em or ex are not supported";
    // A skew close to 90 degrees stretches the path so much that the frame's work goes over the
    // bound.
    QTest::newRow("skewed-nearly-flat")
        << withPart("<g transform=\"skewX(89.99999)\"><path d=\"M0,0 L9,9\" stroke=\"#000\"/></g>")
            + "Animation Busy\n 20 extra\nEnd\n"
        << "the frame is too much work to draw";
    // Each skew stretches by about 1e13; thirty of them, past any number.
    QTest::newRow("skews-multiplied-past-infinity")
        << withPart(QByteArray("<g transform=\"skewX(89.9999999999)\">").repeated(30)
               + "<g id=\"empty\"/><path d=\"M0,0 L9,9\"/>" + QByteArray("</g>").repeated(30))
            + "Animation Busy\n 20 extra@scale(99999)\nEnd\n"
        << "the frame is too much work to draw: 1000000000000000 units";
    // Transform attributes inside parts are checked with the same rules as frame transforms.
    QTest::newRow("element-transform-smuggling")
        << withPart("<g transform=\"url(#x)\"><rect width=\"1\" height=\"1\"/></g>") << "is not a transform";
    QTest::newRow("deep-nesting") << withPart(
        QByteArray("<g>").repeated(40) + QByteArray("</g>").repeated(40))
                                  << "nested more than";
}

void tst_CharacterFileParser::rejectsHostileDrawings()
{
    // The same body serves this test: QFETCH reads "content" and "reason" from whichever table is
    // running, and this table has the same columns.
    rejectsMalformedFiles();
}

void tst_CharacterFileParser::expensiveDrawingsAreCountedAndBounded_data()
{
    // Each kind of drawing that costs Qt SVG time, built once a little under
    // the bound and once well over it (n segments, uses or characters).
    QTest::addColumn<QString>("markup"); // %1: the repeated piece, n times
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QString>("frame"); // the frame that draws the part
    QTest::addColumn<int>("accepted"); // n that stays within the bound
    QTest::addColumn<int>("refused"); // n that goes over it
    QTest::addColumn<QString>("share"); // what the refusal says was too much

    const QString wide = "<path d=\"M50,60%1\" fill=\"none\" stroke=\"#000\" stroke-width=\"120\" "
                         "stroke-linejoin=\"round\"/>";
    // Each piece adds two short segments under a 120-pixel round-joined stroke; 60 pieces stay
    // within the bound and 150 go over it.
    QTest::newRow("wide strokes with round joins") << wide << " l1,1 l-1,-1"
                                                   << "20 extra" << 60 << 150 << "the width of its strokes";
    const QString zigzag = "<path d=\"M0,0%1\" fill=\"#345\"/>";
    QTest::newRow("long crossing outlines") << zigzag << " L100,120 L0,0"
                                            << "20 extra" << 75 << 150 << "the length of its outlines";
    // The same tiny zigzag is counted at its drawn size, whether the scale comes from an element
    // or from the layer's transform in the frame.
    QTest::newRow("a small path under a large scale")
        << "<g transform=\"scale(100)\"><path d=\"M0,0%1\" stroke=\"#000\"/></g>"
        << " L1,1.2 L0,0"
        << "20 extra" << 30 << 100 << "the length of its outlines";
    QTest::newRow("a path under a large layer transform")
        << zigzag << " L1,1.2 L0,0"
        << "20 extra@translate(0,0)scale(100)" << 30 << 100 << "the length of its outlines";
    // The path has no stroke of its own, so its cost comes from the 120-pixel stroke width each
    // use takes from the group around it.
    QTest::newRow("uses taking the stroke width from where they are")
        << "<path id=\"p\" fill=\"none\" d=\"M50,60 l1,1 l-1,-1 l1,1 l-1,-1 l1,1 l-1,-1 l1,1 l-1,-1 l1,1 "
           "l-1,-1\"/><g stroke=\"#000\" stroke-width=\"120\">%1</g>"
        << "<use xlink:href=\"#p\"/>"
        << "20 extra" << 8 << 30 << "the width of its strokes";
    QTest::newRow("large text") << "<text x=\"0\" y=\"100\" font-size=\"100\">%1</text>"
                                << "Wm"
                                << "20 extra" << 20 << 60 << "its text";
}

void tst_CharacterFileParser::expensiveDrawingsAreCountedAndBounded()
{
    QFETCH(QString, markup);
    QFETCH(QString, piece);
    QFETCH(QString, frame);
    QFETCH(int, accepted);
    QFETCH(int, refused);
    QFETCH(QString, share);
    // Fills %1 with the piece repeated n times, wraps the result as the part "extra" and adds the
    // animation "Busy" that draws it with the row's frame line.
    auto file = [&](int n) {
        return withPart(markup.arg(piece.repeated(n)).toUtf8()) + "Animation Busy\n " + frame.toUtf8()
            + "\nEnd\n";
    };

    // Under the bound: accepted, and counted as most of it, so the count
    // does see this kind of work.
    const CharacterDefinition c = CharacterFileParser::parse(file(accepted), "busy.vchar");
    // drawingWork is indexed like drawings, so a frame's drawing index also gives that drawing's
    // estimated cost.
    const qint64 work = c.drawingWork.at(c.animation(u"Busy")->frames.at(0).drawing);
    // More than a quarter of MaxWorkPerFrame and no more than all of it, so the estimate clearly
    // reacts to this kind of content.
    QVERIFY2(work > CharacterFileParser::MaxWorkPerFrame / 4 && work <= CharacterFileParser::MaxWorkPerFrame,
        qPrintable(QString::number(work)));
    // The rest pose costs next to nothing.
    QVERIFY(c.drawingWork.at(c.animation(u"Rest")->frames.at(0).drawing) < 5000);

    // Over it: refused, naming the frame's line and what was too much.
    const QByteArray over = file(refused);
    const int frameLine = int(over.left(over.indexOf("Animation Busy")).count('\n')) + 2;
    try {
        CharacterFileParser::parse(over, "busy.vchar");
        QFAIL("accepted");
    } catch (const Error &e) {
        QCOMPARE(e.number(), ErrorNumber::CharacterError);
        // The message gives the frame's line and then names, after "mostly", which kind of work
        // was too much.
        QVERIFY2(e.description().startsWith(QString("\"busy.vchar\" is not a valid character file: line %1: "
                                                    "the frame is too much work to draw")
                                                .arg(frameLine))
                && e.description().contains("mostly " + share),
            qPrintable(e.description()));
    }
}

void tst_CharacterFileParser::refusesFilesThatAreNotPlain()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath("pipe.vchar");
    // Opening a FIFO that has no writer would block, so parseFile has to refuse it as something
    // other than a plain file.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = dir.filePath("big.vchar");
    QVERIFY(writeFile(big, testCharacterFile() + "#" + QByteArray(CharacterFileParser::MaxFileSize, 'x')));

    // A FIFO, a directory and an oversized file must each throw CharacterError.
    for (const QString &path : { fifo, dir.path(), big }) {
        try {
            CharacterFileParser::parseFile(path);
            QFAIL(qPrintable(path + " was accepted"));
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::CharacterError);
        }
    }
    // A good file in the same directory parses, so the refusals above come from what each path is
    // and not from where it lives.
    const QString good = dir.filePath("good.vchar");
    QVERIFY(writeFile(good, testCharacterFile()));
    QCOMPARE(CharacterFileParser::parseFile(good).displayName, "Testy");
}

// Parsing needs no application object, so the test runs without one.
QTEST_APPLESS_MAIN(tst_CharacterFileParser)
#include "tst_characterfileparser.moc"
