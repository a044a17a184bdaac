#include "About.h"
#include "FormKit.h"

#include <algorithm>

#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "Paths.h"
#include "UHelp.h"

static TWebLabel *makeLink(QWidget *parent, const char *name, const QString &text, int x, int y) {
    auto *l = new TWebLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setCursor(Qt::PointingHandCursor);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    f.setBold(true);
    l->setFont(f);
    l->EnabledColor = true;
    l->EnabledUnder = true;
    l->ColorFlat = 0xFF0000;
    l->move(x, y);
    l->adjustSize();
    return l;
}

QPixmap TFAbout::TitlePicture() {
    const QString splash = ProgramPath(QStringLiteral("\\splash.png"));
    QPixmap pm;
    if (QFileInfo(splash).isFile() && pm.load(splash) && !pm.isNull()) {
        // The box has room for 217 x 58; a larger picture is shrunk to fit, keeping its shape.
        if (pm.width() > 217 || pm.height() > 58)
            pm = pm.scaled(217, 58, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return pm;
    }
    QPixmap drawn(217, 58);
    drawn.fill(Qt::transparent);
    QPainter p(&drawn);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A row of small mosaic cells under the title.
    const QColor cells[] = {QColor(0x20, 0x40, 0xC0), QColor(0xD0, 0x30, 0x30),
                            QColor(0x30, 0xA0, 0x40), QColor(0xE0, 0xB0, 0x20)};
    for (int i = 0; i < 27; ++i)
        p.fillRect(1 + i * 8, 50, 7, 7, cells[(i * 7 + i / 3) % 4]);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(36);
    f.setBold(true);
    p.setFont(f);
    QLinearGradient g(0, 4, 0, 46);
    g.setColorAt(0, QColor(0x30, 0x60, 0xE0));
    g.setColorAt(1, QColor(0x10, 0x20, 0x80));
    p.setPen(QPen(QBrush(g), 1));
    p.drawText(QRect(0, 0, 217, 48), Qt::AlignCenter, tr("Мозаика"));
    p.end();
    return drawn;
}

TFAbout::TFAbout(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(tr("О программе"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    setFixedSize(256, 299);
    setModal(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    const QPixmap title = TitlePicture();
    Image1->setPixmap(title);
    Image1->setGeometry(20, 7, title.width(), title.height());

    Label1 = MakeLabel(this, "Label1", tr("Игра «Мозаика»"), 16, 67);
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPixelSize(11);
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->adjustSize();
    Label6 = MakeLabel(this, "Label6", tr("Версия 1.2. Лицензия: GNU GPL 3+"), 17, 80);
    Label6->setToolTip(tr("Программа: GNU GPL версии 3 или новее (GPL-3.0-or-later).\n"
                          "Кроссворды, темы, картинки, звуки, музыка и справка: CC BY-SA 4.0."));
    Bevel2 = MakeFrame(this, "Bevel2", 8, 95, 241, 2, QFrame::HLine);
    Label2 = MakeLabel(this, "Label2", tr("Программирование, идеи, графика"), 8, 99);
    WebLabel1 = makeLink(this, "WebLabel1", tr("Команда «Мозаики»"), 24, 110);
    Label4 = MakeLabel(this, "Label4", tr("Ввод кроссвордов, идеи, критика"), 8, 123);
    Label5 = MakeLabel(this, "Label5", tr("Друзья и игроки «Мозаики»"), 24, 135);
    QFont bold5 = font();
    bold5.setBold(true);
    Label5->setFont(bold5);
    Label5->adjustSize();
    Bevel1 = MakeFrame(this, "Bevel1", 8, 153, 241, 2, QFrame::HLine);
    Label3 = MakeLabel(this, "Label3", tr("Написать"), 16, 158);
    WebLabel2 = makeLink(this, "WebLabel2", QString(), 66, 159);
    Label7 = MakeLabel(this, "Label7", tr("Сайт"), 16, 174);
    WebLabel3 = makeLink(this, "WebLabel3", QString(), 42, 174);
    WebLabel3->setWordWrap(true);
    WebLabel3->setGeometry(42, 174, 207, 19);
    Bevel3 = MakeFrame(this, "Bevel3", 7, 193, 241, 2, QFrame::HLine);
    Label8 = MakeLabel(this, "Label8",
                       tr("Данная программа абсолютно бесплатна. Но если у вас есть "
                          "желание и возможность, то поощрите нас денежной премией. "
                          "Информация по оплате смотри"),
                       16, 200);
    Label8->setWordWrap(true);
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label8->setGeometry(16, 200, 235, 57);
    WebLabel4 = makeLink(this, "WebLabel4", tr("Об авторах"), 176, 239);
    Button1 = new QPushButton(tr("ОК"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(168, 264, 75, 25);
    Button1->setAutoDefault(false);
    Button1->setDefault(true);

    connect(WebLabel1, &TWebLabel::clicked, this, &TFAbout::WebLabel1Click);
    connect(WebLabel2, &TWebLabel::clicked, this, &TFAbout::WebLabel1Click);
    connect(WebLabel3, &TWebLabel::clicked, this, &TFAbout::WebLabel3Click);
    connect(WebLabel4, &TWebLabel::clicked, this, &TFAbout::WebLabel4Click);
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
}

QString TFAbout::MailLink() const {
    if (!FMailLink.isEmpty())
        return FMailLink;
    const QString text = WebLabel2->text();
    return text.contains(QLatin1Char(':')) || text.isEmpty() ? text
                                                             : QStringLiteral("mailto:") + text;
}

void TFAbout::WebLabel1Click() {
    // Without a mail address the programmer's name leads to the authors page.
    const QString link = MailLink();
    if (link.isEmpty())
        WebLabel4Click();
    else
        OpenOutsideLink(this, QUrl(link));
}

void TFAbout::WebLabel3Click() {
    OpenOutsideLink(this, QUrl(WebLabel3->text()));
}

void TFAbout::WebLabel4Click() {
    // The help window opens once this box is gone: a modal box would hold it unusable.
    QWidget *owner = parentWidget() ? parentWidget() : this;
    done(1);
    ShowHelp(owner, QStringLiteral("author.html"));
}

void TFAbout::reject() {
    done(2);
}

void TFAbout::Relayout() {
    // The designed places assume the designed fonts; the installed substitutes may be wider, so
    // links move clear of their captions and longer texts push the lower part down.
    // A link the build gives no address for is left out with its caption.
    const bool mail = !WebLabel2->text().isEmpty(), site = !WebLabel3->text().isEmpty();
    Label3->setVisible(mail);
    WebLabel2->setVisible(mail);
    Label7->setVisible(site);
    WebLabel3->setVisible(site);
    Bevel3->setVisible(mail || site);
    WebLabel2->adjustSize();
    WebLabel2->move(std::max(66, Label3->geometry().right() + 5), 159);
    const int x3 = std::max(42, Label7->geometry().right() + 5);
    // A link of ordinary length stays on one line: a web address broken at a hyphen misreads.
    // The box widens for it, as for a long mail address, up to a limit past which it wraps.
    const int web = QFontMetrics(WebLabel3->font()).horizontalAdvance(WebLabel3->text()) + 2;
    const int width =
        std::max({256, WebLabel2->geometry().right() + 8, std::min(x3 + web + 7, 400)});
    const int w3 = width - 7 - x3;
    const int h3 = std::max(19, WebLabel3->heightForWidth(w3));
    WebLabel3->setGeometry(x3, mail ? 174 : 158, w3, h3);
    Label7->move(Label7->x(), mail ? 174 : 158);
    int down = site ? h3 - 19 : 0;
    if (!mail && !site)
        down = 158 - 200; // the text follows the credits' line
    else if (!mail || !site)
        down -= 16;
    Bevel3->move(7, 193 + down);
    // The text's own height: a shorter text (another language) leaves the link's line free.
    const int h8 = Label8->heightForWidth(235);
    Label8->setGeometry(16, 200 + down, 235, h8);
    // The link follows the text, below it when the text runs as far as the link's line.
    const QFontMetrics fm(Label8->font());
    const int textBottom =
        200 + down +
        fm.boundingRect(QRect(0, 0, 235, 10000), Qt::TextWordWrap, Label8->text()).height();
    WebLabel4->adjustSize();
    // A longer caption (another language) moves left rather than past the box's edge.
    WebLabel4->move(std::min(176, width - 8 - WebLabel4->width()),
                    std::max(239 + down, textBottom + 1));
    const int buttonY = std::max(264 + down, WebLabel4->geometry().bottom() + 8);
    for (QFrame *b : {Bevel1, Bevel2, Bevel3})
        b->resize(width - 15, b->height());
    Image1->move(20 + (width - 256) / 2, Image1->y()); // the title stays centred
    Button1->move(168 + width - 256, buttonY);
    setFixedSize(width, buttonY + 35);
}

void TFAbout::keyPressEvent(QKeyEvent *e) {
    // "ОК" is the box's close button: Escape closes it the same way.
    if (!DialogKeys(this, e, Button1, Button1))
        QDialog::keyPressEvent(e);
}

void TFAbout::showEvent(QShowEvent *e) {
    // The caller sets the link texts after construction. The mail link shows the address
    // alone; the click still opens it as a mail link.
    const QString mail = WebLabel2->text();
    if (mail.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
        FMailLink = mail;
        WebLabel2->setText(mail.mid(7));
    }
    Relayout();
    QDialog::showEvent(e);
    if (QScreen *s = screen())
        move(s->availableGeometry().center() -
             QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}
