// The Roman-script Hindi of velmora-dicbuild: rule by rule with real words,
// then the score on the held-out list (tests/tools/data/romanize-heldout.tsv).

#include "ToolsTestSupport.h"

#include "tools/Joints.h"
#include "tools/Romanizer.h"
#include "tools/SpellingVariants.h"

#include <QProcess>

#include <QTest>
#include <set>
#include <stdexcept>

using velmora::dicbuild::romanize;

namespace {

// Spellings that differ only in these ways count as the same spelling.
QString folded(QString s)
{
    // Both sides of a comparison pass through here, so a doubled vowel and w against v never
    // decide a match. For example, "Jeevan" becomes "jivan", "zaroor" becomes "zarur" and "swagat"
    // becomes "svagat". QString::replace works left to right without overlap, so "aaa" becomes
    // "aa".
    s = s.trimmed().toLower();
    s.replace(QLatin1String("aa"), QLatin1String("a"));
    s.replace(QLatin1String("ee"), QLatin1String("i"));
    s.replace(QLatin1String("oo"), QLatin1String("u"));
    s.replace(QLatin1Char('w'), QLatin1Char('v'));
    return s;
}

// A row counts in total only if it has a Devanagari column and at least one accepted spelling.
// Matched counts the rows where the romanizer's output agreed with any of those spellings. Misses
// keeps a "word -> output" line for each other row, to show in a failure message.
struct Score {
    int matched = 0;
    int total = 0;
    QStringList misses;
};

// Reads a tab-separated list from the source tree. The first column is the Devanagari word and
// every later column is an accepted Roman spelling. Rows with fewer than two columns are skipped
// before total is raised, so they neither help nor hurt the percentage.
Score scoreList(const QString &relativePath)
{
    Score score;
    for (const QStringList &row : toolstest::dataRows(toolstest::readSourceFile(relativePath))) {
        if (row.size() < 2)
            continue;
        ++score.total;
        // The word goes through the same romanize() entry point that text uses, as UTF-8, and
        // comes back as a QString so it can be folded.
        const QString got = toolstest::q(romanize(row.front().toStdString()));
        bool ok = false;
        // The loop starts at 1 so the Devanagari column is never compared. Once one spelling
        // matches, the || short-circuits and no further folding is done. For a row "काम kaam kam",
        // the output "kaam" folds to "kam", which matches the first accepted spelling.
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

// Most slots come in pairs: Qt Test first runs the _data slot to build named rows, then runs the
// slot of the same name once per row.
class tst_Romanizer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void schwaDeletion_data();
    void schwaDeletion();
    void joints_data();
    void joints();
    void jointsTable();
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
    void spellingRules_data();
    void spellingRules();
    void fullSpellingKeepsWordsApart();
    void variantsAreOneWord_data();
    void variantsAreOneWord();
    void fullSpellingOfOtherVowels_data();
    void fullSpellingOfOtherVowels();
    void colonForVisargaIsPartOfTheWord();
    void textAroundWords_data();
    void textAroundWords();
    void outputIsLowerCasePrintableAscii();
    void developmentList();
    void heldOutListScoresAtLeast90Percent();
    void commandLineRomanizesLineByLine();
};

// This is the column layout shared by every _data slot that calls it. QFETCH looks columns up by
// name, so the paired slot must read them through check(), which uses the same names.
static void addColumns()
{
    QTest::addColumn<QString>("hindi");
    QTest::addColumn<QString>("roman");
}

// Compares the whole romanize() output for the current row with the expected Roman text. It is the
// last statement of each paired slot, so a failed QCOMPARE here ends that row.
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

// The rows of data/joints.tsv at work, kind by kind, beside ordinary
// words whose schwa deletion they must leave alone.
void tst_Romanizer::joints_data()
{
    addColumns();
    // Suffixes keep the vowel they begin with after n: not ganna "sugarcane".
    QTest::newRow("suffix ganana") << u"गणना"_qs << u"ganana"_qs;
    QTest::newRow("suffix janani") << u"जननी"_qs << u"janani"_qs;
    QTest::newRow("suffix mananiya") << u"माननीय"_qs << u"mananiya"_qs;
    // Mananiyata checks that a further ending after the suffix still leaves the suffix's vowel in
    // place.
    QTest::newRow("suffix mananiyata") << u"माननीयता"_qs << u"mananiyata"_qs;
    // Second elements are said as words of their own, and so is what
    // stands before them, a prefix or not.
    QTest::newRow("second janganana") << u"जनगणना"_qs << u"janganana"_qs;
    QTest::newRow("second jannayak") << u"जननायक"_qs << u"jannayak"_qs;
    QTest::newRow("second rashtrapati") << u"राष्ट्रपति"_qs << u"rashtrapati"_qs;
    QTest::newRow("second rajmahal") << u"राजमहल"_qs << u"rajmahal"_qs;
    QTest::newRow("second bahuvachan") << u"बहुवचन"_qs << u"bahuvachan"_qs;
    QTest::newRow("second over prefix") << u"संघवादी"_qs << u"sanghvadi"_qs;
    // संगणना shows the second element गणना still being read on its own when only सं stands before
    // it.
    QTest::newRow("second after a one-letter part") << u"संगणना"_qs << u"sanganana"_qs;
    // Prefixes: what follows keeps its own first vowel.
    QTest::newRow("prefix pragati") << u"प्रगति"_qs << u"pragati"_qs;
    QTest::newRow("prefix parivahan") << u"परिवहन"_qs << u"parivahan"_qs;
    QTest::newRow("prefix sangathan") << u"संगठन"_qs << u"sangathan"_qs;
    QTest::newRow("prefix upnagar") << u"उपनगर"_qs << u"upnagar"_qs;
    QTest::newRow("prefix anumati") << u"अनुमति"_qs << u"anumati"_qs;
    // ...and its own last vowel before a conjunct.
    QTest::newRow("prefix upasthit") << u"उपस्थित"_qs << u"upasthit"_qs;
    QTest::newRow("prefix avastha") << u"अवस्था"_qs << u"avastha"_qs;
    // A word said as one word is listed in own-spellings.tsv.
    QTest::newRow("own spelling viksit") << u"विकसित"_qs << u"viksit"_qs;
    // Ordinary words keep their deletion.
    QTest::newRow("infinitive pahanna") << u"पहनना"_qs << u"pahanna"_qs;
    QTest::newRow("oblique pahanne") << u"पहनने"_qs << u"pahanne"_qs;
    QTest::newRow("samajhna") << u"समझना"_qs << u"samajhna"_qs;
    QTest::newRow("sadak") << u"सड़क"_qs << u"sadak"_qs;
    QTest::newRow("kamra") << u"कमरा"_qs << u"kamra"_qs;
    QTest::newRow("anpadh") << u"अनपढ़"_qs << u"anpadh"_qs;
    QTest::newRow("samay") << u"समय"_qs << u"samay"_qs;
}

void tst_Romanizer::joints()
{
    check();
}

// The inline table has a comment line and then three rows. The prefix row has an empty third field
// and a fourth note field, and the suffix row lists न and ण as its third field. Positions are
// counted in code points. प्र is प ् र, three code points, so प्रगति is cut at 3. स े न ा is four
// code points, so पति in सेनापति starts at 4. In गणना, keep is 1, the position of ण in ग ण न ा.
void tst_Romanizer::jointsTable()
{
    using velmora::dicbuild::Joints;
    const Joints table("# c\nprefix\tप्र\t\tnote\nsecond\tपति\t\nsuffix\tना\tन ण\n");
    QCOMPARE(table.rows().size(), 3u);
    QCOMPARE(table.split(U"प्रगति").cuts, std::vector<std::size_t> { 3 });
    QCOMPARE(table.split(U"सेनापति").cuts, std::vector<std::size_t> { 4 });
    QCOMPARE(table.split(U"गणना").keep, 1u);
    // Too short to leave two letters, or cut inside a letter's signs.
    QVERIFY(table.split(U"प्रण").cuts.empty());
    QVERIFY(table.split(U"पति").cuts.empty());
    QVERIFY(table.split(U"प्राण").cuts.empty());
    // Keep is npos for करना: it ends in ना, but र is not one of the letters the suffix row lists.
    QCOMPARE(table.split(U"करना").keep, std::u32string::npos);
    // Each text must be rejected with std::runtime_error. They are, in order: a kind alone, an
    // unknown kind, a suffix with no letter list, a second element given a letter list, a joint in
    // Roman script, and a suffix beginning with a vowel sign.
    for (const char *bad :
        { "prefix\n", "infix\tप्र\n", "suffix\tना\n", "second\tपति\tन\n", "prefix\tpra\n", "suffix\tिक\tक\n" })
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Joints { bad });
}

// The rows pin down how ं and ँ are written. They come out as m before प, ब and व (champa,
// sambandh, samvad) and as n before other consonants. ँ after ा is written aan in saanp and maang,
// but tamba before ब. A final nasal vowel gets an n (mein, hain, nahin).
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
    // This row also expects व written as v here after ों, although w is used after स or द.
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
    // A doubled aspirate is not written twice: अच्छा is achha, not achchha, while बच्चा keeps cch
    // as baccha.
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
    // The same vowel sign is written long or short depending on where it stands: आ is aa at the
    // start and in काम, but पानी is pani and आलू is aalu.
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
    // ए after a vowel takes a y: liye, gaye, chahiye.
    QTest::newRow("ye after a vowel") << u"लिए"_qs << u"liye"_qs;
    QTest::newRow("gaye") << u"गए"_qs << u"gaye"_qs;
    QTest::newRow("chahiye") << u"चाहिए"_qs << u"chahiye"_qs;
    QTest::newRow("candra o") << u"हॉल"_qs << u"hol"_qs;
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
    // A final halant leaves the consonant with no vowel, so अर्थात् ends in t.
    QTest::newRow("final halant") << u"अर्थात्"_qs << u"arthat"_qs;
    QTest::newRow("geminate aspirate") << u"पत्थर"_qs << u"patthar"_qs;
    QTest::newRow("dy") << u"विद्यालय"_qs << u"vidyalay"_qs;
    // Reph before य: सूर्य keeps its long oo and the final vowel, giving soorya.
    QTest::newRow("reph") << u"सूर्य"_qs << u"soorya"_qs;
}

