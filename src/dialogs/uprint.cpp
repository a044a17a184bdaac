// SPDX-License-Identifier: GPL-3.0-or-later
#include "uprint.h"
#include "FormKit.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "AllFun.h"
#include "CrossPole.h"

std::function<QString()> TFprintstatus::CurrentPrinterName;
std::function<QString(QPrinter &)> TFprintstatus::PrintSetupHook;
std::function<bool(QFont &)> TFprintstatus::FontDialogHook;
std::function<QString()> TFprintstatus::PdfFileHook;

static const char *const CaptionItems[6] = {
    QT_TRANSLATE_NOOP("TFprintstatus", "Название кроссворда"),
    QT_TRANSLATE_NOOP("TFprintstatus", "Автора"),
    QT_TRANSLATE_NOOP("TFprintstatus", "Размеры"),
    QT_TRANSLATE_NOOP("TFprintstatus", "Сложность"),
    QT_TRANSLATE_NOOP("TFprintstatus", "Дату печати"),
    QT_TRANSLATE_NOOP("TFprintstatus", "Дополнительный текст...")};

static QString NoPrinter() {
    return QCoreApplication::translate("TFprintstatus", "Принтеров не найдено");
}

TFprintstatus::TFprintstatus(QWidget *parent) : QDialog(parent) {
    SetupDialog(this, "Fprintstatus", tr("Печать кроссворда"));

    Bevel1 = NewFrame(this, "Bevel1");
    Edit1 = new QLineEdit(Bevel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Edit1->setMinimumWidth(Scaled(280)); // gives way to a wider "Свойства..."
    FieldHeight(Edit1, 21);
    QPalette ep = Edit1->palette();
    ep.setColor(QPalette::Base, ep.color(QPalette::Button));
    Edit1->setPalette(ep);
    Edit1->setAccessibleName(tr("Принтер"));
    Button3 = NewButton(Bevel1, "Button3", tr("Свойства..."));

    Bevel2 = NewFrame(this, "Bevel2");
    Label4 = NewLabel(Bevel2, "Label4", tr("Размер рисунка"));
    CBModeprint = new QComboBox(Bevel2);
    CBModeprint->setObjectName(QStringLiteral("CBModeprint"));
    CBModeprint->addItems(
        {tr("Подогнать под лист"), tr("Оригинальный"), tr("Растянуть на весь лист")});
    CBModeprint->setMinimumWidth(Scaled(185));
    FieldHeight(CBModeprint, 21);
    CBModeprint->setCurrentIndex(0);
    Label5 = NewLabel(Bevel2, "Label5", tr("Шрифт надписей:"));
    Label1 = NewLabel(Bevel2, "Label1", QString());
    // The font's name is cut to the room it has (showFontName).
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Button4 = NewButton(Bevel2, "Button4", tr("Шрифт..."));

    Bevel3 = NewFrame(this, "Bevel3");
    Label3 = NewLabel(Bevel3, "Label3", tr("Дополнительный текст"));
    Label2 = NewLabel(Bevel3, "Label2", tr("Дополнительный текст"));
    CheckListBox1 = new QListWidget(Bevel3);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setAccessibleName(tr("Надписи на листе"));
    DesignedArea(CheckListBox1, 182, 101);
    CheckListBox1->setUniformItemSizes(true);
    const int row = std::max(Scaled(13), CheckListBox1->fontMetrics().height());
    for (const char *item : CaptionItems) {
        auto *it = new QListWidgetItem(tr(item), CheckListBox1);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        it->setCheckState(Qt::Checked);
        it->setSizeHint(QSize(0, row));
    }
    Memo1 = new QPlainTextEdit(Bevel3);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(tr("Дополнительный текст"));
    DesignedArea(Memo1, 209, 101);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setTabChangesFocus(true);

    Button5 = NewButton(this, "Button5", tr("Просмотр..."));
    Button6 = NewButton(this, "Button6", tr("Сохранить в PDF..."), 120);
    Button1 = NewButton(this, "Button1", tr("ОК"));
    Button1->setEnabled(false);
    Button2 = NewButton(this, "Button2", tr("Отмена"));
    layOut();

    // Tahoma bold, 12 pixels high at 96 dpi.
    FontDialog1 = QFont(QStringLiteral("Tahoma"), 9, QFont::Bold);

    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
    connect(Button3, &QPushButton::clicked, this, &TFprintstatus::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFprintstatus::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TFprintstatus::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TFprintstatus::Button6Click);
    connect(CheckListBox1, &QListWidget::itemChanged, this, &TFprintstatus::CheckListBox1Click);

    FormCreate();
}

void TFprintstatus::layOut() {
    auto *printer = new QHBoxLayout(Bevel1);
    printer->setContentsMargins(InsideFrame(Bevel1, 13, 12, 10, 12));
    printer->setSpacing(Scaled(14));
    printer->addWidget(Edit1, 1);
    printer->addWidget(Button3);
    auto *look = new QGridLayout(Bevel2);
    look->setContentsMargins(InsideFrame(Bevel2, 16, 8, 8, 11));
    look->setHorizontalSpacing(Scaled(4));
    look->setVerticalSpacing(Scaled(8));
    look->setColumnMinimumWidth(0, Scaled(121 - 24 - 4));
    look->setColumnStretch(1, 1);
    look->addWidget(Label4, 0, 0);
    look->addWidget(CBModeprint, 0, 1, 1, 2, Qt::AlignRight);
    look->addWidget(Label5, 1, 0);
    look->addWidget(Label1, 1, 1);
    look->addWidget(Button4, 1, 2, Qt::AlignRight);
    auto *captions = new QGridLayout(Bevel3);
    captions->setContentsMargins(InsideFrame(Bevel3, 4, 3, 4, 5));
    captions->setHorizontalSpacing(Scaled(2));
    captions->setVerticalSpacing(Scaled(2));
    captions->addWidget(Label3, 0, 0);
    captions->addWidget(Label2, 0, 1);
    captions->addWidget(CheckListBox1, 1, 0);
    captions->addWidget(Memo1, 1, 1);
    captions->setColumnStretch(0, 182);
    captions->setColumnStretch(1, 209);
    captions->setRowStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, Scaled(6), 0);
    buttons->setSpacing(Scaled(6));
    buttons->addWidget(Button5);
    buttons->addWidget(Button6);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addSpacing(Scaled(5) - buttons->spacing());
    buttons->addWidget(Button2);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(ScaledMargins(8, 8, 2, 3));
    root->setSpacing(0);
    root->addWidget(Bevel1);
    root->addSpacing(Scaled(6));
    root->addWidget(Bevel2);
    root->addSpacing(Scaled(7));
    root->addWidget(Bevel3, 1);
    root->addSpacing(Scaled(4));
    root->addLayout(buttons);
    FitDialog(this, QSize(411, 300));
}

