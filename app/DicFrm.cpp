#include "app/DicFrm.h"

#include "agent/CharacterPlacement.h"
#include "app/DicFrmAccessible.h"
#include "app/MyWordsActions.h"
#include "app/SayInHindi.h"
#include "app/WordListBox.h"
#include "app/WordListModel.h"
#include "app/X11StartupId.h"
#include "base/DataFolder.h"
#include "dictionary/TextOps.h"
#include "windows/ChrFrm.h"
#include "windows/ClassicFonts.h"
#include "windows/ClassicLabel.h"
#include "windows/about.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSvgRenderer>

namespace ClassicFonts = velmora::windows::ClassicFonts;
namespace text = velmora::dictionary::text;
using velmora::dictionary::DictionaryLookup;
using velmora::reach::WordResolver;
using velmora::windows::about;
using velmora::windows::addClassicLabel;
using velmora::windows::ChrFrm;

// The icon is drawn from its two SVG sources with QSvgRenderer: going
// through Qt's SVG icon plugin would cost start-up more than all the rest of
// the window. The resources live in this library, which a static link would
// otherwise drop.
static QIcon windowIcon16And32()
{
    Q_INIT_RESOURCE(app);
    QIcon icon;
    for (const auto &[file, size] :
        { std::pair { ":/icons/velmora-16.svg", 16 }, std::pair { ":/icons/velmora.svg", 32 } }) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        QSvgRenderer(QLatin1String(file)).render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

namespace velmora::app {

namespace {

// Where the client area's top-left corner stands at first.
constexpr QPoint ClassicCorner(118, 63);

QPlainTextEdit *addEntryBox(QWidget *parent, const char *name, const QString &accessibleName, QRect box)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAccessibleName(accessibleName);
    edit->setGeometry(box);
    edit->setReadOnly(true);
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setTabChangesFocus(true);
    return edit;
}

QPushButton *addButton(QWidget *parent, const char *name, const QString &caption, QRect box)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(caption);
    button->setGeometry(box);
    button->setAutoDefault(false);
    return button;
}

} // namespace

DicFrm::DicFrm()
    : DicFrm(Services {})
{
}

