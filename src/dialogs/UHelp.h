// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// THelpWindow: the game's own help window over the HTML pages of the program folder's "help".
// It needs no browser: the pages, their links and the way back and forward stay inside it;
// only links to the outside are handed to the desktop. One window for the whole run; its size
// and place are kept in "param.ini" (section "Help").

#include <QWidget>

class QTextBrowser;
class QToolBar;
class QAction;
class QUrl;

class THelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit THelpWindow(QWidget *owner);

    QToolBar *ToolBar1 = nullptr;
    QAction *HelpBack = nullptr;     // "Назад"
    QAction *HelpForward = nullptr;  // "Вперёд"
    QAction *HelpContents = nullptr; // "Содержание"
    QTextBrowser *Browser = nullptr;

    // Shows page (a file of the help folder, "#anchor" allowed); false with a message when the
    // page is not there.
    bool ShowPage(const QString &page);
    // The link handling of the pages: pages of the help folder open here, the rest outside.
    void LinkClicked(const QUrl &url);

  protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

  private:
    void savePlace() const;
    void restorePlace();
};

// The help window of `owner`'s main window, created on first use, shown and raised on page.
THelpWindow *ShowHelp(QWidget *owner, const QString &page = QStringLiteral("index.html"));
// The help window if one was created, else null.
THelpWindow *HelpWindow();

// Hands a link to the desktop (browser, mail program); when nothing takes it, says so in a
// message that shows the address. True when the link was handed over.
bool OpenOutsideLink(QWidget *parent, const QUrl &url);
