// SPDX-License-Identifier: GPL-3.0-or-later
// The hyperlink label's hover rules and the about box's links and title picture.

#include <QApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

#include "About.h"
#include "CrossPole.h"
#include "DialogFixture.h"
#include "UHelp.h"
#include "Weblabel.h"

class UrlRecorder : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public slots:
    void open(const QUrl &u) { urls << u; }
};

static void enter(QWidget *w) {
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(w, &e);
}

static void leave(QWidget *w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

class TestWebLabelAbout : public QObject {
    Q_OBJECT
  private slots:
    void hoverRules_data();
    void hoverRules();
    void disabledLabelOnlyLosesHoverLook();
    void aboutLinksOpen();
    void aboutWithoutAddresses();
    void aboutResults();
    void titlePicture();
    void aboutLayoutKeepsTextsApart();
    void aboutWebLinkOnOneLine();
};

void TestWebLabelAbout::hoverRules_data() {
    QTest::addColumn<bool>("enabledColor");
    QTest::addColumn<bool>("setOwnColor");
    QTest::addColumn<uint>("ownColor");
    QTest::addColumn<bool>("hoverIsFlat"); // colour while hovered is ColorFlat
    QTest::addColumn<bool>("backToOwn");   // after leaving: the own colour (else construction)

    QTest::newRow("own red colour comes back") << true << true << 0x0000FFu << true << true;
    QTest::newRow("own colour equal to the hover colour is never stored")
        << true << true << 0xFF0000u << true << false;
    QTest::newRow("construction colour comes back") << true << false << 0u << true << false;
    QTest::newRow("without EnabledColor only the underline follows")
        << false << true << 0x00FF00u << false << true;
}

void TestWebLabelAbout::hoverRules() {
    QFETCH(bool, enabledColor);
    QFETCH(bool, setOwnColor);
    QFETCH(uint, ownColor);
    QFETCH(bool, hoverIsFlat);
    QFETCH(bool, backToOwn);

    TWebLabel l(QStringLiteral("ссылка"));
    const TColor construction = l.FontColor();
    QCOMPARE(l.FSavedColor, construction);
    QVERIFY(construction != l.ColorFlat);
    l.EnabledColor = enabledColor;
    if (setOwnColor)
        l.SetFontColor(ownColor);
    const TColor before = l.FontColor();

    enter(&l);
    QVERIFY(l.font().underline());
    if (hoverIsFlat)
        QCOMPARE(l.FontColor(), l.ColorFlat);
    else
        QCOMPARE(l.FontColor(), before);
    // The hover colour passed through the change notification but was not kept.
    QVERIFY(l.FSavedColor != l.ColorFlat);

    leave(&l);
    QVERIFY(!l.font().underline());
    QCOMPARE(l.FontColor(), backToOwn ? TColor(ownColor) : construction);
}

void TestWebLabelAbout::disabledLabelOnlyLosesHoverLook() {
    TWebLabel l(QStringLiteral("ссылка"));
    l.EnabledColor = true;
    l.SetFontColor(0x0000FF);
    l.setEnabled(false);
    enter(&l);
    QVERIFY(!l.font().underline());
    QCOMPARE(l.FontColor(), TColor(0x0000FF));

    // Hovered while enabled, then disabled: leaving still restores the normal look.
    l.setEnabled(true);
    enter(&l);
    QCOMPARE(l.FontColor(), l.ColorFlat);
    l.setEnabled(false);
    leave(&l);
    QVERIFY(!l.font().underline());
    QCOMPARE(l.FontColor(), TColor(0x0000FF));
}

void TestWebLabelAbout::aboutLinksOpen() {
    DialogFixture fx;
    UrlRecorder rec;
    for (const char *scheme : {"mailto", "https", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &rec, "open");

    TFAbout dlg;
    dlg.WebLabel2->setText(QStringLiteral("mailto:mozaika@example.org"));
    dlg.WebLabel3->setText(QStringLiteral("https://mozaika-game.example.org/"));
    fx.write(QStringLiteral("help/author.html"),
             "<html><head><title>Авторы</title></head><body>Авторы</body></html>");
    dlg.show();
    // The link shows the address alone.
    QCOMPARE(dlg.WebLabel2->text(), QStringLiteral("mozaika@example.org"));
    for (TWebLabel *l : {dlg.WebLabel1, dlg.WebLabel2, dlg.WebLabel3, dlg.WebLabel4}) {
        QVERIFY(l->EnabledColor && l->EnabledUnder);
        QCOMPARE(l->ColorFlat, TColor(0xFF0000));
        QCOMPARE(l->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(l->font().bold());
        QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(2, 2));
    }
    for (const char *scheme : {"mailto", "https", "file"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));

    QCOMPARE(rec.urls.size(), 3);
    // The programmer's name opens the same mail link as the mail link itself.
    QCOMPARE(rec.urls[0], QUrl(QStringLiteral("mailto:mozaika@example.org")));
    QCOMPARE(rec.urls[1], rec.urls[0]);
    QCOMPARE(rec.urls[2], QUrl(QStringLiteral("https://mozaika-game.example.org/")));
    // "Об авторах" closes the box and shows the page in the game's own help window.
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), 1);
    QVERIFY(HelpWindow() && HelpWindow()->isVisible());
    QCOMPARE(HelpWindow()->Browser->source(),
             QUrl::fromLocalFile(fx.path(QStringLiteral("help/author.html"))));
    QVERIFY(fx.messages.empty());
}