void tst_Romanizer::conjuncts()
{
    check();
}

void tst_Romanizer::spellingRules_data()
{
    addColumns();
    // -ीय is iya, not eey.
    QTest::newRow("iya rashtriya") << u"राष्ट्रीय"_qs << u"rashtriya"_qs;
    QTest::newRow("iya bhartiya") << u"भारतीय"_qs << u"bhartiya"_qs;
    QTest::newRow("iya inside") << u"राष्ट्रीयता"_qs << u"rashtriyata"_qs;
    QTest::newRow("ee before other letters") << u"जीवन"_qs << u"jeevan"_qs;
    // र्व is rv, not rw; व after other consonants stays w.
    QTest::newRow("rv sarv") << u"सर्व"_qs << u"sarv"_qs;
    QTest::newRow("rv poorv") << u"पूर्व"_qs << u"poorv"_qs;
    QTest::newRow("rv inside") << u"सर्वोत्तम"_qs << u"sarvottam"_qs;
    QTest::newRow("rv parvati") << u"पार्वती"_qs << u"parvati"_qs;
    QTest::newRow("sw stays") << u"स्वागत"_qs << u"swagat"_qs;
    // Schwa deletion that knows nasal clusters, endings and the a- prefix.
    QTest::newRow("parampara nasal halant") << u"परम्परा"_qs << u"parampara"_qs;
    QTest::newRow("parampara anusvara") << u"परंपरा"_qs << u"parampara"_qs;
    QTest::newRow("sampada") << u"संपदा"_qs << u"sampada"_qs;
    QTest::newRow("chingari") << u"चिंगारी"_qs << u"chingari"_qs;
    QTest::newRow("infinitive hansna") << u"हँसना"_qs << u"hansna"_qs;
    QTest::newRow("infinitive kanpna") << u"काँपना"_qs << u"kanpna"_qs;
    QTest::newRow("compound andhvishwas") << u"अन्धविश्वास"_qs << u"andhvishwas"_qs;
    QTest::newRow("samayon") << u"समयों"_qs << u"samayon"_qs;
    QTest::newRow("kamron") << u"कमरों"_qs << u"kamron"_qs;
    QTest::newRow("ladkon") << u"लड़कों"_qs << u"ladkon"_qs;
    QTest::newRow("aparivartaniya") << u"अपरिवर्तनीय"_qs << u"aparivartaniya"_qs;
    QTest::newRow("aparichit") << u"अपरिचित"_qs << u"aparichit"_qs;
    QTest::newRow("apna keeps its deletion") << u"अपना"_qs << u"apna"_qs;
    // Perso-Arabic words as people write them, nukta or not.
    QTest::newRow("safed") << u"सफेद"_qs << u"safed"_qs;
    QTest::newRow("safed nukta") << u"सफ़ेद"_qs << u"safed"_qs;
    QTest::newRow("zyada") << u"ज्यादा"_qs << u"zyada"_qs;
    QTest::newRow("zaroor") << u"जरूर"_qs << u"zaroor"_qs;
    QTest::newRow("kharab") << u"खराब"_qs << u"kharab"_qs;
    QTest::newRow("zameen") << u"जमीन"_qs << u"zameen"_qs;
    // English loanwords as English.
    QTest::newRow("computer") << u"कंप्यूटर"_qs << u"computer"_qs;
    QTest::newRow("doctor") << u"डॉक्टर"_qs << u"doctor"_qs;
    QTest::newRow("telephone") << u"टेलीफोन"_qs << u"telephone"_qs;
    QTest::newRow("loanword in a phrase") << u"कंप्यूटर चलाना"_qs << u"computer chalana"_qs;
    QTest::newRow("pope") << u"पोप"_qs << u"pope"_qs;
    QTest::newRow("pop") << u"पॉप"_qs << u"pop"_qs;
    QTest::newRow("tin") << u"टीन"_qs << u"tin"_qs;
    QTest::newRow("suit") << u"सूट"_qs << u"suit"_qs;
    QTest::newRow("lead") << u"लीड"_qs << u"lead"_qs;
    QTest::newRow("trust") << u"ट्रस्ट"_qs << u"trust"_qs;
    // A row stands for its word's spelling variants.
    QTest::newRow("police long i") << u"पुलीस"_qs << u"police"_qs;
    QTest::newRow("computer half nasal") << u"कम्प्यूटर"_qs << u"computer"_qs;
    QTest::newRow("zyada without halant") << u"ज़यादा"_qs << u"zyada"_qs;
    QTest::newRow("not a variant") << u"तेजपत्ता"_qs << u"tejpatta"_qs;
    // ङ carrying a vowel is a slip for ड़.
    QTest::newRow("bada slip") << u"बङा"_qs << u"bada"_qs;
    QTest::newRow("kapda slip") << u"कपङा"_qs << u"kapda"_qs;
    QTest::newRow("nga before a consonant") << u"गङ्गा"_qs << u"ganga"_qs;
}

