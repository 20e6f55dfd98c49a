// The Roman-script Hindi of velmora-dicbuild: rule by rule with real words,
// then the score on the held-out list (tests/tools/data/romanize-heldout.tsv).

#include "ToolsTestSupport.h"

#include "tools/Romanizer.h"

#include <QProcess>
#include <QTest>

using velmora::dicbuild::romanize;

namespace {

// Spellings that differ only in these ways count as the same spelling.
QString folded(QString s)
{
    s = s.trimmed().toLower();
    s.replace(QLatin1String("aa"), QLatin1String("a"));
    s.replace(QLatin1String("ee"), QLatin1String("i"));
    s.replace(QLatin1String("oo"), QLatin1String("u"));
    s.replace(QLatin1Char('w'), QLatin1Char('v'));
    return s;
}

struct Score {
    int matched = 0;
    int total = 0;
    QStringList misses;
};

Score scoreList(const QString &relativePath)
{
    Score score;
    for (const QStringList &row : toolstest::dataRows(toolstest::readSourceFile(relativePath))) {
        if (row.size() < 2)
            continue;
        ++score.total;
        const QString got = toolstest::q(romanize(row.front().toStdString()));
        bool ok = false;
        for (qsizetype i = 1; i < row.size(); ++i)
            ok = ok || folded(got) == folded(row.at(i));
        if (ok)
            ++score.matched;
        else
            score.misses << row.front() + QLatin1String(" -> ") + got;
    }
    return score;
}

} // namespace

class tst_Romanizer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void schwaDeletion_data();
    void schwaDeletion();
    void nasals_data();
    void nasals();
    void consonants_data();
    void consonants();
    void nuktaLetters_data();
    void nuktaLetters();
    void vowels_data();
    void vowels();
    void conjuncts_data();
    void conjuncts();
    void textAroundWords_data();
    void textAroundWords();
    void outputIsLowerCasePrintableAscii();
    void developmentList();
    void heldOutListScoresAtLeast90Percent();
    void commandLineRomanizesLineByLine();
};

static void addColumns()
{
    QTest::addColumn<QString>("hindi");
    QTest::addColumn<QString>("roman");
}

static void check()
{
    QFETCH(QString, hindi);
    QFETCH(QString, roman);
    QCOMPARE(toolstest::q(romanize(hindi.toStdString())), roman);
}

void tst_Romanizer::schwaDeletion_data()
{
    addColumns();
    // The issue's own examples.
    QTest::newRow("kamal") << u"कमल"_qs << u"kamal"_qs;
    QTest::newRow("samajhna") << u"समझना"_qs << u"samajhna"_qs;
    QTest::newRow("apharan") << u"अपहरण"_qs << u"apharan"_qs;
    QTest::newRow("ladka") << u"लड़का"_qs << u"ladka"_qs;
    // Final schwa dropped, kept in a one-letter word.
    QTest::newRow("ghar") << u"घर"_qs << u"ghar"_qs;
    QTest::newRow("na") << u"न"_qs << u"na"_qs;
    // Right to left in V C _ C V.
    QTest::newRow("bachpan") << u"बचपन"_qs << u"bachpan"_qs;
    QTest::newRow("sarkar") << u"सरकार"_qs << u"sarkar"_qs;
    QTest::newRow("kamra") << u"कमरा"_qs << u"kamra"_qs;
    QTest::newRow("uljhan") << u"उलझन"_qs << u"uljhan"_qs;
    QTest::newRow("dhadkan") << u"धड़कन"_qs << u"dhadkan"_qs;
    QTest::newRow("badalna") << u"बदलना"_qs << u"badalna"_qs;
    // Final conjuncts that keep or lose it.
    QTest::newRow("mitra") << u"मित्र"_qs << u"mitra"_qs;
    QTest::newRow("yogya") << u"योग्य"_qs << u"yogya"_qs;
    QTest::newRow("ratna") << u"रत्न"_qs << u"ratna"_qs;
    QTest::newRow("shukla") << u"शुक्ल"_qs << u"shukla"_qs;
    QTest::newRow("pragya") << u"प्रज्ञ"_qs << u"pragya"_qs;
    QTest::newRow("dharm") << u"धर्म"_qs << u"dharm"_qs;
    QTest::newRow("ant") << u"अन्त"_qs << u"ant"_qs;
    QTest::newRow("film") << u"फ़िल्म"_qs << u"film"_qs;
    QTest::newRow("shabd") << u"शब्द"_qs << u"shabd"_qs;
    // Sanskrit -an nouns keep the schwa before the final syllable.
    QTest::newRow("vyakaran") << u"व्याकरण"_qs << u"vyakaran"_qs;
    QTest::newRow("paryavaran") << u"पर्यावरण"_qs << u"paryavaran"_qs;
    QTest::newRow("udaharan") << u"उदाहरण"_qs << u"udaharan"_qs;
    QTest::newRow("upkaran") << u"उपकरण"_qs << u"upkaran"_qs;
    // A nasal joined by halant acts like anusvara.
    QTest::newRow("andhvishwas") << u"अन्धविश्वास"_qs << u"andhvishwas"_qs;
}

