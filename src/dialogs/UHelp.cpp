// SPDX-License-Identifier: GPL-3.0-or-later
#include "UHelp.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "AllFun.h"
#include "Language.h"
#include "ParamIni.h"
#include "Paths.h"

static QPointer<THelpWindow> TheHelpWindow;

// The pages of the player's language: English ones in help/en, the Russian ones in help itself
// (and wherever a language has no pages of its own).
static QString helpFolder() {
    const QString pages = ProgramPath(QStringLiteral("\\help"));
    const QString language = UiLanguage();
    if (language != QLatin1String("ru") && QFileInfo(pages + QLatin1Char('/') + language).isDir())
        return pages + QLatin1Char('/') + language;
    return pages;
}

THelpWindow::THelpWindow(QWidget *owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("FHelp"));
    setWindowTitle(tr("Мозаика — помощь"));
    // The game ends with its main window, whether or not the help is still open.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    HelpBack = ToolBar1->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("Назад"));
    HelpBack->setObjectName(QStringLiteral("HelpBack"));
    HelpBack->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Backspace)});
    HelpForward = ToolBar1->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("Вперёд"));
    HelpForward->setObjectName(QStringLiteral("HelpForward"));
    HelpForward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    HelpContents =
        ToolBar1->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("Содержание"));
    HelpContents->setObjectName(QStringLiteral("HelpContents"));
    HelpContents->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    for (QAction *a : {HelpBack, HelpForward, HelpContents})
        a->setToolTip(a->text() + QStringLiteral(" (") +
                      a->shortcut().toString(QKeySequence::NativeText) + QLatin1Char(')'));
    lay->addWidget(ToolBar1);

    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("Browser"));
    // Links are followed here: the pages' own in the window, the rest by the desktop.
    Browser->setOpenLinks(false);
    Browser->setOpenExternalLinks(false);
    lay->addWidget(Browser, 1);

    HelpBack->setEnabled(false);
    HelpForward->setEnabled(false);
    connect(HelpBack, &QAction::triggered, Browser, &QTextBrowser::backward);
    connect(HelpForward, &QAction::triggered, Browser, &QTextBrowser::forward);
    connect(HelpContents, &QAction::triggered, this,
            [this] { ShowPage(QStringLiteral("index.html")); });
    connect(Browser, &QTextBrowser::backwardAvailable, HelpBack, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, HelpForward, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::anchorClicked, this, &THelpWindow::LinkClicked);
    connect(Browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = Browser->documentTitle();
        setWindowTitle(title.isEmpty() ? tr("Мозаика — помощь") : title);
    });
    restorePlace();
}

bool THelpWindow::ShowPage(const QString &page) {
    const QString file = page.section(QLatin1Char('#'), 0, 0);
    const QString anchor = page.section(QLatin1Char('#'), 1);
    const QString path = helpFolder() + QLatin1Char('/') + file;
    if (!QFileInfo(path).isFile()) {
        ShowMessage(this, tr("Страница помощи не найдена:\n") + QDir::toNativeSeparators(path),
                    tr("Мозаика"), MsgKind::Error);
        return false;
    }
    QUrl url = QUrl::fromLocalFile(path);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    Browser->setSource(url);
    return true;
}

void THelpWindow::LinkClicked(const QUrl &link) {
    const QUrl url = Browser->source().resolved(link);
    if (!url.isLocalFile()) {
        OpenOutsideLink(this, url);
        return;
    }
    if (!QFileInfo(url.toLocalFile()).isFile()) {
        ShowMessage(
            this, tr("Страница помощи не найдена:\n") + QDir::toNativeSeparators(url.toLocalFile()),
            tr("Мозаика"), MsgKind::Error);
        return;
    }
    Browser->setSource(url);
}

void THelpWindow::closeEvent(QCloseEvent *e) {
    savePlace();
    QWidget::closeEvent(e);
}

void THelpWindow::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void THelpWindow::savePlace() const {
    const QRect g = geometry();
    // A place that cannot be written is not worth a message: the next start uses the default.
    (void)WriteHelpPlace(g);
}

void THelpWindow::restorePlace() {
    const THelpPlace place = ReadHelpPlace();
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1024, 768);
    const QSize def(std::min(760, screen.width()), std::min(620, screen.height()));
    QRect g(place.Left.value_or(screen.center().x() - def.width() / 2),
            place.Top.value_or(screen.center().y() - def.height() / 2),
            place.Width.value_or(def.width()), place.Height.value_or(def.height()));
    // A damaged or foreign value, or a screen that has since become smaller, never puts the
    // window out of reach.
    g.setWidth(std::clamp(g.width(), 320, std::max(320, screen.width())));
    g.setHeight(std::clamp(g.height(), 240, std::max(240, screen.height())));
    if (!screen.intersects(g.adjusted(40, 40, -40, -40)))
        g.moveCenter(screen.center());
    setGeometry(g);
}

THelpWindow *HelpWindow() {
    return TheHelpWindow.data();
}

THelpWindow *ShowHelp(QWidget *owner, const QString &page) {
    if (!TheHelpWindow) {
        // Owned by the main window, so it closes with the game.
        QWidget *top = owner;
        while (top && top->parentWidget())
            top = top->parentWidget();
        TheHelpWindow = new THelpWindow(top);
    }
    THelpWindow *w = TheHelpWindow.data();
    if (!w->ShowPage(page))
        return w;
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

bool OpenOutsideLink(QWidget *parent, const QUrl &url) {
    if (QDesktopServices::openUrl(url))
        return true;
    const QString address = url.scheme() == QLatin1String("mailto") ? url.path() : url.toString();
    ShowMessage(parent,
                QCoreApplication::translate(
                    "THelpWindow", "Не удалось открыть ссылку: не найдена программа для неё.\n"
                                   "Адрес: ") +
                    address,
                QCoreApplication::translate("THelpWindow", "Мозаика"), MsgKind::Info);
    return false;
}
