#include "Ulider.h"
#include "FormKit.h"

#include <algorithm>

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ParamIni.h"
#include "Paths.h"
#include "Rounding.h"

qint64 PercentHalfEven(qint64 num, qint64 den) {
    // Exact in integers: the counters are 32-bit, so num * 100 cannot overflow 64 bits.
    return RoundHalfEven(num * 100, den);
}

TFlider::TFlider(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Flider"));
    setWindowTitle(tr("\"Мозаика\" - Статистика"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    setFont(f);
    setFixedSize(247, 145);
    setModal(true);

    Bevel1 = MakeFrame(this, nullptr, 8, 8, 233, 57);
    Bevel2 = MakeFrame(this, nullptr, 8, 72, 233, 33);
    Label1 = MakeLabel(this, nullptr, tr("Отгадано:"), 16, 16);
    Label3 = MakeLabel(this, nullptr, QString(), 120, 16);
    Label2 = MakeLabel(this, nullptr, tr("Не отгадано:"), 16, 32);
    Label4 = MakeLabel(this, nullptr, QString(), 120, 32);
    Label7 = MakeLabel(this, nullptr, tr("Всего попыток:"), 16, 48);
    Label8 = MakeLabel(this, nullptr, QString(), 120, 48);
    Label5 = MakeLabel(this, nullptr, tr("Вы запускали \"Мозаику\" "), 16, 80);
    Label6 = MakeLabel(this, nullptr, QString(), 144, 80);
    Button2 = new QPushButton(tr("Сброс"), this);
    Button2->setGeometry(78, 110, 75, 25);
    Button2->setAutoDefault(false);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(160, 110, 75, 25);
    Button1->setAutoDefault(false);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    // The box opens on OK, its first control: Enter closes it at once.
    setTabOrder(Button1, Button2);
    Button1->setFocus();
    // "Сброс" is deliberately inert: the counters are reset from the settings dialog.

    const char *names[] = {"Bevel1", "Bevel2"};
    QFrame *bevels[] = {Bevel1, Bevel2};
    for (int i = 0; i < 2; ++i)
        bevels[i]->setObjectName(QLatin1String(names[i]));
    QLabel *labels[] = {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8};
    for (int i = 0; i < 8; ++i)
        labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));

    FormCreate();
}

void TFlider::FormCreate() {
    const TStatistics stats = ReadStatistics();
    // A counter is a count: a hand-edited negative or non-numeric value counts as none.
    const qint64 W = std::max(0, stats.Win);
    const qint64 L = std::max(0, stats.Lose);
    // 64-bit: two large 32-bit counters must not wrap when added.
    const qint64 T = W + L;
    if (T != 0) {
        const qint64 P = PercentHalfEven(W, T);
        Label3->setText(QStringLiteral("%1 (%2%)").arg(W).arg(P));
        Label4->setText(QStringLiteral("%1 (%2%)").arg(L).arg(100 - P));
    } else {
        Label3->setText(QStringLiteral("0(0%)"));
        Label4->setText(QStringLiteral("0(0%)"));
    }
    Label8->setText(QString::number(T));
    Label6->setText(QString::number(std::max(0, stats.Use)) + tr(" раз(а)"));
    Relayout();
}

void TFlider::Relayout() {
    // Wide enough for the whole caption on the title bar: the caption in a bold title font with
    // room for the window's icon and its three buttons.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const int width = std::max(247, QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 160);
    setFixedSize(width, 145);
    Bevel1->resize(width - 14, Bevel1->height());
    Bevel2->resize(width - 14, Bevel2->height());
    Button1->move(width - 87, Button1->y());
    Button2->move(width - 169, Button2->y());
    // The substitute for the designed font may be wider: a value keeps clear of its caption,
    // and a long figure gets a smaller font rather than running over its frame.
    const std::pair<QLabel *, QLabel *> rows[] = {
        {Label1, Label3}, {Label2, Label4}, {Label7, Label8}, {Label5, Label6}};
    const int right = width - 8 - 4;
    for (const auto &[caption, value] : rows) {
        value->setFont(font());
        value->adjustSize();
        const int x = std::max(value == Label6 ? 144 : 120, caption->geometry().right() + 4);
        QFont f = value->font();
        while (f.pixelSize() > 7 && x + QFontMetrics(f).horizontalAdvance(value->text()) > right) {
            f.setPixelSize(f.pixelSize() - 1);
            value->setFont(f);
        }
        value->adjustSize();
        value->move(x, value->y());
    }
}

void TFlider::reject() {
    done(2);
}

void TFlider::keyPressEvent(QKeyEvent *e) {
    // OK is the box's close button: Escape closes it the same way.
    if (!DialogKeys(this, e, Button1, Button1))
        QDialog::keyPressEvent(e);
}

void TFlider::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    CentreOnScreen(this);
}