void tst_Romanizer::schwaDeletion()
{
    check();
}

void tst_Romanizer::nasals_data()
{
    addColumns();
    QTest::newRow("sankshipt") << u"संक्षिप्त"_qs << u"sankshipt"_qs;
    QTest::newRow("champa") << u"चंपा"_qs << u"champa"_qs;
    QTest::newRow("sambandh") << u"संबंध"_qs << u"sambandh"_qs;
    QTest::newRow("samvad") << u"संवाद"_qs << u"samvad"_qs;
    QTest::newRow("ang") << u"अंग"_qs << u"ang"_qs;
    QTest::newRow("hansna") << u"हँसना"_qs << u"hansna"_qs;
    QTest::newRow("saanp") << u"साँप"_qs << u"saanp"_qs;
    QTest::newRow("tamba") << u"ताँबा"_qs << u"tamba"_qs;
    QTest::newRow("maang") << u"माँग"_qs << u"maang"_qs;
    QTest::newRow("mein") << u"में"_qs << u"mein"_qs;
    QTest::newRow("hain") << u"हैं"_qs << u"hain"_qs;
    QTest::newRow("nahin") << u"नहीं"_qs << u"nahin"_qs;
    QTest::newRow("vicharonwala") << u"विचारोंवाला"_qs << u"vicharonvala"_qs;
}

void tst_Romanizer::nasals()
{
    check();
}

void tst_Romanizer::consonants_data()
{
    addColumns();
    QTest::newRow("ch") << u"चलना"_qs << u"chalna"_qs;
    QTest::newRow("chh") << u"छोटा"_qs << u"chhota"_qs;
    QTest::newRow("sh palatal") << u"शब्द"_qs << u"shabd"_qs;
    QTest::newRow("sh retroflex") << u"विशेष"_qs << u"vishesh"_qs;
    QTest::newRow("ksh") << u"क्षमा"_qs << u"kshama"_qs;
    QTest::newRow("gy") << u"ज्ञान"_qs << u"gyaan"_qs;
    QTest::newRow("ri letter") << u"ऋषि"_qs << u"rishi"_qs;
    QTest::newRow("ri sign") << u"कृपया"_qs << u"kripya"_qs;
    QTest::newRow("chh geminate") << u"अच्छा"_qs << u"achha"_qs;
    QTest::newRow("cch") << u"बच्चा"_qs << u"baccha"_qs;
}

void tst_Romanizer::consonants()
{
    check();
}

void tst_Romanizer::nuktaLetters_data()
{
    addColumns();
    QTest::newRow("z") << u"ज़रूर"_qs << u"zaroor"_qs;
    QTest::newRow("f") << u"फ़िल्म"_qs << u"film"_qs;
    QTest::newRow("q") << u"क़लम"_qs << u"qalam"_qs;
    QTest::newRow("kh") << u"ख़बर"_qs << u"khabar"_qs;
    QTest::newRow("g") << u"ग़लत"_qs << u"galat"_qs;
    QTest::newRow("flapped d") << u"सड़क"_qs << u"sadak"_qs;
    QTest::newRow("flapped dh") << u"पढ़ना"_qs << u"padhna"_qs;
    // Precomposed nukta letters read the same as letter + nukta.
    QTest::newRow("precomposed z") << QString(QChar(0x095B)) + u"रूर"_qs << u"zaroor"_qs;
    QTest::newRow("precomposed flapped d") << u"ल"_qs + QChar(0x095C) + u"का"_qs << u"ladka"_qs;
}

void tst_Romanizer::nuktaLetters()
{
    check();
}

void tst_Romanizer::vowels_data()
{
    addColumns();
    QTest::newRow("aa at the start") << u"आज"_qs << u"aaj"_qs;
    QTest::newRow("aa in one syllable") << u"काम"_qs << u"kaam"_qs;
    QTest::newRow("a in longer words") << u"करना"_qs << u"karna"_qs;
    QTest::newRow("i at the end") << u"पानी"_qs << u"pani"_qs;
    QTest::newRow("ee inside") << u"ठीक"_qs << u"theek"_qs;
    QTest::newRow("ee in jeevan") << u"जीवन"_qs << u"jeevan"_qs;
    QTest::newRow("oo inside") << u"फूल"_qs << u"phool"_qs;
    QTest::newRow("oo in doodh") << u"दूध"_qs << u"doodh"_qs;
    QTest::newRow("u at the end") << u"आलू"_qs << u"aalu"_qs;
    QTest::newRow("ai") << u"कैसा"_qs << u"kaisa"_qs;
    QTest::newRow("au") << u"और"_qs << u"aur"_qs;
    QTest::newRow("ye after a vowel") << u"लिए"_qs << u"liye"_qs;
    QTest::newRow("gaye") << u"गए"_qs << u"gaye"_qs;
    QTest::newRow("chahiye") << u"चाहिए"_qs << u"chahiye"_qs;
    QTest::newRow("candra o") << u"डॉक्टर"_qs << u"doktar"_qs;
}

