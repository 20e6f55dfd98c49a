/*
 * Checks SvgPolicy, the filter on what a character's markup may contain. problemInAttribute judges
 * one name and value, problemInElement judges the attribute set of one start element as read by
 * QXmlStreamReader, and problemInLinks judges link ids. Each of these returns an empty string when
 * the markup is allowed and a description otherwise, which the tests print on failure. isLocalLink
 * and isAllowedElement answer yes or no for one link or element name.
 */
#include "charfile/SvgPolicy.h"

#include <QTest>
#include <QXmlStreamReader>

using velmora::charfile::SvgPolicy;

// What a character's markup may contain, one attribute or element at a time.
class tst_SvgPolicy : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void attributes_data();
    void attributes();
    void elementProperties_data();
    void elementProperties();
    void linksStayInsideAndDoNotChain();
};

void tst_SvgPolicy::attributes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("colour is not a number") << "fill"
                                            << "#123456" << true;
    // Spaces and quotes inside url() do not stop a reference to this document's own id from being
    // allowed.
    QTest::newRow("local url") << "fill"
                               << "url( '#shade' )" << true;
    QTest::newRow("url to a file") << "fill"
                                   << "url(other.svg#x)" << false;
    // An upper-case URL inside a style value is still found and refused.
    QTest::newRow("url hidden in case") << "style"
                                        << "fill:URL(http://x/y)" << false;
    // A CSS backslash escape inside a style value is refused.
    QTest::newRow("css escape") << "style"
                                << "fill:u\\72l(x)" << false;
    QTest::newRow("dashes") << "stroke-dasharray"
                            << "4 2" << false;
    QTest::newRow("dashes in style") << "style"
                                     << "stroke-dasharray:4" << false;
    // The limit is inclusive: 100000 passes and 100000.5 does not.
    QTest::newRow("number at the limit") << "x"
                                         << "100000" << true;
    QTest::newRow("number past the limit") << "x"
                                           << "100000.5" << false;
    // 1e999 is beyond the range of a double, so the path data is refused.
    QTest::newRow("huge exponent") << "d"
                                   << "M0,0 L1e999,0" << false;
    // An id is not read as numbers, so text that looks like a huge exponent is allowed there.
    QTest::newRow("id holds anything") << "id"
                                       << "a1e999" << true;
    QTest::newRow("stroke width in pixels") << "stroke-width"
                                            << " 3px" << true;
    QTest::newRow("stroke width in inches") << "stroke-width"
                                            << "3in" << false;
    QTest::newRow("style width in em") << "style"
                                       << "fill:red; stroke-width: 2em" << false;
    QTest::newRow("transform") << "transform"
                               << "rotate(30, 10, 20) scale(2)" << true;
    QTest::newRow("not a transform") << "transform"
                                     << "perspective(3)" << false;
}

void tst_SvgPolicy::attributes()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(bool, allowed);
    const QString problem = SvgPolicy::problemInAttribute(name, value);
    // The test passes when an empty problem matches allowed and a non-empty one matches refused.
    QVERIFY2(problem.isEmpty() == allowed, qPrintable(problem));
}

void tst_SvgPolicy::elementProperties_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("plain") << "<rect font-size=\"12\"/>" << true;
    QTest::newRow("non-scaling stroke") << "<rect vector-effect=\"non-scaling-stroke\"/>" << false;
    QTest::newRow("non-scaling stroke in style")
        << "<rect style=\"vector-effect:non-scaling-stroke\"/>" << false;
    QTest::newRow("font size in em") << "<text font-size=\"2em\"/>" << false;
    // The style property overrides the font-size attribute, so the 2em is not applied and the
    // element is allowed.
    QTest::newRow("style wins over the attribute")
        << "<text font-size=\"2em\" style=\"font-size:9\"/>" << true;
}

void tst_SvgPolicy::elementProperties()
{
    QFETCH(QString, element);
    QFETCH(bool, allowed);
    QXmlStreamReader xml(element);
    // Moves the reader onto the element so that attributes() returns that element's attributes.
    QVERIFY(xml.readNextStartElement());
    const QString problem = SvgPolicy::problemInElement(xml.attributes());
    QVERIFY2(problem.isEmpty() == allowed, qPrintable(problem));
}

void tst_SvgPolicy::linksStayInsideAndDoNotChain()
{
    QVERIFY(SvgPolicy::isLocalLink("#arm_2"));
    QVERIFY(!SvgPolicy::isLocalLink("arm.svg#arm"));
    // A target name that starts with a digit is not accepted as a local link.
    QVERIFY(!SvgPolicy::isLocalLink("#2arm"));
    QVERIFY(!SvgPolicy::isLocalLink("#arm #leg"));
    QVERIFY(SvgPolicy::problemInLinks({ "a" }, { "b" }).isEmpty());
    // An id present in both lists is reported in the problem text with its leading #.
    QVERIFY(SvgPolicy::problemInLinks({ "a", "b" }, { "b" }).contains("#b"));
    QVERIFY(SvgPolicy::isAllowedElement(u"polygon"));
    QVERIFY(!SvgPolicy::isAllowedElement(u"image"));
    QVERIFY(!SvgPolicy::isAllowedElement(u"foreignObject"));
}

QTEST_APPLESS_MAIN(tst_SvgPolicy)
#include "tst_svgpolicy.moc"