void tst_Romanizer::spellingRules()
{
    check();
}

// Of these thirteen words, ज़रूर/जरूर and गरदन/गर्दन are spellings of one word and do not count.
// The four pairs that share a light spelling are counted.
void tst_Romanizer::fullSpellingKeepsWordsApart()
{
    using velmora::dicbuild::countSpellingCollisions;
    using velmora::dicbuild::romanizeWord;
    using velmora::dicbuild::spellingCollisions;
    const std::set<std::u32string> words { U"मारना", U"मरना", U"काला", U"कला", U"छात्र", U"छात्रा", U"पानी",
        U"ज़रूर", U"जरूर", U"गरदन", U"गर्दन", U"बात", U"बाट" };
    // Passing nullptr means every word is counted in its light spelling.
    QCOMPARE(countSpellingCollisions(words, nullptr), 4); // marna, kala, chhatra, baat
    // It starts at -1, so the check below fails if spellingCollisions never writes it.
    int remaining = -1;
    // The returned set holds every word of a colliding pair. Passing it to romanizeWord or
    // romanize switches just those words to the full spelling, which keeps long vowels such as
    // maarna against marna.
    const std::set<std::u32string> full = spellingCollisions(words, &remaining);
    QCOMPARE(full,
        (std::set<std::u32string> { U"मारना", U"मरना", U"काला", U"कला", U"छात्र", U"छात्रा", U"बात", U"बाट" }));
    QCOMPARE(toolstest::q(romanizeWord(U"मारना", &full)), u"maarna"_qs);
    QCOMPARE(toolstest::q(romanizeWord(U"मरना", &full)), u"marna"_qs);
    QCOMPARE(toolstest::q(romanizeWord(U"काला", &full)), u"kaala"_qs);
    QCOMPARE(toolstest::q(romanizeWord(U"कला", &full)), u"kala"_qs);
    QCOMPARE(toolstest::q(romanizeWord(U"छात्रा", &full)), u"chhaatraa"_qs);
    QCOMPARE(toolstest::q(romanizeWord(U"पानी", &full)), u"pani"_qs); // no collision: light
    // romanize() applies the full set word by word inside running text.
    QCOMPARE(toolstest::q(romanize("मारना और मरना", &full)), u"maarna aur marna"_qs);
    // Only the retroflex pair is left, and it is the only one.
    QCOMPARE(remaining, 1);
    QCOMPARE(countSpellingCollisions(words, &full, false), 0);
}