void tst_Romanizer::vowels()
{
    check();
}

void tst_Romanizer::conjuncts_data()
{
    addColumns();
    QTest::newRow("sw") << u"स्वागत"_qs << u"swagat"_qs;
    QTest::newRow("dw") << u"द्वारा"_qs << u"dwara"_qs;
    QTest::newRow("pr") << u"प्रकाश"_qs << u"prakash"_qs;
    QTest::newRow("shr") << u"श्रम"_qs << u"shram"_qs;
    QTest::newRow("final halant") << u"अर्थात्"_qs << u"arthat"_qs;
    QTest::newRow("geminate aspirate") << u"पत्थर"_qs << u"patthar"_qs;
    QTest::newRow("dy") << u"विद्यालय"_qs << u"vidyalay"_qs;
    QTest::newRow("reph") << u"सूर्य"_qs << u"soorya"_qs;
}

void tst_Romanizer::conjuncts()
{
    check();
}

void tst_Romanizer::textAroundWords_data()
{
    addColumns();
    QTest::newRow("phrase") << u"छोड़ देना"_qs << u"chhod dena"_qs;
    QTest::newRow("danda") << u"बहुत अच्छा।"_qs << u"bahut achha."_qs;
    QTest::newRow("digits") << u"१२ बजे"_qs << u"12 baje"_qs;
    QTest::newRow("visarga sign") << u"दुःख"_qs << u"dukh"_qs;
    QTest::newRow("colon as visarga") << u"पुन:"_qs << u"punah"_qs;
    QTest::newRow("colon inside") << u"दु:ख"_qs << u"dukh"_qs;
    QTest::newRow("latin kept") << u"baseball का खेल"_qs << u"baseball ka khel"_qs;
    QTest::newRow("typographic quote") << u"‘हाँ’"_qs << u"'haan'"_qs;
    QTest::newRow("empty") << QString() << QString();
}

void tst_Romanizer::textAroundWords()
{
    check();
}

void tst_Romanizer::outputIsLowerCasePrintableAscii()
{
    const std::string out = romanize("क़ ख़ ग़ ज़ ड़ ढ़ फ़ य़ ॐ ऽ ॅ ॉ ऋ ॠ ऌ ः ँ ं ् ़ ा ि — “x” …");
    for (char c : out) {
        QVERIFY2(c >= 0x20 && c < 0x7F, out.c_str());
        QVERIFY2(!(c >= 'A' && c <= 'Z'), out.c_str());
    }
}

void tst_Romanizer::developmentList()
{
    const Score score = scoreList(u"tests/tools/data/romanize-dev.tsv"_qs);
    QVERIFY(score.total >= 200);
    qInfo("development list: %d of %d (%.1f%%)", score.matched, score.total,
        100.0 * score.matched / score.total);
    QVERIFY2(score.matched * 10 >= score.total * 9, qPrintable(score.misses.join(u'\n')));
}

void tst_Romanizer::heldOutListScoresAtLeast90Percent()
{
    const Score score = scoreList(u"tests/tools/data/romanize-heldout.tsv"_qs);
    QVERIFY2(score.total >= 300, "the held-out list is missing or short");
    qInfo(
        "held-out list: %d of %d (%.1f%%)", score.matched, score.total, 100.0 * score.matched / score.total);
    QVERIFY2(score.matched * 10 >= score.total * 9, qPrintable(score.misses.join(u'\n')));
}

void tst_Romanizer::commandLineRomanizesLineByLine()
{
    const QString tool = QCoreApplication::applicationDirPath() + u"/../bin/velmora-dicbuild"_qs;
    if (!QFile::exists(tool))
        QSKIP("velmora-dicbuild is not built next to the tests");
    QProcess p;
    p.start(tool, { u"--romanize"_qs });
    QVERIFY(p.waitForStarted());
    p.write(u"कमल\r\n\nछोड़ देना\nसमझना"_qs.toUtf8());
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), u"kamal\n\nchhod dena\nsamajhna\n"_qs);
}

QTEST_GUILESS_MAIN(tst_Romanizer)
#include "tst_romanizer.moc"