// A build without the maker's addresses shows neither link; the programmer's name then leads
// to the authors page, and a link nothing can open says so with its address.
void TestWebLabelAbout::aboutWithoutAddresses() {
    DialogFixture fx;
    fx.write(QStringLiteral("help/author.html"), "<html><body>Авторы</body></html>");
    TFAbout dlg;
    dlg.show();
    QCOMPARE(dlg.Label1->text(), QStringLiteral("Игра «Мозаика»"));
    for (QWidget *w : {static_cast<QWidget *>(dlg.Label3), static_cast<QWidget *>(dlg.WebLabel2),
                       static_cast<QWidget *>(dlg.Label7), static_cast<QWidget *>(dlg.WebLabel3),
                       static_cast<QWidget *>(dlg.Bevel3)})
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    // The text moves up under the credits and nothing overlaps.
    QVERIFY(dlg.Label8->y() > dlg.Bevel1->geometry().bottom());
    QVERIFY(dlg.Label8->y() < 200);
    QVERIFY(dlg.Button1->geometry().bottom() < dlg.height());
    QTest::mouseClick(dlg.WebLabel1, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(!dlg.isVisible());
    QVERIFY(HelpWindow() && HelpWindow()->isVisible());
    QCOMPARE(HelpWindow()->Browser->source().fileName(), QStringLiteral("author.html"));

    // Offscreen there is no browser: the link is refused and the player told where it went.
    TFAbout other;
    other.WebLabel3->setText(QStringLiteral("https://mozaika.invalid/"));
    other.show();
    QTest::mouseClick(other.WebLabel3, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(fx.messages.size(), size_t(1));
    QVERIFY2(fx.messages[0].text.contains(QStringLiteral("https://mozaika.invalid/")),
             qPrintable(fx.messages[0].text));
}

void TestWebLabelAbout::aboutResults() {
    DialogFixture fx;
    TFAbout ok;
    QVERIFY(ok.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(ok.windowTitle(), QStringLiteral("О программе"));
    ok.show();
    QTest::mouseClick(ok.Button1, Qt::LeftButton);
    QCOMPARE(ok.result(), 1);
    QVERIFY(!ok.isVisible());

    TFAbout closed;
    closed.show();
    closed.close();
    QCOMPARE(closed.result(), 2);
}

void TestWebLabelAbout::titlePicture() {
    DialogFixture fx;
    {
        // No splash picture: the title is drawn, so the picture is neither empty nor blank.
        TFAbout dlg;
        const QImage img = dlg.Image1->pixmap().toImage();
        QCOMPARE(img.size(), QSize(217, 58));
        int inked = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                inked += qAlpha(img.pixel(x, y)) > 0;
        QVERIFY(inked > 500);
    }
    QImage splash(100, 40, QImage::Format_RGB32);
    splash.fill(QColor(0x12, 0x34, 0x56));
    QVERIFY(splash.save(fx.path(QStringLiteral("splash.png"))));
    TFAbout dlg;
    const QImage img = dlg.Image1->pixmap().toImage();
    QCOMPARE(img.size(), QSize(100, 40));
    QCOMPARE(QColor(img.pixel(50, 20)), QColor(0x12, 0x34, 0x56));
    QCOMPARE(dlg.Image1->geometry(), QRect(20, 7, 100, 40));
}

void TestWebLabelAbout::aboutLayoutKeepsTextsApart() {
    DialogFixture fx;
    InstallFontSubstitutes(); // as the program does: wider fonts than the designed ones
    TFAbout dlg;
    dlg.WebLabel2->setText(
        QStringLiteral("mailto:a.very.long.mail.address@mozaika-game.example.org"));
    dlg.WebLabel3->setText(QStringLiteral("https://mozaika-game.example.org/download/latest/"));
    dlg.show();
    const QRect client = dlg.rect();
    const QList<QWidget *> parts = {dlg.Label3, dlg.WebLabel2, dlg.Label7,    dlg.WebLabel3,
                                    dlg.Bevel3, dlg.Label8,    dlg.WebLabel4, dlg.Button1};
    for (int i = 0; i < parts.size(); ++i) {
        QVERIFY2(client.contains(parts[i]->geometry()), qPrintable(parts[i]->objectName()));
        for (int j = i + 1; j < parts.size(); ++j)
            QVERIFY2(
                !parts[i]->geometry().intersects(parts[j]->geometry()),
                qPrintable(parts[i]->objectName() + QLatin1Char('/') + parts[j]->objectName()));
    }
    // Word wrap gives the web link the height its text needs.
    QVERIFY(dlg.WebLabel3->height() >= dlg.WebLabel3->heightForWidth(dlg.WebLabel3->width()));
    QVERIFY(dlg.Label8->height() >= dlg.Label8->heightForWidth(dlg.Label8->width()));
}

void TestWebLabelAbout::aboutWebLinkOnOneLine() {
    DialogFixture fx;
    InstallFontSubstitutes();
    TFAbout dlg;
    dlg.WebLabel2->setText(QStringLiteral("mailto:mozaika@example.org"));
    dlg.WebLabel3->setText(QStringLiteral("https://mozaika-game.example.org/"));
    dlg.show();
    const int oneLine = dlg.WebLabel3->fontMetrics().horizontalAdvance(dlg.WebLabel3->text());
    QVERIFY2(dlg.WebLabel3->width() >= oneLine, qPrintable(QString::number(oneLine)));
    QVERIFY(dlg.rect().contains(dlg.WebLabel3->geometry()));
    // The separating lines widen with the box, from their designed 241 in a box of 256.
    for (QFrame *b : {dlg.Bevel1, dlg.Bevel2, dlg.Bevel3})
        QCOMPARE(b->width(), dlg.width() - 15);
    QVERIFY(dlg.width() > 256);
    QVERIFY(qAbs(dlg.Image1->geometry().center().x() - dlg.width() / 2) <= 1);
}

QTEST_MAIN(TestWebLabelAbout)
#include "test_weblabel_about.moc"
