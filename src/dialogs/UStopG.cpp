#include "UStopG.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "AllFun.h"
#include "FormKit.h"

static QFont pixelFont(const QString &family, int px, bool bold = false) {
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// The fonts standing in for Tahoma and MS Sans Serif run wider: a text that would not fit its
// place gets a smaller font instead of being cut.
static void fitWidth(QLabel *l, int width) {
    QFont f = l->font();
    while (f.pixelSize() > 8 && QFontMetrics(f).horizontalAdvance(l->text()) > width)
        f.setPixelSize(f.pixelSize() - 1);
    l->setFont(f);
}

TFStopGame::TFStopGame(QWidget *parent) : QDialog(parent) {
    setWindowTitle(tr("Мозаика"));
    setFixedSize(391, 144);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));

    auto label = [this](const char *name, const QString &text, int x, int y, bool bold) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        if (bold) {
            QFont f = font();
            f.setBold(true);
            l->setFont(f);
        }
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    auto edit = [this](const char *name, int x, int y, int w, bool readOnly) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(x, y, w, 21);
        e->setReadOnly(readOnly);
        if (readOnly) {
            // Shown, and selectable with the mouse, but not a stop of the Tab key.
            e->setFocusPolicy(Qt::ClickFocus);
            QPalette p = e->palette();
            p.setColor(QPalette::Base, p.color(QPalette::Button));
            e->setPalette(p);
        }
        return e;
    };
    auto button = [this](const char *name, const QString &text, int x, int result) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, 112, 121, 25);
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        return b;
    };

    Bevel2 = new QFrame(this);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel2->setGeometry(8, 32, 377, 66);

    Label1 = label("Label1", tr("Поздравляем! Вы решили кроссворд!"), 32, 8, false);
    Label1->setFont(pixelFont(QStringLiteral("Tahoma"), 16, true));
    Label1->setFixedSize(314, 19);
    fitWidth(Label1, 314);
    Label2 = label("Label2", tr("Введите Ваше имя для занесения результата в таблицу лидеров:"), 16,
                   40, false);
    fitWidth(Label2, 377 - 8 - 4);
    Label2->adjustSize();
    Label3 = label("Label3", tr("Имя"), 17, 54, true);
    Label5 = label("Label5", tr("Кроссворд"), 152, 54, true);
    Label4 = label("Label4", tr("Время"), 280, 54, true);

    Edit1 = edit("Edit1", 16, 70, 134, false);
    Edit3 = edit("Edit3", 151, 70, 128, true);
    Edit2 = edit("Edit2", 280, 70, 99, true);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel1->setGeometry(8, 104, 377, 2);

    Button1 = button("Button1", tr("Новый кроссворд..."), 8, 4);
    Button2 = button("Button2", tr("Закрыть"), 136, 1);
    Button3 = button("Button3", tr("Выйти из мозаики"), 264, 2);
    Button2->setDefault(true);
    Button2->setFocus();
}

void TFStopGame::reject() {
    done(1);
}

void TFStopGame::showEvent(QShowEvent *e) {
    // Every label stands on the tiled picture.
    const QList<QLabel *> labels = findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    UseToolPictureTextColor(QList<QWidget *>(labels.begin(), labels.end()));
    QDialog::showEvent(e);
    CentreOnScreen(this);
    // The name is what the player is asked for: typing replaces the offered one at once.
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

void TFStopGame::closeEvent(QCloseEvent *e) {
    // The close box leaves the program, unlike Escape.
    if (isVisible())
        done(2);
    e->accept();
}

void TFStopGame::paintEvent(QPaintEvent *) {
    QPainter p(this);
    TileToolPicture(p, frameGeometry().width(), frameGeometry().height());
}