TFprintstatus::~TFprintstatus() = default;

QString PrinterForJob(const QString &defaultPrinter, const QStringList &installed) {
    if (!defaultPrinter.isEmpty())
        return defaultPrinter;
    return installed.isEmpty() ? QString() : installed.constFirst();
}

static QString systemPrinter() {
    if (TFprintstatus::CurrentPrinterName)
        return TFprintstatus::CurrentPrinterName();
    return PrinterForJob(QPrinterInfo::defaultPrinterName(), QPrinterInfo::availablePrinterNames());
}

QString TFprintstatus::PrinterName() const {
    return FChosenPrinter.isEmpty() ? systemPrinter() : FChosenPrinter;
}

void TFprintstatus::PreparePrinter(QPrinter &printer) const {
    const QString name = PrinterName();
    // With no default printer the printer starts out writing PDF; a name the system knows
    // turns it to that printer, one it does not know leaves it as it is.
    if (!name.isEmpty() && printer.printerName() != name)
        printer.setPrinterName(name);
    printer.setDocName(tr("Мозаика"));
}

void TFprintstatus::FormCreate() {
    const QString name = PrinterName();
    Edit1->setText(name.isEmpty() ? NoPrinter() : name);
    Edit1->setCursorPosition(0);
    Edit1->setToolTip(name);
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(Qt::Checked);
    Memo1->setEnabled(true);
    showFontName();
    updateButtons();
}

void TFprintstatus::updateButtons() {
    const bool printer = !PrinterName().isEmpty();
    Button3->setEnabled(printer);
    Button1->setEnabled(printer);
    Button1->setToolTip(printer ? QString() : NoPrinter() + tr(": рисунок можно сохранить в PDF"));
    Button5->setEnabled(Pole != nullptr);
    Button6->setEnabled(Pole != nullptr);
}