// Spellings of one word that must not count as two words sharing a Roman
// form, and true pairs that must.
void tst_Romanizer::variantsAreOneWord_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("collisions");
    // The collisions column counts the pairs of distinct words left sharing a Roman spelling. The
    // three-word row still expects 0 because all three are one word.
    QTest::newRow("anusvara, half nasal") << u"कुंड कुण्ड"_qs << 0;
    QTest::newRow("nasal with and without halant") << u"संबद्ध सम्बद्ध समबद्ध"_qs << 0;
    QTest::newRow("baraamda") << u"बरामदा बराम्दा"_qs << 0;
    QTest::newRow("nasal before a nasal") << u"आनंद आनन्द"_qs << 0;
    QTest::newRow("retroflex nasal") << u"घमंडी घमण्डी"_qs << 0;
    QTest::newRow("half n before s") << u"सन्सकार संस्कार"_qs << 0;
    QTest::newRow("vocalic r") << u"पैतृक पैत्रिक"_qs << 0;
    QTest::newRow("chchh") << u"मगरमच्छ मगरमछ"_qs << 0;
    QTest::newRow("yi and ii") << u"नई नयी"_qs << 0;
    QTest::newRow("nga slip") << u"बङा बड़ा"_qs << 0;
    QTest::newRow("long i inside") << u"टिन टीन"_qs << 0;
    QTest::newRow("two words") << u"मारना मरना"_qs << 1;
    QTest::newRow("ki stays a pair") << u"कि की"_qs << 1;
    QTest::newRow("retroflex pair") << u"बात बाट"_qs << 1;
}