DicFrm::DicFrm(Services services, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , MsAgent(services.windowsDirectory)
    , m_services(std::move(services))
    , m_settings(m_services.settingsPath)
{
    MsAgent.setClock(clock());
    DicFrmAccessible::install();
    setObjectName(QStringLiteral("DicFrm"));
    setWindowTitle(QStringLiteral("Velmora"));
    setAccessibleName(windowTitle());
    setFont(ClassicFonts::msSansSerif());
    // The client area is fixed in size and place.
    setGeometry(QRect(ClassicCorner, QSize(511, 326)));
    setFixedSize(511, 326);

    createControls();
    m_zoom = new DicFrmZoom(*this, m_settings, m_services.messages ? *m_services.messages : m_screenMessages);
    m_zoom->start();
    // The character is drawn at the windows' scale and stands beside the
    // window as scaled (context()); a change moves and redraws it.
    MsAgent.setScale(m_zoom->percent() / 100.0);
    connect(m_zoom, &DicFrmZoom::scaleChanged, this,
        [this, follower = agent::CharacterFollower()](
            qreal factor, qreal previous, QPoint cornerBefore) mutable {
            follower.follow(
                Pat, [&] { MsAgent.setScale(factor); }, cornerBefore, geometry().topLeft(), previous, factor);
        });
    m_view = std::make_unique<DicFrmView>(m_controls, [this] { m_lookup->List1_Click(); });
    m_lookup = std::make_unique<DictionaryLookup>(*m_view);

    connect(m_controls.Text1, &QLineEdit::textChanged, this, [this] { m_lookup->Text1_Change(); });
    // A notice about a word asked for from outside goes when the user types.
    connect(m_controls.Text1, &QLineEdit::textEdited, m_notice, &QLabel::clear);
    connect(m_controls.List1, &WordListBox::mouseDown, this,
        [this](int button) { m_lookup->List1_MouseDown(button); });
    connect(
        m_controls.List1, &WordListBox::menuKeyPressed, this, [this] { m_view->popupCopyMenuAtSelection(); });
    connect(m_controls.MCopy, &QAction::triggered, this, [this] { m_lookup->MCopy_Click(); });
    // Chosen through the accessibility interface, the item is triggered
    // without the menu closing itself, as a click or Enter would close it.
    connect(m_controls.MCopy, &QAction::triggered, m_controls.MFile, &QWidget::close);
    // Made before My words, so that its item comes right below the copy item.
    m_sayInHindi = new SayInHindi(*this, *m_controls.MFile,
        m_services.messages ? *m_services.messages : m_screenMessages,
        QFileInfo(m_services.dictionaryPath)
            .dir()
            .filePath(QLatin1StringView(dictionary::DevanagariMeanings::FileName)),
        m_lookup->lines(),
        { [this] { return m_view->selectedIndex(); }, [this] { return m_controls.WMeaning->toPlainText(); },
            [this](const QString &devanagari, const QString &roman) {
                m_commands->sayInHindi(devanagari, roman);
            } });
    new MyWordsActions(*this, *m_controls.MFile,
        m_services.messages ? *m_services.messages : m_screenMessages, m_services.myWordsPath,
        { [this] {
             return agent::MyWord { m_view->selectedText(), m_controls.WMeaning->toPlainText(),
                 m_sayInHindi->meaningOf(m_view->selectedIndex()), m_controls.WType->text(),
                 m_controls.WExample->toPlainText() };
         },
            [this](const QString &word) {
                showWord(word);
                bringToFront({});
            },
            [this](QWidget *window) { m_zoom->follow(window); } });

    if (m_services.silent)
        MsAgent.setAudioOutputFactory({});
    m_commands = std::make_unique<agent::CharacterCommands>(context(),
        agent::CharacterCommands::Windows {
            [this] {
                about window(this);
                m_zoom->follow(&window);
                window.exec();
            },
            [this] { showChooser(); },
            [this] { Timer1->start(); },
            [this] { return m_view->selectedText(); },
        });
}

agent::AgentContext DicFrm::context()
{
    // At 100% the character stands where it always did; a scaled window
    // takes that place along, as far from its corner as its own controls.
    return { MsAgent, Pat, Character, m_settings,
        m_services.messages ? *m_services.messages : m_screenMessages,
        m_services.programEnd ? *m_services.programEnd : m_processEnd,
        agent::scaledAbout(
            QPoint(agent::CharacterLeft, agent::CharacterTop), ClassicCorner, m_zoom->percent() / 100.0) };
}

Clock &DicFrm::clock() const
{
    return m_services.clock ? *m_services.clock : systemClock();
}

void DicFrm::showChooser()
{
    // The chooser asks for the same directory the control loads characters from.
    ChrFrm chooser(
        context(), [directory = m_services.windowsDirectory] { return directory; }, this);
    m_zoom->follow(&chooser);
    chooser.showModal();
}

DicFrm::~DicFrm() = default;

QString DicFrm::defaultDictionaryPath()
{
    return QDir(dataFolders().data).filePath(QStringLiteral("Complete.dic"));
}

void DicFrm::createControls()
{
    const QFont font = this->font();
    // Controls are created back to front: a later sibling is drawn over an
    // earlier one.
    addClassicLabel(this, "Label1", tr("English Words"), { 3, 66, 68, 13 }, font);
    addClassicLabel(this, "Label2", tr("Word Meaning in Roman Script"), { 165, 135, 148, 13 }, font);
    addClassicLabel(this, "Label3", tr("Word Example"), { 165, 208, 69, 13 }, font);
    addClassicLabel(this, "Label4", tr("Word Type"), { 165, 88, 53, 13 }, font);
    m_notice = addClassicLabel(this, "Label8", QString(), { 302, 70, 209, 54 }, ClassicFonts::tahoma(),
        QColor(0x40, 0x40, 0x40), false);
    m_notice->setWordWrap(true);
    // It quotes words from outside: never read as rich text.
    m_notice->setTextFormat(Qt::PlainText);
    addClassicLabel(
        this, "Label11", tr("Total Words : 15500"), { 389, 135, 118, 16 }, ClassicFonts::msSansSerif(true));

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameStyle(QFrame::NoFrame);
    frame->setGeometry(1, -2, 518, 60);
    frame->setAutoFillBackground(true);
    QPalette band = frame->palette();
    band.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    band.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    frame->setPalette(band);
    const QFont title = ClassicFonts::timesNewRoman(19);
    addClassicLabel(frame, "Label5", QStringLiteral("Velmora"), { 8, 6, 310, 21 }, title, QColor(Qt::black));
    addClassicLabel(
        frame, "Label6", QStringLiteral("Velmora"), { 7, 5, 310, 21 }, title, QColor(0xFF, 0x80, 0x00));
    addClassicLabel(frame, "Label7", tr("Developed by the Velmora developers"), { 7, 27, 194, 13 },
        ClassicFonts::tahoma(), QColor(0xC0, 0xC0, 0xC0));
    addClassicLabel(frame, "Label10",
        QStringLiteral("E-mail : team@velmora.example.org    Web : www.velmora.example.org"),
        { 7, 41, 307, 13 }, ClassicFonts::tahoma(), QColor(0xC0, 0xC0, 0xFF));

    auto *model = new WordListModel(this);
    auto *list = new WordListBox(this);
    list->setObjectName(QStringLiteral("List1"));
    list->setAccessibleName(tr("English Words"));
    list->setModel(model);
    list->setGeometry(4, 103, 152, 212);

    QPlainTextEdit *meaning
        = addEntryBox(this, "WMeaning", tr("Word Meaning in Roman Script"), { 165, 151, 343, 49 });

    auto *wordType = new QLineEdit(this);
    wordType->setObjectName(QStringLiteral("WType"));
    wordType->setAccessibleName(tr("Word Type"));
    wordType->setGeometry(165, 103, 124, 22);
    wordType->setReadOnly(true);

    auto *search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("Text1"));
    search->setAccessibleName(tr("Search"));
    search->setGeometry(4, 82, 152, 20);
    search->setMaxLength(std::numeric_limits<int>::max());

    QPlainTextEdit *example = addEntryBox(this, "WExample", tr("Word Example"), { 165, 224, 230, 91 });

    QPushButton *pronounce = addButton(this, "Command3", tr("Pronounce"), { 406, 225, 98, 24 });
    QPushButton *characters = addButton(this, "Command4", tr("Charactors"), { 406, 248, 98, 23 });
    QPushButton *aboutButton = addButton(this, "Command2", tr("About"), { 406, 270, 98, 23 });
    QPushButton *exitButton = addButton(this, "Command1", tr("Exit"), { 406, 292, 98, 23 });

    Timer1 = clock().createTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(4000);
    // A coarse timer may tick up to 5% early, ending the program 200 ms before its time.
    Timer1->setTimerType(Qt::PreciseTimer);

    auto *menu = new QMenu(tr("File"), this);
    menu->setObjectName(QStringLiteral("MFile"));
    QAction *copy = menu->addAction(tr("Copy Text"));
    copy->setObjectName(QStringLiteral("MCopy"));

    m_controls = { list, model, search, meaning, wordType, example, menu, copy };

    QWidget::setTabOrder(list, meaning);
    QWidget::setTabOrder(meaning, exitButton);
    QWidget::setTabOrder(exitButton, wordType);
    QWidget::setTabOrder(wordType, aboutButton);
    QWidget::setTabOrder(aboutButton, search);
    QWidget::setTabOrder(search, example);
    QWidget::setTabOrder(example, pronounce);
    QWidget::setTabOrder(pronounce, characters);
    list->setFocus();

    connect(exitButton, &QPushButton::clicked, this, &DicFrm::Command1_Click);
    connect(aboutButton, &QPushButton::clicked, this, &DicFrm::Command2_Click);
    connect(pronounce, &QPushButton::clicked, this, &DicFrm::Command3_Click);
    connect(characters, &QPushButton::clicked, this, &DicFrm::Command4_Click);
    connect(Timer1, &ClockTimer::timeout, this, &DicFrm::Timer1_Timer);
}