void TFprintstatus::showFontName() {
    // The family the font database gives for the name, which is what goes on paper.
    const QString text = QFontInfo(FontDialog1).family() + QLatin1Char(',') +
                         QString::number(qRound(FontDialog1.pointSizeF()));
    const int room = Label1->contentsRect().width();
    Label1->setText(Label1->fontMetrics().elidedText(text, Qt::ElideMiddle, room));
    Label1->setToolTip(text);
}

QPrinter &TFprintstatus::setupPrinter() {
    if (Printer)
        return *Printer;
    if (!FOwnPrinter) {
        FOwnPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        FOwnPrinter->setPageSize(QPageSize(QPageSize::A4));
    }
    return *FOwnPrinter;
}

void TFprintstatus::Button3Click() {
    QPrinter &p = setupPrinter();
    PreparePrinter(p);
    QString chosen;
    if (PrintSetupHook) {
        chosen = PrintSetupHook(p);
    } else {
        QPrintDialog dlg(&p, this);
        dlg.setWindowTitle(tr("Свойства принтера"));
        dlg.setOptions(QAbstractPrintDialog::PrintShowPageSize);
        // It only chooses and sets up the printer; "ОК" of the print window prints.
        if (auto *box = dlg.findChild<QDialogButtonBox *>())
            if (QPushButton *ok = box->button(QDialogButtonBox::Ok))
                ok->setText(tr("ОК"));
        if (dlg.exec() == QDialog::Accepted && p.outputFormat() == QPrinter::NativeFormat)
            chosen = p.printerName();
    }
    if (!chosen.isEmpty())
        FChosenPrinter = chosen;
    FormCreate();
}

void TFprintstatus::Button4Click() {
    QFont chosen = FontDialog1;
    bool ok = false;
    if (FontDialogHook) {
        ok = FontDialogHook(chosen);
    } else {
        chosen = QFontDialog::getFont(&ok, FontDialog1, this);
    }
    if (!ok)
        return;
    FontDialog1 = chosen;
    showFontName();
}

void TFprintstatus::Button5Click() {
    if (!Pole)
        return;
    QPrinter &printer = setupPrinter();
    PreparePrinter(printer);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(tr("Просмотр печати"));
    // Printing stays with this dialog's "ОК", which prints to the printer shown there.
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction *a : preview.findChildren<QAction *>())
        if (a->text() == print)
            a->setVisible(false);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *pr) {
        QPainter p(pr);
        if (p.isActive())
            PaintPrintPage(p, *pr, *Pole, *this, QDate::currentDate());
    });
    if (QScreen *s = screen())
        preview.resize(s->availableGeometry().size() * 3 / 4);
    preview.exec();
}

