// SPDX-License-Identifier: GPL-3.0-or-later
// The scroll box that holds the board, the loading and pause panels over it, and the zoom.
#include "main.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "BoardLook.h"
#include "CrossPole.h"
#include "FormKit.h"
#include "Paths.h"
#include "PicturePreview.h"

namespace {
// A scroll box that centres a board smaller than its client area with the zoom's rounding
// (halves to the even neighbour); Qt's own centring drops the half pixel.
class TScrollBox : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;

    bool eventFilter(QObject *o, QEvent *e) override {
        const bool r = QScrollArea::eventFilter(o, e);
        if (o == widget() && e->type() == QEvent::Resize)
            centre();
        return r;
    }

  protected:
    bool event(QEvent *e) override {
        const bool r = QScrollArea::event(e);
        centre();
        return r;
    }
    // Ctrl+wheel beside a board smaller than the view zooms as over the board itself.
    void wheelEvent(QWheelEvent *e) override {
        auto *board = qobject_cast<TCrossPole *>(widget());
        if (board && board->isVisible() && (e->modifiers() & Qt::ControlModifier) &&
            board->PlayOptions().WheelZoom) {
            const QPointF at = board->mapFrom(viewport(), e->position().toPoint());
            QWheelEvent forwarded(at, e->globalPosition(), e->pixelDelta(), e->angleDelta(),
                                  e->buttons(), e->modifiers(), e->phase(), e->inverted());
            QCoreApplication::sendEvent(board, &forwarded);
            e->accept();
            return;
        }
        QScrollArea::wheelEvent(e);
    }
    void scrollContentsBy(int dx, int dy) override {
        QScrollArea::scrollContentsBy(dx, dy);
        centre();
    }

  private:
    void centre() {
        QWidget *w = widget();
        if (!w)
            return;
        const QSize client = viewport()->size();
        QPoint pos = w->pos();
        if (w->width() <= client.width())
            pos.setX(RoundDiv(client.width() - w->width(), 2));
        if (w->height() <= client.height())
            pos.setY(RoundDiv(client.height() - w->height(), 2));
        if (pos != w->pos())
            w->move(pos);
    }
};
} // namespace

// The designed 222 x 91, wider and taller where a step's text in a larger font needs it
// (TForm1::LoadStep).
static void layOutLoadingPanel(QFrame *panel, QLabel *picture, QLabel *step, QProgressBar *bar) {
    auto *steps = new QVBoxLayout(panel);
    steps->setContentsMargins(1, 1, 1, 1);
    steps->setSpacing(0);
    steps->addWidget(picture, 0, Qt::AlignHCenter);
    steps->addWidget(step);
    steps->addSpacing(2);
    steps->addWidget(bar);
}