void tst_Romanizer::variantsAreOneWord()
{
    QFETCH(QString, words);
    QFETCH(int, collisions);
    // Words are split on single spaces into a set, so a repeated word would count once.
    std::set<std::u32string> set;
    for (const QString &w : words.split(QLatin1Char(' ')))
        set.insert(w.toStdU32String());
    QCOMPARE(velmora::dicbuild::countSpellingCollisions(set, nullptr), collisions);
}

// Where the light spelling makes two words one, the long vowel that tells
// them apart is written out: a final nasal long vowel and an i after a
// short a too.
void tst_Romanizer::fullSpellingOfOtherVowels_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("firstRoman");
    QTest::addColumn<QString>("secondRoman");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<QString>("firstLight");
    QTest::newRow("vahaan") << u"वहाँ"_qs << u"वहन"_qs << u"vahaan"_qs << u"vahan"_qs << 0 << u"vahan"_qs;
    QTest::newRow("choon") << u"चूँ"_qs << u"चुन"_qs << u"choon"_qs << u"chun"_qs << 0 << u"chun"_qs;
    QTest::newRow("kayi") << u"कई"_qs << u"कै"_qs << u"kayi"_qs << u"kai"_qs << 0 << u"kai"_qs;
    // The light spelling of नाई is nai; when it collides with नई, it becomes naai and नई becomes
    // nayi.
    QTest::newRow("naai keeps aa-i") << u"नाई"_qs << u"नई"_qs << u"naai"_qs << u"nayi"_qs << 0 << u"nai"_qs;
    // कि and की stay ki even in full spelling, so one collision is left.
    QTest::newRow("ki and ki") << u"कि"_qs << u"की"_qs << u"ki"_qs << u"ki"_qs << 1 << u"ki"_qs;
}

void tst_Romanizer::fullSpellingOfOtherVowels()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, firstRoman);
    QFETCH(QString, secondRoman);
    QFETCH(int, remaining);
    QFETCH(QString, firstLight);
    const std::set<std::u32string> words { first.toStdU32String(), second.toStdU32String() };
    int left = -1;
    const std::set<std::u32string> full = velmora::dicbuild::spellingCollisions(words, &left);
    // Both words of each row collide in the light spelling, so the full-spelling set must be
    // exactly the input pair.
    QCOMPARE(full, words);
    QCOMPARE(toolstest::q(velmora::dicbuild::romanizeWord(first.toStdU32String(), &full)), firstRoman);
    QCOMPARE(toolstest::q(velmora::dicbuild::romanizeWord(second.toStdU32String(), &full)), secondRoman);
    QCOMPARE(left, remaining);
    // Without the collision the light spelling stays.
    QCOMPARE(toolstest::q(romanize(first.toStdString())), firstLight);
}