void TFprintstatus::Button6Click() {
    if (!Pole)
        return;
    QString file;
    if (PdfFileHook) {
        file = PdfFileHook();
    } else {
        const QString name = RecordText(Pole->Model().Name()).trimmed();
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QDir(folder).exists())
            folder = QDir::homePath();
        QFileDialog dlg(this, tr("Сохранить в PDF"), folder, tr("Документы PDF (*.pdf)"));
        dlg.setObjectName(QStringLiteral("SavePdfDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(QStringLiteral("pdf"));
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        // The name of a file, not a path: a puzzle name holding "/" would point elsewhere.
        QString base = name.isEmpty() ? tr("Мозаика") : name;
        base.replace(QLatin1Char('/'), QLatin1Char('_'))
            .replace(QLatin1Char('\\'), QLatin1Char('_'));
        dlg.selectFile(base + QStringLiteral(".pdf"));
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            file = dlg.selectedFiles().constFirst();
    }
    if (file.isEmpty())
        return;
    QPrinter &printer = setupPrinter();
    QPageLayout layout = printer.pageLayout();
    if (!layout.isValid())
        layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    // A PDF is printed later on some printer: leave it the edge that printers cannot reach.
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    layout = QPageLayout(layout.pageSize(), layout.orientation(),
                         QMarginsF(std::max(10.0, m.left()), std::max(10.0, m.top()),
                                   std::max(10.0, m.right()), std::max(10.0, m.bottom())),
                         QPageLayout::Millimeter);
    const TPrintResult r = SaveCrosswordPdf(file, layout, *Pole, *this);
    if (!r.Error.isEmpty()) {
        ShowMessage(this, r.Error, tr("Мозаика"), MsgKind::Error);
        return;
    }
    if (!r.Warning.isEmpty())
        ShowMessage(this, r.Warning);
    // The page is made; the dialog is done, as after printing, but nothing was printed.
    done(2);
}

void TFprintstatus::CheckListBox1Click() {
    Memo1->setEnabled(ItemTicked(5));
}

bool TFprintstatus::ItemTicked(int index) const {
    const QListWidgetItem *it = CheckListBox1->item(index);
    return it && it->checkState() == Qt::Checked;
}

void TFprintstatus::reject() {
    done(2);
}

void TFprintstatus::keyPressEvent(QKeyEvent *e) {
    if (!DesignedDialogKey(this, e, true))
        QDialog::keyPressEvent(e);
}

void TFprintstatus::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    // The board may have been given after construction.
    updateButtons();
    if (QScreen *s = screen())
        move(s->availableGeometry().center() -
             QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

TPrintCaption PrintCaptionOf(const TCrossPole &pole, const TFprintstatus &dlg, const QDate &date) {
    TPrintCaption c;
    for (int i = 0; i < 6; ++i)
        c.Ticked[i] = dlg.ItemTicked(i);
    c.Name = RecordText(pole.Model().Name());
    c.Author = RecordText(pole.Model().Author());
    c.Width = pole.WidthCr();
    c.Height = pole.HeightCr();
    c.Level = pole.Model().Level();
    c.Date = date;
    c.Memo = dlg.Memo1->toPlainText();
    return c;
}

QStringList PrintCaptionLines(const TPrintCaption &c) {
    QStringList lines;
    if (c.Ticked[0])
        lines << c.Name;
    if (c.Ticked[1])
        lines << c.Author;
    if (c.Ticked[2])
        lines << QCoreApplication::translate("TFprintstatus", "Размер:%1x%2")
                     .arg(c.Width)
                     .arg(c.Height);
    if (c.Ticked[3]) {
        // A level outside 1..5 (a damaged record) prints without a name rather than reading
        // past the table.
        lines << QCoreApplication::translate("TFprintstatus", "%1 уровень сложности")
                     .arg(LevelName(c.Level));
    }
    if (c.Ticked[4])
        lines << QCoreApplication::translate("TFprintstatus", "Дата:") +
                     c.Date.toString(QStringLiteral("dd.MM.yyyy"));
    if (c.Ticked[5] && !c.Memo.isEmpty()) {
        QStringList memo = c.Memo.split(QLatin1Char('\n'));
        // A memo that ends with a line break has no further line after it.
        if (memo.size() > 1 && memo.last().isEmpty())
            memo.removeLast();
        lines << memo;
    }
    return lines;
}

QRect PrintPictureRect(int mode, int PW, int PH, int BW, int BH, int y) {
    if (BW <= 0 || BH <= 0)
        return {};
    int left = 10, top = y, right, bottom;
    switch (mode) {
    case 1:
        right = 10 + BW;
        bottom = y + BH;
        break;
    case 2:
        right = PW - 10;
        bottom = PH - 10;
        break;
    default: {
        const double kw = double(PW - 20) / BW;
        const double kh = double(PH - 10 - y) / BH;
        if (kw <= kh) {
            right = PW - 10;
            bottom = y + int(std::nearbyint(kw * BH));
        } else {
            right = 10 + int(std::nearbyint(kh * BW));
            bottom = PH - 10;
        }
        break;
    }
    }
    // Captions that fill the page leave no room; print no picture rather than a mirrored one.
    if (right <= left || bottom <= top)
        return {};
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

namespace {

// The caption font with a size in points, whatever the font dialog gave.
QFont PointFont(const QFont &font) {
    QFont f = font;
    if (f.pointSizeF() <= 0)
        f.setPointSizeF(QFontInfo(font).pointSizeF());
    return f;
}

// Greedy word wrap; a word wider than the line is broken between letters.
QStringList WrapText(const QString &text, const QFontMetricsF &fm, double width) {
    QStringList out;
    QString line;
    auto flushWord = [&](QString word) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fm.horizontalAdvance(joined) <= width) {
            line = joined;
            return;
        }
        if (!line.isEmpty())
            out << line;
        line.clear();
        while (fm.horizontalAdvance(word) > width && word.size() > 1) {
            qsizetype n = 1;
            while (n < word.size() && fm.horizontalAdvance(word.left(n + 1)) <= width)
                ++n;
            out << word.left(n);
            word.remove(0, n);
        }
        line = word;
    };
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        flushWord(word);
    if (!line.isEmpty() || out.isEmpty())
        out << line;
    return out;
}

// One caption line as printed lines: as it is when it fits, else in a smaller font down to
// two thirds of the size (6 points at least), else wrapped at its own size.
std::vector<std::pair<QString, QFont>> FitCaption(const QString &text, const QFont &font,
                                                  QPaintDevice &device, double width) {
    const double full = QFontMetricsF(font, &device).horizontalAdvance(text);
    if (full <= width)
        return {{text, font}};
    const double size = font.pointSizeF();
    const double smallest = std::min(size, std::max(6.0, size * 2 / 3));
    QFont f = font;
    for (double pt = std::max(smallest, std::floor(size * width / full * 4) / 4); pt >= smallest;
         pt -= 0.25) {
        f.setPointSizeF(pt);
        if (QFontMetricsF(f, &device).horizontalAdvance(text) <= width)
            return {{text, f}};
    }
    std::vector<std::pair<QString, QFont>> out;
    for (const QString &piece : WrapText(text, QFontMetricsF(font, &device), width))
        out.emplace_back(piece, font);
    return out;
}

QSize BoardAt(QSize units, int cellSize) {
    return QSize(units.width() * (cellSize + 1) + 1, units.height() * (cellSize + 1) + 1);
}

} // namespace

TPrintPage LayoutPrintPage(const QStringList &lines, const QFont &captionFont, QPaintDevice &device,
                           int mode, QSize units, QSize original) {
    TPrintPage page;
    const int PW = device.width(), PH = device.height();
    const int dpi = std::max(1, device.logicalDpiX());
    const QFont font = PointFont(captionFont);

    // Captions: PrintLine's steps, kept to the upper half so the board always has room.
    int y = 10;
    int printed = 0, total = 0;
    bool full = false;
    for (const QString &line : lines) {
        for (const auto &[text, f] : FitCaption(line, font, device, PW - 20)) {
            ++total;
            const int h = QFontMetrics(f, &device).height();
            if (full || y + h > PH / 2) {
                full = true;
                continue;
            }
            page.Lines.push_back({text, f, y});
            y += h;
            ++printed;
        }
    }
    if (full)
        page.Warning =
            QCoreApplication::translate(
                "TFprintstatus", "Надписи не поместились на лист: напечатано строк %1 из %2.")
                .arg(printed)
                .arg(total);

    if (units.width() <= 0 || units.height() <= 0)
        return page;
    // The board's own pixel is a line of about a tenth of a millimetre on paper (one dot at
    // least), so grid lines print thin but visible at any size of board.
    const double dot = std::max(1.0, dpi * 0.1 / 25.4);
    auto cellFor = [&](const QRect &r) {
        const double unit =
            std::min(double(r.width()) / units.width(), double(r.height()) / units.height());
        return std::clamp(int(std::lround(unit / dot)) - 1, 4, 60);
    };
    const QSize proportions = BoardAt(units, 20);
    QRect rect;
    if (mode == 1) {
        const QSize screen = original.isEmpty() ? proportions : original;
        const int w = int(std::lround(screen.width() * dpi / 96.0));
        const int h = int(std::lround(screen.height() * dpi / 96.0));
        rect = PrintPictureRect(1, PW, PH, w, h, y);
        if (rect.right() >= PW - 10 || rect.bottom() >= PH - 10) {
            rect = PrintPictureRect(0, PW, PH, w, h, y);
            const QString note = QCoreApplication::translate(
                "TFprintstatus",
                "Рисунок в оригинальном размере не помещается на лист и уменьшен.");
            page.Warning = page.Warning.isEmpty() ? note : page.Warning + QLatin1Char('\n') + note;
        }
    } else {
        rect = PrintPictureRect(mode, PW, PH, proportions.width(), proportions.height(), y);
        if (mode == 0 && !rect.isEmpty()) {
            const QSize b = BoardAt(units, cellFor(rect));
            rect = PrintPictureRect(0, PW, PH, b.width(), b.height(), y);
        }
    }
    if (rect.isEmpty()) {
        const QString note = QCoreApplication::translate(
            "TFprintstatus", "Рисунок кроссворда не поместился на лист.");
        page.Warning = page.Warning.isEmpty() ? note : page.Warning + QLatin1Char('\n') + note;
        return page;
    }
    page.Picture = rect;
    page.CellSize = cellFor(rect);
    page.Board = BoardAt(units, page.CellSize);
    return page;
}

TPrintPage PaintPrintPage(QPainter &p, QPaintDevice &device, TCrossPole &pole,
                          const TFprintstatus &dlg, const QDate &date) {
    const QSize units = pole.Layout().Units();
    const QSize original = dlg.OriginalSize.isEmpty() ? QSize(pole.BoardWidth(), pole.BoardHeight())
                                                      : dlg.OriginalSize;
    const TPrintPage page =
        LayoutPrintPage(PrintCaptionLines(PrintCaptionOf(pole, dlg, date)), dlg.FontDialog1, device,
                        dlg.CBModeprint->currentIndex(), units, original);
    p.setPen(Qt::black);
    for (const TPrintLine &line : page.Lines) { // PrintLine
        p.setFont(line.Font);
        p.drawText(10, line.Y + QFontMetrics(line.Font, &device).ascent(), line.Text);
    }
    if (!page.Picture.isEmpty()) {
        p.save();
        p.translate(page.Picture.topLeft());
        p.scale(double(page.Picture.width()) / page.Board.width(),
                double(page.Picture.height()) / page.Board.height());
        pole.PaintBoard(p, page.CellSize);
        p.restore();
    }
    return page;
}

TPrintResult PrintCrossword(QPrinter &printer, TCrossPole &pole, const TFprintstatus &dlg) {
    dlg.PreparePrinter(printer);
    QPainter p;
    if (!p.begin(&printer))
        return {
            QCoreApplication::translate("TFprintstatus",
                                        "Не удается начать печать на принтере \"%1\".")
                .arg(printer.printerName().isEmpty() ? dlg.PrinterName() : printer.printerName()),
            {}};
    const TPrintPage page = PaintPrintPage(p, printer, pole, dlg, QDate::currentDate());
    if (!p.end())
        return {QCoreApplication::translate("TFprintstatus", "Печать не удалась."), {}};
    return {{}, page.Warning};
}

TPrintResult SaveCrosswordPdf(const QString &fileName, const QPageLayout &layout, TCrossPole &pole,
                              const TFprintstatus &dlg) {
    auto failed = [&](const QString &why) {
        return TPrintResult{
            QCoreApplication::translate("TFprintstatus", "Не удается записать файл \"%1\": %2")
                .arg(fileName, why),
            {}};
    };
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return failed(f.errorString());
    TPrintPage page;
    {
        QPdfWriter pdf(&f);
        pdf.setResolution(1200);
        pdf.setPageLayout(layout);
        pdf.setTitle(QCoreApplication::translate("TFprintstatus", "Мозаика"));
        pdf.setCreator(QCoreApplication::translate("TFprintstatus", "Мозаика"));
        QPainter p;
        if (!p.begin(&pdf)) {
            f.cancelWriting();
            return failed(QCoreApplication::translate("TFprintstatus", "ошибка записи PDF"));
        }
        page = PaintPrintPage(p, pdf, pole, dlg, QDate::currentDate());
        p.end();
    }
    if (f.error() != QFileDevice::NoError) {
        const QString why = f.errorString();
        f.cancelWriting();
        return failed(why);
    }
    if (!f.commit())
        return failed(f.errorString());
    return {{}, page.Warning};
}

QSize BoardSizeInControl(TCrossPole &pole, QSize control) {
    // The board as the control would lay it out.
    if (pole.WidthCr() == 0 || pole.HeightCr() == 0)
        return {};
    const TCrossLayout l = pole.Layout().FitTo(control.width(), control.height());
    return QSize(l.BoardWidth(), l.BoardHeight());
}