void TForm1::buildScrollBox() {
    ScrollBox1 = new TScrollBox(centralWidget());
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setAlignment(Qt::AlignCenter);
    ScrollBox1->horizontalScrollBar()->setSingleStep(48);
    ScrollBox1->setFocusPolicy(Qt::StrongFocus);
    ScrollBox1->installEventFilter(this);

    Pole = new TCrossPole;
    Pole->setObjectName(QStringLiteral("Pole"));
    Pole->SetSession(Game);
    Pole->setFont(QFont(QStringLiteral("Arial"), 8));
    Pole->SetWidthCr(20);
    Pole->SetHeightCr(20);
    ApplyMainWindowBoardLook(*Pole);
    // Keyboard play: the board takes the focus by click and Tab, and the focus the scroll box
    // is given goes to it; keys the board does not take (no game running) still scroll the
    // view. The small boards of the dialogs stay out of the focus chain.
    Pole->setFocusPolicy(Qt::StrongFocus);
    ScrollBox1->setFocusProxy(Pole);
    QPalette pp = Pole->palette();
    pp.setColor(QPalette::Window, QColor(192, 192, 192));
    Pole->setPalette(pp);
    Pole->setContextMenuPolicy(Qt::PreventContextMenu);
    ScrollBox1->setWidget(Pole);
    Pole->hide();
    connect(Pole, &TCrossPole::RightButtonReleased, this, &TForm1::PoleRightButtonUp);
    connect(Pole, &TCrossPole::WheelZoom, this, &TForm1::PoleWheelZoom);

    QWidget *vp = ScrollBox1->viewport();
    Panel1 = new QFrame(vp);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 222, 91);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    Panel1->setAutoFillBackground(true);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(218, 54);
    Image1->setAlignment(Qt::AlignCenter);
    const QString splash = ProgramPath(QStringLiteral("\\splash.png"));
    QPixmap pic;
    if (QFileInfo(splash).isFile() && pic.load(splash)) // a pipe would never end
        Image1->setPixmap(
            pic.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    LInfoload = new QLabel(Panel1);
    LInfoload->setObjectName(QStringLiteral("LInfoload"));
    LInfoload->setMinimumHeight(Scaled(16));
    LInfoload->setAlignment(Qt::AlignCenter);
    ProgressBar1 = new QProgressBar(Panel1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedHeight(Scaled(15));
    ProgressBar1->setRange(1, 5);
    ProgressBar1->setValue(1);
    ProgressBar1->setTextVisible(false);
    layOutLoadingPanel(Panel1, Image1, LInfoload, ProgressBar1);

    Panel2 = new QLabel(tr("ПАУЗА"), vp);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAlignment(Qt::AlignCenter);
    Panel2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel2->setLineWidth(1);
    Panel2->setAutoFillBackground(true);
    Panel2->setFont(QFont(QStringLiteral("Tahoma"), 8, QFont::Bold));
    Panel2->hide();
    // The pause panel stays over the board's place while the hidden board is scrolled.
    for (QScrollBar *bar : {ScrollBox1->horizontalScrollBar(), ScrollBox1->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (Panel2->isVisible())
                PlacePausePanel();
        });
}

void TForm1::PlacePausePanel() {
    // A hidden board does not paint, so its layout may still be that of another size or
    // puzzle: bring it up to date first.
    Pole->CalcDigits();
    Pole->CalcLayout();
    Panel2->setGeometry(Pole->x() + Pole->Layout().OffsetX, Pole->y() + Pole->Layout().OffsetY,
                        Pole->BoardWidth(), Pole->BoardHeight());
    FitPauseText();
}

void TForm1::FitPauseText() {
    // The text takes a good part of the panel: a fifth of its height, narrowed until it fits
    // nine tenths of its width; never below the designed size.
    QFont f = Panel2->font();
    const int width = Panel2->width() * 9 / 10;
    int px = std::clamp(Panel2->height() / 5, 11, 96);
    f.setPixelSize(px);
    while (px > 11 && QFontMetrics(f).horizontalAdvance(Panel2->text()) > width)
        f.setPixelSize(--px);
    Panel2->setFont(f);
}

QColor PauseTextColor(const QColor &back, const QColor &level) {
    // The theme's level colour where it reads well; otherwise black or white, whichever
    // stands out more.
    const TColor b = TColorFromQColor(back);
    if (ContrastRatio(TColorFromQColor(level), b) >= 4.5)
        return level;
    return ToQColor(BlackOrWhiteOn(b));
}

// ---------------------------------------------------------------------------------------------
// Zoom and resizing

int TForm1::ZoomPercent() const {
    if (ComboBox1->currentIndex() == ZoomIndexFit)
        return 100; // at 100% the board takes the view as far as its proportions allow
    QString t = ComboBox1->currentText();
    t.chop(1);
    return t.toInt();
}

void TForm1::ComboBox1Change() {
    ApplyZoom(std::nullopt);
}

void TForm1::ApplyZoom(std::optional<QPoint> anchor) {
    QScrollBar *h = ScrollBox1->horizontalScrollBar(), *v = ScrollBox1->verticalScrollBar();
    const int p = ZoomPercent();
    // The point of the board at the anchor (the view's centre unless given), in units of the
    // board as laid out now, stays there through the zoom.
    const QSize view = ScrollBox1->viewport()->size();
    const QPoint at = anchor.value_or(QPoint(view.width() / 2, view.height() / 2));
    Pole->CalcDigits();
    const TCrossPole::TBoardLayout before = Pole->LayoutFor(Pole->width(), Pole->height());
    const QPointF mid = QPointF(Pole->mapFrom(ScrollBox1->viewport(), at));
    const double unitX = (mid.x() - before.OffsetX) / std::max(1, before.CellSize + 1);
    const double unitY = (mid.y() - before.OffsetY) / std::max(1, before.CellSize + 1);
    h->setValue(0);
    v->setValue(0);
    const QSize client = view;
    const QSize zoomed(RoundDiv(int64_t(p) * client.width(), 100),
                       RoundDiv(int64_t(p) * client.height(), 100));
    // No blank scroll range around a board larger than the view: the usual margin only.
    constexpr int ZoomMargin = 8;
    Pole->resize(Pole->ZoomedSize(zoomed, client, ZoomMargin));
    if (!Pole->isVisible()) {
        // A hidden widget gets its resize event only when shown; the scroll box needs the new
        // size now to compute its ranges.
        QResizeEvent re(Pole->size(), Pole->size());
        QCoreApplication::sendEvent(Pole, &re);
    }
    const TCrossPole::TBoardLayout after = Pole->LayoutFor(Pole->width(), Pole->height());
    const QSize now = ScrollBox1->viewport()->size();
    // The view's centre moves with the view when the scroll bars come or go; a pointer stays.
    const QPointF target =
        anchor ? QPointF(*anchor) : QPointF(now.width() / 2.0, now.height() / 2.0);
    h->setValue(int(std::lround(after.OffsetX + unitX * (after.CellSize + 1) - target.x())));
    v->setValue(int(std::lround(after.OffsetY + unitY * (after.CellSize + 1) - target.y())));
    ScrollBox1->setFocus();
}

void TForm1::PoleWheelZoom(int steps, QPoint pos) {
    if (!ComboBox1->isEnabled() || !Pole->isVisible())
        return;
    const int from =
        ComboBox1->currentIndex() == ZoomIndexFit ? ZoomIndex100 : ComboBox1->currentIndex();
    const int to = std::clamp(from + steps, 0, ZoomIndexLast);
    if (to == ComboBox1->currentIndex())
        return;
    ComboBox1->setCurrentIndex(to);
    ApplyZoom(Pole->mapTo(ScrollBox1->viewport(), pos));
}

void TForm1::ViewFitExecute() {
    if (!ComboBox1->isEnabled())
        return;
    ComboBox1->setCurrentIndex(ZoomIndexFit);
    ComboBox1Change();
}

void TForm1::ViewPreviewExecute() {
    if (!Preview) {
        Preview = new TPicturePreview(Pole, ScrollBox1, this);
        connect(Preview, &TPicturePreview::Closed, this,
                [this] { ViewPreview->setChecked(false); });
        // At the view's bottom right corner, away from the clues at the top and the left.
        const QPoint corner =
            ScrollBox1->mapToGlobal(QPoint(ScrollBox1->width(), ScrollBox1->height()));
        Preview->move(corner - QPoint(Preview->width() + 32, Preview->height() + 32));
    }
    Preview->setVisible(ViewPreview->isChecked());
}

void TForm1::FormResize() {
    // Runs before the scroll box lays out its new size: its client area then is the whole box,
    // since a board of exactly that size needs no scroll bars.
    if (!Pole)
        return;
    Pole->resize(ScrollBox1->maximumViewportSize());
    // The scroll box places the board once it has laid itself out; the panel follows then.
    if (Panel2->isVisible())
        QTimer::singleShot(0, this, [this] {
            if (Panel2->isVisible())
                PlacePausePanel();
        });
}