void DicFrm::Form_Load()
{
    m_lookup->LoadDictionary(m_services.dictionaryPath);
    m_view->setSelectedIndex(0);
    m_commands->startUp();
}

void DicFrm::showWindowIcon(const QString &themeIconName)
{
    // The installed theme icon, in all its sizes; the built-in one otherwise.
    // Either is read from disk and drawn, which the window does not need to
    // appear: the program sets it once the window is on its way.
    const QIcon icon = QIcon::fromTheme(themeIconName);
    setWindowIcon(icon.isNull() ? windowIcon16And32() : icon);
}

void DicFrm::showWord(const QString &word)
{
    if (!m_resolver) {
        const QString forms
            = QFileInfo(m_services.dictionaryPath).dir().filePath(QStringLiteral("wordforms.txt"));
        m_resolver = std::make_unique<WordResolver>(m_lookup->lines(), forms);
    }
    const WordResolver::Answer answer = m_resolver->resolve(word);
    if (answer.headword.isEmpty()) {
        QString notice = tr("\u201C%1\u201D is not in the dictionary.").arg(word);
        if (!answer.nearest.isEmpty())
            notice += tr(" Nearest: %1").arg(answer.nearest.join(QStringLiteral(", ")));
        m_notice->setText(notice);
        return;
    }
    m_notice->setText(answer.inflected.isEmpty()
            ? QString()
            : tr("\u201C%1\u201D \u2192 %2").arg(answer.inflected, text::properCase(answer.headword)));
    // The same path as typing: the search over the letter's stretch, then
    // the entry display.
    m_controls.Text1->setText(answer.headword);
    m_controls.Text1->setFocus();
}

void DicFrm::bringToFront(const QString &activationToken)
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    // Qt's Wayland window hands the compositor the token found here when it
    // asks for activation; on X11 the launch's time and feedback are ours.
    if (!activationToken.isEmpty() && QGuiApplication::platformName() == QStringLiteral("wayland"))
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    else
        X11StartupId::apply(*this, activationToken);
    raise();
    activateWindow();
}

void DicFrm::closeEvent(QCloseEvent *event)
{
    event->accept();
    QCoreApplication::quit();
}

void DicFrm::Command1_Click()
{
    m_commands->Command1_Click();
}

void DicFrm::Command2_Click()
{
    m_commands->Command2_Click();
}

void DicFrm::Command3_Click()
{
    m_commands->Command3_Click();
}

void DicFrm::Command4_Click()
{
    m_commands->Command4_Click();
}

void DicFrm::Timer1_Timer()
{
    m_commands->Timer1_Timer();
}

} // namespace velmora::app
