// SPDX-License-Identifier: GPL-3.0-or-later
#include "About.h"
#include "FormKit.h"

#include <algorithm>

#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "Paths.h"
#include "UHelp.h"

static TWebLabel *makeLink(QWidget *parent, const char *name, const QString &text) {
    auto *l = new TWebLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setCursor(Qt::PointingHandCursor);
    l->setFont(DesignFont(QStringLiteral("Tahoma"), 11, true));
    l->EnabledColor = true;
    l->EnabledUnder = true;
    l->ColorFlat = 0xFF0000;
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
    SetupDialog(this, "FAbout", tr("О программе"), DesignFont(QStringLiteral("Tahoma"), 11));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    const QPixmap title = TitlePicture();
    Image1->setPixmap(title);
    Image1->setFixedSize(title.size());

    Label1 = NewLabel(this, "Label1", tr("Игра «Мозаика»"));
    Label1->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, true));
    Label6 = NewLabel(this, "Label6", tr("Версия 1.2. Лицензия: GNU GPL 3+"));
    Label6->setToolTip(tr("Программа: GNU GPL версии 3 или новее (GPL-3.0-or-later).\n"
                          "Кроссворды, темы, картинки, звуки, музыка и справка: CC BY-SA 4.0."));
    Bevel2 = NewFrame(this, "Bevel2", QFrame::HLine);
    Label2 = NewLabel(this, "Label2", tr("Программирование, идеи, графика"));
    WebLabel1 = makeLink(this, "WebLabel1", tr("Команда «Мозаики»"));
    Label4 = NewLabel(this, "Label4", tr("Ввод кроссвордов, идеи, критика"));
    Label5 = NewLabel(this, "Label5", tr("Друзья и игроки «Мозаики»"));
    QFont bold5 = font();
    bold5.setBold(true);
    Label5->setFont(bold5);
    Bevel1 = NewFrame(this, "Bevel1", QFrame::HLine);
    Label3 = NewLabel(this, "Label3", tr("Написать"));
    WebLabel2 = makeLink(this, "WebLabel2", QString());
    Label7 = NewLabel(this, "Label7", tr("Сайт"));
    WebLabel3 = makeLink(this, "WebLabel3", QString());
    WebLabel3->setWordWrap(true);
    Bevel3 = NewFrame(this, "Bevel3", QFrame::HLine);
    Label8 = NewLabel(this, "Label8",
                      tr("Данная программа абсолютно бесплатна. Но если у вас есть "
                         "желание и возможность, то поощрите нас денежной премией. "
                         "Информация по оплате смотри"));
    Label8->setWordWrap(true);
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    WebLabel4 = makeLink(this, "WebLabel4", tr("Об авторах"));
    Button1 = NewButton(this, "Button1", tr("ОК"));
    Button1->setDefault(true);
    layOut();

    connect(WebLabel1, &TWebLabel::clicked, this, &TFAbout::WebLabel1Click);
    connect(WebLabel2, &TWebLabel::clicked, this, &TFAbout::WebLabel1Click);
    connect(WebLabel3, &TWebLabel::clicked, this, &TFAbout::WebLabel3Click);
    connect(WebLabel4, &TWebLabel::clicked, this, &TFAbout::WebLabel4Click);
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
}

// A row of the box: its widgets from the designed left edge x (in the box) on.
static QHBoxLayout *rowAt(int x, std::initializer_list<QWidget *> widgets) {
    auto *row = new QHBoxLayout;
    row->setContentsMargins(Scaled(x - 8), 0, 0, 0);
    row->setSpacing(Scaled(5));
    for (QWidget *w : widgets)
        row->addWidget(w);
    row->addStretch(1);
    return row;
}

void TFAbout::layOut() {
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(ScaledMargins(8, 7, 7, 10));
    root->setSpacing(0);
    auto *picture = new QHBoxLayout;
    // The title stays centred as designed: a picture narrower than 217 pixels starts where
    // the designed one does.
    picture->addStretch(1);
    picture->addWidget(Image1, 0, Qt::AlignTop);
    picture->addSpacing(217 - Image1->width());
    picture->addStretch(1);
    root->addLayout(picture);
    root->addSpacing(Scaled(2));
    root->addLayout(rowAt(16, {Label1}));
    root->addLayout(rowAt(17, {Label6}));
    root->addSpacing(Scaled(2));
    root->addWidget(Bevel2);
    root->addSpacing(Scaled(2));
    root->addLayout(rowAt(8, {Label2}));
    root->addLayout(rowAt(24, {WebLabel1}));
    root->addLayout(rowAt(8, {Label4}));
    root->addLayout(rowAt(24, {Label5}));
    root->addSpacing(Scaled(4));
    root->addWidget(Bevel1);
    root->addSpacing(Scaled(3));
    // The links begin at their designed places, or clear of longer captions.
    Label3->setMinimumWidth(std::max(Scaled(66 - 16 - 5), Label3->sizeHint().width()));
    Label7->setMinimumWidth(std::max(Scaled(42 - 16 - 5), Label7->sizeHint().width()));
    root->addLayout(rowAt(16, {Label3, WebLabel2}));
    root->addSpacing(Scaled(2));
    QHBoxLayout *site = rowAt(16, {Label7, WebLabel3});
    site->setStretch(1, 1);
    site->setAlignment(Label7, Qt::AlignTop);
    root->addLayout(site);
    root->addSpacing(Scaled(2));
    root->addWidget(Bevel3);
    root->addSpacing(Scaled(5));
    auto *text = new QHBoxLayout;
    text->setContentsMargins(Scaled(8), 0, 0, 0);
    text->addWidget(Label8, 1);
    root->addLayout(text);
    root->addWidget(WebLabel4, 0, Qt::AlignRight);
    root->addSpacing(Scaled(8));
    root->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, Scaled(6), 0);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    root->addLayout(buttons);
    Relayout();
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
    // A link the build gives no address for is left out with its caption.
    const bool mail = !WebLabel2->text().isEmpty(), site = !WebLabel3->text().isEmpty();
    Label3->setVisible(mail);
    WebLabel2->setVisible(mail);
    Label7->setVisible(site);
    WebLabel3->setVisible(site);
    Bevel3->setVisible(mail || site);
    // A link of ordinary length stays on one line: a web address broken at a hyphen misreads.
    // The box widens for it, as for a long mail address, up to a limit past which it wraps.
    const int web = QFontMetrics(WebLabel3->font()).horizontalAdvance(WebLabel3->text()) + 2;
    WebLabel3->setMinimumWidth(std::min(web, Scaled(400 - 42 - 7)));
    // The text keeps its designed width, or the box's when the box is wider.
    Label8->setMinimumWidth(Scaled(233));
    // Without the links the box is shorter by their lines (and the line under them).
    const int down = !mail && !site ? 200 - 158 : !mail || !site ? 16 : 0;
    FitDialog(this, QSize(256, 299 - down));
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
    CentreOnScreen(this);
}