// The words the collision count sees are the words romanize() spells: a
// colon typed for the visarga does not cut दु:खद into दु and खद.
void tst_Romanizer::colonForVisargaIsPartOfTheWord()
{
    // A colon inside or at the end of a Devanagari word becomes the visarga ः and stays in the
    // word. The colon in 12:30 stands between digits, and the digits yield no words. The comma
    // splits words as a space does.
    const std::vector<std::u32string> words = velmora::dicbuild::devanagariWords("दु:खद घटना, पुन: 12:30");
    QCOMPARE(words, (std::vector<std::u32string> { U"दुःखद", U"घटना", U"पुनः" }));
    QCOMPARE(toolstest::q(romanize("दु:खद घटना, पुन: 12:30")), u"dukhad ghatna, punah 12:30"_qs);
}

void tst_Romanizer::textAroundWords_data()
{
    addColumns();
    QTest::newRow("phrase") << u"छोड़ देना"_qs << u"chhod dena"_qs;
    // । becomes a full stop, Devanagari digits become ASCII digits, Latin words pass through,
    // curly quotes become apostrophes, and empty input gives empty output.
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
    // The input gathers rare letters, lone signs and typographic punctuation. Each output byte is
    // checked. A UTF-8 byte of 0x80 or above fails the range test whether char is signed or not,
    // and so would a newline.
    const std::string out = romanize("क़ ख़ ग़ ज़ ड़ ढ़ फ़ य़ ॐ ऽ ॅ ॉ ऋ ॠ ऌ ः ँ ं ् ़ ा ि — “x” …");
    for (char c : out) {
        QVERIFY2(c >= 0x20 && c < 0x7F, out.c_str());
        QVERIFY2(!(c >= 'A' && c <= 'Z'), out.c_str());
    }
}

void tst_Romanizer::developmentList()
{
    const Score score = scoreList(u"tests/tools/data/romanize-dev.tsv"_qs);
    // QVERIFY returns on failure, so the percentage below never divides by zero.
    QVERIFY(score.total >= 200);
    qInfo("development list: %d of %d (%.1f%%)", score.matched, score.total,
        100.0 * score.matched / score.total);
    // The 90 percent bar is checked in integers: with 200 rows, at least 180 must match.
    QVERIFY2(score.matched * 10 >= score.total * 9, qPrintable(score.misses.join(u'\n')));
}

void tst_Romanizer::heldOutListScoresAtLeast90Percent()
{
    const Score score = scoreList(u"tests/tools/data/romanize-heldout.tsv"_qs);
    // With 300 rows, at least 270 must match.
    QVERIFY2(score.total >= 300, "the held-out list is missing or short");
    qInfo(
        "held-out list: %d of %d (%.1f%%)", score.matched, score.total, 100.0 * score.matched / score.total);
    QVERIFY2(score.matched * 10 >= score.total * 9, qPrintable(score.misses.join(u'\n')));
}

void tst_Romanizer::commandLineRomanizesLineByLine()
{
    // The tool is looked for in bin beside the test binary's directory. applicationDirPath needs
    // the QCoreApplication that QTEST_GUILESS_MAIN creates.
    const QString tool = QCoreApplication::applicationDirPath() + u"/../bin/velmora-dicbuild"_qs;
    if (!QFile::exists(tool))
        QSKIP("velmora-dicbuild is not built next to the tests");
    QProcess p;
    p.start(tool, { u"--romanize"_qs });
    QVERIFY(p.waitForStarted());
    // The input has a CRLF line, an empty line and no final newline. The expected output drops the
    // CR, keeps the empty line and ends every line, including the last, with \n.
    p.write(u"कमल\r\n\nछोड़ देना\nसमझना"_qs.toUtf8());
    // Closing stdin sends end of input. Without it the tool could wait for more text until
    // waitForFinished times out.
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), u"kamal\n\nchhod dena\nsamajhna\n"_qs);
}

// A non-GUI application object is created here, which is enough for QProcess and
// QCoreApplication::applicationDirPath.
QTEST_GUILESS_MAIN(tst_Romanizer)
#include "tst_romanizer.moc"
